// The wheel builder: the greedy covering C(20, 5, 3) with its clean-up, the
// same followed by a fixed step budget of local search, and the exhaustive
// check of a finished covering.
#include <benchmark/benchmark.h>

#include "systems/CoveringDesign.h"

namespace {

using namespace zircon;

void BM_WheelGreedy_20_3(benchmark::State& state)
{
    WheelRequest request;
    request.numbers = 20;
    request.guarantee = 3;
    // seconds = 0 here, against 600 in the search benchmark; the blocks counter reports the size
    // of the last wheel built.
    request.seconds = 0;
    size_t size = 0;
    for (auto _ : state) {
        const Wheel wheel = buildWheel(request);
        size = wheel.blocks.size();
        benchmark::DoNotOptimize(wheel.blocks.data());
    }
    state.counters["blocks"] = static_cast<double>(size);
}
BENCHMARK(BM_WheelGreedy_20_3)->Unit(benchmark::kMillisecond);

void BM_WheelSearch_20_3(benchmark::State& state)
{
    WheelRequest request;
    request.numbers = 20;
    request.guarantee = 3;
    // maxSteps comes from the benchmark argument, 200000 or 2000000, while seconds is set to 600.
    request.seconds = 600;
    request.maxSteps = static_cast<uint64_t>(state.range(0));
    size_t size = 0;
    for (auto _ : state) {
        const Wheel wheel = buildWheel(request);
        size = wheel.blocks.size();
        benchmark::DoNotOptimize(wheel.blocks.data());
    }
    state.counters["blocks"] = static_cast<double>(size);
    // Reports schoenheimBound(20, 5, 3) beside the block count, for comparing the covering's size
    // against that bound.
    state.counters["bound"] = static_cast<double>(schoenheimBound(20, 5, 3));
}
BENCHMARK(BM_WheelSearch_20_3)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

void BM_WheelVerify_20_3(benchmark::State& state)
{
    WheelRequest request;
    request.numbers = 20;
    request.guarantee = 3;
    request.seconds = 0;
    // The wheel is built once, before the loop, so only wheelCovers is timed.
    const Wheel wheel = buildWheel(request);
    for (auto _ : state)
        benchmark::DoNotOptimize(wheelCovers(20, 3, wheel.blocks));
}
BENCHMARK(BM_WheelVerify_20_3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
