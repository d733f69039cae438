// The plan check: the checks alone on a loaded layout, and what --check-plan
// does end to end (open the layout, check it), on the generated large layout
// (like the largest users draw) and on generated layouts of 1k, 10k and 100k
// track items. The counters give the chords compared and the problems found.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "check/plan_check.h"
#include "doc/document.h"
#include "layout_generator.h"

namespace {

// Arg 0 is the large layout, any other the generated layout of that many
// items.
const std::string& layoutPath(int items)
{
    static std::map<int, std::string> paths;
    auto& path = paths[items];
    if (path.empty())
        path = items == 0 ? writeLargeLayout(1) : writeGeneratedLayout(items, 1);
    return path;
}

void BM_CheckLoadedPlan(benchmark::State& state)
{
    CRavloViewerDoc doc("");
    if (!doc.onOpenDocument(layoutPath(static_cast<int>(state.range(0))))) {
        state.SkipWithError("layout not readable");
        return;
    }
    std::size_t problems = 0;
    for (auto _ : state) {
        const PlanCheck result = checkPlan(doc.tables, {});
        problems = result.problems.size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = static_cast<double>(problems);
    state.counters["items"] = static_cast<double>(doc.tables.itemsByNumber.size());
}
BENCHMARK(BM_CheckLoadedPlan)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the --check-plan run costs besides starting the program: opening the
// layout (reading, heights, geometry) and checking it.
void BM_OpenAndCheckPlan(benchmark::State& state)
{
    const std::string& path = layoutPath(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto doc = std::make_unique<CRavloViewerDoc>("");
        doc->onOpenDocument(path);
        const PlanCheck result = checkPlan(doc->tables, {});
        benchmark::DoNotOptimize(result.problems.data());
    }
}
BENCHMARK(BM_OpenAndCheckPlan)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
