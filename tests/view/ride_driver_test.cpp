// The driver of the ride: speed by time gone by, the ride's keys, the stop at
// the end of the track and the camera given back afterwards.
#include <gtest/gtest.h>

#include <QString>

#include "../support/temp_layout.h"
#include "doc/document.h"
#include "ride/eye_height.h"
#include "view/ride_driver.h"
#include "view/scene_renderer.h"

namespace {

// A level HO straight from (0, 0) to (200, 0).
const char* const straightHO = "LAYERS 0 1 0 0 8421504 0 0 0 0 \"Main\"\n"
                               "STRAIGHT 1 0 0 0 0 HO 1\nE 0 0 270\nE 200 0 90\nEND\n";

// Members are built in declaration order: file and doc come before scene, and scene comes before
// driver, which is built from scene. The document is opened and attached to the scene in the
// constructor body, before any test calls startOn.
struct Driving {
    Driving() : file(straightHO), doc("")
    {
        opened = doc.onOpenDocument(file.path());
        scene.doc = &doc;
    }
    // Call this only after a successful startOn.
    double x() const { return driver.ride()->exactPose().position.x; }

    TempLayout file;
    CRavloViewerDoc doc;
    SceneRenderer scene;
    RideDriver driver{scene};
    bool opened = false;
};

TEST(RideDriver, SameDistanceAtAnyFrameRate)
{
    // Two separate layouts and drivers, so the two rides cannot affect each other.
    Driving once, often;
    ASSERT_TRUE(once.opened);
    ASSERT_TRUE(once.driver.startOn(1, 0.0));
    ASSERT_TRUE(often.driver.startOn(1, 0.0));
    once.driver.setSpeed(36.0);
    often.driver.setSpeed(36.0);
    // One 1-second step against 100 steps of 0.01 s: the distances must agree to 1e-9.
    once.driver.runFor(1.0);
    for (int i = 0; i < 100; ++i)
        often.driver.runFor(0.01);
    // 36 km/h is 10 m/s: a second in HO is 10 / 87.1 m.
    EXPECT_NEAR(once.x(), 10000.0 / 87.1 / 25.4, 1e-9);
    EXPECT_NEAR(often.x(), once.x(), 1e-9);
}

TEST(RideDriver, KeysAndWheelSetSpeedDirectionPauseAndWay)
{
    Driving d;
    ASSERT_TRUE(d.driver.startOn(1, 100.0));
    EXPECT_EQ(d.driver.speed(), RideDriver::startSpeed);
    EXPECT_TRUE(d.driver.keyPress(Qt::Key_Up));
    // Each Up press adds 5 km/h.
    EXPECT_EQ(d.driver.speed(), RideDriver::startSpeed + 5);
    // A wheel turn of -240 takes 10 km/h off, from startSpeed + 5 down to startSpeed - 5.
    d.driver.wheel(-240);
    EXPECT_EQ(d.driver.speed(), RideDriver::startSpeed - 5);
    // A hundred Down presses go past the limit; speed stays at topReverseSpeed, shown as -100
    // km/h.
    for (int i = 0; i < 100; ++i)
        d.driver.keyPress(Qt::Key_Down);
    EXPECT_EQ(d.driver.speed(), RideDriver::topReverseSpeed);
    EXPECT_EQ(d.driver.statusText(), QStringLiteral("-100 km/h"));
    // Reverse runs back along the track.
    d.driver.runFor(0.5);
    EXPECT_LT(d.x(), 100.0);
    const double x = d.x();
    // Space pauses the ride: the position does not move for 0.5 s. A second Space resumes at the
    // same reverse speed.
    EXPECT_TRUE(d.driver.keyPress(Qt::Key_Space));
    d.driver.runFor(0.5);
    EXPECT_EQ(d.x(), x);
    EXPECT_TRUE(d.driver.statusText().contains(QStringLiteral("paused")));
    d.driver.keyPress(Qt::Key_Space);
    d.driver.runFor(0.5);
    EXPECT_LT(d.x(), x);
    // Right picks the way at the next points and shows it in the status; a key the ride does not
    // use returns false.
    EXPECT_TRUE(d.driver.keyPress(Qt::Key_Right));
    EXPECT_TRUE(d.driver.statusText().endsWith(QStringLiteral(", next points: right")));
    EXPECT_FALSE(d.driver.keyPress(Qt::Key_A));
}

TEST(RideDriver, StopsAtTheEndOfTheTrack)
{
    Driving d;
    ASSERT_TRUE(d.driver.startOn(1, 190.0));
    // At 300 km/h in HO, about 38 inches a second, the 10 inches left are covered in the first few
    // steps. The driver must stop exactly at 200 with speed 0.
    d.driver.setSpeed(300.0);
    for (int i = 0; i < 20; ++i)
        d.driver.runFor(0.1);
    EXPECT_NEAR(d.x(), 200.0, 1e-9);
    EXPECT_EQ(d.driver.speed(), 0.0);
    EXPECT_EQ(d.driver.statusText(), QStringLiteral("0 km/h end of track"));
    // Backing away is still possible.
    d.driver.keyPress(Qt::Key_Down);
    d.driver.runFor(0.1);
    EXPECT_LT(d.x(), 200.0);
    EXPECT_EQ(d.driver.statusText(), QStringLiteral("-5 km/h"));
}

TEST(RideDriver, EscapeGivesBackTheCameraFromBeforeTheRide)
{
    Driving d;
    // The camera is moved and turned first, so restoring it cannot be mistaken for a reset to
    // defaults.
    ViewCamera::moveCamera(d.scene.camera.placement, -3, -4, -50);
    ViewCamera::orbitModel(d.scene.camera.rotation, 30, 1, 0, 0);
    const FloatMatrix placement = d.scene.camera.placement, rotation = d.scene.camera.rotation;
    ASSERT_TRUE(d.driver.startOn(1, 50.0));
    EXPECT_NE(d.scene.camera.placement.m, placement.m);
    // A second start during the ride keeps the camera from before the first.
    ASSERT_TRUE(d.driver.startOn(1, 80.0));
    d.driver.runFor(0.2);
    EXPECT_TRUE(d.driver.keyPress(Qt::Key_Escape));
    EXPECT_FALSE(d.driver.riding());
    EXPECT_EQ(d.scene.camera.placement.m, placement.m);
    EXPECT_EQ(d.scene.camera.rotation.m, rotation.m);
    EXPECT_EQ(d.driver.statusText(), QString());
    EXPECT_FALSE(d.driver.keyPress(Qt::Key_Escape)) << "no ride, no ride keys";
}

TEST(RideDriver, NothingToRideOnLeavesTheCamera)
{
    Driving d;
    const FloatMatrix placement = d.scene.camera.placement;
    // There is no item 42: the start fails and the camera is left as it was.
    EXPECT_FALSE(d.driver.startOn(42, 0.0));
    EXPECT_FALSE(d.driver.riding());
    EXPECT_EQ(d.scene.camera.placement.m, placement.m);
}

} // namespace
