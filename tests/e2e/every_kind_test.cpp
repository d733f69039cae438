// Double-clicks on every kind of track of the shipped example layout:
// straights, turnouts, curves, a helix, a turntable, an easement, Cornu and
// Bezier track, tunnels and two levels.

#include <QPointF>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "program_fixture.h"

class EveryKind : public ProgramTest {};

namespace {

// The title of the properties of every item of the example that shows in
// plan (T7 runs hidden in its tunnel).
const std::set<std::string> ItemTitles = {"T11 TurnTable",      "T1 Straight Track",  "T2 Turnout",
                                          "T9 Straight Track",  "T3 Curved Track",    "T4 Easment Track",
                                          "T5 Cornu",           "T6 Bezier",          "T8 Helix Track",
                                          "T10 Straight Track", "T12 Sectional Track"};

} // namespace

TEST_F(EveryKind, DoubleClicksOnEveryTrackKeepTheProgramRunning)
{
    std::ifstream in(RAVLO_SOURCE_DIR "/examples/every_track.mrv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_NO_FATAL_FAILURE(startOn(text.str(), {}, "every_track.mrv"));
    const QImage fitted = viewPicture();

    // Points on the track, one in every cell of a 28-pixel grid that holds
    // track, taken from the middle of the track pixels in the cell.
    const int total = countPixels(fitted, isTrackPixel);
    ASSERT_GT(total, 1000);
    std::vector<QPoint> onTrack;
    constexpr int Cell = 28;
    for (int cy = 0; cy + Cell <= fitted.height(); cy += Cell)
        for (int cx = 0; cx + Cell <= fitted.width(); cx += Cell) {
            const QRect cell(cx, cy, Cell, Cell);
            if (countPixels(fitted, isTrackPixel, cell) < 12)
                continue;
            const QPoint middle = pixelBounds(fitted, isTrackPixel, cell).center();
            if (isTrackPixel(fitted.pixel(middle)))
                onTrack.push_back(middle);
        }
    ASSERT_GT(onTrack.size(), ItemTitles.size());

    // A right double-click shows the properties of the item under the
    // pointer, titled with its number and kind; Esc closes them. Every item
    // is found, and where it lies: the mean place of the clicks per title.
    std::map<std::string, std::vector<QPoint>> found;
    for (const QPoint& at : onTrack) {
        const QPoint p = view.topLeft() + at;
        session.mouseMove(p.x(), p.y());
        session.doubleClick(E2eSession::Right);
        session.settle(500);
        ASSERT_NO_FATAL_FAILURE(expectAlive("a right double-click on the track"));
        const auto open = session.visibleWindows("^T-?[0-9]+ ");
        ASSERT_EQ(open.size(), 1u) << "no properties for the track at " << at.x() << "," << at.y();
        const std::string title = session.windowTitle(open.front());
        EXPECT_TRUE(ItemTitles.count(title)) << "unexpected properties: " << title;
        found[title].push_back(at);
        session.activate(open.front());
        session.key("Escape");
        EXPECT_TRUE(session.waitForNoWindow("^T-?[0-9]+ ")) << "Esc did not close the properties";
    }
    for (const std::string& title : ItemTitles)
        EXPECT_TRUE(found.count(title)) << "no click found " << title;
    auto meanOf = [&](const std::string& title) {
        QPointF sum;
        for (const QPoint& p : found[title])
            sum += p;
        return found[title].empty() ? QPointF() : sum / found[title].size();
    };
    if (found.size() == ItemTitles.size()) {
        // West to east along the bottom: turntable, straight, turnout.
        EXPECT_LT(meanOf("T11 TurnTable").x(), meanOf("T1 Straight Track").x());
        EXPECT_LT(meanOf("T1 Straight Track").x(), meanOf("T2 Turnout").x());
        // South to north up the east side: easement, Cornu, Bezier.
        EXPECT_GT(meanOf("T4 Easment Track").y(), meanOf("T5 Cornu").y());
        EXPECT_GT(meanOf("T5 Cornu").y(), meanOf("T6 Bezier").y());
        // The upper level, north of everything: the sectional piece west of
        // the straight, the helix east of both.
        EXPECT_LT(meanOf("T10 Straight Track").y(), meanOf("T6 Bezier").y());
        EXPECT_LT(meanOf("T12 Sectional Track").x(), meanOf("T10 Straight Track").x());
        EXPECT_GT(meanOf("T8 Helix Track").x(), meanOf("T10 Straight Track").x());
    }

    // A left double-click flies to the item; Fit brings the whole layout back.
    int flights = 0;
    for (std::size_t i = 0; i < onTrack.size(); i += std::max<std::size_t>(1, onTrack.size() / 8)) {
        const QPoint p = view.topLeft() + onTrack[i];
        session.mouseMove(p.x(), p.y());
        session.doubleClick(E2eSession::Left);
        session.settle(500);
        ASSERT_NO_FATAL_FAILURE(expectAlive("a left double-click on the track"));
        EXPECT_FALSE(viewPicture() == fitted) << "the double-click did not fly to the item";
        clickToolButton(FitButton);
        ++flights;
    }
    EXPECT_GE(flights, 8);
}

TEST_F(EveryKind, DoubleClicksOnStructuresAndDrawingsKeepTheProgramRunning)
{
    std::ifstream in(RAVLO_SOURCE_DIR "/tests/fixtures/every_primitive.mrv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_NO_FATAL_FAILURE(startOn(text.str(), {}, "every_primitive.mrv"));
    // A layout without track opens with its structures and drawings shown
    // (and pickable): View > Draw Structures (the fourth item) hides them,
    // and shows them again.
    const QImage with = viewPicture();
    chooseMenuItem("v", 3);
    session.settle(500);
    const QImage without = viewPicture();
    ASSERT_FALSE(with == without) << "Draw Structures changed nothing";
    chooseMenuItem("v", 3);
    session.settle(500);
    ASSERT_TRUE(viewPicture() == with) << "Draw Structures did not show them again";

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
