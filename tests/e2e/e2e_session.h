#pragma once

// Drives the built program as a user would: an X server of its own (Xvfb on a
// free display), a small window manager, the program started with its own
// arguments and environment, and real X input sent with xdotool. Pictures
// come from ImageMagick's `import`. Everything started here is stopped when
// the session goes, also when a test fails half-way.

#include <QImage>
#include <QRect>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

class E2eSession {
public:
    enum Button { Left = 1, Middle = 2, Right = 3 };

    // Starts Xvfb (1280 x 1024, 24 bits) and openbox. ok() tells whether both
    // came up.
    E2eSession();
    ~E2eSession();
    E2eSession(const E2eSession&) = delete;
    E2eSession& operator=(const E2eSession&) = delete;

    bool ok() const { return serverPid > 0 && !displayName.empty(); }
    const std::string& display() const { return displayName; }
    // A folder of this session: the program's HOME, settings and runtime
    // folder live there, and tests may put their files there.
    const std::string& folder() const { return sessionFolder; }

    // The program the session runs: RAVLO_EXE, the build's, unless the
    // environment names another in RAVLO_E2E_PROGRAM.
    std::string programPath() const;
    // Runs another copy of the program from now on (one placed beside a
    // RavloViewer.cfg, say).
    void setProgram(const std::string& path) { programOverride = path; }
    // Starts the program with arguments; extra environment
    // entries (such as LANG, LC_ALL) override the session's. Its standard
    // output and error go to programLog().
    bool startProgram(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& environment = {});
    // True while the program runs; once it has ended, exitStatus() tells how.
    bool programAlive();
    // "exit N" or "signal N" once the program has ended, "running" before.
    std::string exitStatus();
    bool programCrashed();
    std::string programLog() const;
    // Asks the program to end (SIGTERM, then SIGKILL) and waits for it.
    void stopProgram();

    // The first visible window whose title matches the regular expression
    // (xdotool search --name), waiting up to the timeout; 0 when none shows.
    unsigned long waitForWindow(const std::string& titlePattern, int timeoutMs = 15000);
    // Waits until no visible window matches the pattern any more.
    bool waitForNoWindow(const std::string& titlePattern, int timeoutMs = 10000);
    std::vector<unsigned long> visibleWindows(const std::string& titlePattern);
    std::string windowTitle(unsigned long window);
    // Position and size of the window's inside on the screen.
    QRect windowGeometry(unsigned long window);
    void activate(unsigned long window);

    // Mouse input, in screen pixels.
    void mouseMove(int x, int y);
    void click(Button button);
    void doubleClick(Button button);
    void buttonDown(Button button);
    void buttonUp(Button button);
    // Presses at the start, moves in steps to the end, releases there.
    void drag(int x0, int y0, int x1, int y1, Button button, int steps = 10);
    // Wheel notches: positive away from the user (up), negative towards.
    void wheel(int notches);
    // Keys as xdotool names them: "ctrl+p", "Escape", "Return", "alt+v".
    void key(const std::string& keys);
    void type(const std::string& text);

    // The whole screen, or one window (its inside, as on the screen).
    QImage screenshot();
    QImage screenshot(unsigned long window);

    // Runs an xdotool command line on this display; returns its output.
    std::string xdotool(const std::string& arguments);
    // Lets the program handle pending input and repaint.
    void settle(int ms = 400);
    // Polls the condition every 100 ms until it holds or the time is up.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

private:
    pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                const std::string& logFile, int displayFd = -1);
    std::map<std::string, std::string> baseEnvironment() const;
    void reapProgram();
    static void stop(pid_t& pid);

    std::string programOverride;
    std::string sessionFolder;
    std::string displayName;
    pid_t serverPid = -1;
    pid_t managerPid = -1;
    pid_t programPid = -1;
    int programStatus = 0;
    bool programEnded = false;
};

// Counts the pixels of an image (or of a rectangle of it) for which the test holds.
int countPixels(const QImage& image, const std::function<bool(QRgb)>& test, QRect area = QRect());
// The bounding box of the pixels for which the test holds; empty when none.
QRect pixelBounds(const QImage& image, const std::function<bool(QRgb)>& test, QRect area = QRect());
