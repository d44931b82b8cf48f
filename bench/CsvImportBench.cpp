// The import of a long CSV file of draws: 50,000 to 200,000 lines into an
// empty archive and into one that already holds the same draws (every line
// then a number already taken). The time per line must not grow with the
// file: the complexity report should read O(N).
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "core/DrawCsv.h"
#include "core/Types.h"

namespace {

using namespace zircon;

QByteArray csvOf(int lines)
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(lines) * 40);
    for (int i = 0; i < lines; ++i) {
        const int base = i % 60;
        out += QByteArray::number(i + 1) + ";01/02/2020;" + QByteArray::number(base + 1) + ';'
               + QByteArray::number(base + 3) + ';' + QByteArray::number(base + 5) + ';'
               + QByteArray::number(base + 7) + ';' + QByteArray::number(base + 9) + ';'
               + QByteArray::number(i % 26 + 1) + "\r\n";
    }
    return out;
}

void BM_CsvImportIntoEmptyArchive(benchmark::State& state)
{
    const QByteArray csv = csvOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TDrawsArray draws;
        const CsvImportResult r = importDrawsCsv(csv, draws);
        benchmark::DoNotOptimize(r.added);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CsvImportIntoEmptyArchive)->Arg(50000)->Arg(100000)->Arg(200000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_CsvImportOfDrawsAlreadyThere(benchmark::State& state)
{
    const QByteArray csv = csvOf(static_cast<int>(state.range(0)));
    TDrawsArray archive;
    importDrawsCsv(csv, archive);
    for (auto _ : state) {
        TDrawsArray draws = archive;
        const CsvImportResult r = importDrawsCsv(csv, draws);
        benchmark::DoNotOptimize(r.skipped);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CsvImportOfDrawsAlreadyThere)->Arg(50000)->Arg(100000)->Arg(200000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
