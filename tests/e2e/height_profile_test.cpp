// The "Height Profile" panel of the real window: opened from the View menu,
// a route given with real key presses, its chart shown and saved through the
// file dialog as an SVG whose height line climbs as the track does.

#include <QColor>
#include <filesystem>
#include <fstream>

#include "../support/svg_polylines.h"
#include "program_fixture.h"

namespace {

// Four HO straights of 10 in along y = 0 climbing 0.5, 0.6 and 0.5 in and
// then level, and T5 passing 3.5 in above T1.
const char* const climbingLayout =
    "VERSION 3 0\n"
    "SCALE HO\n"
    "LAYERS 0 1 0 0 3381555 0 0 0 0 \"Main\"\n"
    "STRAIGHT 1 0 0 0 0 HO 1 0 0 0 0\n"
    "\tE 0.0 0.0 270.0 9 0 0 0\n\tT 2 10.0 0.0 90.0 9 0 0 0.5\n\tEND$SEGS\n"
    "STRAIGHT 2 0 0 0 0 HO 1 0 0 0 0\n"
    "\tT 1 10.0 0.0 270.0 9 0 0 0.5\n\tT 3 20.0 0.0 90.0 9 0 0 1.1\n\tEND$SEGS\n"
    "STRAIGHT 3 0 0 0 0 HO 1 0 0 0 0\n"
    "\tT 2 20.0 0.0 270.0 9 0 0 1.1\n\tT 4 30.0 0.0 90.0 9 0 0 1.6\n\tEND$SEGS\n"
    "STRAIGHT 4 0 0 0 0 HO 1 0 0 0 0\n"
    "\tT 3 30.0 0.0 270.0 9 0 0 1.6\n\tE 40.0 0.0 90.0 9 0 0 1.6\n\tEND$SEGS\n"
    "STRAIGHT 5 0 0 0 0 HO 1 0 0 0 0\n"
    "\tE 3.0 -10.0 180.0 9 0 0 3.5\n\tE 3.0 10.0 0.0 9 0 0 3.5\n\tEND$SEGS\n";

// The chart's height line: a blue no other part of the window shows.
const QColor lineBlue(0x20, 0x40, 0xC0);

bool isLineBlue(QRgb p)
{
    return std::abs(qRed(p) - lineBlue.red()) <= 30 && std::abs(qGreen(p) - lineBlue.green()) <= 30 &&
           std::abs(qBlue(p) - lineBlue.blue()) <= 30;
}

} // namespace

class HeightProfile : public ProgramTest {
protected:
    // Alt+S, the path typed into the file dialog, Enter; back once the
    // whole SVG is written.
    void saveThroughDialog(const std::string& path)
    {
        session.key("alt+s");
        ASSERT_NE(session.waitForWindow("Save Height Profile"), 0UL) << session.programLog();
        session.settle(300);
        session.key("ctrl+a");
        session.type(path);
        session.key("Return");
        ASSERT_TRUE(E2eSession::waitUntil([&] { return svgComplete(QString::fromStdString(path)); }));
    }
    int linePixels()
    {
        return countPixels(session.screenshot(), isLineBlue, session.windowGeometry(mainWindow));
    }
};

TEST_F(HeightProfile, RouteTypedInThePanelIsShownAndSavedAsSvg)
{
    ASSERT_NO_FATAL_FAILURE(startOn(climbingLayout, {}, "climbing.mrv"));
    EXPECT_LT(linePixels(), 20);

    // View > Height Profile: the twelfth item.
    chooseMenuItem("v", 11);
    ASSERT_NO_FATAL_FAILURE(expectAlive("opening the panel"));
    // Alt+M to the first item, Alt+T to the last; Enter shows the way.
    session.key("alt+m");
    session.type("T1");
    session.key("alt+t");
    session.type("T4");
    session.key("Return");
    EXPECT_TRUE(E2eSession::waitUntil([&] { return linePixels() > 300; })) << linePixels();
    ASSERT_NO_FATAL_FAILURE(expectAlive("giving the route"));

    // Alt+S saves, through the file dialog.
    const std::string saved = session.folder() + "/climbing-profile.svg";
    ASSERT_NO_FATAL_FAILURE(saveThroughDialog(saved));
    session.settle(300);
    ASSERT_NO_FATAL_FAILURE(expectAlive("saving"));

    // The height line: five points, the joints and the ends, left to right,
    // as far apart as the track between them and as high as its heights.
    const std::vector<QPointF> line = polylinePoints(QString::fromStdString(saved), lineBlue);
    ASSERT_EQ(line.size(), 5u);
    const double l1 = std::hypot(10.0, 0.5), l2 = std::hypot(10.0, 0.6);
    const double along[] = {0.0, l1, l1 + l2, 2 * l1 + l2, 2 * l1 + l2 + 10.0};
    const double height[] = {0.0, 0.5, 1.1, 1.6, 1.6};
    const double width = line[4].x() - line[0].x(), rise = line[0].y() - line[4].y();
    ASSERT_GT(width, 500.0);
    ASSERT_GT(rise, 100.0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR((line[i].x() - line[0].x()) / width, along[i] / along[4], 0.003) << i;
        EXPECT_NEAR((line[0].y() - line[i].y()) / rise, height[i] / 1.6, 0.01) << i;
    }
}

