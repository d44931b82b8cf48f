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
    // (part, count) selected, for the parts in use only: the counting map
    // holds no other (part 0, where damaged bytes fall, among them), so a
    // fifth or fourth number outside them counts nowhere.
    std::array<bool, kPartSlots> listed{};
    for (int k = 0; k < part.listedCount; ++k)
        listed[part.listed[static_cast<size_t>(k)]] = true;
    std::array<uint8_t, kPartSlots * kCountSlots> pairSelected{};
    for (const TStatDrawItem& it : selected) {
        const TStatKey k = it.Key;
        if (k.K(3) == 0 && k.K(4) == 0 && k.K(1) < kPartSlots && listed[k.K(1)] && k.K(2) < kCountSlots)
            pairSelected[k.K(1) * kCountSlots + k.K(2)] = 1;
    }
    // The parts that match through (part, 0) while no number lies in them.
    ByteSet zeroParts;
    for (unsigned p = 1; p < kPartSlots; ++p)
        if (pairSelected[p * kCountSlots] != 0)
            zeroParts.set(p);
    // The bytes of each part, none for part 0 (which no number joins).
    PartNumbers joining = partNumbers(part);
    joining[0] = ByteSet{};
    // withCount[c]: the numbers whose part has (part, c) selected.
    std::array<ByteSet, kCountSlots> withCount{};
    for (unsigned v = 0; v < 256; ++v)
        for (unsigned c = 0; c < kCountSlots; ++c)
            if (pairSelected[part.of[v] * kCountSlots + c] != 0)
                withCount[c].set(v);
    const ByteTable of = part.of;

    // A combination matches when some part in use has its count selected
    // (0 for an empty one). With the parts' counts over the first three, t,
    // the fourth (part a) and the fifth (part b) change only their own
    // parts' counts: the answer is whether a part other than a and b hits
    // on its count over the three, or a's count t + 1 (t + 2 when b is a),
    // or b's count t + 1 is selected.
    struct Three {
        uint8_t part[3];
        // The parts hitting over the three, when one or two (else none).
        uint8_t hit[2];
        // The fifth numbers matching through a part hitting over the three
        // other than a and b: for an a of neither hit[], of hit[0], of
        // hit[1].
        ByteSet viaHit[3];
        // The fifth numbers whose part's count over the three, one higher
        // and two higher, is selected.
        ByteSet oneMore;
        ByteSet twoMore;
    };
    constexpr uint8_t kNoPart = 0xFF;
    const auto threeFor = [of, pairSelected, zeroParts, joining, withCount](const uint8_t* n) {
        Three t;
        ByteSet hits = zeroParts;
        t.oneMore = withCount[1];
        t.twoMore = withCount[2];
        for (int k = 0; k < 3; ++k)
            t.part[k] = of[n[k]];
        for (int k = 0; k < 3; ++k) {
            const uint8_t q = t.part[k];
            if (q == 0)
                continue;
            const unsigned count = (t.part[0] == q) + (t.part[1] == q) + (t.part[2] == q);
            if (pairSelected[q * kCountSlots + count] != 0)
                hits.set(q);
            else
                hits.reset(q);
            t.oneMore = ByteSet::selectLow(joining[q], ByteSet::allIf(pairSelected[q * kCountSlots + count + 1] != 0),
                                           t.oneMore);
            t.twoMore = ByteSet::selectLow(joining[q], ByteSet::allIf(pairSelected[q * kCountSlots + count + 2] != 0),
                                           t.twoMore);
        }
        // Parts lie within 1..69: the first two words.
        const int hitCount = std::popcount(hits.w[0]) + std::popcount(hits.w[1]);
        t.hit[0] = t.hit[1] = kNoPart;
        int k = 0;
        hits.forEach([&](unsigned p) {
            if (k < 2)
                t.hit[k++] = static_cast<uint8_t>(p);
        });
        if (hitCount >= 3) {
            t.viaHit[0] = t.viaHit[1] = t.viaHit[2] = ByteSet::all();
        } else if (hitCount == 2) {
            t.viaHit[0] = ByteSet::all();
            t.viaHit[1] = ~joining[t.hit[1]];
            t.viaHit[2] = ~joining[t.hit[0]];
        } else if (hitCount == 1) {
            t.viaHit[0] = ~joining[t.hit[0]];
            t.viaHit[1] = t.viaHit[2] = ByteSet{};
        } else {
            t.viaHit[0] = t.viaHit[1] = t.viaHit[2] = ByteSet{};
        }
        return t;
    };
    return makeRunAnswerFilter(threeFor, [of, pairSelected, joining](const Three& t, const uint8_t* n) {
        const uint8_t a = of[n[3]];
        const unsigned count = (t.part[0] == a) + (t.part[1] == a) + (t.part[2] == a);
        const size_t via = a == t.hit[0] ? 1 : a == t.hit[1] ? 2 : 0;
        const bool aHits = pairSelected[a * kCountSlots + count + 1] != 0;
        return t.viaHit[via] | ByteSet::selectLow(joining[a], t.twoMore, ByteSet::allIf(aHits) | t.oneMore);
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
    // The parts the first three cover (with the bytes of no part), then
    // the fourth's; the fifth adds one more part unless it lies in them.
    struct Three {
        ByteSet covered;
        unsigned distinct;
    };
    const auto threeFor = [numbers, of](const uint8_t* n) {
        Three t{numbers[0], 0};
        for (int k = 0; k < 3; ++k)
            if (!t.covered.test(n[k])) {
                ++t.distinct;
                t.covered |= numbers[of[n[k]]];
            }
        return t;
    };
    return makeRunAnswerFilter(threeFor, [numbers, byCount, of](const Three& t, const uint8_t* n) {
        const unsigned distinct = t.distinct + (t.covered.test(n[3]) ? 0u : 1u);
        const ByteSet covered = t.covered | numbers[of[n[3]]];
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
    return flaggedCountFilter(inPart, selectedK1Table<kMainCount + 1>(selected));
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
