// Live reload in the window: how long the open layout takes to be read again
// and rebuilt (Reload), and how long from a save by rename until the new
// model is shown (the file is first checked to have settled), on generated
// layouts of 1k and 10k items, on the shipped example and on a layout named
// by RAVLO_BENCH_LAYOUT. Needs an OpenGL display (xvfb-run).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "base/free_memory.h"
#include "layout_generator.h"
#include "ui/desktop_workflow.h"
#include "ui/layout_reloader.h"
#include "ui/main_frame.h"
#include "view/view.h"

namespace {

CMainFrame* frame = nullptr;

double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

std::string layoutFor(const benchmark::State& state)
{
    if (state.range(0) > 0)
        return writeGeneratedLayout(static_cast<int>(state.range(0)), 1);
    if (state.range(0) == 0)
        return std::string(RAVLO_EXAMPLES) + "/every_track.mrv";
    const char* other = std::getenv("RAVLO_BENCH_LAYOUT");
    return other ? other : "";
}

// A copy in the temporary folder, so that saving it leaves the original be.
QString workingCopy(const std::string& layout)
{
    const QString copy = QDir::temp().filePath(QStringLiteral("ravlo_reload_bench.mrv"));
    QFile::remove(copy);
    QFile::copy(QString::fromStdString(layout), copy);
    return copy;
}

void BM_Reload(benchmark::State& state)
{
    const std::string layout = layoutFor(state);
    if (!QFile::exists(QString::fromStdString(layout))) {
        state.SkipWithError("no such layout");
        return;
    }
    frame->openLayout(workingCopy(layout));
    frame->desktop().reloader().reload();
    const double before = residentMegabytes();
    for (auto _ : state)
        frame->desktop().reloader().reload();
    // Memory that stays behind with every reload.
    state.counters["MB_per_reload"] =
        (residentMegabytes() - before) / static_cast<double>(state.iterations());
}

// What twenty live reloads, each shown once, add to the process: the
// resident size after them against the size after the first load, in percent.
void BM_ReloadGrowth(benchmark::State& state)
{
    const std::string layout = layoutFor(state);
    if (!QFile::exists(QString::fromStdString(layout))) {
        state.SkipWithError("no such layout");
        return;
    }
    for (auto _ : state) {
        // Each layout is drawn once (grabbing a frame draws it at once) and
        // the window then waits a moment, as between two saves.
        frame->openLayout(workingCopy(layout));
        frame->view().grabFramebuffer();
        QTest::qWait(300);
        const double before = residentMegabytes();
        for (int i = 0; i < 20; ++i) {
            frame->desktop().reloader().reload();
            frame->view().grabFramebuffer();
            QTest::qWait(300);
        }
        state.counters["growth_percent"] = 100.0 * (residentMegabytes() - before) / before;
        state.counters["MB_before"] = before;
    }
}

void BM_SaveToShown(benchmark::State& state)
{
    const std::string layout = layoutFor(state);
    if (!QFile::exists(QString::fromStdString(layout))) {
        state.SkipWithError("no such layout");
        return;
    }
    const QString path = workingCopy(layout);
    frame->openLayout(path);
    std::ifstream in(layout, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    LayoutReloader& reloader = frame->desktop().reloader();
    int round = 0;
    for (auto _ : state) {
        int seen = 0;
        QObject::connect(&reloader, &LayoutReloader::reloaded, frame, [&seen] { ++seen; });
        QElapsedTimer clock;
        clock.start();
        const std::string part = path.toStdString() + ".part";
        std::ofstream(part, std::ios::binary) << text.str() << "# saved " << ++round << "\n";
        std::rename(part.c_str(), path.toStdString().c_str());
        QTest::qWaitFor([&seen] { return seen > 0; }, 10000);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["reload_ms"] = static_cast<double>(reloader.lastReloadMilliseconds());
        QObject::disconnect(&reloader, &LayoutReloader::reloaded, frame, nullptr);
    }
}

// -1: the layout named by RAVLO_BENCH_LAYOUT (such as the realistic example
// scripts/run.sh opens), 0: every_track.mrv, otherwise generated items.
BENCHMARK(BM_Reload)->Arg(-1)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReloadGrowth)->Arg(-1)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaveToShown)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    returnLargeBlocksWhenFreed();
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    CMainFrame window;
    window.resize(1280, 800);
    window.show();
    QTest::qWaitForWindowExposed(&window);
    frame = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    frame = nullptr;
    return 0;
}
