// A ride along the track in the real window: Ride chosen in the View menu, a
// left double-click on the straight starts it, the picture moves by itself,
// Space holds it, Esc gives back the camera from before the ride.

#include "program_fixture.h"

namespace {

// The share of the track's pixels that lie in the lower half of a picture.
double shareBelowMiddle(const QImage& picture)
{
    const int all = countPixels(picture, isTrackPixel);
    const int below = countPixels(picture, isTrackPixel,
                                  QRect(0, picture.height() / 2, picture.width(), picture.height() / 2));
    return all == 0 ? 0.0 : static_cast<double>(below) / all;
}

// The red of the markers at open track ends.
bool isMarkerPixel(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

// The number of pixels in which two pictures of one size differ.
int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

} // namespace

class Ride : public ProgramTest {};

TEST_F(Ride, DoubleClickStartsARideThatMovesUntilPausedAndEscapeGivesTheCameraBack)
{
    ASSERT_NO_FATAL_FAILURE(startOn(kJunctionLayout));
    const QImage fitted = viewPicture();
    const QPoint onTrack = straightMiddle(fitted, viewArea());
    ASSERT_FALSE(onTrack.isNull()) << "the straight is not in the picture";

    // View > Ride: the eighth item below "Status Bar" (separators skipped).
    chooseMenuItem("v", 8);
    ASSERT_NO_FATAL_FAILURE(expectAlive("View > Ride"));
    EXPECT_TRUE(viewPicture() == fitted) << "choosing the mode alone moved the camera";

    session.mouseMove(onTrack.x(), onTrack.y());
    session.doubleClick(E2eSession::Left);
    session.settle(600);
    ASSERT_NO_FATAL_FAILURE(expectAlive("a left double-click in Ride mode"));
    const QImage cab = viewPicture();
    // From the cab the track runs off to the horizon in the middle of the
    // picture: nearly all of it lies in the lower half.
    EXPECT_GT(differingPixels(cab, fitted), cab.width() * cab.height() / 10) << "no cab view";
    EXPECT_GT(shareBelowMiddle(cab), 0.9);

    // The ride moves on by itself.
    session.settle(1500);
    const QImage later = viewPicture();
    EXPECT_GT(differingPixels(later, cab), 500) << "the picture did not move";

    // Faster with Up, held with Space: then the picture stands still.
    session.key("Up");
    session.key("space");
    session.settle(400);
    const QImage held = viewPicture();
    session.settle(1000);
    EXPECT_TRUE(viewPicture() == held) << "the picture moved while paused";
    session.key("space");
    session.settle(1000);
    EXPECT_GT(differingPixels(viewPicture(), held), 500) << "the ride did not go on after the pause";
    ASSERT_NO_FATAL_FAILURE(expectAlive("riding"));

    // Esc: the camera from before the ride, so the fitted picture again.
    session.key("Escape");
    session.settle(600);
    ASSERT_NO_FATAL_FAILURE(expectAlive("Esc"));
    EXPECT_TRUE(viewPicture() == fitted) << "Esc did not give back the camera";
}

TEST_F(Ride, DownBringsTheRideToAStandAndThenIntoReverse)
{
    ASSERT_NO_FATAL_FAILURE(startOn(kJunctionLayout));
    const QImage fitted = viewPicture();
    const QPoint onTrack = straightMiddle(fitted, viewArea());
    ASSERT_FALSE(onTrack.isNull());
    chooseMenuItem("v", 8);
    session.mouseMove(onTrack.x(), onTrack.y());
    session.doubleClick(E2eSession::Left);
    session.settle(300);
    // The ride started: the view from the cab, the track running off ahead.
    const QImage cab = viewPicture();
    ASSERT_GT(differingPixels(cab, fitted), cab.width() * cab.height() / 10) << "no ride started";
    EXPECT_GT(shareBelowMiddle(cab), 0.9);
    // The straight was picked nearer its east end, so the ride heads west,
    // towards the turnout's two open ends and their red markers: going on,
    // they grow.
    session.settle(1500);
    const QImage ahead = viewPicture();
    const int redAtStart = countPixels(cab, isMarkerPixel), redAhead = countPixels(ahead, isMarkerPixel);
    EXPECT_GT(redAtStart, 0) << "the open ends ahead are not in view";
    EXPECT_GT(redAhead, redAtStart) << "the ride does not move towards the ends ahead";

    // Stop at once (Down six times: from 30 km/h to 0) and hold the picture.
    for (int i = 0; i < 6; ++i)
        session.key("Down");
    session.settle(500);
    const QImage stopped = viewPicture();
    session.settle(800);
    EXPECT_TRUE(viewPicture() == stopped) << "the ride went on at 0 km/h";
    // On down to full speed in reverse: the picture moves again, the cab
    // backing away from the ends it faces, which shrink.
    for (int i = 0; i < 20; ++i)
        session.key("Down");
    session.settle(1500);
    const QImage backed = viewPicture();
    EXPECT_GT(differingPixels(backed, stopped), 500) << "reverse did not move";
    EXPECT_LT(countPixels(backed, isMarkerPixel), countPixels(stopped, isMarkerPixel) * 3 / 4)
        << "the ride did not back away from the ends ahead";
    // Still facing west: the track still runs off ahead in the lower half.
    EXPECT_GT(shareBelowMiddle(backed), 0.9);
    ASSERT_NO_FATAL_FAILURE(expectAlive("reversing"));
}
