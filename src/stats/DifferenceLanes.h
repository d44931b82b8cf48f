#pragma once
// The prepared test of the members that read the gaps between neighbouring
// numbers (the differences |n_i - n_(i+1)|, the spread from the smallest to
// the largest, the steps of +1 that make a sequence, a number that is the
// distance between two others). A CPU with AVX2 runs
// it over 32 combinations at a time: the records are spread into five
// vectors of first, second ... numbers (stats/CombLanes), the gaps taken
// lane by lane in bytes, and the answer read from a 256-bit map of flagged
// values or a table of at most 32 answers. Every rule is exact for any five
// bytes; only DifferenceTimes hands back a block with a difference of 80 or
// more (a damaged combination), as its table holds the smaller ones. The
// blocks handed back, the combinations left over, and every combination on
// a CPU without AVX2, go through the member's own prepared filter, which
// must give the same answers (the property tests hold the two equal).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/Types.h"
#include "stats/CombFilter.h"

namespace zircon {

enum class DifferenceRule : uint8_t {
    // Matches when one of the four differences is flagged.
    AnyDifference,
    // The largest of the four differences is flagged.
    LargestDifference,
    // The largest number less the smallest is flagged.
    Spread,
    // answer[how often the most repeated difference stands among the four],
    // 1..4.
    LargestRepeat,
    // Matches when a difference d stands m times among the four and bit m of
    // byValue[d] is set.
    DifferenceTimes,
    // answer[the steps as a mask: bit i when n_(i+2) is n_(i+1) + 1], 0..15.
    StepPattern,
    // answer[how often a number is the sum of two others: each of the five
    // with each pair of the other four, whatever their order], 0..30. A
    // number less another equal to a third, in bytes without overflow.
    SumOfTwo,
};

struct DifferenceLanes {
    DifferenceRule rule = DifferenceRule::AnyDifference;
    // By difference or spread: any non-zero entry flags it. DifferenceTimes:
    // the bits of the selected multiplicities of each difference.
    std::array<uint8_t, 256> byValue{};
    // LargestRepeat, StepPattern, SumOfTwo: any non-zero entry is a match.
    std::array<uint8_t, 32> answer{};
};

// Answers the combinations 32 at a time and returns how many it answered (a
// multiple of 32; 0 without AVX2: see combLanesInUse). A block handed back
// goes to `fallback` with `context`.
size_t matchDifferenceLanes(const DifferenceLanes& lanes, const TComb* combs, size_t count, uint8_t* matched,
                            LaneFallback fallback, const void* context);

// The lanes in front of `rest` (the member's own prepared filter, which runs
// by runs of the full set's order), which answers what they leave.
std::unique_ptr<CombFilter> makeDifferenceLaneFilter(const DifferenceLanes& lanes, std::unique_ptr<CombFilter> rest);

}  // namespace zircon
