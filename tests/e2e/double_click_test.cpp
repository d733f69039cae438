// Double-clicks in the real window: picking, the properties dialog and the
// flight to an item, on a layout with straight, curved and turnout track.

#include "program_fixture.h"

class DoubleClick : public ProgramTest {};

TEST_F(DoubleClick, OnEmptySpaceChangesNothingWithEitherButton)
{
    startOn(kJunctionLayout);
    const QRect area = viewArea();
    const QImage before = viewPicture();
    // The top left corner of the view shows only background.
    const QPoint empty = area.topLeft() + QPoint(30, 30);
    for (const E2eSession::Button button : {E2eSession::Left, E2eSession::Right}) {
        session.mouseMove(empty.x(), empty.y());
        session.doubleClick(button);
        session.settle(800);
        ASSERT_NO_FATAL_FAILURE(expectAlive(button == E2eSession::Left
                                                ? "a left double-click on empty space"
                                                : "a right double-click on empty space"));
        EXPECT_TRUE(session.visibleWindows("Track$").empty()) << "a properties dialog opened";
        EXPECT_TRUE(viewPicture() == before) << "the picture changed";
    }
}

TEST_F(DoubleClick, RightOnTheStraightShowsItsPropertiesAndOkClosesThem)
{
    startOn(kJunctionLayout);
    const QRect area = viewArea();
    const QPoint onTrack = straightMiddle(viewPicture(), area);
    ASSERT_FALSE(onTrack.isNull()) << "the straight is not in the picture";
    session.mouseMove(onTrack.x(), onTrack.y());
    session.doubleClick(E2eSession::Right);
    const unsigned long dialog = session.waitForWindow("^T1 Straight Track$", 10000);
    ASSERT_NO_FATAL_FAILURE(expectAlive("a right double-click on the straight"));
    ASSERT_NE(dialog, 0UL) << "no properties dialog";
    EXPECT_EQ(session.windowTitle(dialog), "T1 Straight Track");
    session.activate(dialog);
    session.key("Return");
    EXPECT_TRUE(session.waitForNoWindow("^T1 Straight Track$")) << "OK did not close the dialog";
    ASSERT_NO_FATAL_FAILURE(expectAlive("OK in the properties dialog"));
}

TEST_F(DoubleClick, LeftOnAnItemFliesTheCameraToIt)
{
    startOn(kJunctionLayout);
    const QRect area = viewArea();
    const QImage before = viewPicture();
    const QPoint onTrack = straightMiddle(before, area);
    ASSERT_FALSE(onTrack.isNull()) << "the straight is not in the picture";
    const int trackBefore = countPixels(before, isTrackPixel);
    session.mouseMove(onTrack.x(), onTrack.y());
    session.doubleClick(E2eSession::Left);
    session.settle(800);
    ASSERT_NO_FATAL_FAILURE(expectAlive("a left double-click on the straight"));
    // The straight's middle comes to the middle of the view, 30 inches in
    // front of the eye: the track covers far more of the picture.
    const QImage after = viewPicture();
    const int trackAfter = countPixels(after, isTrackPixel);
    EXPECT_GT(trackAfter, 2 * trackBefore);
    const QRect middle(after.width() / 2 - 20, after.height() / 2 - 20, 40, 40);
    EXPECT_GT(countPixels(after, isTrackPixel, middle), 100) << "the straight is not in the middle";
}
