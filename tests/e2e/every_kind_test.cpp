// Double-clicks on every kind of track of the shipped example layout:
// straights, turnouts, curves, a helix, a turntable, an easement, Cornu and
// Bezier track, tunnels and two levels.

#include <fstream>
#include <sstream>

#include "program_fixture.h"

class EveryKind : public ProgramTest {};

TEST_F(EveryKind, DoubleClicksOnEveryTrackKeepTheProgramRunning)
{
    std::ifstream in(RAVLO_SOURCE_DIR "/examples/every_track.mrv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_NO_FATAL_FAILURE(startOn(text.str(), {}, "every_track.mrv"));
    const QImage fitted = viewPicture();

    // Points on the track, spread over the picture: every n-th track pixel
    // in reading order.
    std::vector<QPoint> onTrack;
    const int total = countPixels(fitted, isTrackPixel);
    ASSERT_GT(total, 1000);
    int seen = 0;
    for (int y = 0; y < fitted.height(); ++y)
        for (int x = 0; x < fitted.width(); ++x)
            if (isTrackPixel(fitted.pixel(x, y)) && seen++ % (total / 12) == total / 24)
                onTrack.push_back(view.topLeft() + QPoint(x, y));

    int dialogs = 0;
    for (const QPoint& p : onTrack) {
        session.mouseMove(p.x(), p.y());
        session.doubleClick(E2eSession::Right);
        session.settle(700);
        ASSERT_NO_FATAL_FAILURE(expectAlive("a right double-click on the track"));
        // Whatever item was hit shows its properties; Esc closes them.
        const auto open = session.visibleWindows("^T-?[0-9]+ ");
        if (!open.empty()) {
            ++dialogs;
            session.activate(open.front());
            session.key("Escape");
            EXPECT_TRUE(session.waitForNoWindow("^T-?[0-9]+ ")) << "Esc did not close the properties";
        }
        session.mouseMove(p.x(), p.y());
        session.doubleClick(E2eSession::Left);
        session.settle(500);
        ASSERT_NO_FATAL_FAILURE(expectAlive("a left double-click on the track"));
        clickToolButton(FitButton);
    }
    EXPECT_GE(dialogs, static_cast<int>(onTrack.size()) / 2) << "few double-clicks found an item";
}

TEST_F(EveryKind, DoubleClicksOnStructuresAndDrawingsKeepTheProgramRunning)
{
    std::ifstream in(RAVLO_SOURCE_DIR "/tests/fixtures/every_primitive.mrv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_NO_FATAL_FAILURE(startOn(text.str(), {}, "every_primitive.mrv"));
    // View > Draw Structures (the fourth item) shows them, and makes them
    // pickable.
    const QImage without = viewPicture();
    chooseMenuItem("v", 3);
    session.settle(500);
    const QImage with = viewPicture();
    ASSERT_FALSE(with == without) << "Draw Structures changed nothing";

    // Points where the structures add to the picture, spread over it.
    std::vector<QPoint> drawn;
    for (int y = 4; y < with.height(); y += 8)
        for (int x = 4; x < with.width(); x += 8)
            if (with.pixel(x, y) != without.pixel(x, y))
                drawn.push_back(view.topLeft() + QPoint(x, y));
    ASSERT_GT(drawn.size(), 10u);
    int dialogs = 0;
    for (std::size_t i = 0; i < drawn.size(); i += drawn.size() / 8) {
        const QPoint p = drawn[i];
        session.mouseMove(p.x(), p.y());
        session.doubleClick(E2eSession::Right);
        session.settle(700);
        ASSERT_NO_FATAL_FAILURE(expectAlive("a right double-click on a structure"));
        const auto open = session.visibleWindows("^T-?[0-9]+ ");
        if (!open.empty()) {
            ++dialogs;
            session.activate(open.front());
            session.key("Escape");
            EXPECT_TRUE(session.waitForNoWindow("^T-?[0-9]+ "));
        }
        session.mouseMove(p.x(), p.y());
        session.doubleClick(E2eSession::Left);
        session.settle(500);
        ASSERT_NO_FATAL_FAILURE(expectAlive("a left double-click on a structure"));
        clickToolButton(FitButton);
    }
    EXPECT_GT(dialogs, 0) << "no double-click found a structure";
}