TEST_F(HeightProfile, ItemsPickedWithTheMouseInTheView)
{
    ASSERT_NO_FATAL_FAILURE(startOn(climbingLayout, {}, "climbing.mrv"));
    chooseMenuItem("v", 11);
    ASSERT_NO_FATAL_FAILURE(expectAlive("opening the panel"));
    session.settle(500);
    // The panel took the lower part of the window: the view is above it.
    view = findViewArea();
    const QImage picture = viewPicture();
    // The straights T1 to T4 run across the middle of the track's extent from
    // x = 0 to 40 in; T5 crosses them upright at the left.
    const QRect track = pixelBounds(picture, isTrackPixel);
    ASSERT_GT(track.width(), 200);
    auto at = [&](double x) {
        return view.topLeft() + QPoint(track.left() + int(x / 40.0 * track.width()), track.center().y());
    };

    // Alt+M to the first item, Tab to its Pick button, Space presses it; a
    // click on T4 picks it, and then one on T2 the last item.
    session.key("alt+m");
    session.key("Tab");
    session.key("space");
    session.settle(300);
    session.mouseMove(at(35.0).x(), at(35.0).y());
    session.click(E2eSession::Left);
    session.settle(300);
    session.mouseMove(at(15.0).x(), at(15.0).y());
    session.click(E2eSession::Left);
    EXPECT_TRUE(E2eSession::waitUntil([&] { return linePixels() > 300; })) << linePixels();
    ASSERT_NO_FATAL_FAILURE(expectAlive("picking the items"));

    const std::string saved = session.folder() + "/picked.svg";
    ASSERT_NO_FATAL_FAILURE(saveThroughDialog(saved));
    session.settle(300);

    // From T4 down to T2: level for 10 in, then down 0.5 and 0.6 in.
    const std::vector<QPointF> line = polylinePoints(QString::fromStdString(saved), lineBlue);
    ASSERT_EQ(line.size(), 4u);
    const double l1 = std::hypot(10.0, 0.5), l2 = std::hypot(10.0, 0.6);
    const double along[] = {0.0, 10.0, 10.0 + l1, 10.0 + l1 + l2};
    const double height[] = {1.6, 1.6, 1.1, 0.5};
    const double width = line[3].x() - line[0].x(), fall = line[3].y() - line[0].y();
    ASSERT_GT(width, 500.0);
    ASSERT_GT(fall, 100.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((line[i].x() - line[0].x()) / width, along[i] / along[3], 0.003) << i;
        EXPECT_NEAR((line[i].y() - line[0].y()) / fall, (1.6 - height[i]) / 1.1, 0.01) << i;
    }
}

TEST_F(HeightProfile, RouteOfTheRideRunningNow)
{
    ASSERT_NO_FATAL_FAILURE(startOn(climbingLayout, {}, "climbing.mrv"));
    const QImage fitted = viewPicture();
    const QRect track = pixelBounds(fitted, isTrackPixel);
    ASSERT_GT(track.width(), 200);
    // 3 in into T2, nearer its west end: the ride heads east, uphill.
    const QPoint onT2 =
        view.topLeft() + QPoint(track.left() + int(13.0 / 40.0 * track.width()), track.center().y());

    // View > Ride, a double-click on T2; then View > Height Profile and Alt+R.
    chooseMenuItem("v", 8);
    session.mouseMove(onT2.x(), onT2.y());
    session.doubleClick(E2eSession::Left);
    session.settle(300);
    chooseMenuItem("v", 11);
    session.key("alt+r");
    EXPECT_TRUE(E2eSession::waitUntil([&] { return linePixels() > 300; })) << linePixels();
    // At 30 scale km/h (3.8 in/s) the ride is on T3 some seconds later, or
    // even at the open end of T4; the panel has followed it.
    session.settle(6000);
    ASSERT_NO_FATAL_FAILURE(expectAlive("riding with the panel open"));

    const std::string saved = session.folder() + "/ride.svg";
    ASSERT_NO_FATAL_FAILURE(saveThroughDialog(saved));

    // T2 from its west end, then T3 (and perhaps T4): climbing at 6 % and then
    // at 5 %, so the second stretch of the line is 5/6 as steep as the first.
    const std::vector<QPointF> line = polylinePoints(QString::fromStdString(saved), lineBlue);
    ASSERT_GE(line.size(), 3u);
    const double first = (line[0].y() - line[1].y()) / (line[1].x() - line[0].x());
    const double second = (line[1].y() - line[2].y()) / (line[2].x() - line[1].x());
    const double l1 = std::hypot(10.0, 0.5), l2 = std::hypot(10.0, 0.6);
    ASSERT_GT(first, 0.0);
    EXPECT_NEAR(second / first, (0.5 / l1) / (0.6 / l2), 0.02);
}
