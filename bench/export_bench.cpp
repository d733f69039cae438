// Speed of the exports on generated layouts of 1k, 10k and 100k items, in
// bytes written per second: the VRML, X3D and glTF writers into memory (the
// writers alone) and the VRML and glTF exports into a file (with the
// temporary file, its flush to disk and the final rename).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "doc/document.h"
#include "export/gltf_export.h"
#include "export/vrml_export.h"
#include "export/world_export.h"
#include "track/track_obj.h"
#include "layout_generator.h"

namespace {

// One loaded layout per size, kept for all runs of that size.
CRavloViewerDoc& loadedLayout(int items)
{
    // Each size's document is made and opened on its first use and kept until the program ends, so
    // generating and reading the layout stay out of the timed loops. Structures are drawn, and the
    // base plane sits 0.2 below bounds[2].
    static std::map<int, std::unique_ptr<CRavloViewerDoc>> docs;
    std::unique_ptr<CRavloViewerDoc>& doc = docs[items];
    if (!doc) {
        doc = std::make_unique<CRavloViewerDoc>("");
        doc->onOpenDocument(writeGeneratedLayout(items, 1));
        doc->drawStructures = true;
        doc->basePlaneLevel = doc->tables.bounds[2] - 0.2;
    }
    return *doc;
}

// A stream buffer that only counts what it is given.
class CountingBuffer : public std::streambuf {
public:
    std::size_t count = 0;

protected:
    // With no put area set up, every single character the stream writes arrives here. A character
    // other than eof counts one, and not_eof tells the stream the write succeeded.
    int_type overflow(int_type c) override
    {
        count += traits_type::eq_int_type(c, traits_type::eof()) ? 0 : 1;
        return traits_type::not_eof(c);
    }
    // Block writes are counted whole and reported as fully taken, though nothing is stored.
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        count += static_cast<std::size_t>(n);
        return n;
    }
};

// A layout of unjoined track items with two open ends each: the export then
// writes mostly end markers, the part of the file the export itself writes.
CRavloViewerDoc& openEndLayout(int items)
{
    // Built in memory rather than read from a file. Item i sits in column i % 300 (5 apart) and
    // row i / 300 (6 apart), so item 301 is at (5, 6) with its second end at (9.5, 6). Each item
    // is pushed onto the front of trackItems, so the list runs from the highest number down, and
    // it is entered in itemsByNumber as well. Only layer 0 is made visible.
    static std::map<int, std::unique_ptr<CRavloViewerDoc>> docs;
    std::unique_ptr<CRavloViewerDoc>& doc = docs[items];
    if (!doc) {
        doc = std::make_unique<CRavloViewerDoc>("");
        doc->tables.layerVisible[0] = true;
        for (int i = 1; i <= items; ++i) {
            auto* t = new CTrackObj(doc->tables);
            t->number = i;
            const double x = (i % 300) * 5.0, y = (i / 300) * 6.0;
            t->readBodyLine("E " + std::to_string(x) + " " + std::to_string(y) + " 90 9 0 0 1.25");
            t->readBodyLine("E " + std::to_string(x + 4.5) + " " + std::to_string(y) + " 270 9 0 0 1.25");
            t->next = doc->trackItems;
            doc->trackItems = t;
            doc->tables.itemsByNumber[i] = t;
        }
    }
    return *doc;
}

} // namespace

// Unlike the other runs, this one uses the unjoined end layout, so its bytes are mostly end
// markers.
static void BM_ExportEndMarkers(benchmark::State& state)
{
    CRavloViewerDoc& doc = openEndLayout(static_cast<int>(state.range(0)));
    const VrmlWorldInfo info{"/tmp/bench.wrl", "/tmp/bench.mrv", {}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A fresh buffer each iteration counts one world's bytes, and bytes sums them over all
        // iterations.
        CountingBuffer buffer;
        std::ostream out(&buffer);
        writeVrmlWorld(out, doc, info);
        bytes += buffer.count;
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    // Total bytes divided by iterations gives one export's size in megabytes of 10^6 bytes.
    state.counters["file_MB"] = static_cast<double>(bytes) / state.iterations() / 1e6;
}
BENCHMARK(BM_ExportEndMarkers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_ExportToStream(benchmark::State& state)
{
    CRavloViewerDoc& doc = loadedLayout(static_cast<int>(state.range(0)));
    const VrmlWorldInfo info{"/tmp/bench.wrl", "/tmp/bench.mrv", {}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        CountingBuffer buffer;
        std::ostream out(&buffer);
        writeVrmlWorld(out, doc, info);
        bytes += buffer.count;
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / state.iterations() / 1e6;
}
BENCHMARK(BM_ExportToStream)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_ExportToFile(benchmark::State& state)
{
    CRavloViewerDoc& doc = loadedLayout(static_cast<int>(state.range(0)));
    const std::string target = (std::filesystem::temp_directory_path() / "ravlo-export-bench.wrl").string();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Each iteration writes the whole file again at the same target, and its size on disk,
        // read after the export returns, is what is counted. A failed export ends the run with its
        // error.
        const VrmlExportResult r = exportVrml(doc, target, "/tmp/bench.mrv");
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        bytes += std::filesystem::file_size(target);
    }
    // The file left by the last iteration is removed once timing ends.
    std::filesystem::remove(target);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ExportToFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_ExportX3dToStream(benchmark::State& state)
{
    CRavloViewerDoc& doc = loadedLayout(static_cast<int>(state.range(0)));
    const VrmlWorldInfo info{"/tmp/bench.x3dv", "/tmp/bench.mrv", {}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        CountingBuffer buffer;
        std::ostream out(&buffer);
        // The dialect is set on the stream before the world is written, so this run measures the
        // X3D form.
        setVrmlDialect(out, VrmlDialect::X3d);
        writeVrmlWorld(out, doc, info);
        bytes += buffer.count;
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / state.iterations() / 1e6;
}
BENCHMARK(BM_ExportX3dToStream)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_ExportGltfToStream(benchmark::State& state)
{
    CRavloViewerDoc& doc = loadedLayout(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        CountingBuffer buffer;
        std::ostream out(&buffer);
        // writeGltfWorld writes into the same kind of counting stream as the VRML runs.
        writeGltfWorld(out, doc, false);
        bytes += buffer.count;
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / state.iterations() / 1e6;
}
BENCHMARK(BM_ExportGltfToStream)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_ExportGltfToFile(benchmark::State& state)
{
    CRavloViewerDoc& doc = loadedLayout(static_cast<int>(state.range(0)));
    const std::string target = (std::filesystem::temp_directory_path() / "ravlo-export-bench.glb").string();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // This is the same as the VRML file run, but goes through exportWorld with the glTF format
        // at a .glb target.
        const VrmlExportResult r = exportWorld(doc, target, "/tmp/bench.mrv", WorldFormat::Gltf, false);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        bytes += std::filesystem::file_size(target);
    }
    std::filesystem::remove(target);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ExportGltfToFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
