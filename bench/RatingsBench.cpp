// The rating at the scale of long script tests: a million checked stakes
// counted into ten thousand rows, and sorting a hundred thousand rows by a
// count, by a ratio and by the key.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <chrono>
#include <vector>

#include "stakes/Ratings.h"

namespace {

using namespace zircon;

std::vector<StakeRecord> checkedStakes(size_t count, int comments)
{
    QRandomGenerator rng(2024);
    std::vector<StakeRecord> out(count);
    for (StakeRecord& r : out) {
        r.kind = StakeKind::Script;
        r.drawNumber = 1;
        r.checked = true;
        r.matched.count = static_cast<int8_t>(rng.bounded(6));
        r.profit = rng.bounded(100000) - 20000;
        r.setComment(QStringLiteral("01.003: NUMS:%1 | SUM:100-200 Тест").arg(rng.bounded(comments)));
    }
    return out;
}

void BM_AddCheckedStakes(benchmark::State& state)
{
    const std::vector<StakeRecord> stakes = checkedStakes(1000000, 10000);
    for (auto _ : state) {
        Ratings r;
        for (const StakeRecord& s : stakes)
            r.addCheckedStake(s);
        benchmark::DoNotOptimize(r.count());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000000);
}
BENCHMARK(BM_AddCheckedStakes)->Unit(benchmark::kMillisecond);

void BM_SortRows(benchmark::State& state)
{
    QRandomGenerator rng(7);
    std::vector<RatingRow> rows(100000);
    for (size_t i = 0; i < rows.size(); ++i) {
        RatingRow& r = rows[i];
        r.key = QByteArray("row ") + QByteArray::number(static_cast<qulonglong>(i) * 7919 % 100003);
        for (int m = 0; m < kRatingHitSlots; ++m) {
            r.hits[static_cast<size_t>(m)] = rng.bounded(1000u >> m);
            r.stakes += r.hits[static_cast<size_t>(m)];
            r.matched += r.hits[static_cast<size_t>(m)] * static_cast<uint32_t>(m);
        }
        r.profit = static_cast<TCurrency>(rng.bounded(2000000)) - 1000000;
    }
    Ratings base;
    base.setRows(rows);
    const int column = static_cast<int>(state.range(0));
    // Only the sort is timed: not the copy of the rows, nor freeing it.
    for (auto _ : state) {
        Ratings r = base;
        const auto start = std::chrono::steady_clock::now();
        r.sort(column, true);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(r.rows().data());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_SortRows)->Arg(RatingColStakes)->Arg(RatingColMean)->Arg(RatingColMeanProfit)->Arg(RatingColZ)->Arg(RatingColKey)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
