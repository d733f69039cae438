// Menu accelerators of the real window and the "Read File" dialog that
// lists a layout's load messages.

#include <fstream>
#include <set>
#include <sstream>

#include "program_fixture.h"

namespace {

// Forty straights of no length: forty messages.
std::string fortyMessages()
{
    std::ostringstream text;
    text << "VERSION 3 0\nSCALE N\nLAYERS 0 1 0 0 3381555 0 0 0 0 \"Main\"\n";
    for (int i = 1; i <= 40; ++i)
        text << "STRAIGHT " << i << " 0 0 0 0 N 1 0 0 0 0\n\tE 0.0 " << i << ".0 270.0\n\tE 0.0 " << i
             << ".0 90.0\n\tEND$SEGS\n";
    return text.str();
}

// Six hundred quarter curves in a grid: a layout that takes a moment to
// load and to build its buffers.
std::string manyCurves()
{
    std::ostringstream text;
    text << "VERSION 3 0\nSCALE N\nLAYERS 0 1 0 0 3381555 0 0 0 0 \"Main\"\n";
    int number = 1;
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 30; ++column) {
            const int x = column * 5, y = row * 5;
            text << "CURVE " << number++ << " 0 0 0 0 N 1 " << x << " " << y + 2 << " 0 2 0\n\tE " << x
                 << ".0 " << y << ".0 270.0\n\tE " << x + 2 << ".0 " << y + 2 << ".0 0.0\n\tEND$SEGS\n";
        }
    return text.str();
}

} // namespace

class Menus : public ProgramTest {};

TEST_F(Menus, NewAndOpenAcceleratorsAndTheReadFileDialog)
{
    ASSERT_NO_FATAL_FAILURE(startOn(kJunctionLayout, {}, "junction.mrv"));
    EXPECT_EQ(session.windowTitle(mainWindow), "junction.mrv - RavloViewer");

    // Ctrl+C (Copy) is always disabled and Ctrl+S saves nothing: the layout
    // file stays as it was.
    session.key("ctrl+c");
    session.key("ctrl+s");
    session.settle(500);
    ASSERT_NO_FATAL_FAILURE(expectAlive("Ctrl+C and Ctrl+S"));
    std::ifstream in(layoutPath, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kJunctionLayout);

    session.key("ctrl+n");
    EXPECT_TRUE(E2eSession::waitUntil([&] {
        return session.windowTitle(mainWindow) == "Untitled - RavloViewer";
    })) << session.windowTitle(mainWindow);
    ASSERT_NO_FATAL_FAILURE(expectAlive("Ctrl+N"));

    const std::string messages = session.folder() + "/forty & more.mrv";
    std::ofstream(messages, std::ios::binary) << fortyMessages();
    session.key("ctrl+o");
    const unsigned long open = session.waitForWindow("^Open$");
    ASSERT_NO_FATAL_FAILURE(expectAlive("Ctrl+O"));
    ASSERT_NE(open, 0UL) << "no Open dialog";
    session.activate(open);
    session.type(messages);
    session.key("Return");

    // The "Read File" dialog lists the forty messages: it fits on the
    // 1280 x 1024 screen and sits centred over the main window.
    const unsigned long readFile = session.waitForWindow("^Read File$");
    ASSERT_NO_FATAL_FAILURE(expectAlive("opening a layout with messages"));
    ASSERT_NE(readFile, 0UL) << "no Read File dialog";
    session.settle(500);
    const QRect dialog = session.windowGeometry(readFile);
    const QRect main = session.windowGeometry(mainWindow);
    EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(dialog)) << "the dialog leaves the screen";
    EXPECT_LT(dialog.height(), 1000);
    EXPECT_LE(std::abs(dialog.center().x() - main.center().x()), 30) << "not centred over the main window";
    EXPECT_LE(std::abs(dialog.center().y() - main.center().y()), 30) << "not centred over the main window";

    // The rows scroll: the wheel over the dialog moves them.
    const QImage top = session.screenshot(readFile);
    session.mouseMove(dialog.center().x(), dialog.center().y());
    session.wheel(-10);
    session.settle(400);
    EXPECT_FALSE(session.screenshot(readFile) == top) << "the message rows do not scroll";

    session.activate(readFile);
    session.key("Return");
    EXPECT_TRUE(session.waitForNoWindow("^Read File$")) << "OK did not close the Read File dialog";
    EXPECT_TRUE(E2eSession::waitUntil([&] {
        return session.windowTitle(mainWindow) == "forty & more.mrv - RavloViewer";
    })) << session.windowTitle(mainWindow);
    ASSERT_NO_FATAL_FAILURE(expectAlive("closing the Read File dialog"));
}

TEST_F(Menus, LayoutOnTheCommandLineOpensBeforeTheWindowShows)
{
    ASSERT_TRUE(session.ok());
    layoutPath = session.folder() + "/start.mrv";
    std::ofstream(layoutPath, std::ios::binary) << manyCurves();
    ASSERT_TRUE(session.startProgram({layoutPath}));
    // Every title the program's windows show from the start: never the
    // empty document's.
    std::set<std::string> titles;
    // Polled without pause, so that a title shown only for a moment is seen.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < end && session.programAlive() &&
           titles.count("start.mrv - RavloViewer") == 0)
        for (const unsigned long w : session.visibleWindows("RavloViewer"))
            titles.insert(session.windowTitle(w));
    ASSERT_NO_FATAL_FAILURE(expectAlive("the start"));
    EXPECT_EQ(titles, std::set<std::string>{"start.mrv - RavloViewer"});
    // The layout's buffers were built once the view had its context: the
    // window shows the curves.
    mainWindow = session.waitForWindow(kMainTitle);
    ASSERT_NE(mainWindow, 0UL);
    session.settle(1000);
    view = findViewArea();
    EXPECT_GT(countPixels(viewPicture(), isTrackPixel), view.width() * view.height() / 50);
}

TEST_F(Menus, ReadFileDialogAtTheStartShowsWhereTheWindowThenAppears)
{
    ASSERT_TRUE(session.ok());
    layoutPath = session.folder() + "/messages.mrv";
    std::ofstream(layoutPath, std::ios::binary) << fortyMessages();
    ASSERT_TRUE(session.startProgram({layoutPath}));
    const unsigned long readFile = session.waitForWindow("^Read File$");
    ASSERT_NE(readFile, 0UL) << "no Read File dialog; program " << session.exitStatus();
    // Opened before the window shows: the dialog comes first, alone.
    EXPECT_TRUE(session.visibleWindows(kMainTitle).empty()) << "the window showed before the layout was open";
    const QRect dialog = session.windowGeometry(readFile);
    EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(dialog)) << "the dialog leaves the screen";
    session.activate(readFile);
    session.key("Return");
    mainWindow = session.waitForWindow(kMainTitle);
    ASSERT_NE(mainWindow, 0UL) << "no main window after the Read File dialog";
    EXPECT_EQ(session.windowTitle(mainWindow), "messages.mrv - RavloViewer");
    const QRect main = session.windowGeometry(mainWindow);
    EXPECT_LE(std::abs(dialog.center().x() - main.center().x()), 30) << "not centred over the main window";
    EXPECT_LE(std::abs(dialog.center().y() - main.center().y()), 30) << "not centred over the main window";
}
