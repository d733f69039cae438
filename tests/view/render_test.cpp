/*
 * Runs the built program as a child process with --render and checks what it leaves behind: the
 * PNG it writes, its exit status and its error text. runProgram starts the executable with a
 * chosen environment and waits for it to end. The tests change that environment to strip the
 * display and the EGL driver, or to make Mesa report an old OpenGL version. A good run must exit
 * with 0. Each failure must exit with 2 and explain itself on standard error.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>

#include "render_test_support.h"

namespace {

// status is the exit code after a normal exit and -1 after a crash, so a crash can pass for
// neither 0 nor 2; errors holds everything written to standard error.
struct ProgramRun {
    int status;
    QString errors;
};

ProgramRun runProgram(const QStringList& args,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(RAVLO_EXE), args);
    // Waits at most 60 seconds.
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace

TEST(RenderCommand, WritesTheFittedViewAtTheGivenSize)
{
    // Tracks at y = 0 and y = 10: once fitted, the picture's middle pixel lies on the plane
    // between them.
    TempLayout layout(std::string(kMainLayer) + straightRecord(1, 0, 0, 0, 20, 0, 0) +
                      straightRecord(2, 0, 10, 0, 20, 10, 0));
    TempLayout picture("", ".png");
    const ProgramRun r = runProgram({"--render", QString::fromStdString(picture.path()), "--size", "320x200",
                                     QString::fromStdString(layout.path())});
    ASSERT_EQ(r.status, 0) << r.errors.toStdString();
    const QImage image(QString::fromStdString(picture.path()));
    ASSERT_EQ(image.size(), QSize(320, 200));
    // Between the two tracks, in the middle, the base plane (198 grey).
    EXPECT_TRUE(near(image.pixel(160, 100), 198, 198, 198, 2)) << std::hex << image.pixel(160, 100);
    // This warm grey meets isTrackPixel's embankment rule (red 14 above blue), so more than 100
    // such pixels show that the tracks were drawn.
    EXPECT_GT(countPixels(image, [](QRgb p) { return near(p, 147, 140, 133, 4); }), 100);
}

TEST(RenderCommand, DefaultSizeIs1280By800)
{
    // A layout with only a layer line still renders; without --size the picture takes the default
    // size.
    TempLayout layout{std::string(kMainLayer)};
    TempLayout picture("", ".png");
    const ProgramRun r = runProgram(
        {"--render", QString::fromStdString(picture.path()), QString::fromStdString(layout.path())});
    ASSERT_EQ(r.status, 0) << r.errors.toStdString();
    EXPECT_EQ(QImage(QString::fromStdString(picture.path())).size(), QSize(1280, 800));
}

TEST(RenderCommand, FailuresExitWithStatusTwo)
{
    TempLayout picture("", ".png");
    // The layout file does not exist, so the run fails before any drawing.
    const ProgramRun missing =
        runProgram({"--render", QString::fromStdString(picture.path()), "/nonexistent/none.mrv"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.errors.contains("cannot open")) << missing.errors.toStdString();

    // Without any display and without an EGL driver no OpenGL context can be
    // made (a display-less machine otherwise draws with surfaceless EGL).
    TempLayout layout{std::string(kMainLayer)};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // With no DISPLAY or WAYLAND_DISPLAY, the offscreen platform is used.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Pointing the EGL vendor list at a missing file leaves no EGL driver, so no context can be
    // made.
    env.insert("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json");
    const ProgramRun noGl = runProgram(
        {"--render", QString::fromStdString(picture.path()), QString::fromStdString(layout.path())}, env);
    EXPECT_EQ(noGl.status, 2);
    EXPECT_TRUE(noGl.errors.contains("Unable to Create OpenGL context")) << noGl.errors.toStdString();
}

// A context too old for the view's shaders: one line that names the version
// found, and status 2, whether drawn on the display or without one.
TEST(RenderCommand, OpenGLOlderThan33ExitsWithStatusTwoNamingIt)
{
    TempLayout layout{std::string(kMainLayer) + straightRecord(1, 0, 0, 0, 20, 0, 0)};
    TempLayout picture("", ".png");
    // The old version must be reported both on a display and on the offscreen platform.
    for (const bool display : {true, false}) {
        SCOPED_TRACE(display ? "display" : "surfaceless");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Mesa's overrides make the driver report OpenGL 2.1 with GLSL 1.20, below the 3.3 the
        // view needs.
        env.insert("MESA_GL_VERSION_OVERRIDE", "2.1");
        env.insert("MESA_GLSL_VERSION_OVERRIDE", "120");
        if (!display) {
            env.remove("DISPLAY");
            env.remove("WAYLAND_DISPLAY");
            env.insert("QT_QPA_PLATFORM", "offscreen");
        }
        const ProgramRun old = runProgram(
            {"--render", QString::fromStdString(picture.path()), QString::fromStdString(layout.path())}, env);
        EXPECT_EQ(old.status, 2);
        // Once trimmed, the error text has no newline, so the failure is exactly one line.
        EXPECT_EQ(old.errors.trimmed().count('\n'), 0) << old.errors.toStdString();
        EXPECT_TRUE(old.errors.contains("Unable to Create OpenGL context (OpenGL 3.3 is needed; this machine "
                                        "gives OpenGL 2.1)"))
            << old.errors.toStdString();
    }
}
