#include "stats/families/Matrix.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

#include "stats/ByteSet.h"
#include "stats/RunAnswerFilter.h"
#include "stats/RunStateFilter.h"
#include "stats/SelectedKeySet.h"
#include "stats/TStatList.h"

namespace zircon {
namespace {

using ByteTable = std::array<uint8_t, 256>;

// ---------------------------------------------------------------- masks

// Up to this many columns the pattern is a number in L1, up to kWideMaskParts
// one in the whole key; beyond, the occupied columns one per byte.
constexpr int kNarrowMaskParts = 32;
constexpr int kWideMaskParts = 64;

// The occupied parts of five numbers, distinct and ascending; how many.
int occupiedParts(const ByteTable& of, const uint8_t* nums, uint8_t (&parts)[kMainCount])
{
    int k = 0;
    for (int i = 0; i < kMainCount; ++i) {
        const uint8_t p = of[nums[i]];
        if (p == 0 || std::find(parts, parts + k, p) != parts + k)
            continue;
        parts[k++] = p;
    }
    std::sort(parts, parts + k);
    return k;
}

uint64_t packedParts(const uint8_t* parts, int count)
{
    uint64_t raw = 0;
    for (int j = 0; j < count; ++j)
        raw |= uint64_t{parts[j]} << (8 * j);
    return raw;
}

// Part p of a pattern of `parts` parts sits in bit parts - p: part 1 highest.
std::array<uint64_t, 256> maskBits(const ByteTable& of, int parts)
{
    std::array<uint64_t, 256> bits{};
    for (size_t n = 0; n < bits.size(); ++n)
        if (of[n] != 0 && of[n] <= parts)
            bits[n] = uint64_t{1} << (parts - of[n]);
    return bits;
}

// Up to this many parts a bitmap of every pattern (8 KiB) holds the
// selection.
constexpr int kDirectMaskParts = 16;

// The pattern of five numbers as the OR of their bits, the first four's
// worked out once per run of combinations sharing them.
template <class Contains>
std::unique_ptr<CombFilter> makeMaskRunFilter(const std::array<uint64_t, 256>& bits, Contains contains)
{
    return makeRunStateCombFilter(
        [bits](const uint8_t* n) { return bits[n[0]] | bits[n[1]] | bits[n[2]] | bits[n[3]]; },
        [bits, contains = std::move(contains)](uint64_t four, const uint8_t* n) { return contains(four | bits[n[4]]); });
}

// Decimal text of the 128-bit number hi:lo, at least three digits.
QString decimalText(uint64_t hi, uint64_t lo)
{
    uint32_t limbs[4] = {static_cast<uint32_t>(hi >> 32), static_cast<uint32_t>(hi), static_cast<uint32_t>(lo >> 32),
                         static_cast<uint32_t>(lo)};
    QString digits;
    auto zero = [&limbs] { return (limbs[0] | limbs[1] | limbs[2] | limbs[3]) == 0; };
    do {
        uint64_t rem = 0;
        for (uint32_t& limb : limbs) {
            const uint64_t cur = rem << 32 | limb;
            limb = static_cast<uint32_t>(cur / 10);
            rem = cur % 10;
        }
        digits.prepend(QChar(static_cast<char16_t>(u'0' + rem)));
    } while (!zero());
    while (digits.size() < 3)
        digits.prepend(u'0');
    return digits;
}

// ---------------------------------------------------------------- touching pairs

// Two numbers touch along an axis when they share its part (the column)
// and their parts across it (the rows) differ by one.
bool touches(const ByteTable& along, const ByteTable& across, uint8_t a, uint8_t b)
{
    const uint8_t p = along[a];
    if (p == 0 || p != along[b])
        return false;
    const int d = int{across[a]} - int{across[b]};
    return d == 1 || d == -1;
}

// The parts holding touching pairs in the order the pairs (i < j,
// lexicographic) reach them, with how many pairs each holds; how many parts.
struct TouchingParts {
    uint8_t part[10];
    uint8_t pairs[10];
    int count = 0;
};

// Over the first `count` numbers (the first four: what a run shares).
template <class Touch>
TouchingParts touchingParts(const ByteTable& along, const uint8_t* nums, Touch touch, int count = kMainCount)
{
    TouchingParts t;
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            if (!touch(nums[i], nums[j]))
                continue;
            const uint8_t p = along[nums[i]];
            int k = 0;
            while (k < t.count && t.part[k] != p)
                ++k;
            if (k == t.count) {
                t.part[t.count] = p;
                t.pairs[t.count] = 0;
                ++t.count;
            }
            ++t.pairs[k];
        }
    return t;
}

// Every (a, b) byte pair that touches, a bit each: 8 KiB.
using TouchTable = std::array<uint64_t, 65536 / 64>;

TouchTable touchTable(const ByteTable& along, const ByteTable& across)
{
    TouchTable bits{};
    for (unsigned a = 1; a <= kMainMax; ++a)
        for (unsigned b = 1; b <= kMainMax; ++b)
            if (touches(along, across, static_cast<uint8_t>(a), static_cast<uint8_t>(b))) {
                const unsigned code = a << 8 | b;
                bits[code >> 6] |= uint64_t{1} << (code & 63);
            }
    return bits;
}

inline bool touchBit(const TouchTable& bits, uint8_t a, uint8_t b)
{
    const unsigned code = unsigned{a} << 8 | b;
    return (bits[code >> 6] >> (code & 63)) & 1;
}

// The numbers each byte touches (two at most; none for 0 and 70..255).
std::array<ByteSet, 256> touchedBy(const ByteTable& along, const ByteTable& across)
{
    std::array<ByteSet, 256> near{};
    for (unsigned a = 1; a <= kMainMax; ++a)
        for (unsigned b = 1; b <= kMainMax; ++b)
            if (touches(along, across, static_cast<uint8_t>(a), static_cast<uint8_t>(b)))
                near[a].set(b);
    return near;
}

// For every number 0..127 (those that can touch anything), how many of
// four numbers it touches (0..4), as three bit planes of a binary count,
// and the numbers touching exactly k of them.
struct TouchCounts {
    uint64_t one[2] = {}, two[2] = {}, four[2] = {};

