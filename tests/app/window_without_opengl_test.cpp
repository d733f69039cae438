// The window on a display that offers no OpenGL: the program says so in a
// message box and keeps running, with its menus, instead of going down.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <gtest/gtest.h>

#include "../support/temp_layout.h"
#include "view/view.h"

TEST(WindowWithoutOpenGL, KeepsRunning)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs a display";
    TempLayout layout("LAYERS 0 1 0 0 1 0 0 0 0 \"Main\"\n"
                      "STRAIGHT 1 0 0 0 0 HO 1\n\tE 0 0 270\n\tE 10 0 90\n\tEND\n");
    // The toolkit's own options are the window's, not layout names.
    for (const QStringList& args :
         {QStringList(), QStringList({"layout"}), QStringList({"-style", "fusion", "layout", "-reverse"})}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The X11 platform without its OpenGL integration: no context can be made.
        env.insert("QT_XCB_GL_INTEGRATION", "none");
        env.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(env);
        QStringList arguments = args;
        arguments.replaceInStrings(QStringLiteral("layout"), QString::fromStdString(layout.path()));
        program.start(QStringLiteral(RAVLO_EXE), arguments);
        ASSERT_TRUE(program.waitForStarted(5000));
        // It would have gone down within this time when painting its window.
        EXPECT_FALSE(program.waitForFinished(2500))
            << "exit code " << program.exitCode() << ", " << program.readAllStandardError().toStdString();
        program.kill();
        program.waitForFinished(5000);
    }
}

// Run in a process of its own by the test below: prints what the window
// would say about the machine's OpenGL.
TEST(WindowWithoutOpenGL, ProblemOfThisProcess)
{
    if (qEnvironmentVariableIsEmpty("RAVLO_PRINT_GL_PROBLEM"))
        GTEST_SKIP() << "run by OlderOpenGLIsNamedInTheMessage";
    std::printf("problem: [%s]\n", CRavloViewerView::openGLProblem().toStdString().c_str());
}

// A machine whose OpenGL is older than 3.3: the window's message names the
// version found. The version is forced by the driver's environment, which it
// reads once per process, so the message is asked for in a process of its own.
TEST(WindowWithoutOpenGL, OlderOpenGLIsNamedInTheMessage)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs a display";
    const struct {
        const char* version;
        const char* expected;
    } cases[] = {
        {"2.1",
         "problem: [Unable to Create OpenGL context\nOpenGL 3.3 is needed; this machine gives OpenGL 2.1]"},
        {"3.0",
         "problem: [Unable to Create OpenGL context\nOpenGL 3.3 is needed; this machine gives OpenGL 3.0]"},
        {nullptr, "problem: []"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version ? c.version : "as the machine gives it");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("RAVLO_PRINT_GL_PROBLEM", "1");
        if (c.version) {
            env.insert("MESA_GL_VERSION_OVERRIDE", c.version);
            env.insert("MESA_GLSL_VERSION_OVERRIDE", "130");
        }
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=WindowWithoutOpenGL.ProblemOfThisProcess"});
        ASSERT_TRUE(child.waitForFinished(20000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QString::fromLatin1(c.expected))) << out.toStdString();
    }
}
