/*
 * Runs a private X session for the end-to-end tests and drives the program inside it. The
 * constructor makes a temporary folder, starts Xvfb, which reports its display number through a
 * pipe, and then openbox, waiting until openbox has put its check window on the root. spawn forks
 * every child with a parent-death signal and sends its output to a log file in the folder. The
 * program's state lives in programPid, programEnded and programStatus, which reapProgram updates
 * without blocking whenever a query asks. Input, window lookups and screenshots run xdotool,
 * xwininfo and import through the shell with this display's DISPLAY.
 */
#include "e2e_session.h"

#include <QByteArray>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <regex>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Runs the command through the shell and returns everything it wrote to standard output. The
// result is empty when popen fails, and the command's exit status is ignored.
std::string readCommand(const std::string& command)
{
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return out;
    std::array<char, 65536> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    ::pclose(p);
    return out;
}

// Single-quotes text for the shell; each embedded quote closes the quoting, adds an escaped quote
// and reopens it, so it's becomes 'it'\''s'.
std::string quoted(const std::string& text)
{
    std::string q = "'";
    for (char c : text)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The display number Xvfb writes to its -displayfd, or -1.
int readDisplayNumber(int fd, int timeoutMs)
{
    std::string text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // The 100 ms poll lets the deadline be checked again while Xvfb is silent; poll errors are
        // retried the same way.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char c;
        const ssize_t n = ::read(fd, &c, 1);
        // End of file or a read error (for instance Xvfb exiting) gives up at once with -1.
        if (n <= 0)
            break;
        // Xvfb ends the number with a newline, so "7\n" yields 7.
        if (c == '\n')
            return text.empty() ? -1 : std::atoi(text.c_str());
        text += c;
    }
    return -1;
}

} // namespace

E2eSession::E2eSession()
{
    // mkdtemp fills in the X's in place; on failure sessionFolder and displayName stay empty and
    // ok() is false.
    char pattern[] = "/tmp/ravlo_e2e_XXXXXX";
    if (!::mkdtemp(pattern))
        return;
    sessionFolder = pattern;
    std::filesystem::create_directories(sessionFolder + "/home");
    std::filesystem::create_directories(sessionFolder + "/runtime");
    // The runtime folder becomes owner-only (rwx for the owner, nothing for others).
    std::filesystem::permissions(sessionFolder + "/runtime", std::filesystem::perms::owner_all);

    int fds[2];
    if (::pipe(fds) != 0)
        return;
    // The pipe's write end goes in as displayFd so spawn's descriptor-closing loop leaves it open
    // for Xvfb. An empty environment makes the child inherit this one.
    serverPid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                       "-nolisten", "tcp", "-noreset"},
                      {}, sessionFolder + "/xvfb.log", fds[1]);
    ::close(fds[1]);
    // The parent's write end is closed first so the read sees end of file if Xvfb dies.
    const int number = serverPid > 0 ? readDisplayNumber(fds[0], 15000) : -1;
    ::close(fds[0]);
    // A missing display number stops the server; displayName stays empty, so ok() is false.
    if (number < 0) {
        stop(serverPid);
        return;
    }
    displayName = ":" + std::to_string(number);

    managerPid = spawn({"openbox"}, baseEnvironment(), sessionFolder + "/openbox.log");
    // The manager is up once it has put its check window on the root.
    waitUntil(
        [this] {
            // The wait's result is not checked: after 10 s the constructor returns either way.
            return readCommand("DISPLAY=" + displayName + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
                       .find("window id") != std::string::npos;
        },
        10000);
}

E2eSession::~E2eSession()
{
    // The program and the manager are stopped before the X server they connect to.
    stopProgram();
    stop(managerPid);
    stop(serverPid);
    if (!sessionFolder.empty() && !std::getenv("RAVLO_E2E_KEEP")) {
        std::error_code ec;
        std::filesystem::remove_all(sessionFolder, ec);
    }
}

// Copies this process's environment and overrides it for the session. LC_ALL is dropped so the
// LANG set here applies unless a test passes its own LC_ALL. Needs displayName to be set first.
std::map<std::string, std::string> E2eSession::baseEnvironment() const
{
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (eq != std::string::npos)
            env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    env["DISPLAY"] = displayName;
    env["HOME"] = sessionFolder + "/home";
    env["XDG_CONFIG_HOME"] = sessionFolder + "/home/.config";
    env["XDG_RUNTIME_DIR"] = sessionFolder + "/runtime";
    env["QT_QPA_PLATFORM"] = "xcb";
    env["LANG"] = "C.UTF-8";
    env.erase("LC_ALL");
    env.erase("WAYLAND_DISPLAY");
    return env;
}