    TouchCounts(const ByteSet& a, const ByteSet& b, const ByteSet& c, const ByteSet& d)
    {
        for (const ByteSet* s : {&a, &b, &c, &d})
            for (size_t i = 0; i < 2; ++i) {
                const uint64_t carry = one[i] & s->w[i];
                one[i] ^= s->w[i];
                four[i] |= two[i] & carry;
                two[i] ^= carry;
            }
    }
    ByteSet any() const
    {
        ByteSet s;
        for (size_t i = 0; i < 2; ++i)
            s.w[i] = one[i] | two[i] | four[i];
        return s;
    }
    ByteSet exactly(unsigned k) const
    {
        ByteSet s;
        for (size_t i = 0; i < 2; ++i)
            s.w[i] = ((k & 1) ? one[i] : ~one[i]) & ((k & 2) ? two[i] : ~two[i]) & ((k & 4) ? four[i] : ~four[i]);
        return s;
    }
};

// The plain form of the touching pairs: the counting map of AddSimple,
// starting empty, one for the part of every touching pair.
TStatSimpleArray touchingMap(const ByteTable& along, const ByteTable& across, const TComb& comb)
{
    TStatSimpleArray map;
    for (int i = 0; i < kMainCount; ++i)
        for (int j = i + 1; j < kMainCount; ++j)
            if (touches(along, across, comb.n[static_cast<size_t>(i)], comb.n[static_cast<size_t>(j)]))
                AddSimple(map, along[comb.n[static_cast<size_t>(i)]], 1);
    return map;
}

// ---------------------------------------------------------------- registration

std::pair<int, int> columnRange(const TConfigData& config)
{
    return {1, partitionWidth(config.MatrixCols)};
}

std::pair<int, int> rowRange(const TConfigData& config)
{
    return {1, partitionCount(config.MatrixCols)};
}

template <class T>
StatClassInfo matrixClass(const char* className, const char* code, const char* title, bool valueList = true)
{
    return statClass<T>(StatClassInfo{
        .className = className,
        .codeFormat = code,
        .titleFormat = title,
        .group = kMatrixGroup,
        .flags = kFlagNorm,
        .valueListSelectable = valueList,
    });
}

const char* const kColMixTitle = ZT("Сочетания из %0:d столбцов по всем числам тиража");
const char* const kColSeqTitle = ZT("Сочетания из %0:d столбцов по соседним числам");
const char* const kRowMixTitle = ZT("Сочетания из %0:d строк по всем числам тиража");
const char* const kRowSeqTitle = ZT("Сочетания из %0:d строк по соседним числам");

}  // namespace

