// Riding through a generated layout of 1k and 10k items: milliseconds per
// frame of the cab view, off-screen at 1280 x 800, over 200 frames at 60 scale
// km/h and 60 frames a second (each frame moves the ride, places the camera
// and draws the whole scene), with the processor time of the whole process
// per frame (cpu_ms_per_frame, all of the software renderer's threads, which
// stays meaningful while other work shares the machine); the same ride with
// "Elevations" off, which leaves out the grade and height labels, so that
// the difference tells what the labels cost; and the cost of moving the ride
// alone. Needs an OpenGL display (xvfb-run).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <ctime>
#include <iostream>

#include "doc/document.h"
#include "layout_generator.h"
#include "ride/eye_height.h"
#include "ride/ride_route.h"
#include "view/offscreen_renderer.h"
#include "view/ride_camera.h"

namespace {

constexpr int width = 1280;
constexpr int height = 800;
constexpr double frameSeconds = 1.0 / 60.0;

OffscreenRenderer* renderer = nullptr;

void rideFrames(benchmark::State& state, bool labels)
{
    const int items = static_cast<int>(state.range(0));
    const std::string path = writeGeneratedLayout(items, 1);
    CRavloViewerDoc doc("");
    renderer->openLayout(doc, path, width, height);
    const int grades = renderer->scene.drawGrades;
    if (!labels)
        renderer->scene.drawGrades = 0;
    RideNetwork network(doc.tables);
    RideRoute ride(network, blendLength("N"));
    ride.startOn(items / 2, 0.0);
    const double step = modelInchesPerSecond(60.0, scaleRatio("N")) * frameSeconds;
    const double eye = eyeHeight("N");
    double ms = 0;
    int frames = 0;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i) {
            ride.advance(step);
            placeCameraInCab(renderer->scene.camera, ride.pose(), eye);
            renderer->paintFrame(width, height);
        }
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        frames += 200;
    }
    state.counters["ms_per_frame"] = ms / frames;
    state.counters["cpu_ms_per_frame"] =
        1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / frames;
    renderer->scene.doc = nullptr;
    renderer->scene.drawGrades = grades;
}

void BM_RideFrames(benchmark::State& state)
{
    rideFrames(state, true);
}
BENCHMARK(BM_RideFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RideFramesWithoutLabels(benchmark::State& state)
{
    rideFrames(state, false);
}
BENCHMARK(BM_RideFramesWithoutLabels)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Moving the ride 1 inch a step through the network (pose included), without
// drawing.
void BM_RideSteps(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    const std::string path = writeGeneratedLayout(items, 1);
    CRavloViewerDoc doc("");
    doc.onOpenDocument(path);
    RideNetwork network(doc.tables);
    RideRoute ride(network, blendLength("N"));
    ride.startOn(1, 0.0);
    double sum = 0.0;
    for (auto _ : state) {
        if (ride.advance(1.0) < 1.0)
            ride.startOn(1, 0.0);
        sum += ride.pose().heading;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RideSteps)->Arg(1000)->Arg(10000);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    OffscreenRenderer r;
    if (!r.ok()) {
        std::cerr << "ride_bench: Unable to Create OpenGL context (run under xvfb-run)\n";
        return 2;
    }
    renderer = &r;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
