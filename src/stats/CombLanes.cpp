/*
 * Answers whether the AVX2 kernels run: the CPU is checked once, and a process-wide flag set
 * through allowCombLanes can switch them off.
 */
#include "stats/CombLanes.h"

#include <atomic>

namespace zircon {

namespace {

std::atomic<bool> g_allowed{true};

}  // namespace

bool combLanesInUse()
{
#ifdef ZIRCON_COMB_LANES_X86
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2 && g_allowed.load(std::memory_order_relaxed);
#else
    // Builds for other processors never use the kernels, whatever the flag says.
    return false;
#endif
}

void allowCombLanes(bool allowed)
{
    g_allowed.store(allowed, std::memory_order_relaxed);
}

}  // namespace zircon