// ---------------------------------------------------------------- COLM, ROWM

TMatrixMaskStat::TMatrixMaskStat(const StatClassInfo& cls, const TStatList& list, int32_t param, MatrixAxis axis)
    : TCustomMatrixStat(cls, list, param), m_axis(axis), m_parts(partsAlong(axis))
{
}

TStatKey TMatrixMaskStat::maskOf(const uint8_t* nums) const
{
    const ByteTable& of = along(m_axis).of;
    if (m_parts <= kWideMaskParts) {
        uint64_t m = 0;
        for (int i = 0; i < kMainCount; ++i)
            if (const uint8_t p = of[nums[i]])
                m |= uint64_t{1} << (m_parts - p);
        return TStatKey{m};
    }
    uint8_t parts[kMainCount];
    const int count = occupiedParts(of, nums, parts);
    return TStatKey{packedParts(parts, count)};
}

QString TMatrixMaskStat::ValueText(const TStatDrawItem& item) const
{
    // Which parts the value marks, part 1 first.
    std::vector<bool> occupied(static_cast<size_t>(m_parts) + 1, false);
    if (m_parts <= kWideMaskParts) {
        for (int p = 1; p <= m_parts; ++p)
            occupied[static_cast<size_t>(p)] = (item.Key.raw >> (m_parts - p)) & 1;
    } else {
        for (int j = 1; j <= 8; ++j) {
            const int p = item.Key.B(j);
            if (p >= 1 && p <= m_parts)
                occupied[static_cast<size_t>(p)] = true;
        }
    }
    const QString one = tr("1");
    const QString zero = tr("0");
    QString symbols;
    uint64_t hi = 0;
    uint64_t lo = 0;
    for (int p = 1; p <= m_parts; ++p) {
        const bool set = occupied[static_cast<size_t>(p)];
        symbols += set ? one : zero;
        const int bit = m_parts - p;
        if (set)
            (bit < 64 ? lo : hi) |= uint64_t{1} << (bit % 64);
    }
    if (m_parts <= kNarrowMaskParts)
        return fmt(QStringLiteral("%s (%.3d)"), symbols, static_cast<qint64>(item.Key.L(1)));
    return fmt(QStringLiteral("%s (%s)"), symbols, decimalText(hi, lo));
}

int32_t TMatrixMaskStat::ParseValue(const QString& text) const
{
    const QString one = tr("1");
    uint32_t mask = 0;
    for (int i = 0; i < m_parts; ++i) {
        mask <<= 1;
        if (i < text.size() && QStringView(text).mid(i, 1) == one)
            mask |= 1;
    }
    return static_cast<int32_t>(mask);
}

void TMatrixMaskStat::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    keys.add(maskOf(nums));
}

