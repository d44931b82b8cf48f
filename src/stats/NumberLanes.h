#pragma once
// The prepared test of the methods that look at the five numbers one at a
// time: each number is given a flag by its own byte value (a drawn number,
// an even one, a prime, a member of the last draw), and the five flags make
// the answer, by one of four rules. A CPU with AVX2 runs it over 32
// combinations at a time: the 5-byte records are spread into five vectors of
// first, second ... numbers, each flag is read from a 256-bit map with two
// byte shuffles, and the answer from a table of at most 32 entries (or, for
// sums, from a byte table by each combination's sum). The
// combinations left over, and every combination on a CPU without AVX2, go
// through the method's own one-combination test, which must give the same
// answers (the property tests hold the two equal).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/Types.h"
#include "stats/CombFilter.h"

namespace zircon {

enum class LaneRule : uint8_t {
    // Matches when one of the five numbers is flagged.
    Any,
    // answer[how many of the five numbers are flagged], a number repeated in
    // the combination counted as often as it stands.
    Count,
    // The same, a repeated number counted once. Blocks that hold a
    // combination not in strictly ascending order are left to the
    // one-combination test.
    DistinctCount,
    // answer[the five flags as a mask], the first number in bit 4 and the
    // fifth in bit 0.
    Mask,
    // bySum[the sum of the five numbers' weights]. Blocks that hold a byte
    // above 79 are left to the one-combination test, unless the weights are
    // the numbers themselves.
    Sum,
};

// The largest sum of five byte weights.
inline constexpr size_t kMaxLaneSum = 5 * 255;

struct NumberLanes {
    LaneRule rule = LaneRule::Any;
    // Any non-zero entry flags its byte value.
    std::array<uint8_t, 256> flag{};
    // Count rules: by count 0..5; Mask: by mask 0..31; Any: unused. Any
    // non-zero entry is a match.
    std::array<uint8_t, 32> answer{};
    // Sum: each byte value's weight, or the value itself when weightIsNumber;
    // any non-zero entry of bySum is a match.
    std::array<uint8_t, 256> weight{};
    bool weightIsNumber = false;
    std::array<uint8_t, kMaxLaneSum + 1> bySum{};
};

// The sums below this are also kept as bits (SettledNumberLanes).
inline constexpr size_t kLaneBitSums = 512;

// A rule as the vector kernel reads it, made once for a filter rather than
// for every chunk it answers: bySum's entries 0 or 1, and the answers of the
// sums below kLaneBitSums as bits (bit s % 8 of byte s / 8).
struct SettledNumberLanes {
    NumberLanes rules;
    alignas(16) std::array<uint8_t, kLaneBitSums / 8> sumBits{};
};
SettledNumberLanes settleNumberLanes(const NumberLanes& lanes);

// Answers the combinations 32 at a time and returns how many it answered (a
// multiple of 32, 0 without AVX2: see combLanesInUse); the rest are the caller's. A block the
// rule cannot take is handed to `fallback`.
size_t matchNumberLanes(const SettledNumberLanes& lanes, const TComb* combs, size_t count, uint8_t* matched,
                        LaneFallback fallback, const void* context);

// `test` is the one-combination form of the same rule over the same tables;
// it depends only on what it captured by value.
template <class Test>
std::unique_ptr<CombFilter> makeNumberLaneFilter(const NumberLanes& lanes, Test test)
{
    return makeLaneFrontFilter(
        [settled = settleNumberLanes(lanes)](const TComb* combs, size_t count, uint8_t* matched, LaneFallback fallback,
                                             const void* context) {
            return matchNumberLanes(settled, combs, count, matched, fallback, context);
        },
        makeCombFilter(std::move(test)));
}

// The usual prepared test of the members whose every number stands for a
// value on its own: the combination matches when one of its five bytes is
// flagged (each byte value looked up once, the selection made into the table
// when the pass is prepared).
std::unique_ptr<CombFilter> anyFlaggedByteFilter(const std::array<uint8_t, 256>& flagged);

// The prepared test of the members that count the numbers of one kind (in
// one part, of one chain value): the combination matches when byCount[how
// many of its five bytes are flagged] is non-zero. `flagged` holds 0 or 1.
std::unique_ptr<CombFilter> flaggedCountFilter(const std::array<uint8_t, 256>& flagged,
                                               const std::array<uint8_t, kMainCount + 1>& byCount);

}  // namespace zircon
