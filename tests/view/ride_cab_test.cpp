// The view from the cab: drawn off-screen and read back, and the driver that
// moves it along the track.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <utility>

#include "render_test_support.h"
#include "ride/eye_height.h"
#include "ride/ride_route.h"
#include "view/ride_camera.h"
#include "view/ride_driver.h"

namespace {

// A level straight track 200 inches long running east, in the given scale.
std::string longStraight(const std::string& scale)
{
    return std::string(kMainLayer) + "STRAIGHT 1 0 0 0 0 " + scale +
           " 1\nE 0 0 270 9 0 0 0\nE 200 0 90 9 0 0 0\nEND\n";
}

bool isRail(QRgb p)
{
    return qBlue(p) > qRed(p) + 15;
}

// The first and the last rail pixel along one row (-1, -1 without any).
std::pair<int, int> railExtent(const QImage& image, int row)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (isRail(image.pixel(x, row))) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

class CabViewTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CabViewTest, TrackSeenFromEyeHeightLiesBelowTheHorizon)
{
    const std::string scale = GetParam();
    const int w = 400, h = 300;
    ViewedLayout view(longStraight(scale), w, h);
    ASSERT_TRUE(view.loaded);
    view.doc.showBasePlane = false;
    RideNetwork network(view.doc.tables);
    RideRoute ride(network, blendLength(scale));
    ASSERT_TRUE(ride.startOn(1, 10.0));
    const double eye = eyeHeight(scale);
    placeCameraInCab(view.scene().camera, ride.pose(), eye);
    const QImage image = view.render();

    // The eye looks level along the track: the horizon is the middle row, and
    // the track fills the lower half.
    int above = 0, below = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                (y < h / 2 ? above : below) += 1;
    EXPECT_GT(below, w * h / 10);
    EXPECT_LT(above, below / 50) << "most of the track lies below the horizon";

    // At the bottom row the eye looks down 17.5 degrees (half the field of
    // view) onto the rail tops, an eye height below: the picture's height
    // there spans two eye heights, so the rail heads' outer edges (gauge plus
    // two rail widths apart) lie (gauge + 2 width) * h / (2 * eye) pixels
    // apart, centred on the middle column.
    const ScaleProfile& profile = view.doc.tables.profile(scale);
    const double across = (profile.gauge() + 2 * profile.railWidth()) * h / (2 * eye);
    const auto [left, right] = railExtent(image, h - 1);
    ASSERT_GE(left, 0) << scale;
    EXPECT_NEAR(right + 1 - left, across, across * 0.05 + 1) << scale;
    EXPECT_NEAR((left + right + 1) / 2.0, w / 2.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Scales, CabViewTest, ::testing::Values("N", "HO", "Z"));

TEST(CabView, EyeStandsAboveTheRailTopLookingAlongTheTrack)
{
    RidePose pose;
    pose.position = {10, 20, 3};
    pose.heading = 90;
    pose.grade = 0.0;
    const FloatMatrix m = cabView(pose, 0.5);
    // The eye itself goes to the origin of eye space; a point ahead on the
    // track (east) lies straight in front (-z), 0.5 below the eye.
    auto apply = [&m](double x, double y, double z) {
        return std::array<double, 3>{m.m[0] * x + m.m[4] * y + m.m[8] * z + m.m[12],
                                     m.m[1] * x + m.m[5] * y + m.m[9] * z + m.m[13],
                                     m.m[2] * x + m.m[6] * y + m.m[10] * z + m.m[14]};
    };
    const auto e = apply(10, 20, 3.5);
    EXPECT_NEAR(std::hypot(e[0], std::hypot(e[1], e[2])), 0.0, 1e-4);
    const auto ahead = apply(30, 20, 3);
    EXPECT_NEAR(ahead[0], 0.0, 1e-4);
    EXPECT_NEAR(ahead[1], -0.5, 1e-4);
    EXPECT_NEAR(ahead[2], -20.0, 1e-4);
    // Up a 10 percent grade the view tilts up: a point on the grade ahead
    // stays half an eye height below the line of sight.
    pose.grade = 0.1;
    const FloatMatrix up = cabView(pose, 0.5);
    const double y = up.m[1] * 30 + up.m[5] * 20 + up.m[9] * 5 + up.m[13];
    EXPECT_NEAR(y, -0.5 / std::sqrt(1.01), 1e-4);
}

} // namespace

namespace {

struct CabRender {
    int status;
    QString errors;
    QImage image;
};

CabRender renderCab(const std::string& layout, const QStringList& ride)
{
    TempLayout picture("", ".png");
    QProcess p;
    p.start(QString::fromUtf8(RAVLO_EXE),
            QStringList{"--render", QString::fromStdString(picture.path()), "--size", "320x200"} + ride +
                QStringList{QString::fromStdString(layout)});
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError()), QImage(QString::fromStdString(picture.path()))};
}

TEST(CabRenderCommand, DrawsTheViewFromTheCabAtTheGivenDistance)
{
    TempLayout layout(longStraight("N"));
    const CabRender start = renderCab(layout.path(), {"--ride", "T1", "--at", "20"});
    ASSERT_EQ(start.status, 0) << start.errors.toStdString();
    ASSERT_EQ(start.image.size(), QSize(320, 200));
    // Above the horizon only sky, pale blue: the track and the base plane lie
    // below it.
    const auto sky = [](QRgb p) { return qBlue(p) > 220 && qBlue(p) >= qGreen(p) && qGreen(p) >= qRed(p); };
    EXPECT_EQ(countPixels(start.image.copy(0, 0, 320, 95), [&sky](QRgb p) { return !sky(p); }), 0);
    EXPECT_NE(start.image.pixel(160, 2), qRgb(255, 255, 255));
    EXPECT_GT(countPixels(start.image.copy(0, 105, 320, 95), [](QRgb p) { return isRail(p); }), 200);

    // Near the far end the red marker of the open end fills much more of the
    // picture than from 170 inches away.
    const CabRender nearEnd = renderCab(layout.path(), {"--ride", "1", "--at", "190"});
    ASSERT_EQ(nearEnd.status, 0) << nearEnd.errors.toStdString();
    EXPECT_GT(countPixels(nearEnd.image, isRed), 10 * countPixels(start.image, isRed) + 20);
}

TEST(CabRenderCommand, AnItemThatIsNoTrackIsRefused)
{
    TempLayout layout(longStraight("N"));
    const CabRender r = renderCab(layout.path(), {"--ride", "T7"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.errors.contains("T7 is no track to ride on")) << r.errors.toStdString();
}

} // namespace