bool TMatrixMaskStat::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    const TStatKey key = maskOf(comb.n.data());
    if (m_parts <= kNarrowMaskParts)
        return MatchL(selected, 1, key.L(1));
    // A wide pattern is compared whole.
    return MatchLong2(selected, key.L(1), key.L(2));
}

std::unique_ptr<CombFilter> TMatrixMaskStat::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                                           bool)
{
    LoadDraws(-1, end, sorted);
    const ByteTable of = along(m_axis).of;
    if (m_parts <= kNarrowMaskParts) {
        // Only L1 is compared: the set holds the selected L1 values.
        std::vector<uint64_t> masks;
        masks.reserve(static_cast<size_t>(selected.size()));
        for (const TStatDrawItem& it : selected)
            masks.push_back(it.Key.L(1));
        const std::array<uint64_t, 256> bits = maskBits(of, m_parts);
        if (m_parts <= kDirectMaskParts) {
            // Few enough parts for a bit per pattern.
            std::array<uint64_t, (size_t{1} << kDirectMaskParts) / 64> patterns{};
            for (uint64_t m : masks)
                if (m >> kDirectMaskParts == 0)
                    patterns[m >> 6] |= uint64_t{1} << (m & 63);
            // The first four numbers occupy four parts at most: the answer
            // of every such pattern (the fifth number adding its part's
            // bit, or none) is worked out once, and a run reads its own.
            const int parts = m_parts;
            const std::array<ByteSet, kDirectMaskParts + 1> partNumbers = bytesByValue<kDirectMaskParts + 1>(of);
            const auto isSelected = [&patterns](uint64_t m) { return ((patterns[m >> 6] >> (m & 63)) & 1) != 0; };
            std::vector<uint16_t> answerAt(size_t{1} << parts, 0);
            std::vector<ByteSet> answers;
            for (uint64_t four = 0; four < answerAt.size(); ++four) {
                if (std::popcount(four) > 4)
                    continue;
                ByteSet answer = ByteSet::allIf(isSelected(four));
                for (int q = 1; q <= parts; ++q)
                    answer = ByteSet::selectLow(partNumbers[static_cast<size_t>(q)],
                                                ByteSet::allIf(isSelected(four | uint64_t{1} << (parts - q))), answer);
                answerAt[four] = static_cast<uint16_t>(answers.size());
                answers.push_back(answer);
            }
            return makeRunAnswerFilter(
                [bits, answerAt = std::move(answerAt), answers = std::move(answers)](const uint8_t* n) {
                    return answers[answerAt[bits[n[0]] | bits[n[1]] | bits[n[2]] | bits[n[3]]]];
                });
        }
        const SelectedKeySet set(masks);
        return makeMaskRunFilter(bits, [set](uint64_t m) { return set.contains(m); });
    }
    const SelectedKeySet set(selected);
    if (m_parts <= kWideMaskParts) {
        const std::array<uint64_t, 256> bits = maskBits(of, m_parts);
        return makeMaskRunFilter(bits, [set](uint64_t m) { return set.contains(m); });
    }
    return makeCombFilter([of, set](const TComb& c) {
        uint8_t parts[kMainCount];
        const int count = occupiedParts(of, c.n.data(), parts);
        return set.contains(packedParts(parts, count));
    });
}

// ---------------------------------------------------------------- COLA, ROWA

TMatrixAdjacentStat::TMatrixAdjacentStat(const StatClassInfo& cls, const TStatList& list, int32_t param,
                                         MatrixAxis axis)
    : TCustomMatrixStat(cls, list, param), m_axis(axis)
{
}

QString TMatrixAdjacentStat::ValueText(const TStatDrawItem& item) const
{
    return fmt(QStringLiteral("%0:d x %1:d"), int{item.Key.K(1)}, int{item.Key.K(2)});
}

