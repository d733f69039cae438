// The Ride mode in the main frame: its toolbar button and View menu entry,
// the mode and speed panes, and the ride's keys reaching the view.
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include "frame_fixture.h"
#include "view/ride_driver.h"

namespace {

TEST_F(FrameTest, RideIsAModeOfTheToolbarAndTheViewMenu)
{
    QAction* ride = frame->action(CmdRide);
    ASSERT_NE(ride, nullptr);
    EXPECT_TRUE(frame->menu(QStringLiteral("&View"))->actions().contains(ride));
    EXPECT_TRUE(frame->findChild<QToolBar*>(QStringLiteral("Toolbar"))->actions().contains(ride));
    EXPECT_FALSE(ride->icon().isNull());
    EXPECT_EQ(ride->text(), QStringLiteral("Ride"));

    // Triggering Ride checks it and unchecks Zoom, so the mode actions act as one exclusive
    // choice.
    ride->trigger();
    EXPECT_EQ(frame->modePaneText(), QStringLiteral("Ride"));
    EXPECT_TRUE(ride->isChecked());
    EXPECT_FALSE(frame->action(CmdZoom)->isChecked());
    frame->action(CmdPan)->trigger();
    // The Pan text keeps its trailing space, matching what modeStatusText gives for that mode.
    EXPECT_EQ(frame->modePaneText(), QStringLiteral("Pan "));
    EXPECT_FALSE(ride->isChecked());
}

TEST_F(FrameTest, SpeedPaneShowsWhileRidingAndEscapeEndsTheRide)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("two.mrv", twoLayerLayout())));
    frame->action(CmdRide)->trigger();
    // The fitted placement is kept so the test can check that ending the ride puts the camera
    // back.
    const FloatMatrix fitted = frame->view().renderer().camera.placement;
    RideDriver& driver = frame->view().rideDriver();
    ASSERT_TRUE(driver.startOn(1, 5.0));
    // Each Up key adds 5 to the 30 km/h shown after startOn, giving 35; Space then appends paused
    // without changing the speed.
    EXPECT_EQ(frame->ridePaneText(), QStringLiteral("30 km/h"));
    // Key clicks reach the view's handlers only once it has focus.
    frame->view().setFocus();
    QTest::keyClick(&frame->view(), Qt::Key_Up);
    EXPECT_EQ(frame->ridePaneText(), QStringLiteral("35 km/h"));
    QTest::keyClick(&frame->view(), Qt::Key_Space);
    EXPECT_EQ(frame->ridePaneText(), QStringLiteral("35 km/h paused"));
    // Escape ends the ride, clears the speed pane and restores the camera, but Ride stays the
    // mode.
    QTest::keyClick(&frame->view(), Qt::Key_Escape);
    EXPECT_FALSE(driver.riding());
    EXPECT_EQ(frame->ridePaneText(), QString());
    EXPECT_EQ(frame->view().renderer().camera.placement.m, fitted.m);
    EXPECT_EQ(frame->modePaneText(), QStringLiteral("Ride"));
}

TEST_F(FrameTest, LeavingRideModeOrOpeningALayoutEndsTheRide)
{
    const QString path = writeLayout("two.mrv", twoLayerLayout());
    ASSERT_TRUE(frame->openLayout(path));
    frame->action(CmdRide)->trigger();
    RideDriver& driver = frame->view().rideDriver();
    ASSERT_TRUE(driver.startOn(2, 0.0));
    // Switching to another mode stops a running ride.
    frame->action(CmdZoom)->trigger();
    EXPECT_FALSE(driver.riding());
    frame->action(CmdRide)->trigger();
    ASSERT_TRUE(driver.startOn(2, 0.0));
    // Reopening a layout also stops the ride, whose network belonged to the layout loaded before.
    ASSERT_TRUE(frame->openLayout(path));
    EXPECT_FALSE(driver.riding()) << "the ride's network belonged to the layout before";
}

} // namespace
