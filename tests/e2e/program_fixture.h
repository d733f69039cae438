#pragma once

// A test fixture that starts the program on a layout in a session of its
// own and finds its main window and the picture area of its view.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "../support/temp_layout.h"
#include "e2e_session.h"

// A straight T1 along the bottom, a curve T2 turning north from its east end
// and a turnout T3 west of it: every kind of drawing a layout commonly has.
inline const char* const kJunctionLayout = "VERSION 3 0\n"
                                           "SCALE N\n"
                                           "LAYERS 0 1 0 0 3381555 0 0 0 0 \"Main\"\n"
                                           "STRAIGHT 1 0 0 0 0 N 1 0 0 0 0\n"
                                           "\tT 3 0.0 0.0 270.0\n"
                                           "\tT 2 40.0 0.0 90.0\n"
                                           "\tEND$SEGS\n"
                                           "CURVE 2 0 0 0 0 N 1 40 20 0 20 0\n"
                                           "\tE 60.0 20.0 0.0\n"
                                           "\tT 1 40.0 0.0 270.0\n"
                                           "\tEND$SEGS\n"
                                           "TURNOUT 3 0 0 0 0 N 1 -12 0 0 0 \"Right turnout\"\n"
                                           "\tS 0 0.35 0 0 12 0\n"
                                           "\tC 0 0.35 40 0 -40 0 15\n"
                                           "\tE -12.0 0.0 270.0\n"
                                           "\tT 1 0.0 0.0 90.0\n"
                                           "\tE -1.6472 -1.3630 105.0\n"
                                           "\tEND$SEGS\n";

// The main window's title ends with the program's name.
inline const char* const kMainTitle = " - RavloViewer$";

// Pixels of the track's embankment and rails: warm greys, darker than the
// base plane and the white background.
inline bool isTrackPixel(QRgb p)
{
    return qRed(p) > 70 && qRed(p) < 190 && qRed(p) - qBlue(p) >= 8 && qGreen(p) <= qRed(p);
}

// The middle of the straight T1: the track pixels of the picture's lower
// left part, where nothing but the straight and the turnout lie; the
// straight is the right half of that run (the turnout lies west of it).
inline QPoint straightMiddle(const QImage& picture, const QRect& area)
{
    const QRect box = pixelBounds(
        picture, isTrackPixel, QRect(0, picture.height() / 2, picture.width() * 2 / 3, picture.height() / 2));
    if (box.isEmpty())
        return {};
    const int xFrom = box.left() + box.width() * 6 / 10;
    const QRect band(xFrom, box.top(), box.width() / 5, box.height());
    const QRect rails = pixelBounds(picture, isTrackPixel, band);
    return area.topLeft() + QPoint(band.center().x(), rails.center().y());
}

class ProgramTest : public ::testing::Test {
protected:
    // Starts the program on the layout text (a file of the session's folder)
    // and waits for its main window. Extra arguments come before the layout.
    void startOn(const std::string& layoutText, const std::map<std::string, std::string>& env = {},
                 const std::string& fileName = "layout.mrv")
    {
        ASSERT_TRUE(session.ok()) << "Xvfb or openbox did not start";
        layoutPath = session.folder() + "/" + fileName;
        std::ofstream(layoutPath, std::ios::binary) << layoutText;
        ASSERT_TRUE(session.startProgram({layoutPath}, env));
        mainWindow = session.waitForWindow(kMainTitle);
        ASSERT_NE(mainWindow, 0UL) << "no main window; program " << session.exitStatus() << "\n"
                                   << session.programLog();
        session.activate(mainWindow);
        session.settle(600);
        view = findViewArea();
    }

    // The view's picture on the screen: the window's inside without the menu
    // bar and tool bar above and the status bar below (found as the white
    // background's extent down the window's left edge, where a fitted layout
    // leaves the background free).
    QRect findViewArea()
    {
        const QRect w = session.windowGeometry(mainWindow);
        const QImage shot = session.screenshot();
        const int x = w.left() + 4;
        int top = w.top() + 40, bottom = w.bottom() - 10;
        while (top < bottom && shot.pixel(x, top) != qRgb(255, 255, 255))
            ++top;
        while (bottom > top && shot.pixel(x, bottom) != qRgb(255, 255, 255))
            --bottom;
        return QRect(w.left(), top, w.width(), bottom - top + 1);
    }

    const QRect& viewArea() const { return view; }
    QImage viewPicture() { return session.screenshot().copy(view); }

    // The toolbar's buttons, left to right: Zoom, Pan, Turn, Roll and (after
    // the separator) Fit. They sit in the row just above the view.
    enum ToolButton { ZoomButton, PanButton, TurnButton, RollButton, FitButton };
    void clickToolButton(ToolButton button)
    {
        const int x = view.left() + 15 + 25 * button + (button == FitButton ? 6 : 0);
        session.mouseMove(x, view.top() - 15);
        session.click(E2eSession::Left);
        session.settle(300);
    }

    // Opens a menu with its Alt key and chooses the item `downs` places below
    // the first one (separators are skipped by the keyboard).
    void chooseMenuItem(const std::string& altKey, int downs)
    {
        session.activate(mainWindow);
        session.key("alt+" + altKey);
        session.settle(300);
        for (int i = 0; i < downs; ++i)
            session.key("Down");
        session.key("Return");
        session.settle(500);
    }

    // Fails the test at once when the program has ended.
    void expectAlive(const std::string& step)
    {
        ASSERT_TRUE(session.programAlive())
            << "program ended after " << step << " (" << session.exitStatus() << ")\n"
            << session.programLog();
    }

    E2eSession session;
    std::string layoutPath;
    unsigned long mainWindow = 0;
    QRect view;
};