void TMatrixAdjacentStat::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    const ByteTable& a = along(m_axis).of;
    const ByteTable& b = across(m_axis).of;
    const TouchingParts t = touchingParts(a, nums, [&](uint8_t x, uint8_t y) { return touches(a, b, x, y); });
    for (int k = 0; k < t.count; ++k)
        keys.add(TStatKey::k4(t.part[k], static_cast<uint16_t>(t.pairs[k] + 1), 0, 0));
}

bool TMatrixAdjacentStat::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    const TStatSimpleArray map = touchingMap(along(m_axis).of, across(m_axis).of, comb);
    for (const TStatSimpleItem& e : map)
        if (e.Count > 0
            && MatchKey4(selected, static_cast<uint16_t>(e.Key), static_cast<uint16_t>(e.Count + 1), 0, 0))
            return true;
    return false;
}

std::unique_ptr<CombFilter> TMatrixAdjacentStat::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                                               bool)
{
    LoadDraws(-1, end, sorted);
    const ByteTable of = along(m_axis).of;
    const TouchTable bits = touchTable(of, across(m_axis).of);
    // (part, pairs + 1) as a bit per part: five numbers hold at most six
    // touching pairs in one part (two stacked over three, repeated numbers
    // in a damaged record), so pairs + 1 stays below 16.
    std::array<uint16_t, kMainMax + 1> pairSelected{};
    for (const TStatDrawItem& it : selected) {
        const TStatKey k = it.Key;
        if (k.K(3) == 0 && k.K(4) == 0 && k.K(1) >= 1 && k.K(1) <= kMainMax && k.K(2) < 16)
            pairSelected[k.K(1)] = static_cast<uint16_t>(pairSelected[k.K(1)] | 1u << k.K(2));
    }
    const std::array<ByteSet, 256> near = touchedBy(of, across(m_axis).of);
    const std::array<ByteSet, kMainMax + 1> partNumbers = bytesByValue<kMainMax + 1>(of);
    // withPairs[k]: the numbers whose part has (part, k + 1) selected, for
    // a fifth number that brings k pairs into a part the four hold none in.
    std::array<ByteSet, 5> withPairs{};
    for (unsigned m = 1; m <= kMainMax; ++m)
        for (unsigned k = 1; k <= 4; ++k)
            if ((pairSelected[of[m]] >> (k + 1)) & 1)
                withPairs[k].set(m);
    // The pairs among the first four decide every fifth number but those
    // touching one of them: each brings as many pairs into its own part as
    // it touches numbers of the four (1..4), counted for all of them at once.
    const auto anyFour = [of, bits, near, partNumbers, withPairs, pairSelected](const uint8_t* n) {
        const TouchingParts t =
            touchingParts(of, n, [&bits](uint8_t x, uint8_t y) { return touchBit(bits, x, y); }, 4);
        bool hit[10] = {};
        bool hitAll = false;
        for (int k = 0; k < t.count; ++k) {
            hit[k] = (pairSelected[t.part[k]] >> (t.pairs[k] + 1)) & 1;
            hitAll = hitAll || hit[k];
        }
        const TouchCounts touching(near[n[0]], near[n[1]], near[n[2]], near[n[3]]);
        ByteSet exactly[5];
        for (unsigned k = 1; k <= 4; ++k)
            exactly[k] = touching.exactly(k);
        ByteSet answer = ByteSet::allIf(hitAll);
        if (!hitAll)
            for (unsigned k = 1; k <= 4; ++k)
                answer |= exactly[k] & withPairs[k];
        // A fifth number joining a part where the four hold pairs.
        for (int j = 0; j < t.count; ++j) {
            bool others = false;
            for (int k = 0; k < t.count; ++k)
                others = others || (k != j && hit[k]);
            ByteSet joined;
            for (unsigned k = 1; k <= 4; ++k)
                if (others || ((pairSelected[t.part[j]] >> (t.pairs[j] + k + 1)) & 1))
                    joined |= exactly[k];
            answer = ByteSet::selectLow(partNumbers[t.part[j]] & touching.any(), joined, answer);
        }
        return answer;
    };
    // Four different numbers are what a run almost always starts with: a
    // number then touches two of them at most (its neighbours across), the
    // first three hold pairs in one part at most, and the fourth adds pairs
    // only in its own part. What the first three decide is kept for their
    // runs; four with a number repeated take the way above.
    struct Three {
        ByteSet one;  // the numbers touching exactly one of the three
        ByteSet two;  // ... exactly two
        uint8_t pairPart;
        uint8_t pairs;
        bool repeated;
    };
    const auto threeFor = [of, bits, near](const uint8_t* n) {
        Three t;
        const TouchCounts touching(near[n[0]], near[n[1]], near[n[2]], ByteSet{});
        t.one = touching.exactly(1);
        t.two = touching.exactly(2);
        const TouchingParts p =
            touchingParts(of, n, [&bits](uint8_t x, uint8_t y) { return touchBit(bits, x, y); }, 3);
        t.pairPart = p.count > 0 ? p.part[0] : 0;
        t.pairs = p.count > 0 ? p.pairs[0] : 0;
        t.repeated = n[0] == n[1] || n[0] == n[2] || n[1] == n[2];
        return t;
    };
    return makeRunAnswerFilter(threeFor, [of, near, partNumbers, withPairs, pairSelected, anyFour](
                                             const Three& t, const uint8_t* n) {
        const uint8_t x = n[3];
        if (t.repeated || x == n[0] || x == n[1] || x == n[2]) [[unlikely]]
            return anyFour(n);
        const uint8_t a = of[x];
        const ByteSet& nx = near[x];
        // The pairs the fourth brings into its part, and the numbers
        // touching exactly one and two of the four.
        const unsigned brought = (t.one.test(x) ? 1u : 0u) + (t.two.test(x) ? 2u : 0u);
        const ByteSet one = t.one ^ nx;
        const ByteSet two = t.two | (t.one & nx);
        // The parts holding pairs among the four: the fourth's, and the
        // three's when it is another.
        const unsigned inA = brought + (a == t.pairPart ? t.pairs : 0u);
        const unsigned inP = a == t.pairPart ? 0u : t.pairs;
        const bool hitA = inA != 0 && ((pairSelected[a] >> (inA + 1)) & 1) != 0;
        const bool hitP = inP != 0 && ((pairSelected[t.pairPart] >> (inP + 1)) & 1) != 0;
        const bool hit = hitA || hitP;
        // A fifth number touching k of the four brings k pairs into its part.
        const auto joining = [&](uint8_t part, unsigned pairs, bool otherHit) {
            const uint16_t sel = pairSelected[part];
            return ByteSet::allIf(otherHit) | (one & ByteSet::allIf(((sel >> (pairs + 2)) & 1) != 0)) |
                   (two & ByteSet::allIf(((sel >> (pairs + 3)) & 1) != 0));
        };
        ByteSet touched = ByteSet::allIf(hit) | (one & withPairs[1]) | (two & withPairs[2]);
        if (inA != 0)
            touched = ByteSet::selectLow(partNumbers[a], joining(a, inA, hitP), touched);
        if (inP != 0)
            touched = ByteSet::selectLow(partNumbers[t.pairPart], joining(t.pairPart, inP, hitA), touched);
        return ByteSet::selectLow(one | two, touched, ByteSet::allIf(hit));
    });
}

