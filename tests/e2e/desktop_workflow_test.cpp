// The desktop workflow in the real window: the layout reloads when its file
// is saved, F5 reloads by hand, layout files dropped from another program
// open, the standard views show from the View menu, and the window comes back
// as it was left.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "program_fixture.h"

namespace {

// The junction with one more straight T4 inside its bounds, west to east
// across the middle: (0, 12) to (30, 12).
std::string junctionWithMiddleStraight()
{
    return std::string(kJunctionLayout) +
           "STRAIGHT 4 0 0 0 0 N 1 0 0 0 0\n\tE 0.0 12.0 270.0\n\tE 30.0 12.0 90.0\n\tEND$SEGS\n";
}

// Saves as an editor does: a new file renamed over the old one.
void saveByRename(const std::string& path, const std::string& text)
{
    const std::string part = path + ".part";
    std::ofstream(part, std::ios::binary) << text;
    std::filesystem::rename(part, path);
}

int trackPixels(const QImage& picture)
{
    return countPixels(picture, isTrackPixel);
}

// The share of the track pixels of `before` that are track pixels in `after`
// too: 1 when the camera stayed where it was.
double keptTrack(const QImage& before, const QImage& after)
{
    int kept = 0, all = 0;
    for (int y = 0; y < before.height() && y < after.height(); ++y)
        for (int x = 0; x < before.width() && x < after.width(); ++x)
            if (isTrackPixel(before.pixel(x, y))) {
                ++all;
                kept += isTrackPixel(after.pixel(x, y)) ? 1 : 0;
            }
    return all == 0 ? 0.0 : static_cast<double>(kept) / all;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesktopWorkflow : public ProgramTest {
protected:
    // The left part of the status bar, where its messages show.
    QRect messagePane()
    {
        const QRect w = session.windowGeometry(mainWindow);
        return QRect(w.left() + 2, view.bottom() + 3, w.width() / 2, w.bottom() - view.bottom() - 4);
    }
    int darkTextPixels()
    {
        return countPixels(session.screenshot().copy(messagePane()), [](QRgb p) { return qGray(p) < 110; });
    }
    // Pans the view with a left drag in Pan mode, so that a refit would show.
    void panAside()
    {
        clickToolButton(PanButton);
        const QPoint c = view.center();
        session.drag(c.x(), c.y(), c.x() - 120, c.y() + 60, E2eSession::Left);
        session.settle(500);
    }
    std::string settingsFile() const
    {
        return session.folder() + "/home/.config/Local AppWizard-Generated Applications/RavloViewer.conf";
    }
};

} // namespace

TEST_F(DesktopWorkflow, SavedLayoutReloadsWithinASecondKeepingTheCamera)
{
    ASSERT_NO_FATAL_FAILURE(startOn(kJunctionLayout));
    panAside();
    const QImage before = viewPicture();
    const int textBefore = darkTextPixels();

    saveByRename(layoutPath, junctionWithMiddleStraight());
    QImage after;
    EXPECT_TRUE(E2eSession::waitUntil(
        [&] {
            after = viewPicture();
            return trackPixels(after) > trackPixels(before) + 100;
        },
        1500))
        << "the new straight did not show within a second and a half";
    ASSERT_NO_FATAL_FAILURE(expectAlive("the save"));
    EXPECT_GT(keptTrack(before, after), 0.95) << "the camera moved";
    EXPECT_GT(darkTextPixels(), 2 * textBefore) << "the status bar does not say the layout was reloaded";
    EXPECT_EQ(session.windowTitle(mainWindow), "layout.mrv - RavloViewer");
}

TEST_F(DesktopWorkflow, FileCaughtMidWriteKeepsThePicture)
{
    ASSERT_NO_FATAL_FAILURE(startOn(kJunctionLayout));
    const QImage before = viewPicture();

    // Truncated, as an editor writing in place does first, and left so.
    std::ofstream(layoutPath, std::ios::binary | std::ios::trunc).flush();
    session.settle(1500);
    ASSERT_NO_FATAL_FAILURE(expectAlive("the truncation"));
    const QImage meanwhile = viewPicture();
    EXPECT_GT(keptTrack(before, meanwhile), 0.98);
    EXPECT_GT(trackPixels(meanwhile), trackPixels(before) * 0.98) << "the empty file replaced the model";

    // The writing ends: the whole layout shows.
    std::ofstream(layoutPath, std::ios::binary | std::ios::trunc) << junctionWithMiddleStraight();
    EXPECT_TRUE(
        E2eSession::waitUntil([&] { return trackPixels(viewPicture()) > trackPixels(before) + 100; }, 1500));
}

TEST_F(DesktopWorkflow, F5ReloadsAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(startOn(kJunctionLayout));
    panAside();
    const QImage before = viewPicture();
    const int textBefore = darkTextPixels();
    session.key("F5");
    session.settle(600);
    ASSERT_NO_FATAL_FAILURE(expectAlive("F5"));
    EXPECT_GT(darkTextPixels(), 2 * textBefore) << "no reload message in the status bar";
    EXPECT_GT(keptTrack(before, viewPicture()), 0.98) << "the camera moved";
}

namespace {

// An L of track: 60 inches east along y = 0, then 30 inches north along
// x = 60, climbing to 6 inches. Each standard view shows it in its own shape.
const char* const LLayout = "LAYERS 0 1 0 0 8421504 0 0 0 0 \"Main\"\n"
                            "STRAIGHT 1 0 0 0 0 HO 1\nE 0 0 270 9 0 0 0\nE 60 0 90 9 0 0 0\nEND\n"
                            "STRAIGHT 2 0 0 0 0 HO 1\nE 60 0 180 9 0 0 0\nE 60 30 0 9 0 0 6\nEND\n";

// Where the track lies in a picture: the rectangle holding its pixels, and
// the mean row of those in the leftmost and in the rightmost four columns.
struct TrackShape {
    QRect area;
    double leftRow = 0, rightRow = 0;
    double ratio() const { return area.isEmpty() ? 0.0 : double(area.height()) / area.width(); }
};

TrackShape trackShape(const QImage& picture)
{
    TrackShape shape;
    shape.area = pixelBounds(picture, isTrackPixel);
    double leftSum = 0, rightSum = 0;
    int left = 0, right = 0;
    for (int y = shape.area.top(); y <= shape.area.bottom(); ++y)
        for (int x = shape.area.left(); x <= shape.area.right(); ++x) {
            if (!isTrackPixel(picture.pixel(x, y)))
                continue;
            if (x <= shape.area.left() + 3) {
                leftSum += y;
                ++left;
            }
            if (x >= shape.area.right() - 3) {
                rightSum += y;
                ++right;
            }
        }
    shape.leftRow = left ? leftSum / left : 0;
    shape.rightRow = right ? rightSum / right : 0;
    return shape;
}

} // namespace

TEST_F(DesktopWorkflow, StandardViewsFromTheViewMenu)
{
    ASSERT_NO_FATAL_FAILURE(startOn(LLayout));
    const QImage top = viewPicture();
    auto viewFromMenu = [&](const std::string& mnemonic) {
        session.activate(mainWindow);
        session.key("alt+v");
        session.settle(300);
        session.key(mnemonic);
        session.settle(600);
        return viewPicture();
    };
    // From above (the fit the window opens with): the L is 60 wide and 30
    // deep, its west end at the bottom left, its north leg reaching the top.
    const TrackShape plan = trackShape(top);
    ASSERT_GT(trackPixels(top), 1000);
    EXPECT_NEAR(plan.ratio(), 0.5, 0.1);
    EXPECT_GT(plan.leftRow - plan.rightRow, 0.6 * plan.area.height());

    // From the south-east above: the plan foreshortened, the far west end
    // higher than the near corner at the right.
    const QImage oblique = viewFromMenu("o");
    ASSERT_NO_FATAL_FAILURE(expectAlive("View > Oblique"));
    EXPECT_LT(keptTrack(top, oblique), 0.5) << "Oblique shows the plan";
    const TrackShape slanted = trackShape(oblique);
    ASSERT_GT(trackPixels(oblique), 200);
    EXPECT_GT(slanted.ratio(), 0.25);
    EXPECT_LT(slanted.leftRow, slanted.rightRow);

    // From the south: a thin band across the picture, both ends at one
    // height; the climbing leg runs away from the eye.
    const QImage front = viewFromMenu("f");
    const TrackShape band = trackShape(front);
    ASSERT_GT(trackPixels(front), 200);
    EXPECT_GT(band.area.width(), front.width() / 2);
    EXPECT_LT(band.ratio(), 0.15);
    EXPECT_NEAR(band.leftRow, band.rightRow, 0.2 * band.area.height());

    // From the east: the 30-inch leg climbs 6 inches from left to right.
    const QImage side = viewFromMenu("i");
    const TrackShape climb = trackShape(side);
    ASSERT_GT(trackPixels(side), 200);
    EXPECT_GT(climb.ratio(), 0.15);
    EXPECT_LT(climb.ratio(), 0.35);
    EXPECT_GT(climb.leftRow - climb.rightRow, 0.6 * climb.area.height());

    // Top is the fit: the first picture again.
    EXPECT_TRUE(viewFromMenu("t") == top);
}

TEST_F(DesktopWorkflow, DroppedLayoutOpensAndJoinsTheRecentFiles)
{
    ASSERT_NO_FATAL_FAILURE(startOn(kJunctionLayout));
    const std::string dropped = session.folder() + "/dropped layout.mrv";
    std::ofstream(dropped, std::ios::binary) << junctionWithMiddleStraight();

    // The drag source runs on the session's display until the drop is done.
    const std::string command =
        "DISPLAY=" + session.display() + " '" + RAVLO_DRAG_SOURCE + "' '" + dropped + "' 2>/dev/null";
    FILE* source = ::popen(command.c_str(), "r");
    ASSERT_NE(source, nullptr);
    const unsigned long sourceWindow = session.waitForWindow("^drag source$");
    ASSERT_NE(sourceWindow, 0UL);
    session.xdotool("windowmove " + std::to_string(sourceWindow) + " 1120 860");
    session.settle(500);
    const QRect from = session.windowGeometry(sourceWindow);
    const QPoint to = view.center();
    session.drag(from.center().x(), from.center().y(), to.x(), to.y(), E2eSession::Left, 20);
    char accepted[32] = {};
    const bool answered = std::fgets(accepted, sizeof accepted, source) != nullptr;
    ::pclose(source);
    ASSERT_TRUE(answered);
    EXPECT_EQ(std::string(accepted), "copy\n");

    EXPECT_TRUE(E2eSession::waitUntil(
        [&] { return session.windowTitle(mainWindow) == "dropped layout.mrv - RavloViewer"; }, 5000))
        << session.windowTitle(mainWindow);
    ASSERT_NO_FATAL_FAILURE(expectAlive("the drop"));
    session.settle(500);
    EXPECT_GT(trackPixels(viewPicture()), 200);
    const std::string settings = fileText(settingsFile());
    EXPECT_NE(settings.find("File1=" + dropped), std::string::npos) << settings;
    EXPECT_NE(settings.find("File2=" + layoutPath), std::string::npos) << settings;
}

TEST_F(DesktopWorkflow, WindowSizePositionAndModeComeBackAfterExit)
{
    ASSERT_NO_FATAL_FAILURE(startOn(kJunctionLayout));
    session.xdotool("windowsize " + std::to_string(mainWindow) + " 900 640");
    session.xdotool("windowmove " + std::to_string(mainWindow) + " 120 90");
    session.settle(800);
    view = findViewArea();
    clickToolButton(PanButton);
    const QRect left = session.windowGeometry(mainWindow);

    session.activate(mainWindow);
    session.key("alt+f");
    session.settle(300);
    session.key("x");
    ASSERT_TRUE(E2eSession::waitUntil([&] { return !session.programAlive(); }, 5000)) << "File > Exit";
    EXPECT_EQ(session.exitStatus(), "exit 0");
    session.stopProgram();
    EXPECT_NE(fileText(settingsFile()).find("NavigationMode=2"), std::string::npos);

    ASSERT_TRUE(session.startProgram({layoutPath}));
    mainWindow = session.waitForWindow(kMainTitle);
    ASSERT_NE(mainWindow, 0UL) << session.programLog();
    session.settle(800);
    const QRect back = session.windowGeometry(mainWindow);
    EXPECT_EQ(back.size(), left.size());
    EXPECT_LE((back.topLeft() - left.topLeft()).manhattanLength(), 4)
        << back.x() << "," << back.y() << " instead of " << left.x() << "," << left.y();

    // Still in Pan mode: a sideways left drag moves the picture sideways
    // (in Zoom mode it would hardly move).
    session.activate(mainWindow);
    view = findViewArea();
    const QImage before = viewPicture();
    const QPoint c = view.center();
    session.drag(c.x(), c.y(), c.x() + 150, c.y(), E2eSession::Left);
    session.settle(500);
    const QRect was = pixelBounds(before, isTrackPixel), now = pixelBounds(viewPicture(), isTrackPixel);
    ASSERT_FALSE(was.isEmpty());
    ASSERT_FALSE(now.isEmpty());
    EXPECT_GT(std::abs(now.center().x() - was.center().x()), 30) << "not in Pan mode after the restart";
}
