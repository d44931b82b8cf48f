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

// The full set's 56 MB twice, touched, for copies between them.
struct CopyBuffers {
    CopyBuffers() : from(bytes(), 1), to(bytes(), 0) {}
    static size_t bytes() { return static_cast<size_t>(kFullSetSize) * sizeof(TComb); }
    // One copy, in ms.
    double copyMs()
    {
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    std::vector<unsigned char> from;
    std::vector<unsigned char> to;
};

inline double copyFloorMs(CopyBuffers& buffers)
{
    double best = 1e30;
    for (int i = 0; i < 7; ++i)
        best = std::min(best, buffers.copyMs());
    return best;
}

// Times the benchmark's loop itself and sets the counters "ms", "floor_ms"
// (the best of a few copies measured just before) and "x_floor" (their
// ratio).
//
// A loop that marks each pass (passStarts, passEnded) also has a copy timed
// right after every pass, outside the benchmark's own timing, and "ms" is
// then the passes' mean alone. The machine may be shared, and its copy
// speed moves by half within a run: the floor taken once before the loop is
// the best of a quiet moment, the passes a mean over busier ones. A pass
// and the copy after it meet the machine in the same state, so
// "x_beside" (the median of their ratios, beside "floor_beside_ms", the
// copies' median) compares like with like.
class FloorTimer {
public:
    explicit FloorTimer(benchmark::State& state) : m_state(state), m_floor(copyFloorMs(m_buffers)) {}
    void start() { m_t0 = std::chrono::steady_clock::now(); }
    void passStarts() { m_pass0 = std::chrono::steady_clock::now(); }
    void passEnded()
    {
        m_passes.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_pass0).count());
        m_state.PauseTiming();
        m_copies.push_back(m_buffers.copyMs());
        m_state.ResumeTiming();
    }
    void stop()
    {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_t0).count();
        const double perPass =
            m_passes.empty() ? ms / static_cast<double>(std::max<benchmark::IterationCount>(1, m_state.iterations()))
                             : mean(m_passes);
        m_state.counters["ms"] = perPass;
        m_state.counters["floor_ms"] = m_floor;
        m_state.counters["x_floor"] = perPass / m_floor;
        if (!m_passes.empty()) {
            std::vector<double> ratios;
            for (size_t i = 0; i < m_passes.size(); ++i)
                ratios.push_back(m_passes[i] / m_copies[i]);
            m_state.counters["floor_beside_ms"] = median(m_copies);
            m_state.counters["x_beside"] = median(ratios);
        }
    }

private:
    static double mean(const std::vector<double>& v)
    {
        double sum = 0;
        for (double x : v)
            sum += x;
        return sum / static_cast<double>(v.size());
    }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const size_t h = v.size() / 2;
        return v.size() % 2 != 0 ? v[h] : (v[h - 1] + v[h]) / 2;
    }

    benchmark::State& m_state;
    CopyBuffers m_buffers;
    double m_floor;
    std::chrono::steady_clock::time_point m_t0;
    std::chrono::steady_clock::time_point m_pass0;
    std::vector<double> m_passes;
    std::vector<double> m_copies;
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
