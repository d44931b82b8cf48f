// The repeats analysis over the whole archive with the deepest look-back
// (every draw against every earlier one: about 770,000 pairs for 1,241
// draws), the theoretical sums distribution, and the week counts.
#include <benchmark/benchmark.h>

#include "BenchArchive.h"
#include "views/RepeatsAnalysis.h"
#include "views/SumsDistribution.h"
#include "views/WeekCounts.h"

namespace {

using namespace zircon;

void BM_RepeatsWholeArchive(benchmark::State& state)
{
    const TDrawsArray& draws = bench::archive();
    const int n = static_cast<int>(draws.size());
    size_t rows = 0;
    for (auto _ : state) {
        const RepeatsResult r = analyzeRepeats(draws, n, n);
        rows = r.rows.size();
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.counters["draws"] = n;
    state.counters["pairs"] = static_cast<double>(n) * (n - 1) / 2;
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RepeatsWholeArchive)->Unit(benchmark::kMillisecond);

// The list's texts as the dialog's model shows them, every row once.
void BM_RepeatsRowTexts(benchmark::State& state)
{
    const TDrawsArray& draws = bench::archive();
    const int n = static_cast<int>(draws.size());
    const RepeatsResult r = analyzeRepeats(draws, n, n);
    for (auto _ : state)
        for (const RepeatsRow& row : r.rows)
            benchmark::DoNotOptimize(row.earlierText());
}
BENCHMARK(BM_RepeatsRowTexts)->Unit(benchmark::kMillisecond);

void BM_TheoreticalSums(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(theoreticalSums());
}
BENCHMARK(BM_TheoreticalSums)->Unit(benchmark::kMicrosecond);

void BM_WeekCountsWholeArchive(benchmark::State& state)
{
    const TDrawsArray& draws = bench::archive();
    for (auto _ : state)
        benchmark::DoNotOptimize(WeekCounts::count(draws, static_cast<int>(draws.size()) - 1, 1 << 30));
}
BENCHMARK(BM_WeekCountsWholeArchive)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
