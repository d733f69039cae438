// Fit and the clipping planes, drawn off-screen and read back: a garden
// layout shows whole after Fit, rails stay clear of their embankment at close
// range however large the layout, and Fit frames everything that is drawn.
#include <gtest/gtest.h>

#include "render_test_support.h"
#include "view/camera.h"

namespace {

const char* const kRedLayer = "LAYERS 0 1 0 0 16711680 0 0 0 0 \"Main\"\n";

bool isWhite(QRgb p)
{
    return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240;
}

// Rails are drawn in blue greys; the embankment takes the red layer colour.
bool isRail(QRgb p)
{
    return !isWhite(p) && qBlue(p) >= qRed(p) && qBlue(p) > 60;
}
bool isEmbankment(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}

// Pixels for which the test holds inside a part of the image (fractions of
// its width and height, top row first).
int countIn(const QImage& image, double x0, double x1, double y0, double y1, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = static_cast<int>(y0 * image.height()); y < static_cast<int>(y1 * image.height()); ++y)
        for (int x = static_cast<int>(x0 * image.width()); x < static_cast<int>(x1 * image.width()); ++x)
            if (test(image.pixel(x, y)))
                ++n;
    return n;
}

void prepare(ViewedLayout& v)
{
    v.doc.showBasePlane = false;
    v.scene().colourByLayer = 4;
}

// Looks straight down on (x, y) from `height` inches above it.
void lookDownOn(ViewedLayout& v, double x, double y, double height)
{
    v.scene().camera.resetCamera();
    ViewCamera::moveCamera(v.scene().camera.placement, -x, -y, -height);
}

} // namespace

TEST(DepthRange, FollowsTheEyeAndTheScene)
{
    const std::array<double, 6> garden = {0, 0, -1, 2400, 1200, 10};
    // Far above: the far plane reaches the farthest corner, the near plane
    // lies halfway to the layout.
    const DepthRange above = depthRangeFor(garden, {1200, 600, 3000});
    EXPECT_NEAR(above.nearPlane, 0.5 * 2990, 1e-9);
    EXPECT_GT(above.farPlane, std::sqrt(1200.0 * 1200 + 600 * 600 + 3001.0 * 3001));
    // Close above the rails: the near plane comes close to the eye.
    const DepthRange close = depthRangeFor(garden, {100, 100, 12});
    EXPECT_NEAR(close.nearPlane, 1.0, 1e-9);
    EXPECT_GT(close.farPlane, std::hypot(2300.0, 1100.0));
    // Inside the box the near plane stays a twentieth of an inch away; a
    // small layout keeps the far plane at 1000 inches.
    const DepthRange inside = depthRangeFor({0, 0, 0, 50, 50, 5}, {25, 25, 2});
    EXPECT_DOUBLE_EQ(inside.nearPlane, 0.05);
    EXPECT_DOUBLE_EQ(inside.farPlane, 1000.0);
}

// 200 feet of track between three turntables, far from the layout origin:
// after Fit all three are on the picture.
TEST(FitView, GardenLayoutShowsWhole)
{
    std::string text = kRedLayer;
    for (int k = 0; k < 3; ++k) {
        const int x = 1000 + 1200 * k;
        text += "TURNTABLE " + std::to_string(10 + k) + " 0 0 0 0 HO 1 " + std::to_string(x) +
                " 0 0 30\n\tE " + std::to_string(x + 30) + " 0 90\n\tEND\n";
        if (k < 2)
            text += straightRecord(1 + k, x + 30, 0, 0, x + 1170, 0, 0);
    }
    ViewedLayout v(text, 400, 200);
    ASSERT_TRUE(v.loaded);
    prepare(v);
    const QImage image = v.render();
    const auto drawn = [](QRgb p) { return isRail(p) || isEmbankment(p); };
    EXPECT_GT(countIn(image, 0.0, 0.2, 0.0, 1.0, +drawn), 10);
    EXPECT_GT(countIn(image, 0.4, 0.6, 0.0, 1.0, +drawn), 10);
    EXPECT_GT(countIn(image, 0.8, 1.0, 0.0, 1.0, +drawn), 10);
}

// Close above a track, the rails show as in a small layout, whether the
// layout reaches 200 feet or not.
TEST(FitView, RailsStandClearOfTheEmbankmentAtCloseRange)
{
    const std::string track = straightRecord(1, -20, 0, 0, 20, 0, 0);
    ViewedLayout small(std::string(kRedLayer) + track, 300, 300);
    ViewedLayout garden(std::string(kRedLayer) + track + straightRecord(2, 2400, 1200, 0, 2500, 1200, 0), 300,
                        300);
    ASSERT_TRUE(small.loaded);
    ASSERT_TRUE(garden.loaded);
    for (double height : {3.0, 12.0, 30.0}) {
        prepare(small);
        prepare(garden);
        lookDownOn(small, 0, 0, height);
        lookDownOn(garden, 0, 0, height);
        const QImage a = small.render();
        const QImage b = garden.render();
        const int railsSmall = countPixels(a, isRail);
        const int railsGarden = countPixels(b, isRail);
        EXPECT_GT(railsSmall, 0) << height;
        EXPECT_NEAR(railsGarden, railsSmall, railsSmall / 20 + 2) << height;
        EXPECT_GT(countPixels(b, isEmbankment), railsGarden) << height;
    }
}

// Files of benchwork and drawings only, and items drawn beyond their ends:
// Fit frames what is drawn.
TEST(FitView, FitFramesEverythingDrawn)
{
    // A helix whose ends lie at its west point: its circle reaches 40 inches
    // east of them. A drawing's filled circle 60 inches north of the track.
    ViewedLayout v(std::string(kRedLayer) +
                       "CURVE 1 0 0 0 0 HO 1 40 0 0 40 1\n\tE 0 0 180 9 0 0 0\n\tE 0 0.5 0 9 0 0 4\n\tEND\n"
                       "DRAW 2 0 0 0 0 40 60 0 0\n\tG 255 0 3 0 0 0\n\tEND\n",
                   300, 300);
    ASSERT_TRUE(v.loaded);
    prepare(v);
    v.doc.drawStructures = true;
    v.scene().fit();
    const QImage image = v.render();
    // The far side of the helix (east) and the blue disc are on the picture.
    const auto blue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; };
    EXPECT_GT(countPixels(image, blue), 20);
    EXPECT_GT(countIn(image, 0.75, 1.0, 0.0, 1.0, isRail) + countIn(image, 0.75, 1.0, 0.0, 1.0, isEmbankment),
              0);
}

TEST(FitView, DrawingsAloneAreFramed)
{
    ViewedLayout v(std::string(kRedLayer) + "DRAW 1 0 0 0 0 500 300 0 0\n\tB 0 1 0 0 0 100 0 0 1\n\tG 255 0 "
                                            "5 0 0 0\n\tG 255 0 5 100 0 0\n\tEND\n",
                   300, 300);
    ASSERT_TRUE(v.loaded);
    prepare(v);
    v.doc.drawStructures = true;
    v.scene().fit();
    const QImage image = v.render();
    const auto blue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; };
    EXPECT_GT(countIn(image, 0.0, 0.5, 0.0, 1.0, +blue), 20);
    EXPECT_GT(countIn(image, 0.5, 1.0, 0.0, 1.0, +blue), 20);
}