// Every string and pointer array is built before fork, so the child only does system calls.
// envText must outlive the exec because envp points into it.
pid_t E2eSession::spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                        const std::string& logFile, int displayFd)
{
    std::vector<std::string> envText;
    for (const auto& [name, value] : env)
        envText.push_back(name + "=" + value);
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // Taken before fork, so the child can tell whether its parent died before prctl took effect.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    // The parent returns here with the child's pid, or with -1 when fork failed.
    if (pid != 0)
        return pid;
    // Nothing started here outlives the test program, even when it crashes.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent already gone would never send the death signal, so the child quits instead.
    if (::getppid() != parent)
        ::_exit(127);
    // If the log cannot be opened, the child keeps the test's standard output and error.
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
        ::dup2(log, 1);
        ::dup2(log, 2);
    }
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0)
        ::dup2(null, 0);
    // Descriptors 3 to 255 are closed, except the one Xvfb must write its display number to.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != displayFd)
            ::close(fd);
    if (env.empty())
        ::execvp(args[0], args.data());
    else
        ::execvpe(args[0], args.data(), envp.data());
    ::_exit(127);
}

// SIGTERM, then up to 50 checks 20 ms apart (about one second), then SIGKILL and a blocking wait.
// The pid is reset to -1 through the reference; a pid of 0 or less is ignored.
void E2eSession::stop(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        sleepMs(20);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

std::string E2eSession::programPath() const
{
    if (!programOverride.empty())
        return programOverride;
    const char* other = std::getenv("RAVLO_E2E_PROGRAM");
    // An empty RAVLO_E2E_PROGRAM counts as unset.
    return other && *other ? other : RAVLO_EXE;
}

bool E2eSession::startProgram(const std::vector<std::string>& args,
                              const std::map<std::string, std::string>& environment)
{
    // Refused until the session is up, and while programPid is set, even after the program ended,
    // until stopProgram clears it.
    if (!ok() || programPid > 0)
        return false;
    std::vector<std::string> argv{programPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::map<std::string, std::string> env = baseEnvironment();
    for (const auto& [name, value] : environment)
        env[name] = value;
    // Cleared before the spawn so a status from an earlier run is not reported.
    programEnded = false;
    programPid = spawn(argv, env, sessionFolder + "/program.log");
    return programPid > 0;
}

void E2eSession::reapProgram()
{
    // Once the program has been reaped, its status is kept and waitpid is not called again on that
    // pid.
    if (programPid <= 0 || programEnded)
        return;
    int status = 0;
    if (::waitpid(programPid, &status, WNOHANG) == programPid) {
        programStatus = status;
        programEnded = true;
    }
}

bool E2eSession::programAlive()
{
    reapProgram();
    return programPid > 0 && !programEnded;
}

std::string E2eSession::exitStatus()
{
    reapProgram();
    // Also after stopProgram, which resets programPid.
    if (programPid <= 0)
        return "not started";
    if (!programEnded)
        return "running";
    if (WIFSIGNALED(programStatus))
        return "signal " + std::to_string(WTERMSIG(programStatus));
    return "exit " + std::to_string(WEXITSTATUS(programStatus));
}

bool E2eSession::programCrashed()
{
    reapProgram();
    // Only a death by signal counts; a nonzero exit does not.
    return programEnded && WIFSIGNALED(programStatus);
}

std::string E2eSession::programLog() const
{
    std::ifstream in(sessionFolder + "/program.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void E2eSession::stopProgram()
{
    if (programPid <= 0)
        return;
    if (!programEnded) {
        // A copy, because stop resets its argument; programPid is reset just below. A program
        // already reaped is not signalled again.
        pid_t pid = programPid;
        stop(pid);
    }
    programPid = -1;
    programEnded = false;
}

std::string E2eSession::xdotool(const std::string& arguments)
{
    return readCommand("DISPLAY=" + displayName + " xdotool " + arguments + " 2>/dev/null");
}

std::vector<unsigned long> E2eSession::visibleWindows(const std::string& titlePattern)
{
    std::vector<unsigned long> ids;
    // xdotool prints one decimal window id per line; a line that is not a number makes stoul
    // throw.
    std::istringstream lines(xdotool("search --onlyvisible --name " + quoted(titlePattern)));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            ids.push_back(std::stoul(line));
    return ids;
}

unsigned long E2eSession::waitForWindow(const std::string& titlePattern, int timeoutMs)
{
    unsigned long found = 0;
    waitUntil(
        [&] {
            const auto ids = visibleWindows(titlePattern);
            found = ids.empty() ? 0 : ids.front();
            // The wait also ends when the program has died, so a crash does not use up the whole
            // timeout; found is then 0.
            return found != 0 || !programAlive();
        },
        timeoutMs);
    return found;
}

bool E2eSession::waitForNoWindow(const std::string& titlePattern, int timeoutMs)
{
    return waitUntil([&] { return visibleWindows(titlePattern).empty(); }, timeoutMs);
}

std::string E2eSession::windowTitle(unsigned long window)
{
    std::string t = xdotool("getwindowname " + std::to_string(window));
    // Strips the newline xdotool ends its output with.
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r'))
        t.pop_back();
    return t;
}

QRect E2eSession::windowGeometry(unsigned long window)
{
    // xwininfo gives the inside's absolute position also under a reparenting
    // window manager.
    const std::string info =
        readCommand("DISPLAY=" + displayName + " xwininfo -id " + std::to_string(window) + " 2>/dev/null");
    // Reads a number from a line such as "Width: 640"; a field that is absent gives 0.
    auto field = [&info](const std::string& name) {
        const std::regex re(name + ":\\s*(-?\\d+)");
        std::smatch m;
        return std::regex_search(info, m, re) ? std::stoi(m[1]) : 0;
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
}

void E2eSession::activate(unsigned long window)
{
    // --sync waits until the window is active; the pause gives it time to take focus and repaint.
    xdotool("windowactivate --sync " + std::to_string(window));
    settle(200);
}

void E2eSession::mouseMove(int x, int y)
{
    // Without --sync: that waits for a motion, and there is none when the
    // pointer is there already.
    xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
    sleepMs(30);
}

void E2eSession::click(Button button)
{
    // The Button value is the X button number xdotool expects.
    xdotool("click " + std::to_string(button));
}

void E2eSession::doubleClick(Button button)
{
    xdotool("click --repeat 2 --delay 80 " + std::to_string(button));
}

void E2eSession::buttonDown(Button button)
{
    xdotool("mousedown " + std::to_string(button));
}

void E2eSession::buttonUp(Button button)
{
    xdotool("mouseup " + std::to_string(button));
}

void E2eSession::drag(int x0, int y0, int x1, int y1, Button button, int steps)
{
    mouseMove(x0, y0);
    sleepMs(50);
    buttonDown(button);
    sleepMs(50);
    for (int i = 1; i <= steps; ++i) {
        // Integer steps that end exactly on the target: from x 0 to 100 in 10 steps, step 3 goes
        // to 30 and step 10 to 100.
        mouseMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        sleepMs(30);
    }
    buttonUp(button);
}

void E2eSession::wheel(int notches)
{
    // X buttons 4 and 5 are wheel up and wheel down; zero notches sends no clicks.
    const int button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i) {
        click(static_cast<Button>(button));
        sleepMs(40);
    }
}

void E2eSession::key(const std::string& keys)
{
    // --clearmodifiers releases held modifier keys while the keys are sent.
    xdotool("key --clearmodifiers " + quoted(keys));
}

void E2eSession::type(const std::string& text)
{
    xdotool("type --delay 30 " + quoted(text));
}

QImage E2eSession::screenshot()
{
    // import writes the root window as PNG to standard output; if it fails, the image stays null
    // and so does the converted one.
    const std::string png = readCommand("import -display " + displayName + " -window root png:- 2>/dev/null");
    QImage image;
    image.loadFromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage E2eSession::screenshot(unsigned long window)
{
    // Crops the full screenshot to the window's inside as windowGeometry reports it.
    return screenshot().copy(windowGeometry(window));
}

void E2eSession::settle(int ms)
{
    sleepMs(ms);
}

// The condition is checked at least once, even with a timeout of 0, and once more before the
// deadline is tested.
bool E2eSession::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        sleepMs(100);
    }
}

int countPixels(const QImage& image, const std::function<bool(QRgb)>& test, QRect area)
{
    // A null area means the whole image; the intersection clips the area to the image, and an area
    // lying outside it counts 0.
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y)))
                ++n;
    return n;
}

QRect pixelBounds(const QImage& image, const std::function<bool(QRgb)>& test, QRect area)
{
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    // Each match joins the box as a 1×1 rectangle; a null box united with a rectangle gives that
    // rectangle, so the box stays null when nothing matches.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}