// ---------------------------------------------------------------- COLC, ROWC

TMatrixAdjacentCountStat::TMatrixAdjacentCountStat(const StatClassInfo& cls, const TStatList& list, int32_t param,
                                                   MatrixAxis axis)
    : TCustomMatrixGraphStat(cls, list, param), m_axis(axis)
{
}

void TMatrixAdjacentCountStat::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    const ByteTable& a = along(m_axis).of;
    const ByteTable& b = across(m_axis).of;
    keys.addK1(touchingParts(a, nums, [&](uint8_t x, uint8_t y) { return touches(a, b, x, y); }).count);
}

bool TMatrixAdjacentCountStat::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    const TStatSimpleArray map = touchingMap(along(m_axis).of, across(m_axis).of, comb);
    const auto withPair =
        std::count_if(map.begin(), map.end(), [](const TStatSimpleItem& e) { return e.Count > 0; });
    return MatchK(selected, 1, static_cast<int>(withPair));
}

std::unique_ptr<CombFilter> TMatrixAdjacentCountStat::PrepareFilter(const TStatDrawArray& selected, int end,
                                                                    bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    const ByteTable of = along(m_axis).of;
    const TouchTable bits = touchTable(of, across(m_axis).of);
    const std::array<ByteSet, 256> near = touchedBy(of, across(m_axis).of);
    const std::array<ByteSet, kMainMax + 1> partNumbers = bytesByValue<kMainMax + 1>(of);
    const std::array<uint8_t, 256> byValue = selectedK1Table<256>(selected);
    // The parts holding pairs among the first three, and the numbers
    // touching them; the fourth adds its part when it touches one of them,
    // and a fifth number adds one more part when it touches one of the four
    // in a part not yet counted.
    struct Three {
        ByteSet counted;
        ByteSet touching;
        unsigned parts;
    };
    const auto threeFor = [bits, near, partNumbers, of](const uint8_t* n) {
        Three t{{}, near[n[0]] | near[n[1]] | near[n[2]], 0};
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                if (touchBit(bits, n[i], n[j]) && !t.counted.test(n[i])) {
                    ++t.parts;
                    t.counted |= partNumbers[of[n[i]]];
                }
        return t;
    };
    return makeRunAnswerFilter(threeFor, [near, partNumbers, byValue, of](const Three& t, const uint8_t* n) {
        const bool newPart = t.touching.test(n[3]) && !t.counted.test(n[3]);
        const unsigned parts = t.parts + (newPart ? 1u : 0u);
        const ByteSet counted = t.counted | (partNumbers[of[n[3]]] & ByteSet::allIf(newPart));
        const ByteSet adding = (t.touching | near[n[3]]) & ~counted;
        return ByteSet::select(adding, ByteSet::allIf(byValue[parts + 1] != 0), ByteSet::allIf(byValue[parts] != 0));
    });
}

