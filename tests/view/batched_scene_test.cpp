// The window draws the scene from buffers recorded once after loading; the
// picture must be the one each item recorded afresh for the frame gives, but
// for the lines, which the window smooths at their sides: at most 1 % of the
// picture may differ, and the track and item colours cover about as many
// pixels (within 15 %, at least 10 pixels) in both.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <fstream>
#include <sstream>
#include <string>

#include "mesh/detail.h"
#include "item_by_item.h"
#include "render_test_support.h"
#include "stream_drawing.h"

namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pixels whose colour differs by more than a rounding step in any channel.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                std::abs(qBlue(p) - qBlue(q)) > 2)
                ++n;
        }
    return n;
}

// True when the pictures differ only as smoothed lines make them differ.
::testing::AssertionResult alikeButSmoothing(const QImage& batched, const QImage& direct,
                                             const std::function<bool(QRgb)>& drawn)
{
    const int differing = differingPixels(batched, direct);
    const int allowed = batched.width() * batched.height() / 100;
    const int a = countPixels(batched, drawn), b = countPixels(direct, drawn);
    if (differing > allowed)
        return ::testing::AssertionFailure() << differing << " pixels differ, more than " << allowed;
    if (std::abs(a - b) > std::max(10, b * 15 / 100))
        return ::testing::AssertionFailure() << a << " drawn pixels against " << b;
    return ::testing::AssertionSuccess();
}

bool notBackground(QRgb p)
{
    return !near(p, 255, 255, 255, 2) && !near(p, 198, 198, 198, 2);
}

struct PictureCase {
    const char* name;
    std::string layout;
    bool structures;
    int colourByLayer;
    int drawTunnels;
    int drawGrades;
    double zoom; // moves the camera towards the layout (inches)
};

// Every kind of track near the origin (the example layout up to its tunnel,
// whose far end is left open), with the structures, Bezier lines and drawings
// of every primitive: close enough that every item draws its finest level of
// detail in the fitted view, as each item recorded afresh does.
std::string everyItem()
{
    const std::string track = readText(std::string(RAVLO_FIXTURES) + "/../../examples/every_track.mrv");
    std::string head = track.substr(0, track.find("CURVE 8 "));
    const std::string farEnd = "T 8 62.0 90.0 0.0 9 0 0 3.0";
    head.replace(head.find(farEnd), farEnd.size(), "E 62.0 90.0 0.0 9 0 0 3.0");
    const std::string primitives = readText(std::string(RAVLO_FIXTURES) + "/every_primitive.mrv");
    return head + primitives.substr(primitives.find("STRUCTURE")) + "END$TRACKS\n";
}

constexpr int kRowPieces = 48;

double distance3(const Point3& a, const Point3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// A row of N-scale track joined end to end along x, 1,200 inches long, with
// a titled shed beside every piece and a drawing with a text across from it:
// seen along the row, the near texts and joint circles show large, the far
// ones a pixel or less.
std::string textsNearAndFar()
{
    std::string text = "VERSION 3 0\nSCALE N\n" + std::string(kMainLayer);
    char line[300];
    constexpr int pieces = kRowPieces;
    for (int k = 1; k <= pieces; ++k) {
        const double x0 = 25.0 * (k - 1), x1 = 25.0 * k;
        std::snprintf(line, sizeof line, "STRAIGHT %d 0 0 0 0 N 1 0 0 0 0\n", k);
        text += line;
        if (k == 1)
            std::snprintf(line, sizeof line, "\tE %g 0 270.0 9 0 0 0.000\n", x0);
        else
            std::snprintf(line, sizeof line, "\tT %d %g 0 270.0\n", k - 1, x0);
        text += line;
        if (k == pieces)
            std::snprintf(line, sizeof line, "\tE %g 0 90.0 9 0 0 0.000\n", x1);
        else
            std::snprintf(line, sizeof line, "\tT %d %g 0 90.0\n", k + 1, x1);
        text += line;
        text += "\tEND$SEGS\n";
    }
    for (int k = 0; k < pieces; ++k) {
        const double x = 25.0 * k + 8;
        std::snprintf(
            line, sizeof line,
            "STRUCTURE %d 0 0 0 0 N 1 %g 4 0 0.0 \"Shed %d\"\nL 0 0 0 0 0 8 0 0\nL 0 0 8 0 0 8 5 0\nEND\n",
            100 + k, x, k);
        text += line;
        std::snprintf(line, sizeof line, "DRAW %d 0 0 0 0 %g -6 0 0.0\nZ 255 0 0 0 0 36 \"Yard %d\"\nEND\n",
                      200 + k, x, k);
        text += line;
    }
    return text + "END$TRACKS\n";
}

class BatchedPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BatchedPicture, SameAsItemByItemDrawing)
{
    const PictureCase& c = GetParam();
    ViewedLayout v(c.layout, 400, 300);
    ASSERT_TRUE(v.loaded);
    v.doc.drawStructures = c.structures;
    v.scene().colourByLayer = c.colourByLayer;
    v.scene().drawTunnels = c.drawTunnels;
    v.scene().drawGrades = c.drawGrades;
    ViewCamera::moveCamera(v.scene().camera.placement, 0, 0, c.zoom);
    const QImage batched = v.render();
    // A second frame draws from the same buffers.
    EXPECT_EQ(differingPixels(batched, v.render()), 0);
    const QImage direct = drawnItemByItem(v.renderer, v.width, v.height);
    // The picture is not blank: track was drawn, its embankments in the
    // layers' colours (green 0x339933 and brown 0x996633) when coloured by
    // layer.
    const auto drawnTrack = [&c](QRgb p) {
        return isTrackPixel(p) ||
               (c.colourByLayer && (near(p, 0x33, 0x99, 0x33, 40) || near(p, 0x99, 0x66, 0x33, 40)));
    };
    EXPECT_GT(countPixels(direct, drawnTrack), 500) << c.name;
    EXPECT_TRUE(alikeButSmoothing(batched, direct, drawnTrack)) << c.name;

