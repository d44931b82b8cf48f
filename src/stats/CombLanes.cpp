#include "stats/CombLanes.h"

namespace zircon {

bool combLanesInUse()
{
#ifdef ZIRCON_COMB_LANES_X86
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
#else
    return false;
#endif
}

}  // namespace zircon
