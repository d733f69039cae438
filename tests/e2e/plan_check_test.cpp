// The "Plan Check" panel of the real window: opened and closed from the View
// menu with the keyboard, and its limits, changed with real key presses,
// kept in the settings file for the next run.

#include <fstream>
#include <sstream>

#include "program_fixture.h"

namespace {

// The junction layout with a straight crossing the straight T1 3.5 in above
// it: one clearance problem.
std::string crossedJunction()
{
    return std::string(kJunctionLayout) +
           "STRAIGHT 4 0 0 0 0 HO 1 0 0 0 0\n\tE 20.0 -15.0 180.0 9 0 0 3.5\n\tE 20.0 15.0 0.0 9 0 0 3.5\n"
           "\tEND$SEGS\n";
}

// Two level HO straights crossing 3.5 in apart at (10, 0): one clearance
// problem.
const char* const crossingLayout =
    "VERSION 3 0\n"
    "SCALE HO\n"
    "LAYERS 0 1 0 0 3381555 0 0 0 0 \"Main\"\n"
    "STRAIGHT 1 0 0 0 0 HO 1 0 0 0 0\n"
    "\tE 0.0 0.0 270.0 9 0 0 0\n\tE 20.0 0.0 90.0 9 0 0 0\n\tEND$SEGS\n"
    "STRAIGHT 2 0 0 0 0 HO 1 0 0 0 0\n"
    "\tE 10.0 -10.0 180.0 9 0 0 3.5\n\tE 10.0 10.0 0.0 9 0 0 3.5\n\tEND$SEGS\n";

// The window's own grey, which the dock shows and the view never does (its
// background is white, the base plane darker).
bool isPanelGrey(QRgb p)
{
    return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) >= 225 && qRed(p) <= 245;
}

// The marker's magenta, which nothing else in the view shows.
bool isMarkerPixel(QRgb p)
{
    return qRed(p) > 200 && qBlue(p) > 200 && qGreen(p) < 80;
}

