// Mouse navigation in the real window: drags with either button in each
// mode, the wheel, plain moves and the fit button.

#include "program_fixture.h"

namespace {

// The height of the picture's track: the straight along the bottom to the
// top of the curve. It grows as the camera comes nearer.
int trackHeight(const QImage& picture)
{
    return pixelBounds(picture, isTrackPixel).height();
}

// The mean x of the track pixels, or -1 without any.
double trackCentreX(const QImage& picture)
{
    long long sum = 0;
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (isTrackPixel(picture.pixel(x, y))) {
                sum += x;
                ++n;
            }
    return n == 0 ? -1 : static_cast<double>(sum) / n;
}

} // namespace

class Navigation : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startOn(kJunctionLayout));
        fitted = viewPicture();
        centre = view.center();
    }

    // A drag across the view's middle by (dx, dy) with the button.
    QImage dragBy(int dx, int dy, E2eSession::Button button)
    {
        session.drag(centre.x(), centre.y(), centre.x() + dx, centre.y() + dy, button);
        session.settle(500);
        return viewPicture();
    }

    // Fit brings back the first picture: the camera is as after opening.
    void fitAgain(const std::string& after)
    {
        clickToolButton(FitButton);
        ASSERT_NO_FATAL_FAILURE(expectAlive("fit after " + after));
        EXPECT_TRUE(viewPicture() == fitted) << "fit after " << after << " did not restore the view";
    }

    QImage fitted;
    QPoint centre;
};

TEST_F(Navigation, LeftDragsInEachModeMoveTheCameraTheirWay)
{
    // Zoom: dragging up by 400 pixels moves the camera 4 inches towards the
    // layout, from about 74 inches away.
    QImage p = dragBy(0, -400, E2eSession::Left);
    ASSERT_NO_FATAL_FAILURE(expectAlive("a zoom drag"));
    EXPECT_GT(trackHeight(p), trackHeight(fitted) * 103 / 100) << "zooming in did not enlarge the track";
    ASSERT_NO_FATAL_FAILURE(fitAgain("zoom"));

    // Pan: dragging right moves the camera right, the layout left.
    clickToolButton(PanButton);
    p = dragBy(100, 0, E2eSession::Left);
    ASSERT_NO_FATAL_FAILURE(expectAlive("a pan drag"));
    EXPECT_LT(trackCentreX(p), trackCentreX(fitted) - 20) << "panning did not move the layout left";
    ASSERT_NO_FATAL_FAILURE(fitAgain("pan"));

    // Turn and Roll change the picture; a drag with Shift held changes
    // nothing in any mode.
    for (const ToolButton mode : {TurnButton, RollButton}) {
        clickToolButton(mode);
        p = dragBy(60, 40, E2eSession::Left);
        ASSERT_NO_FATAL_FAILURE(expectAlive(mode == TurnButton ? "a turn drag" : "a roll drag"));
        EXPECT_FALSE(p == fitted) << "a drag in mode " << mode << " changed nothing";
        ASSERT_NO_FATAL_FAILURE(fitAgain(mode == TurnButton ? "turn" : "roll"));
    }
}

TEST_F(Navigation, RightDragsInEachModeMoveTheCamera)
{
    for (const ToolButton mode : {ZoomButton, PanButton, TurnButton, RollButton}) {
        clickToolButton(mode);
        const QImage p = dragBy(80, -80, E2eSession::Right);
        ASSERT_NO_FATAL_FAILURE(expectAlive("a right drag"));
        EXPECT_FALSE(p == fitted) << "a right drag in mode " << mode << " changed nothing";
        ASSERT_NO_FATAL_FAILURE(fitAgain("a right drag"));
    }
}

TEST_F(Navigation, WheelMovesAlongTheViewAndPlainMovesChangeNothing)
{
    session.mouseMove(centre.x(), centre.y());
    for (int i = 0; i < 5; ++i)
        session.mouseMove(centre.x() + 40 * i, centre.y() - 30 * i);
    session.settle(300);
    EXPECT_TRUE(viewPicture() == fitted) << "moving the mouse without a button changed the view";

    // Four notches away from the user: 4.8 inches nearer; eight back.
    session.wheel(4);
    session.settle(500);
    ASSERT_NO_FATAL_FAILURE(expectAlive("the wheel"));
    EXPECT_GT(trackHeight(viewPicture()), trackHeight(fitted) * 104 / 100)
        << "the wheel away from the user did not come nearer";
    session.wheel(-8);
    session.settle(500);
    ASSERT_NO_FATAL_FAILURE(expectAlive("the wheel back"));
    EXPECT_LT(trackHeight(viewPicture()), trackHeight(fitted) * 97 / 100)
        << "the wheel back did not go farther";
}
