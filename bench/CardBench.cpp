// The card of all draws: building its rows and answering the cells of one
// screen (what a scroll repaints), over the shipped archive of 1,241 draws and
// a synthetic archive of 20,000; the layout of 100 draws for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "BenchArchive.h"
#include "views/CardModel.h"
#include "views/LayoutModel.h"

using namespace zircon;

namespace {

// Draws of five different numbers each, numbered from 1, the same every run.
const TDrawsArray& syntheticArchive()
{
    static const TDrawsArray draws = [] {
        TDrawsArray d(20000);
        std::mt19937 rng(69);
        std::uniform_int_distribution<int> main(1, kMainMax);
        std::uniform_int_distribution<int> extra(1, kExtraMax);
        for (size_t i = 0; i < d.size(); ++i) {
            d[i].number = static_cast<int32_t>(i + 1);
            for (size_t k = 0; k < kMainCount; ++k) {
                uint8_t n = 0;
                do
                    n = static_cast<uint8_t>(main(rng));
                while (std::find(d[i].nums.begin(), d[i].nums.begin() + static_cast<long>(k), n)
                       != d[i].nums.begin() + static_cast<long>(k));
                d[i].nums[k] = n;
            }
            d[i].extra = static_cast<uint8_t>(extra(rng));
        }
        return d;
    }();
    return draws;
}

const TDrawsArray& drawsFor(int which) { return which == 0 ? bench::archive() : syntheticArchive(); }

void BM_CardBuild(benchmark::State& state)
{
    const TDrawsArray& draws = drawsFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CardModel card;
        card.rebuild(draws);
        benchmark::DoNotOptimize(card.rowCount());
    }
    state.counters["draws"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_CardBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One screen of 45 rows x 71 columns: text and colour of every cell, at the
// archive's end (the oldest draws), as a scroll to the bottom paints them.
void BM_CardScreen(benchmark::State& state)
{
    const TDrawsArray& draws = drawsFor(static_cast<int>(state.range(0)));
    CardModel card;
    card.rebuild(draws);
    const int top = std::max(1, card.rowCount() - 45);
    const CardColourOptions options;
    for (auto _ : state) {
        int classes = 0;
        for (int r = top; r < card.rowCount(); ++r)
            for (int c = 0; c < CardModel::kColumns; ++c) {
                benchmark::DoNotOptimize(card.cellText(c, r));
                classes += static_cast<int>(card.cellColour(c, r, options));
            }
        benchmark::DoNotOptimize(classes);
    }
    state.counters["draws"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_CardScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LayoutBuild(benchmark::State& state)
{
    const TDrawsArray& draws = drawsFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        LayoutModel layout;
        layout.build(draws, 1, 100);
        benchmark::DoNotOptimize(layout.rowCount());
    }
}
BENCHMARK(BM_LayoutBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
