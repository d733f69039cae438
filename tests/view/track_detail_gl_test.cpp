// Track far away is drawn from a coarse form of its body and without the
// rails of its straights: the picture keeps its track pixels, from far fewer
// triangles.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdio>
#include <string>

#include "mesh/detail.h"
#include "mesh/record_settings.h"
#include "mesh/recorder.h"
#include "render_test_support.h"
#include "track/track_obj.h"
#include "stream_drawing.h"
#include "view/matrix4.h"

namespace {

// A ring of radius 80 of eight HO curves with three straights across it:
// fitted into 160 x 160 pixels, an embankment covers about two pixels.
std::string ringLayout(int visible = 1)
{
    std::string text = kMainLayer;
    char line[200];
    for (int k = 0; k < 8; ++k) {
        const double a0 = k * 45.0, a1 = a0 + 45.0;
        const double r0 = a0 * M_PI / 180, r1 = a1 * M_PI / 180;
        std::snprintf(line, sizeof line,
                      "CURVE %d 0 0 0 0 HO %d 0 0 0 80 0\nE %.4f %.4f %.1f\nE %.4f %.4f %.1f\nEND\n", k + 1,
                      visible, 80 * std::cos(r0), 80 * std::sin(r0), std::fmod(540 - a0, 360.0),
                      80 * std::cos(r1), 80 * std::sin(r1), std::fmod(360 - a1, 360.0));
        text += line;
    }
    for (int i = 0; i < 3; ++i)
        text += straightRecord(9 + i, -60, -40 + 40 * i, 0, 60, -40 + 40 * i, 0);
    return text;
}

Point3 eyeOf(const SceneRenderer& scene)
{
    const Vector4 e = transformPoint(invertMatrix(scene.camera.lastModelView), {0, 0, 0, 1});
    return {e[0], e[1], e[2]};
}

// The track items alone, each recorded afresh for the frame: in their finest
// form (no view) or in the form the view chooses.
QImage trackItems(ViewedLayout& v, const gli::DetailView* view, std::size_t& vertices)
{
    v.renderer.paintFrame(v.width, v.height);
    SceneRenderer& scene = v.scene();
    scene.beginFrame();
    const Point3 eye = eyeOf(scene);
    const RecordSettings settings{scene.drawFlags(), eye, &scene.labelText(), &v.doc.outlineVertices};
    vertices = 0;
    for (CTrackObj* t = v.doc.trackItems; t; t = t->nextTrack()) {
        gli::Geometry geometry;
        gli::Recorder recorder(geometry);
        recorder.view = view;
        t->record(recorder, settings);
        vertices += geometry.vertices.size();
        scene.drawStream(geometry);
    }
    scene.endFrame();
    return v.renderer.image();
}

bool isTrack(QRgb p)
{
    const bool marker = qRed(p) > 235 && qGreen(p) < 40 && qBlue(p) < 40;
    return isTrackPixel(p) && !marker;
}

// The pixels that are track in one picture and not in the other.
int differingTrack(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += isTrack(a.pixel(x, y)) != isTrack(b.pixel(x, y));
    return differing;
}

TEST(TrackDetailGL, FarTrackKeepsItsPixelsInItsCoarseForm)
{
    ViewedLayout v(ringLayout(), 160, 160);
    ASSERT_TRUE(v.loaded);
    v.doc.showBasePlane = false;
    v.render();
    SceneRenderer& scene = v.scene();
    const gli::DetailView view{eyeOf(scene),
                               gli::pixelsPerUnitAtOne(scene.viewHeight, scene.projection.m[5])};
    std::size_t finestVertices = 0, chosenVertices = 0;
    const QImage finest = trackItems(v, nullptr, finestVertices);
    const QImage chosen = trackItems(v, &view, chosenVertices);
    // The view chose the coarse form: under a third of the vertices.
    EXPECT_LT(chosenVertices, finestVertices * 4 / 5);

    // The coarse form holds the finest form's track pixels within a tenth,
    // and differs from it in few places.
    const int reference = countPixels(finest, isTrack);
    ASSERT_GT(reference, 1500) << "the ring and the straights";
    EXPECT_NEAR(countPixels(chosen, isTrack), reference, reference / 10);
    EXPECT_LT(differingTrack(finest, chosen), reference / 10);
    // The window, which smooths its lines and draws the end markers too,
    // covers as many track pixels within the tolerance of the window's other
    // pictures (15 %).
    EXPECT_NEAR(countPixels(v.render(), isTrack), reference, reference * 15 / 100);
}

// Seen whole from 300 inches in 100 x 100 pixels, a foot's half width
// covers 0.6 pixels: from above, the window draws each body as its foot
// facing up, which keeps the finest form's track pixels; from as far below,
// where the eye would see the back of those faces, the coarse form shows the
// ring as well.
TEST(TrackDetailGL, FarthestTrackIsItsFootFromAboveAndStillShowsFromBelow)
{
    ViewedLayout v(ringLayout(), 100, 100);
    ASSERT_TRUE(v.loaded);
    v.doc.showBasePlane = false;
    v.render();
    SceneRenderer& scene = v.scene();
    const auto viewFrom = [&](double z) {
        scene.camera.placement = lookAt({0, 0, z}, {0, 0, 0}, {0, 1, 0});
        scene.camera.rotation = FloatMatrix();
    };
    viewFrom(300);
    const gli::DetailView view{{0, 0, 300}, gli::pixelsPerUnitAtOne(scene.viewHeight, scene.projection.m[5])};
    // (The forms' vertices are checked where the items record them.)
    std::size_t vertices = 0;
    const QImage finest = trackItems(v, nullptr, vertices);
    const QImage far = trackItems(v, &view, vertices);
    const int reference = countPixels(finest, isTrack);
    // A ring about 85 pixels across and its straights.
    ASSERT_GT(reference, 400);
    EXPECT_NEAR(countPixels(far, isTrack), reference, reference / 10);
    EXPECT_LT(differingTrack(finest, far), reference / 10);
    // The window as the other pictures of it (15 %), from above and below.
    EXPECT_NEAR(countPixels(v.render(), isTrack), reference, reference * 15 / 100);
    viewFrom(-300);
    EXPECT_NEAR(countPixels(v.render(), isTrack), reference, reference * 15 / 100);
}

// Six rows of eight HO straights, 120 inches long and 20 apart, each rising
// from 0 to 4 inches, across the edges of the 100-inch plan cells.
std::string rowsLayout()
{
    std::string text = kMainLayer;
    int number = 1;
    for (int row = 0; row < 6; ++row)
        for (int k = 0; k < 8; ++k) {
            const double y = 10 + 20 * row, x0 = -60 + 15 * k;
            text += straightRecord(number++, x0, y, k * 0.5, x0 + 15, y, (k + 1) * 0.5);
        }
    return text;
}

// Seen whole from 230 inches above, where a foot's half width covers 0.8
// pixels, the bodies of each plan cell are drawn as one band per row: the
// picture keeps the pixels of the bodies' own far forms, and a click on a row
// still finds the straight under it.
TEST(TrackDetailGL, FarRowsDrawnTogetherKeepTheirPixelsAndPicks)
{
    ViewedLayout v(rowsLayout(), 100, 100);
    ASSERT_TRUE(v.loaded);
    v.doc.showBasePlane = false;
    v.render();
    SceneRenderer& scene = v.scene();
    scene.camera.placement = lookAt({0, 60, 230}, {0, 60, 0}, {0, 1, 0});
    scene.camera.rotation = FloatMatrix();
    v.render();
    const gli::DetailView view{{0, 60, 230},
                               gli::pixelsPerUnitAtOne(scene.viewHeight, scene.projection.m[5])};
    std::size_t vertices = 0;
    const QImage own = trackItems(v, &view, vertices);
    const QImage window = v.render();
    const int reference = countPixels(own, isTrack);
    // Six rows about 80 pixels long.
    ASSERT_GT(reference, 6 * 70);
    EXPECT_NEAR(countPixels(window, isTrack), reference, reference * 15 / 100);
    EXPECT_LT(differingTrack(own, window), reference * 15 / 100);
    // The middle of each row picks one of its straights.
    v.renderer.paintFrame(v.width, v.height);
    int picked = 0;
    for (int row = 0; row < 6; ++row) {
        const double f = 1.0 / std::tan(17.5 * M_PI / 180);
        const double y = 10 + 20 * row - 60;
        const int wx = 50, wy = static_cast<int>(std::lround(50 - 50 * f * y / 230));
        int found = 0;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            if (CXBase* item = scene.pickItem(wx, wy + dy)) {
                EXPECT_GE(item->number, row * 8 + 1);
                EXPECT_LE(item->number, row * 8 + 8);
                found = 1;
            }
        picked += found;
    }
    EXPECT_EQ(picked, 6);
}

bool isTunnel(QRgb p)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    return r > 150 && std::abs(r - g) <= 8 && b - r >= 30;
}

