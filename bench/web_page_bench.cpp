// Writing the web page against writing the .glb of the same layout, into
// files (with the temporary file, its flush and the rename), on generated
// layouts of 1k, 10k and 100k items and on a layout like the largest real
// ones with its structures shown (argument 0). The page carries every layer
// and its model in Base64; the goal is at most 1.2 times the .glb's time.
//
// `web_page_bench --write-large-layout PATH` writes that large layout to PATH
// instead, for the browser's first-picture measure (bench/web_first_picture.mjs).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

#include "doc/document.h"
#include "export/gltf_export.h"
#include "export/web_page.h"
#include "layout_generator.h"

namespace {

// One loaded layout per argument, kept for all runs.
CRavloViewerDoc& loadedLayout(int items)
{
    static std::map<int, std::unique_ptr<CRavloViewerDoc>> docs;
    std::unique_ptr<CRavloViewerDoc>& doc = docs[items];
    if (!doc) {
        doc = std::make_unique<CRavloViewerDoc>("");
        doc->onOpenDocument(items == 0 ? writeLargeLayout(1) : writeGeneratedLayout(items, 1));
        doc->drawStructures = true;
        doc->basePlaneLevel = doc->tables.bounds[2] - 0.2;
    }
    return *doc;
}

template <typename Export> void writeFiles(benchmark::State& state, const char* extension, Export exportTo)
{
    CRavloViewerDoc& doc = loadedLayout(static_cast<int>(state.range(0)));
    const std::string path =
        (std::filesystem::temp_directory_path() / (std::string("ravlo_web_bench.") + extension)).string();
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        if (!exportTo(doc, path).ok)
            state.SkipWithError("not written");
        bytes = std::filesystem::file_size(path);
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    std::filesystem::remove(path);
}

} // namespace

static void BM_WriteGlb(benchmark::State& state)
{
    writeFiles(state, "glb",
               [](CRavloViewerDoc& doc, const std::string& path) { return exportGltf(doc, path, false); });
}
BENCHMARK(BM_WriteGlb)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond);

static void BM_WriteWebPage(benchmark::State& state)
{
    writeFiles(state, "html",
               [](CRavloViewerDoc& doc, const std::string& path) { return exportWebPage(doc, path, false); });
}
BENCHMARK(BM_WriteWebPage)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-large-layout") == 0) {
        std::ofstream(argv[2], std::ios::binary) << generateLargeLayout(1);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
