// The whole `--render` command, as a user or a file manager runs it: the
// program started, the layout read, the picture drawn and written, the
// program gone. On an empty layout and on the generated large layout with
// structures, wall-clock time per run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "layout_generator.h"

namespace {

std::string writeEmptyLayout()
{
    const std::string path = QDir::tempPath().toStdString() + "/ravlo_empty_layout.mrv";
    std::ofstream(path) << "LAYERS 0 1 0 0 8421504 0 0 0 0 \"Main\"\n";
    return path;
}

void BM_RenderCommand(benchmark::State& state, const std::string& layout, bool structures)
{
    QTemporaryDir folder;
    QStringList arguments{"--render", folder.filePath("picture.png"), QString::fromStdString(layout)};
    if (structures)
        arguments << "--structures";
    for (auto _ : state) {
        QProcess program;
        program.start(QStringLiteral(RAVLO_EXE), arguments);
        if (!program.waitForFinished(60000) || program.exitCode() != 0) {
            state.SkipWithError("the render command failed");
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_RenderCommand/empty", BM_RenderCommand, writeEmptyLayout(), false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(9);
    benchmark::RegisterBenchmark("BM_RenderCommand/large_structures", BM_RenderCommand, writeLargeLayout(1),
                                 true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(9);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
