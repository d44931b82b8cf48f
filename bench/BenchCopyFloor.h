#pragma once
// The memory floor a pass over the full set is measured against: one copy
// of a buffer the size of the full set's combinations (about 56 MB), timed
// in the same run as the passes so that a busy machine moves both alike.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/Types.h"

namespace zircon::bench {

inline void copyFloor(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(kFullSetSize) * sizeof(TComb);
    std::vector<char> from(bytes, 1);
    std::vector<char> to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

inline void registerCopyFloor()
{
    benchmark::RegisterBenchmark("Floor/Copy56MB", copyFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace zircon::bench
