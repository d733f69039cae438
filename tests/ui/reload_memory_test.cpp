// Live reloads give back what the layout before them held: the buffers made
// for its items in the window's context, and its memory.

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "frame_fixture.h"
#include "ui/desktop_workflow.h"
#include "ui/layout_reloader.h"

namespace {

// A drawing of wide lines (each a band of its own) and a
// few tracks: what a benchwork plan beside its layout holds.
std::string wideLineLayout()
{
    std::ostringstream text;
    text << "LAYERS 0 1 0 0 255 0 0 0 0 \"Main\"\n";
    for (int i = 0; i < 5; ++i)
        text << "STRAIGHT " << i + 1 << " 0 0 0 0 HO 1\nE " << i * 40 << " 0 90\nE " << i * 40 + 40
             << " 0 90\nEND\n";
    text << "DRAW 10 0 0 0 0 0 0 0 0\n";
    for (int i = 0; i < 200; ++i)
        text << "L 255 1.5 " << i << " 10 0 " << i << " 40 0\n";
    text << "END\n";
    return text.str();
}

// The buffer objects that exist in the view's context among the first names.
int buffersInContext(CMainFrame& frame)
{
    frame.view().makeCurrent();
    int n = 0;
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    for (GLuint name = 1; name < 5000; ++name)
        n += gl->glIsBuffer(name) ? 1 : 0;
    frame.view().doneCurrent();
    return n;
}

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

struct ReloadMemory : FrameTest {
    LayoutReloader& reloader() { return frame->desktop().reloader(); }
};

} // namespace

// Each reload gives the buffers of the layout before it back: drawn after
// every reload, the view holds as many buffers as after the first frame.
TEST_F(ReloadMemory, ReloadsDoNotPileUpBuffers)
{
    const QString path = writeLayout("bands.mrv", wideLineLayout().c_str());
    ASSERT_TRUE(frame->openLayout(path));
    frame->view().grabFramebuffer();
    const int first = buffersInContext(*frame);
    ASSERT_GE(first, 2) << "the layout was drawn from no buffers";
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(reloader().reload());
        frame->view().grabFramebuffer();
    }
    EXPECT_EQ(buffersInContext(*frame), first);
}

// Twenty reloads of the realistic example, each drawn and followed by a
// moment's pause as between two saves, cost less than 5 % on top of what the
// process held with the layout first drawn.
TEST_F(ReloadMemory, TwentyReloadsOfARealLayoutHardlyGrowTheProcess)
{
    const QString path =
        QString::fromStdString(std::string(RAVLO_SOURCE_DIR) + "/examples/realistic_layout.mrv");
    ASSERT_TRUE(frame->openLayout(path));
    frame->view().grabFramebuffer();
    QTest::qWait(300);
    const long settled = residentKilobytes();
    ASSERT_GT(settled, 0);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(reloader().reload());
        frame->view().grabFramebuffer();
        QTest::qWait(300);
    }
    const long after = residentKilobytes();
    EXPECT_LT(after, settled * 105 / 100) << settled << " kB before, " << after << " kB after";
}