// ---------------------------------------------------------------- class descriptors

const StatClassInfo TstColumns::Class =
    matrixClass<TstColumns>("TstColumns", "COLS", ZT("Столбцы матрицы (не пустые)"));
const StatClassInfo TstRows::Class = matrixClass<TstRows>("TstRows", "ROWS", ZT("Строки матрицы (не пустые)"));
const StatClassInfo TstColValues::Class =
    matrixClass<TstColValues>("TstColValues", "COLV", ZT("Количество чисел в столбце матрицы"), false);
const StatClassInfo TstRowValues::Class =
    matrixClass<TstRowValues>("TstRowValues", "ROWV", ZT("Количество чисел в строке матрицы"), false);
const StatClassInfo TstColCount::Class =
    matrixClass<TstColCount>("TstColCount", "COLN", ZT("Количество не пустых столбцов в матрице"));
const StatClassInfo TstRowCount::Class =
    matrixClass<TstRowCount>("TstRowCount", "ROWN", ZT("Количество не пустых строк в матрице"));
const StatClassInfo TstColMask::Class = matrixClass<TstColMask>("TstColMask", "COLM", ZT("Сочетания столбцов матрицы"));
const StatClassInfo TstRowMask::Class = matrixClass<TstRowMask>("TstRowMask", "ROWM", ZT("Сочетания строк матрицы"));
const StatClassInfo TstColAjacent::Class =
    matrixClass<TstColAjacent>("TstColAjacent", "COLA", ZT("Столбцы матрицы со смежными числами"));