std::string settingsText(const std::string& folder)
{
    std::ifstream in(folder + "/home/.config/Local AppWizard-Generated Applications/RavloViewer.conf");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

class PlanCheck : public ProgramTest {
protected:
    // The right third of the window between the tool bar and the status bar.
    int panelPixels()
    {
        const QRect w = session.windowGeometry(mainWindow);
        const QRect right(w.left() + w.width() * 2 / 3, view.top(), w.width() / 3, view.height());
        return countPixels(session.screenshot(), isPanelGrey, right);
    }
    // View > Plan Check: the tenth item (Units counts as one).
    void togglePanel() { chooseMenuItem("v", 9); }
};

TEST_F(PlanCheck, PanelOpensAndClosesFromTheViewMenu)
{
    ASSERT_NO_FATAL_FAILURE(startOn(crossedJunction(), {}, "crossed.mrv"));
    const int before = panelPixels();
    EXPECT_LT(before, 200);

    togglePanel();
    ASSERT_NO_FATAL_FAILURE(expectAlive("opening the panel"));
    EXPECT_TRUE(E2eSession::waitUntil([&] { return panelPixels() > 5000; }));

    togglePanel();
    EXPECT_TRUE(E2eSession::waitUntil([&] { return panelPixels() < 200; }));
    ASSERT_NO_FATAL_FAILURE(expectAlive("closing the panel"));
}

TEST_F(PlanCheck, ChangedLimitIsKeptForTheNextRun)
{
    ASSERT_NO_FATAL_FAILURE(startOn(crossedJunction(), {}, "crossed.mrv"));
    togglePanel();
    ASSERT_TRUE(E2eSession::waitUntil([&] { return panelPixels() > 5000; }));
    // Alt+C goes to the clearance; typing a value replaces the scale's own:
    // 2 cm (the view shows centimetres) kept as 2 / 2.54 in.
    session.key("alt+c");
    session.settle(300);
    session.key("ctrl+a");
    session.type("2");
    session.key("Tab");
    session.settle(500);
    ASSERT_NO_FATAL_FAILURE(expectAlive("typing a limit"));
    session.stopProgram();
    EXPECT_NE(settingsText(session.folder()).find("clearance=0.787401"), std::string::npos)
        << settingsText(session.folder());
}

TEST_F(PlanCheck, ChosenClearanceProblemIsFlownToAndMarked)
{
    ASSERT_NO_FATAL_FAILURE(startOn(crossingLayout, {}, "crossing.mrv"));
    togglePanel();
    ASSERT_TRUE(E2eSession::waitUntil([&] { return panelPixels() > 5000; }));
    session.settle(500);
    // The view now ends where the panel's grey begins.
    const QImage opened = session.screenshot();
    const QRect w = session.windowGeometry(mainWindow);
    const QRect panel = pixelBounds(
        opened, isPanelGrey, QRect(w.left() + w.width() / 3, view.top(), w.width() * 2 / 3, view.height()));
    ASSERT_FALSE(panel.isEmpty());
    const QRect shown(view.left(), view.top(), panel.left() - view.left(), view.height());
    EXPECT_EQ(countPixels(opened, isMarkerPixel, shown), 0);

    // A click in the list's empty lower part gives it the keys; the first key
    // down goes to its first row, the "Clearance (1)" group, the second to
    // its problem.
    session.mouseMove(panel.center().x(), panel.bottom() - 40);
    session.click(E2eSession::Left);
    session.settle(300);
    session.key("Down");
    session.settle(300);
    session.key("Down");
    session.settle(800);
    ASSERT_NO_FATAL_FAILURE(expectAlive("choosing a problem"));
    const QImage chosen = session.screenshot();

    // The camera moved: most of the view's picture changed.
    int changed = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            changed += opened.pixel(x, y) != chosen.pixel(x, y);
    EXPECT_GT(changed, shown.width() * shown.height() / 4);
    // The marker is in view round the picture's middle, the ring about the
    // place and the pin above it.
    const QRect middle(shown.center().x() - 120, shown.center().y() - 200, 240, 320);
    EXPECT_GT(countPixels(chosen, isMarkerPixel, middle), 300);
    EXPECT_EQ(countPixels(chosen, isMarkerPixel, shown), countPixels(chosen, isMarkerPixel, middle));
}

namespace {

// A level HO straight along y = 0 and one rising 1 in over 20 in (5 %, beyond
// the 3 % limit) along y = 10.
const char* const gradesLayout = "VERSION 3 0\n"
                                 "SCALE HO\n"
                                 "LAYERS 0 1 0 0 3381555 0 0 0 0 \"Main\"\n"
                                 "STRAIGHT 1 0 0 0 0 HO 1 0 0 0 0\n"
                                 "\tE 0.0 0.0 270.0 9 0 0 0\n\tE 20.0 0.0 90.0 9 0 0 0\n\tEND$SEGS\n"
                                 "STRAIGHT 2 0 0 0 0 HO 1 0 0 0 0\n"
                                 "\tE 0.0 10.0 270.0 9 0 0 0\n\tE 20.0 10.0 90.0 9 0 0 1\n\tEND$SEGS\n";

// The legend's green for level track and red for track far beyond the limit.
bool isLevelGreen(QRgb p)
{
    return qRed(p) < 30 && qGreen(p) > 150 && qGreen(p) < 190 && qBlue(p) < 30;
}

bool isSteepRed(QRgb p)
{
    return qRed(p) > 210 && qRed(p) < 250 && qGreen(p) < 30 && qBlue(p) < 30;
}

} // namespace

TEST_F(PlanCheck, ColorByGradePaintsLevelTrackGreenAndSteepTrackRed)
{
    ASSERT_NO_FATAL_FAILURE(startOn(gradesLayout, {}, "grades.mrv"));
    const QImage plain = viewPicture();
    EXPECT_LT(countPixels(plain, isLevelGreen), 50);
    const int redBefore = countPixels(plain, isSteepRed);

    // View > Color by Grade: the eleventh item.
    chooseMenuItem("v", 10);
    ASSERT_NO_FATAL_FAILURE(expectAlive("choosing Color by Grade"));
    const QImage coloured = viewPicture();
    // Each straight is a band of some thousand pixels: the lower (y = 0,
    // level) green, the upper (5 %) red.
    const QRect green = pixelBounds(coloured, isLevelGreen);
    const QRect red = pixelBounds(coloured, isSteepRed);
    EXPECT_GT(countPixels(coloured, isLevelGreen), 1000);
    EXPECT_GT(countPixels(coloured, isSteepRed), redBefore + 1000);
    ASSERT_FALSE(green.isEmpty());
    ASSERT_FALSE(red.isEmpty());
    EXPECT_GT(green.center().y(), red.center().y());

    // Chosen again, the track has its own colours back.
    chooseMenuItem("v", 10);
    EXPECT_LT(countPixels(viewPicture(), isLevelGreen), 50);
    ASSERT_NO_FATAL_FAILURE(expectAlive("choosing Color by Grade again"));
}
