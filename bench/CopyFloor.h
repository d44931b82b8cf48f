#pragma once
// The memory floor a pass over the full set is measured against: one copy of
// the full set's 56 MB between two buffers already touched, timed in the
// same run as the pass (the machine may be shared, so a floor from another
// run says little), the best of a few copies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "core/Types.h"

namespace zircon::bench {

inline double copyFloorMs()
{
    const size_t bytes = static_cast<size_t>(kFullSetSize) * sizeof(TComb);
    std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
    double best = 1e30;
    for (int i = 0; i < 7; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
}

// Times the benchmark's loop itself and sets the counters "ms", "floor_ms"
// (a copy measured just before) and "x_floor" (their ratio).
class FloorTimer {
public:
    explicit FloorTimer(benchmark::State& state) : m_state(state), m_floor(copyFloorMs()) {}
    void start() { m_t0 = std::chrono::steady_clock::now(); }
    void stop()
    {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_t0).count();
        const double perPass = ms / static_cast<double>(std::max<benchmark::IterationCount>(1, m_state.iterations()));
        m_state.counters["ms"] = perPass;
        m_state.counters["floor_ms"] = m_floor;
        m_state.counters["x_floor"] = perPass / m_floor;
    }

private:
    benchmark::State& m_state;
    double m_floor;
    std::chrono::steady_clock::time_point m_t0;
};

// The floor as a benchmark of its own, listed beside the passes of a run.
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