const StatClassInfo TstRowAjacent::Class =
    matrixClass<TstRowAjacent>("TstRowAjacent", "ROWA", ZT("Строки матрицы со смежными числами"));
const StatClassInfo TstColAjacentCnt::Class = matrixClass<TstColAjacentCnt>(
    "TstColAjacentCnt", "COLC", ZT("Количество столбцов матрицы со смежными числами"));
const StatClassInfo TstRowAjacentCnt::Class = matrixClass<TstRowAjacentCnt>(
    "TstRowAjacentCnt", "ROWC", ZT("Количество строк матрицы со смежными числами"));

const StatClassInfo TstCombColMix2::Class =
    tupleClass<TstCombColMix2, 2>("TstCombColMix2", "KFM2", kColMixTitle, kMatrixGroup);
const StatClassInfo TstCombColMix3::Class =
    tupleClass<TstCombColMix3, 3>("TstCombColMix3", "KFM3", kColMixTitle, kMatrixGroup);
const StatClassInfo TstCombColMix4::Class =
    tupleClass<TstCombColMix4, 4>("TstCombColMix4", "KFM4", kColMixTitle, kMatrixGroup);
const StatClassInfo TstCombColSeq2::Class =
    tupleClass<TstCombColSeq2, 2>("TstCombColSeq2", "KFS2", kColSeqTitle, kMatrixGroup);
const StatClassInfo TstCombColSeq3::Class =
    tupleClass<TstCombColSeq3, 3>("TstCombColSeq3", "KFS3", kColSeqTitle, kMatrixGroup);
const StatClassInfo TstCombColSeq4::Class =
    tupleClass<TstCombColSeq4, 4>("TstCombColSeq4", "KFS4", kColSeqTitle, kMatrixGroup);
const StatClassInfo TstCombRowMix2::Class =
    tupleClass<TstCombRowMix2, 2>("TstCombRowMix2", "KRM2", kRowMixTitle, kMatrixGroup);
const StatClassInfo TstCombRowMix3::Class =
    tupleClass<TstCombRowMix3, 3>("TstCombRowMix3", "KRM3", kRowMixTitle, kMatrixGroup);
const StatClassInfo TstCombRowMix4::Class =
    tupleClass<TstCombRowMix4, 4>("TstCombRowMix4", "KRM4", kRowMixTitle, kMatrixGroup);
const StatClassInfo TstCombRowSeq2::Class =
    tupleClass<TstCombRowSeq2, 2>("TstCombRowSeq2", "KRS2", kRowSeqTitle, kMatrixGroup);
const StatClassInfo TstCombRowSeq3::Class =
    tupleClass<TstCombRowSeq3, 3>("TstCombRowSeq3", "KRS3", kRowSeqTitle, kMatrixGroup);
const StatClassInfo TstCombRowSeq4::Class =
    tupleClass<TstCombRowSeq4, 4>("TstCombRowSeq4", "KRS4", kRowSeqTitle, kMatrixGroup);

const StatClassInfo TstColValCnt::Class = statClass<TstColValCnt>(StatClassInfo{
    .className = "TstColValCnt",
    .codeFormat = "COL%d",
    .titleFormat = ZT("Количество чисел в %0:d столбце матрицы"),
    .helpCodeFormat = "COLx",
    .group = kMatrixGroup,
    .flags = kFlagNorm,
    .paramRange = columnRange,
});

const StatClassInfo TstRowValCnt::Class = statClass<TstRowValCnt>(StatClassInfo{
    .className = "TstRowValCnt",
    .codeFormat = "ROW%d",
    .titleFormat = ZT("Количество чисел в %0:d строке матрицы"),
    .helpCodeFormat = "ROWx",
    .group = kMatrixGroup,
    .flags = kFlagNorm,
    .paramRange = rowRange,
});

}  // namespace zircon
