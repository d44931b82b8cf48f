#include "stats/families/Partition.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/Grouping.h"
#include "stats/ByteSet.h"
#include "stats/ConfigData.h"
#include "stats/NumberLanes.h"
#include "stats/RunAnswerFilter.h"

namespace zircon {
namespace {

// Parts never exceed 69 (a channel or column of one number each), so the
// tables indexed by part stop there.
constexpr size_t kPartSlots = kMainMax + 1;
// Counts per part within five numbers run 0..5; eight slots keep the index
// a shift.
constexpr unsigned kCountSlots = 8;

template <class PartOf>
Partition buildPartition(PartOf partOf)
{
    Partition p;
    std::array<bool, kPartSlots> seen{};
    for (int n = 1; n <= kMainMax; ++n) {
        const auto v = static_cast<uint8_t>(partOf(n));
        p.of[static_cast<size_t>(n)] = v;
        if (!seen[v]) {
            seen[v] = true;
            p.listed[static_cast<size_t>(p.listedCount++)] = v;
        }
        p.highest = std::max<int>(p.highest, v);
    }
    return p;
}

using ByteTable = std::array<uint8_t, 256>;

// The byte values of each part (part 0: the bytes outside every part).
using PartNumbers = std::array<ByteSet, kPartSlots>;

PartNumbers partNumbers(const Partition& part)
{
    return bytesByValue<kPartSlots>(part.of);
}

}  // namespace

Partition Partition::channels(int size)
{
    const int width = partitionWidth(size);
    return buildPartition([width](int n) { return NumberChannel(n, width); });
}

Partition Partition::columns(int columns)
{
    const int width = partitionWidth(columns);
    return buildPartition([width](int n) { return MatrixColumn(n, width); });
}

Partition Partition::rows(int columns)
{
    const int width = partitionWidth(columns);
    return buildPartition([width](int n) { return MatrixRow(n, width); });
}

Partition Partition::segments(const TSegmentMap& map)
{
    const TSegmentMap clean = sanitizedSegments(map);
    return buildPartition([&clean](int n) { return clean[static_cast<size_t>(n - 1)]; });
}

int partitionWidth(int width)
{
    return std::clamp(width, 1, kMainMax);
}

int partitionCount(int width)
{
    const int w = partitionWidth(width);
    return (kMainMax + w - 1) / w;
}

TSegmentMap sanitizedSegments(const TSegmentMap& map)
{
    TSegmentMap clean = map;
    for (uint8_t& s : clean)
        if (s < kMinSegment || s > kMaxSegment)
            s = kMinSegment;
    return clean;
}

std::pair<int, int> channelParamRange(const TConfigData& config)
{
    return {1, partitionCount(config.ChannelSize)};
}

std::pair<int, int> segmentParamRange(const TConfigData& config)
{
    const TSegmentMap map = sanitizedSegments(config.Segments);
    const auto [low, high] = std::minmax_element(map.begin(), map.end());
    return {*low, *high};
}

// ---------------------------------------------------------------- each part

void eachPartKeys(const Partition& part, const uint8_t* nums, KeyList& keys)
{
    for (int i = 0; i < kMainCount; ++i)
        if (const uint8_t p = part.of[nums[i]])
            keys.addK1(p);
}

bool eachPartMatches(const Partition& part, const TComb& comb, const TStatDrawArray& selected, bool byByte)
{
    for (uint8_t n : comb.n) {
        const uint8_t p = part.of[n];
        if (p == 0)
            continue;
        if (byByte ? MatchByte(selected, 1, p) : MatchK(selected, 1, p))
            return true;
    }
    return false;
}

std::unique_ptr<CombFilter> eachPartFilter(const Partition& part, const TStatDrawArray& selected, bool byByte)
{
    ByteTable partSelected{};
    for (const TStatDrawItem& it : selected) {
        const unsigned v = byByte ? it.Key.B(1) : it.Key.K(1);
        if (v < partSelected.size())
            partSelected[v] = 1;
    }
    // Turned once into "this number lies in a selected part".
    ByteTable numberSelected{};
    ByteSet selectedNumbers;
    for (size_t n = 0; n < numberSelected.size(); ++n) {
        numberSelected[n] = part.of[n] != 0 ? partSelected[part.of[n]] : 0;
        if (numberSelected[n])
            selectedNumbers.set(static_cast<unsigned>(n));
    }
    // One of the first four in a selected part decides the whole run.
    return makeRunAnswerFilter([numberSelected, selectedNumbers](const uint8_t* n) {
        const unsigned hit = numberSelected[n[0]] | numberSelected[n[1]] | numberSelected[n[2]] | numberSelected[n[3]];
        return hit != 0 ? ByteSet::all() : selectedNumbers;
    });
}

// ---------------------------------------------------------------- counts per part

void partCountsKeys(const Partition& part, const uint8_t* nums, KeyList& keys)
{
    std::array<uint8_t, kPartSlots> count{};
    for (int i = 0; i < kMainCount; ++i)
        ++count[part.of[nums[i]]];
    for (int k = 0; k < part.listedCount; ++k) {
        const uint8_t p = part.listed[static_cast<size_t>(k)];
        keys.add(TStatKey::k4(p, count[p], 0, 0));
    }
}

bool partCountsMatches(const Partition& part, const TComb& comb, const TStatDrawArray& selected)
{
    // The counting map: every part in use with 0, in the order the numbers
    // 1..69 reach them, then one for the part of each number.
    TStatSimpleArray map;
    map.reserve(static_cast<size_t>(part.listedCount));
    for (int n = 1; n <= kMainMax; ++n)
        AddSimple(map, part.of[static_cast<size_t>(n)], 0);
    for (uint8_t n : comb.n)
        if (part.of[n] != 0)
            AddSimple(map, part.of[n], 1);
    for (const TStatSimpleItem& e : map)
        if (MatchKey4(selected, static_cast<uint16_t>(e.Key), static_cast<uint16_t>(e.Count), 0, 0))
            return true;
    return false;
}

std::unique_ptr<CombFilter> partCountsFilter(const Partition& part, const TStatDrawArray& selected)
{
    std::array<uint8_t, kPartSlots * kCountSlots> pairSelected{};
    for (const TStatDrawItem& it : selected) {
        const TStatKey k = it.Key;
        if (k.K(3) == 0 && k.K(4) == 0 && k.K(1) < kPartSlots && k.K(2) < kCountSlots)
            pairSelected[k.K(1) * kCountSlots + k.K(2)] = 1;
    }
    // A part the combination leaves empty matches through (part, 0). Only
    // the parts in use are in the map, so only they count.
    std::array<uint8_t, kPartSlots> zeroSelected{};
    unsigned zeroCount = 0;
    for (int k = 0; k < part.listedCount; ++k) {
        const uint8_t p = part.listed[static_cast<size_t>(k)];
        zeroSelected[p] = pairSelected[p * kCountSlots];
        zeroCount += zeroSelected[p];
    }
    const PartNumbers numbers = partNumbers(part);
    // A fifth number in a part none of the four occupies (or in no part)
    // matches through (its part, 1), or through the empty parts left with
    // (part, 0) selected: `slack` of them stay empty unless the fifth fills
    // one. byNewPart[s] holds the numbers that match so with slack s (2 and
    // more: every number).
    std::array<ByteSet, 3> byNewPart{};
    for (unsigned n = 0; n < 256; ++n) {
        const uint8_t q = part.of[n];
        if (q == 0) {
            byNewPart[1].set(n);
            continue;
        }
        if (pairSelected[q * kCountSlots + 1] != 0)
            byNewPart[0].set(n);
        if (pairSelected[q * kCountSlots + 1] != 0 || zeroSelected[q] == 0)
            byNewPart[1].set(n);
    }
    byNewPart[2] = ByteSet::all();
    const ByteTable of = part.of;
    // The parts of the first four and their counts decide every part the
    // fifth may fall in: a combination matches when one of its occupied
    // parts has its count selected, or a part with (part, 0) selected stays
    // empty.
    // The bytes of each part, none for part 0 (which no fifth number joins).
    PartNumbers joining = numbers;
    joining[0] = ByteSet{};
    return makeRunAnswerFilter([of, pairSelected, zeroSelected, zeroCount, joining, byNewPart](const uint8_t* n) {
        // Each of the four: its part, how many of the four share it, whether
        // it is the first of them (so that a part counts once), and whether
        // its part's count is selected. Compared all with all, no branches.
        unsigned q[4];
        for (int k = 0; k < 4; ++k)
            q[k] = of[n[k]];
        unsigned count[4] = {}, first[4] = {}, hit[4] = {};
        unsigned hitParts = 0;
        unsigned zeroOccupied = 0;
        for (int k = 0; k < 4; ++k) {
            unsigned before = 0;
            for (int j = 0; j < 4; ++j) {
                count[k] += q[j] == q[k] ? 1u : 0u;
                before += j < k && q[j] == q[k] ? 1u : 0u;
            }
            const unsigned inPart = q[k] != 0 ? 1u : 0u;
            first[k] = inPart & (before == 0 ? 1u : 0u);
            hit[k] = inPart & pairSelected[q[k] * kCountSlots + count[k]];
            hitParts += first[k] & hit[k];
            zeroOccupied += first[k] & zeroSelected[q[k]];
        }
        const bool emptyLeft = zeroOccupied < zeroCount;
        ByteSet answer = hitParts != 0 ? ByteSet::all() : byNewPart[std::min<unsigned>(zeroCount - zeroOccupied, 2)];
        // A fifth number joining a part of the four: the other parts' hits,
        // its part's count one higher, or an empty part left.
        for (int k = 0; k < 4; ++k) {
            const bool joined =
                hitParts > hit[k] || pairSelected[q[k] * kCountSlots + count[k] + 1] != 0 || emptyLeft;
            answer = ByteSet::selectLow(joining[q[k]], ByteSet::allIf(joined), answer);
        }
        return answer;
    });
}

// ---------------------------------------------------------------- distinct parts

int distinctParts(const Partition& part, const uint8_t* nums)
{
    uint64_t lo = 0;
    uint64_t hi = 0;
    for (int i = 0; i < kMainCount; ++i) {
        const unsigned p = part.of[nums[i]];
        if (p == 0)
            continue;
        if (p < 64)
            lo |= uint64_t{1} << p;
        else
            hi |= uint64_t{1} << (p - 64);
    }
    return std::popcount(lo) + std::popcount(hi);
}

std::unique_ptr<CombFilter> distinctPartsFilter(const Partition& part, const TStatDrawArray& selected)
{
    const PartNumbers numbers = partNumbers(part);
    const auto byCount = selectedK1Table<kMainCount + 1>(selected);
    const ByteTable of = part.of;
    // The distinct parts of the first four; the fifth adds one more unless
    // it lies in one of them or in no part.
    return makeRunAnswerFilter([numbers, byCount, of](const uint8_t* n) {
        ByteSet covered = numbers[0];
        unsigned distinct = 0;
        for (int k = 0; k < 4; ++k) {
            const uint8_t q = of[n[k]];
            if (!covered.test(n[k])) {
                ++distinct;
                covered |= numbers[q];
            }
        }
        return ByteSet::select(covered, ByteSet::allIf(byCount[distinct] != 0),
                               ByteSet::allIf(byCount[distinct + 1] != 0));
    });
}

// ---------------------------------------------------------------- count in one part

int countInPart(const Partition& part, int p, const uint8_t* nums)
{
    if (p <= 0)
        return 0;
    int count = 0;
    for (int i = 0; i < kMainCount; ++i)
        count += part.of[nums[i]] == p ? 1 : 0;
    return count;
}

std::unique_ptr<CombFilter> countInPartFilter(const Partition& part, int p, const TStatDrawArray& selected)
{
    ByteTable inPart{};
    if (p > 0)
        for (size_t n = 0; n < inPart.size(); ++n)
            inPart[n] = part.of[n] == p ? 1 : 0;
    const auto byCount = selectedK1Table<kMainCount + 1>(selected);
    NumberLanes lanes;
    lanes.rule = LaneRule::Count;
    lanes.flag = inPart;
    std::copy(byCount.begin(), byCount.end(), lanes.answer.begin());
    return makeNumberLaneFilter(lanes, [inPart, byCount](const TComb& c) {
        return byCount[inPart[c.n[0]] + inPart[c.n[1]] + inPart[c.n[2]] + inPart[c.n[3]] + inPart[c.n[4]]] != 0;
    });
}

// ---------------------------------------------------------------- pre-seeding

void seedParts(const Partition& part, TStatDrawArray& items)
{
    TStatDrawItem seed;
    for (int k = 0; k < part.listedCount; ++k) {
        seed.Key = TStatKey::k1(part.listed[static_cast<size_t>(k)]);
        items.AddValue(seed, false);
    }
}

void seedPartCounts(const Partition& part, int maxCount, TStatDrawArray& items)
{
    TStatDrawItem seed;
    for (int k = 0; k < part.listedCount; ++k)
        for (int c = 0; c <= maxCount; ++c) {
            seed.Key = TStatKey::k4(part.listed[static_cast<size_t>(k)], static_cast<uint16_t>(c), 0, 0);
            items.AddValue(seed, false);
        }
}

void seedValues(int to, TStatDrawArray& items)
{
    TStatDrawItem seed;
    for (int v = 1; v <= to; ++v) {
        seed.Key = TStatKey::k1(static_cast<uint16_t>(v));
        items.AddValue(seed, false);
    }
}

}  // namespace zircon