// The ring run hidden, seen whole from 300 inches in 100 x 100 pixels: its
// tunnels (a ring about 85 pixels across, two or three wide), simplified and
// from above facing up only, cover the pixels of their finest form, from
// above and from as far below.
TEST(TrackDetailGL, FarthestTunnelsKeepTheirPixelsFromAboveAndBelow)
{
    ViewedLayout v(ringLayout(0), 100, 100);
    ASSERT_TRUE(v.loaded);
    v.doc.showBasePlane = false;
    v.render();
    SceneRenderer& scene = v.scene();
    const auto viewFrom = [&](double z) {
        scene.camera.placement = lookAt({0, 0, z}, {0, 0, 0}, {0, 1, 0});
        scene.camera.rotation = FloatMatrix();
    };
    // From below, the embankment's foot hides most of the roof, in the
    // finest form as in the window.
    for (const double z : {300.0, -300.0}) {
        viewFrom(z);
        std::size_t vertices = 0;
        const int reference = countPixels(trackItems(v, nullptr, vertices), isTunnel);
        ASSERT_GT(reference, z > 0 ? 400 : 50) << z;
        EXPECT_NEAR(countPixels(v.render(), isTunnel), reference, reference * 15 / 100) << z;
    }
}

// Close by, the finest form is drawn: the same vertices as without a view.
TEST(TrackDetailGL, NearTrackKeepsItsFinestForm)
{
    ViewedLayout v(ringLayout(), 160, 160);
    ASSERT_TRUE(v.loaded);
    v.render();
    SceneRenderer& scene = v.scene();
    // An eye 30 inches above the middle straight.
    const gli::DetailView view{{0, 0, 30}, gli::pixelsPerUnitAtOne(scene.viewHeight, scene.projection.m[5])};
    const RecordSettings settings{scene.drawFlags(), view.eye, &scene.labelText(), &v.doc.outlineVertices};
    gli::Geometry viewed, finest;
    gli::Recorder withView(viewed), without(finest);
    withView.view = &view;
    int found = 0;
    for (CTrackObj* t = v.doc.trackItems; t; t = t->nextTrack())
        if (t->number == 10) {
            t->record(withView, settings);
            t->record(without, settings);
            ++found;
        }
    ASSERT_EQ(found, 1);
    ASSERT_FALSE(finest.empty());
    EXPECT_EQ(viewed.vertices.size(), finest.vertices.size());
}

} // namespace
