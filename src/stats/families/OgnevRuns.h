#pragma once
// The answers of HCO1 and HCO2 for a run of combinations sharing their first
// four numbers, by the fifth number's distance from the fourth: every
// distance a fifth number up to 69 can take, worked out at once from the
// head of the rows of differences. A CPU with AVX2 takes 32 distances a
// step: their numbers in a loop the compiler turns into vector code, their
// answers read from a 256-bit map by byte shuffles. Without it the
// distances go one by one. A list in the full set's order is taken 32
// combinations at a time instead, where the CPU has AVX2.
#include <array>
#include <cstdint>
#include <memory>

#include "stats/CombFilter.h"
#include "stats/RunStateFilter.h"

namespace zircon {

class OgnevRunAnswers {
public:
    // `byValue`: non-zero for each selected Ognev number; `mode` 0 or 1.
    // `vectors`: whether to take 32 distances a step where the CPU can; the
    // filters always do, a test compares the two ways.
    OgnevRunAnswers(const std::array<uint8_t, 256>& byValue, int mode, bool vectors = true);

    // The answers of the run that shares n's first four numbers. A head that
    // is not ascending gets none (the limit 0): its combinations are sorted
    // before their number is read. Distances past those of fifth numbers up
    // to 69 lie beyond the limit.
    RunAnswers operator()(const uint8_t* n) const;

private:
    struct Lanes;
    std::shared_ptr<const Lanes> m_lanes;  // null without AVX2
    std::array<uint8_t, 256> m_byValue;
    int m_mode;
};

// HCO1, HCO2 over 32 combinations at a time on an AVX2 CPU, in front of
// `runs` (the run filter), which answers a block holding a combination out
// of ascending order (its number is read sorted), the rest of a list and
// every combination on a CPU without AVX2.
std::unique_ptr<CombFilter> makeOgnevLaneFilter(const std::array<uint8_t, 256>& byValue, int mode,
                                                std::unique_ptr<CombFilter> runs);

}  // namespace zircon
