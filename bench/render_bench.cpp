// Drawing speed of the 3D view, off-screen at 1280 x 800, on the generated
// layouts of 1k and 10k items, on a generated layout like the largest users
// draw (with "Draw Structures" on, at 1600 x 1000), and on any layout given with
// --layout FILE [--structures]. For each it reports:
//   open_ms         reading the file and the post-load sequence;
//   first_frame_ms  from the end of reading the file to the first finished
//                   frame (post-load sequence, initial update, first paint);
//   ms_per_frame    over runs of 100 frames while the camera moves (nothing
//                   is rebuilt between frames);
//   cpu_ms_per_frame the processor time of the whole process (all of the
//                   software renderer's threads) per frame, which stays
//                   meaningful while other work shares the machine.
// Needs an OpenGL display (xvfb-run).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <ctime>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "doc/document.h"
#include "layout_generator.h"
#include "view/offscreen_renderer.h"

namespace {

constexpr int width = 1280;
constexpr int height = 800;

// The window size the large layout is drawn at.
struct Size {
    int width, height;
};
constexpr Size normal{width, height};
constexpr Size large{1600, 1000};

OffscreenRenderer* renderer = nullptr;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Time of reading the file alone, measured on a document of its own.
double readingMs(const std::string& path)
{
    CRavloViewerDoc doc("");
    const auto start = Clock::now();
    doc.loadLayout(path);
    return msSince(start);
}

void timeToFirstFrame(benchmark::State& state, const std::string& path, bool structures, Size size)
{
    const double reading = readingMs(path);
    double open = 0, first = 0;
    for (auto _ : state) {
        CRavloViewerDoc doc("");
        doc.drawStructures = structures;
        const auto start = Clock::now();
        renderer->openLayout(doc, path, size.width, size.height);
        open += msSince(start);
        renderer->paintFrame(size.width, size.height);
        first += msSince(start);
        renderer->scene.doc = nullptr;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = reading;
    state.counters["open_ms"] = open / n;
    state.counters["first_frame_ms"] = first / n - reading;
}

void hundredFrames(benchmark::State& state, const std::string& path, bool structures, Size size)
{
    CRavloViewerDoc doc("");
    doc.drawStructures = structures;
    renderer->openLayout(doc, path, size.width, size.height);
    renderer->paintFrame(size.width, size.height);
    double ms = 0;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < 100; ++i) {
            ViewCamera::moveCamera(renderer->scene.camera.placement, 0, 0, i % 2 ? -0.5 : 0.5);
            renderer->paintFrame(size.width, size.height);
        }
        ms += msSince(start);
    }
    const double frames = 100.0 * static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms / frames;
    state.counters["cpu_ms_per_frame"] =
        1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / frames;
    renderer->scene.doc = nullptr;
}

void BM_Pick(benchmark::State& state)
{
    CRavloViewerDoc doc("");
    renderer->openLayout(doc, writeGeneratedLayout(10000, 1), width, height);
    renderer->paintFrame(width, height);
    double ms = 0;
    int picks = 0, found = 0;
    for (auto _ : state)
        for (int i = 1; i < 10; ++i) {
            const auto start = Clock::now();
            found += renderer->scene.pickItem(width * i / 10, height / 2) != nullptr;
            ms += msSince(start);
            ++picks;
        }
    state.counters["ms_per_pick"] = ms / picks;
    state.counters["found"] = static_cast<double>(found) / picks;
    renderer->scene.doc = nullptr;
}

void registerLayout(const std::string& name, const std::string& path, bool structures, Size size = normal)
{
    benchmark::RegisterBenchmark(("TimeToFirstFrame/" + name).c_str(), timeToFirstFrame, path, structures,
                                 size)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark(("HundredFrames/" + name).c_str(), hundredFrames, path, structures, size)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

// Takes --layout FILE and --structures out of the arguments; the rest go to
// the benchmark library.
void takeOwnArguments(int& argc, char** argv, std::string& layout, bool& structures)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--layout") == 0 && i + 1 < argc)
            layout = argv[++i];
        else if (std::strcmp(argv[i], "--structures") == 0)
            structures = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

} // namespace

int main(int argc, char** argv)
{
    std::string layout;
    bool structures = false;
    takeOwnArguments(argc, argv, layout, structures);
    QGuiApplication app(argc, argv);
    OffscreenRenderer r;
    if (!r.ok()) {
        std::cerr << "render_bench: Unable to Create OpenGL context (run under xvfb-run)\n";
        return 2;
    }
    renderer = &r;
    if (!layout.empty())
        registerLayout(layout + (structures ? " structures" : ""), layout, structures);
    registerLayout("generated_1k", writeGeneratedLayout(1000, 1), false);
    registerLayout("generated_10k", writeGeneratedLayout(10000, 1), false);
    registerLayout("large_structures_1600x1000", writeLargeLayout(1), true, large);
    benchmark::RegisterBenchmark("BM_Pick/generated_10k", BM_Pick)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
