// The regulars at the scale of a long replay: a hundred regulars over a
// thousand past draws (a hundred thousand stakes made and kept in memory),
// and the tables file of ten thousand regulars written and read back.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "BenchArchive.h"
#include "stakes/Regulars.h"
#include "stats/TStatList.h"

namespace {

using namespace zircon;

std::vector<RegularRecord> someRegulars(int count)
{
    // Deterministic rows: index i yields start numbers 1 + (i + 13j) mod 69 for j = 0..4, so i = 0
    // gives 1, 14, 27, 40, 53; every odd i gets baseFromDraw set.
    std::vector<RegularRecord> out;
    for (int i = 0; i < count; ++i) {
        RegularRecord r;
        r.setComment(QStringLiteral("Регуляр %1").arg(i));
        r.baseFromDraw = i % 2 == 1;
        for (int j = 0; j < 5; ++j)
            r.start.n[static_cast<size_t>(j)] = static_cast<uint8_t>(1 + (i + 13 * j) % 69);
        r.current = r.start;
        // For i ≥ 0 the step lies in −69..69: i = 0 gives −69 and i = 69 gives 0.
        r.step = i % 139 - 69;
        out.push_back(r);
    }
    return out;
}

void BM_ReplayOverPastDraws(benchmark::State& state)
{
    DrawArchive archive;
    QTemporaryDir dir;
    archive.store(dir.filePath(QStringLiteral("Zircon_5x69.ldr")), bench::archive());
    // Capped at one less than the archive's draw count; with one draw or none, k falls below 1 and
    // the benchmark is skipped.
    const int k = std::min(1000, archive.count() - 1);
    if (k < 1) {
        state.SkipWithError("the archive has no draws to replay over");
        return;
    }
    const std::vector<RegularRecord> start = someRegulars(100);
    std::vector<int> rows(start.size());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<int>(i);
    const TStatList stats;
    std::vector<StakeRecord> made;
    // Room for k × 100 stakes up front, so the addStake callback does not reallocate during a
    // timed replay.
    made.reserve(static_cast<size_t>(k) * start.size());
    RegularTestSteps steps;
    steps.setOffset = [&archive](int v) { archive.setDrawsOffset(v); };
    steps.addStake = [&made](const StakeRecord& s) { made.push_back(s); };
    for (auto _ : state) {
        // A fresh Regulars per iteration, set from the same start rows, together with clearing
        // made, makes every replay begin from identical state.
        Regulars regulars;
        regulars.setRows(start);
        made.clear();
        const RegularTestResult result = regulars.test(rows, k, archive, 1000, stats, steps);
        benchmark::DoNotOptimize(result.stakes);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * k * static_cast<int64_t>(start.size()));
}
BENCHMARK(BM_ReplayOverPastDraws)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadTablesFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zircon_5x69.ltb"));
    Regulars regulars;
    regulars.setRows(someRegulars(10000));
    for (auto _ : state) {
        // Every iteration overwrites the same file in the temporary folder and reads it back into
        // a new Regulars.
        regulars.save(path);
        Regulars back;
        back.load(path);
        benchmark::DoNotOptimize(back.count());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 10000);
}
BENCHMARK(BM_SaveAndLoadTablesFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