    // Hiding a layer (as the layers dialog does) between frames hides its
    // items, structures and the end markers that only it shows.
    v.doc.tables.layerVisible[1] = false;
    const QImage hiddenBatched = v.render();
    if (c.zoom == 0) // the whole layout in view
        EXPECT_GT(differingPixels(hiddenBatched, batched), 50) << c.name;
    EXPECT_TRUE(alikeButSmoothing(hiddenBatched, drawnItemByItem(v.renderer, v.width, v.height), drawnTrack))
        << c.name;
    // Shown again, the layer's items come back: nothing of the frames
    // before lingers in what is drawn.
    v.doc.tables.layerVisible[1] = true;
    EXPECT_EQ(differingPixels(v.render(), batched), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BatchedPicture,
    ::testing::Values(PictureCase{"everything", everyItem(), true, 0, 1, 2, 0.0},
                      PictureCase{"byLayerNoTunnelsNoGrades", everyItem(), true, 4, 0, 0, 0.0},
                      PictureCase{"trackOnlyNear", everyItem(), false, 0, 1, 2, 40.0}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

} // namespace

// Forty straights in four rows, alternately on two layers: hiding either
// layer leaves the other's items as twenty runs apart in the buffers, which
// are gathered into one list to draw.
std::string twoLayerRows()
{
    std::string text = std::string(kMainLayer) + "LAYERS 1 1 0 0 8421504 0 0 0 0 \"Other\"\n";
    for (int k = 0; k < 40; ++k) {
        const double x = 30.0 * (k % 10), y = 40.0 * (k / 10);
        text += straightRecord(k + 1, x, y, 0, x + 20, y, 0, k % 2);
    }
    return text + "END$TRACKS\n";
}

// Changing what is chosen between frames changes what is drawn: each
// picture is the one its items recorded afresh give, whichever pictures came
// before it.
TEST(BatchedPicture, LayersChangedBetweenFramesDrawWhatTheyShow)
{
    ViewedLayout v(twoLayerRows(), 400, 300);
    ASSERT_TRUE(v.loaded);
    const QImage both = v.render();
    const struct {
        bool layer0, layer1;
    } steps[] = {{true, false}, {false, true}, {true, false}, {true, true}};
    QImage before = both;
    for (const auto& step : steps) {
        v.doc.tables.layerVisible[0] = step.layer0;
        v.doc.tables.layerVisible[1] = step.layer1;
        const QImage batched = v.render();
        EXPECT_GT(differingPixels(batched, before), 50) << step.layer0 << step.layer1;
        EXPECT_TRUE(alikeButSmoothing(batched, drawnItemByItem(v.renderer, v.width, v.height), isTrackPixel))
            << step.layer0 << step.layer1;
        EXPECT_GT(countPixels(batched, isTrackPixel), 500);
        before = batched;
    }
    EXPECT_EQ(differingPixels(before, both), 0);
}

// Seen along the row from just behind its first end, the joint circles and
// texts show in every form: fine (texts drawn live), coarse and not at all.
TEST(BatchedPicture, NearAndFarTextsAndCirclesSameAsItemByItemDrawing)
{
    ViewedLayout v(textsNearAndFar(), 400, 300);
    ASSERT_TRUE(v.loaded);
    v.doc.drawStructures = true;
    const Point3 eye{-5, 0, 3};
    v.scene().camera.placement = lookAt(eye, {600, 0, 0}, {0, 0, 1});
    v.scene().camera.rotation = FloatMatrix();

    // The forms the parts take: each occurs, with a margin around the limits.
    const double scale = gli::pixelsPerUnitAtOne(300, 1.0 / std::tan(17.5 * M_PI / 180));
    std::set<int> circleForms, textForms;
    for (int k = 0; k <= kRowPieces; ++k) {
        const double radius = 0.05 * scale / distance3(eye, {25.0 * k, 0, 0});
        circleForms.insert(radius > 3 ? 0 : radius > 0.6 && radius < 1.5 ? 1 : radius < 0.4 ? 2 : -1);
    }
    for (int k = 0; k < kRowPieces; ++k) {
        const double em = scale / distance3(eye, {25.0 * k + 12, 4, 1});
        textForms.insert(em > 12 ? 0 : em > 1.5 && em < 6 ? 1 : em < 0.7 ? 2 : -1);
    }
    for (int form : {0, 1, 2}) {
        EXPECT_TRUE(circleForms.count(form)) << form;
        EXPECT_TRUE(textForms.count(form)) << form;
    }

    const QImage batched = v.render();
    const QImage direct = drawnItemByItem(v.renderer, v.width, v.height);
    EXPECT_GT(countPixels(direct, [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 80; }), 20) << "circles";
    EXPECT_GT(countPixels(direct, [](QRgb p) { return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60; }), 50)
        << "titles";
    EXPECT_TRUE(alikeButSmoothing(batched, direct, notBackground));
}
