/*
 * Computes and filters the repeat members: which numbers a draw shares with earlier draws, or how
 * many. The values members pre-list the last draw's numbers and merge each qualifying number of
 * draw i as a K1 item. The count members pre-list counts 1..kMainCount and merge one count per
 * draw. Sets of numbers are two-word masks with bit n for number n. Distance and Shift choose the
 * earlier draw that is compared and how far its numbers move, wrapping within 1..69. A filter
 * treats the combination as the draw that follows the window.
 */
#include "stats/families/Repeats.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

#include "core/Tr.h"
#include "stats/NumberLanes.h"

namespace zircon {
namespace {

constexpr uint8_t kGroup = 7;

// Every member reads the draws before the one it counts (flag "D"), so none
// has a norm over the full set.
template <class T>
StatClassInfo repeatsClass(const char* className, const char* code, const char* title)
{
    return statClass<T>(StatClassInfo{
        .className = className,
        .codeFormat = code,
        .titleFormat = title,
        .group = kGroup,
        .flags = kFlagSecond,
    });
}

constexpr bool isMember(unsigned n)
{
    // The comparison is unsigned, so a negative int passed in wraps to a large value and is
    // rejected as well.
    return n >= 1 && n <= static_cast<unsigned>(kMainMax);
}

// The distinct numbers 1..69 of a draw in position order; what a damaged
// record holds beside them is no member of the set.
int membersOf(const TDraw& d, uint8_t (&out)[kMainCount])
{
    // out receives at most kMainCount entries, one per position, so the caller's array of that
    // size is enough. A number met twice is kept once, at its first position.
    int count = 0;
    for (uint8_t n : d.nums)
        if (isMember(n) && std::find(out, out + count, n) == out + count)
            out[count++] = n;
    return count;
}

NumberMask maskOf(const TDraw& d)
{
    NumberMask m;
    for (uint8_t n : d.nums)
        if (isMember(n))
            m.set(n);
    return m;
}

// The set of a draw with every member moved by s.
NumberMask shiftedMaskOf(const TDraw& d, int s)
{
    NumberMask m;
    for (uint8_t n : d.nums)
        if (isMember(n))
            m.set(static_cast<unsigned>(shiftNumber(n, s)));
    return m;
}

NumberMask both(NumberMask a, NumberMask b)
{
    return NumberMask{a.lo & b.lo, a.hi & b.hi};
}

NumberMask firstOnly(NumberMask a, NumberMask b)
{
    // The numbers of a that b lacks.
    return NumberMask{a.lo & ~b.lo, a.hi & ~b.hi};
}

int commonCount(NumberMask a, NumberMask b)
{
    // Size of the intersection, counted over both words.
    return std::popcount(a.lo & b.lo) + std::popcount(a.hi & b.hi);
}

// The bit of each byte value that is a number 1..69; none for the rest.
constexpr std::array<NumberMask, 256> kNumberBits = [] {
    std::array<NumberMask, 256> t{};
    // Bit 0 of lo is never set, so a bit index equals the number itself. Numbers 64..69 go into
    // hi; for example, 69 is hi bit 5.
    for (unsigned n = 1; n <= static_cast<unsigned>(kMainMax); ++n) {
        if (n < 64)
            t[n].lo = uint64_t{1} << n;
        else
            t[n].hi = uint64_t{1} << (n - 64);
    }
    return t;
}();

// The distinct numbers 1..69 of a combination as a set.
NumberMask combMask(const TComb& c)
{
    // One table lookup per byte drops values outside 1..69 without a branch, and OR-ing collapses
    // repeats, so the mask holds the combination's distinct members.
    const NumberMask& a = kNumberBits[c.n[0]];
    const NumberMask& b = kNumberBits[c.n[1]];
    const NumberMask& e = kNumberBits[c.n[2]];
    const NumberMask& f = kNumberBits[c.n[3]];
    const NumberMask& g = kNumberBits[c.n[4]];
    return NumberMask{a.lo | b.lo | e.lo | f.lo | g.lo, a.hi | b.hi | e.hi | f.hi | g.hi};
}

using ByteTable = std::array<uint8_t, 256>;

// The plain test of the "values" members: any of the five stored bytes is a
// selected value.
bool anyNumberSelected(const TComb& comb, const TStatDrawArray& selected)
{
    for (uint8_t n : comb.n)
        if (MatchK(selected, 1, n))
            return true;
    return false;
}

std::unique_ptr<CombFilter> anyNumberFilter(const TStatDrawArray& selected)
{
    // The prepared form of anyNumberSelected: the 256-entry table of selected K1 values flags each
    // byte.
    return anyFlaggedByteFilter(selectedK1Table<256>(selected));
}

// How many distinct numbers of the combination the target set holds,
// selected by MatchK(1, count). A count never exceeds 5.
std::unique_ptr<CombFilter> countFilter(NumberMask target, const TStatDrawArray& selected)
{
    const ByteTable any = selectedK1Table<256>(selected);
    std::array<uint8_t, 8> byCount{};
    // Only counts 0..kMainCount can occur, so only that many leading entries of the selected table
    // are copied; the other entries of the eight stay 0.
    std::copy_n(any.begin(), kMainCount + 1, byCount.begin());
    NumberLanes lanes;
    lanes.rule = LaneRule::DistinctCount;
    // The lane flags mark each number of the target set, and the lane answers use the same count
    // table, so the lane form and the lambda below state one and the same test.
    for (unsigned n = 0; n < lanes.flag.size(); ++n)
        lanes.flag[n] = isMember(n) && target.test(n) ? 1 : 0;
    std::copy(byCount.begin(), byCount.end(), lanes.answer.begin());
    return makeNumberLaneFilter(lanes, [target, byCount](const TComb& c) {
        // Example: target {3, 7, 12} and combination 3 7 20 21 40 give a common count of 2, and
        // the combination passes when count 2 is selected.
        return byCount[static_cast<size_t>(commonCount(combMask(c), target))] != 0;
    });
}

// The distinct numbers of the combination that the set holds.
int combCountIn(const TComb& comb, NumberMask set)
{
    int count = 0;
    for (size_t i = 0; i < comb.n.size(); ++i) {
        const uint8_t n = comb.n[i];
        // A byte equal to one at an earlier position is skipped, so each distinct number counts
        // once, as in combMask on the prepared side.
        const bool repeated = std::find(comb.n.begin(), comb.n.begin() + static_cast<std::ptrdiff_t>(i), n)
                              != comb.n.begin() + static_cast<std::ptrdiff_t>(i);
        if (!repeated && isMember(n) && set.test(n))
            ++count;
    }
    return count;
}

void mergeK1(TCustomStat& stat, TStatDrawArray& items, int value)
{
    // Every caller runs the base AddDrawValues for the draw first; only the key of Cur is replaced
    // before the merge.
    stat.Cur.Key = TStatKey::k1(static_cast<uint16_t>(value));
    items.AddValue(stat.Cur, true);
}

// The numbers of the last draw in drawn order (moved by s), listed before
// any draw of the window is processed.
void preseedLastDraw(TCustomStat& stat, int end, int s, TStatDrawArray& items)
{
    uint8_t members[kMainCount];
    // GetDraw(end, false) reads the window's last draw in drawn order, which sets the listing
    // order. The seed items carry only a key.
    const int count = membersOf(stat.GetDraw(end, false), members);
    TStatDrawItem seed;
    for (int k = 0; k < count; ++k) {
        seed.Key = TStatKey::k1(static_cast<uint16_t>(shiftNumber(members[k], s)));
        items.AddValue(seed, false);
    }
}

// RPV3 and PRL2: each number of draw i (loaded as CurDraw, the last draw as
// SecondDraw) that is in the last draw and in draw i - 1, merged when its
// presence in draw i - 2 is `inThird`.
void mergeThreeDrawRepeats(TCustomStat& stat, int index, bool sorted, bool inThird, TStatDrawArray& items)
{
    const NumberMask last = maskOf(stat.SecondDraw);
    const NumberMask previous = maskOf(stat.GetDraw(index - 1, sorted));
    const NumberMask third = maskOf(stat.GetDraw(index - 2, sorted));
    uint8_t members[kMainCount];
    const int count = membersOf(stat.CurDraw, members);
    for (int k = 0; k < count; ++k) {
        const uint8_t x = members[k];
        // With inThird, numbers drawn in draws i, i - 1 and i - 2 are kept (RPV3); without it,
        // those in i and i - 1 but not in i - 2 (PRL2). Both cases also require the number to be
        // in the last draw.
        if (last.test(x) && previous.test(x) && third.test(x) == inThird)
            mergeK1(stat, items, x);
    }
}

// RPC3 (`inThird`) and PRB2: the numbers of draw i - 1 that draw i - 2 also
// holds, or those it does not.
NumberMask threeDrawTarget(const TCustomStat& stat, int index, bool sorted, bool inThird)
{
    const NumberMask previous = maskOf(stat.GetDraw(index - 1, sorted));
    const NumberMask third = maskOf(stat.GetDraw(index - 2, sorted));
    // Example: draw i - 1 = {1, 5, 9, 20, 33} and draw i - 2 = {5, 9, 40, 41, 42} give the target
    // {5, 9} with inThird, and {1, 20, 33} without it.
    return inThird ? both(previous, third) : firstOnly(previous, third);
}

}  // namespace

int shiftNumber(int n, int s)
{
    int r = n + s;
    // One wrap is applied, which keeps the result in 1..69 for n in 1..69 and |s| up to 69.
    // Examples: 68 + 2 = 70 becomes 1; 1 - 2 = -1 becomes 68.
    if (r <= 0)
        r += kMainMax;
    else if (r > kMainMax)
        r -= kMainMax;
    return r;
}

// ---------------------------------------------------------------- values

void TCustomRepValues2Stat::BeginStat(int end, TStatDrawArray& items)
{
    TCustomValuesStat::BeginStat(end, items);
    // The last draw's numbers, moved by Shift, are listed in the table before any draw of the
    // window is merged.
    preseedLastDraw(*this, end, Shift(), items);
}

void TCustomRepValues2Stat::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items,
                                          TStatWork& work, TLastValueArray& last)
{
    TCustomValuesStat::AddDrawValues(index, end, sorted, items, work, last);
    const int s = Shift();
    const NumberMask candidates = shiftedMaskOf(SecondDraw, s);
    const NumberMask drawn = maskOf(CurDraw);
    uint8_t earlier[kMainCount];
    const int count = membersOf(GetDraw(index - Distance(), sorted), earlier);
    // A number x is merged when it is a member of draw i - Distance moved by Shift, is drawn in
    // draw i, and is a member of the last draw moved by Shift. Example with Distance 1 and Shift
    // +1: 10 in draw i - 1 and in the last draw gives x = 11, which is merged when draw i holds
    // 11.
    for (int k = 0; k < count; ++k) {
        const int x = shiftNumber(earlier[k], s);
        if (candidates.test(static_cast<unsigned>(x)) && drawn.test(static_cast<unsigned>(x)))
            mergeK1(*this, items, x);
    }
}

bool TCustomRepValues2Stat::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    // end, sorted and exclude are unused: the selected values alone decide, whatever the window.
    return anyNumberSelected(comb, selected);
}

std::unique_ptr<CombFilter> TCustomRepValues2Stat::PrepareFilter(const TStatDrawArray& selected, int end,
                                                                 bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    return anyNumberFilter(selected);
}

const StatClassInfo TstRepValues2::Class =
    repeatsClass<TstRepValues2>("TstRepValues2", "RPV2", ZT("Повторяющиеся числа в 2-х тиражах подряд"));

const StatClassInfo TstRepValues2over1::Class = repeatsClass<TstRepValues2over1>(
    "TstRepValues2over1", "PRV2O1", ZT("Повторяющиеся числа в 2-х тиражах через 1 тираж(а)"));

const StatClassInfo TstRepValues2over2::Class = repeatsClass<TstRepValues2over2>(
    "TstRepValues2over2", "PRV2O2", ZT("Повторяющиеся числа в 2-х тиражах через 2 тираж(а)"));

const StatClassInfo TstRepValues2over3::Class = repeatsClass<TstRepValues2over3>(
    "TstRepValues2over3", "PRV2O3", ZT("Повторяющиеся числа в 2-х тиражах через 3 тираж(а)"));

const StatClassInfo TstRepValues2P1::Class =
    repeatsClass<TstRepValues2P1>("TstRepValues2P1", "PRV+1", ZT("Данные предыдущего тиража + 1"));

const StatClassInfo TstRepValues2N1::Class =
    repeatsClass<TstRepValues2N1>("TstRepValues2N1", "PRV-1", ZT("Данные предыдущего тиража - 1"));

const StatClassInfo TstRepValues2P2::Class =
    repeatsClass<TstRepValues2P2>("TstRepValues2P2", "PRV+2", ZT("Данные предыдущего тиража + 2"));

const StatClassInfo TstRepValues2N2::Class =
    repeatsClass<TstRepValues2N2>("TstRepValues2N2", "PRV-2", ZT("Данные предыдущего тиража - 2"));

// ---------------------------------------------------------------- RPV3

const StatClassInfo TstRepValues3::Class =
    repeatsClass<TstRepValues3>("TstRepValues3", "RPV3", ZT("Повторяющиеся числа в 3-х тиражах подряд"));

void TstRepValues3::BeginStat(int end, TStatDrawArray& items)
{
    TCustomValuesStat::BeginStat(end, items);
    preseedLastDraw(*this, end, 0, items);
}

void TstRepValues3::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork& work,
                                  TLastValueArray& last)
{
    TCustomValuesStat::AddDrawValues(index, end, sorted, items, work, last);
    mergeThreeDrawRepeats(*this, index, sorted, true, items);
}

bool TstRepValues3::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    return anyNumberSelected(comb, selected);
}

std::unique_ptr<CombFilter> TstRepValues3::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                                         bool)
{
    LoadDraws(-1, end, sorted);
    return anyNumberFilter(selected);
}

// ---------------------------------------------------------------- PRL2

const StatClassInfo TstRepValues2B3::Class =
    repeatsClass<TstRepValues2B3>("TstRepValues2B3", "PRL2", ZT("Повторяющиеся числа не более чем в 2-х тиражах"));

void TstRepValues2B3::BeginStat(int end, TStatDrawArray& items)
{
    TCustomValuesStat::BeginStat(end, items);
    preseedLastDraw(*this, end, 0, items);
}

void TstRepValues2B3::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork& work,
                                    TLastValueArray& last)
{
    TCustomValuesStat::AddDrawValues(index, end, sorted, items, work, last);
    mergeThreeDrawRepeats(*this, index, sorted, false, items);
}

bool TstRepValues2B3::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    return anyNumberSelected(comb, selected);
}

std::unique_ptr<CombFilter> TstRepValues2B3::PrepareFilter(const TStatDrawArray& selected, int end,
                                                           bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    return anyNumberFilter(selected);
}

// ---------------------------------------------------------------- counts

void TCustomRepCount2Stat::BeginStat(int end, TStatDrawArray& items)
{
    TCustomNumbersStat::BeginStat(end, items);
    // Counts 1..kMainCount are listed before any draw is read.
    preseedK1(items, 1, kMainCount);
}

void TCustomRepCount2Stat::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items,
                                         TStatWork& work, TLastValueArray& last)
{
    TCustomNumbersStat::AddDrawValues(index, end, sorted, items, work, last);
    // Each draw merges one count, 0 included: the number of members of draw i - Distance, moved by
    // Shift, that draw i also holds.
    const NumberMask earlier = shiftedMaskOf(GetDraw(index - Distance(), sorted), Shift());
    mergeK1(*this, items, commonCount(earlier, maskOf(CurDraw)));
}

bool TCustomRepCount2Stat::CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool sorted,
                                       bool)
{
    // The draw that stands Distance draws before the one following the window.
    uint8_t members[kMainCount];
    // Example: Distance 1 reads draw end, the window's last, and Distance 2 reads draw end - 1.
    const int count = membersOf(GetDraw(end - Distance() + 1, sorted), members);
    int shared = 0;
    for (int k = 0; k < count; ++k) {
        const int p = shiftNumber(members[k], Shift());
        // Each member is looked for among the five bytes once, so a repeated byte in the
        // combination does not count twice. Shifted members stay distinct because the shift is
        // one-to-one on 1..69.
        if (std::find(comb.n.begin(), comb.n.end(), p) != comb.n.end())
            ++shared;
    }
    return MatchK(selected, 1, shared);
}

std::unique_ptr<CombFilter> TCustomRepCount2Stat::PrepareFilter(const TStatDrawArray& selected, int end,
                                                                bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    // Uses the same draw and shift as the plain test, turned into a mask once for the whole
    // filter.
    return countFilter(shiftedMaskOf(GetDraw(end - Distance() + 1, sorted), Shift()), selected);
}

const StatClassInfo TstRepCount2::Class =
    repeatsClass<TstRepCount2>("TstRepCount2", "RPC2", ZT("Количество повторов в 2-х тиражах подряд"));

const StatClassInfo TstRepCount2over1::Class = repeatsClass<TstRepCount2over1>(
    "TstRepCount2over1", "RPO1", ZT("Количество повторов в 2-х тиражах через 1 тираж(а)"));

const StatClassInfo TstRepCount2over2::Class = repeatsClass<TstRepCount2over2>(
    "TstRepCount2over2", "PRC2O2", ZT("Количество повторов в 2-х тиражах через 2 тираж(а)"));

const StatClassInfo TstRepCount2over3::Class = repeatsClass<TstRepCount2over3>(
    "TstRepCount2over3", "PRC2O3", ZT("Количество повторов в 2-х тиражах через 3 тираж(а)"));

const StatClassInfo TstRepCount2P1::Class =
    repeatsClass<TstRepCount2P1>("TstRepCount2P1", "PRC+1", ZT("Количество совпадений \"значений + 1\""));

const StatClassInfo TstRepCount2N1::Class =
    repeatsClass<TstRepCount2N1>("TstRepCount2N1", "PRC-1", ZT("Количество совпадений \"значений - 1\""));

const StatClassInfo TstRepCount2P2::Class =
    repeatsClass<TstRepCount2P2>("TstRepCount2P2", "PRC+2", ZT("Количество совпадений \"значений + 2\""));

const StatClassInfo TstRepCount2N2::Class =
    repeatsClass<TstRepCount2N2>("TstRepCount2N2", "PRC-2", ZT("Количество совпадений \"значений - 2\""));

// ---------------------------------------------------------------- RPC3

const StatClassInfo TstRepCount3::Class =
    repeatsClass<TstRepCount3>("TstRepCount3", "RPC3", ZT("Количество повторов в 3-х тиражах подряд"));

void TstRepCount3::BeginStat(int end, TStatDrawArray& items)
{
    TCustomNumbersStat::BeginStat(end, items);
    preseedK1(items, 1, kMainCount);
}

void TstRepCount3::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork& work,
                                 TLastValueArray& last)
{
    TCustomNumbersStat::AddDrawValues(index, end, sorted, items, work, last);
    // The target comes from draws i - 1 and i - 2, and the count is how many of draw i's numbers
    // it holds.
    mergeK1(*this, items, commonCount(maskOf(CurDraw), threeDrawTarget(*this, index, sorted, true)));
}

bool TstRepCount3::CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool sorted, bool)
{
    // The combination stands as the draw after the window: its two draws
    // before are the window's last two.
    return MatchK(selected, 1, combCountIn(comb, threeDrawTarget(*this, end + 1, sorted, true)));
}

std::unique_ptr<CombFilter> TstRepCount3::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                                        bool)
{
    LoadDraws(-1, end, sorted);
    // end + 1 builds the target from draws end and end - 1, the same pair the plain test uses.
    return countFilter(threeDrawTarget(*this, end + 1, sorted, true), selected);
}

// ---------------------------------------------------------------- PRB2

const StatClassInfo TstRepCount2B3::Class =
    repeatsClass<TstRepCount2B3>("TstRepCount2B3", "PRB2", ZT("Количество повторов не более чем в 2-х тиражах"));

void TstRepCount2B3::BeginStat(int end, TStatDrawArray& items)
{
    TCustomNumbersStat::BeginStat(end, items);
    preseedK1(items, 1, kMainCount);
}

void TstRepCount2B3::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork& work,
                                   TLastValueArray& last)
{
    TCustomNumbersStat::AddDrawValues(index, end, sorted, items, work, last);
    // Here the target is the numbers of draw i - 1 that draw i - 2 lacks, and the count is how
    // many of them draw i holds.
    mergeK1(*this, items, commonCount(maskOf(CurDraw), threeDrawTarget(*this, index, sorted, false)));
}

bool TstRepCount2B3::CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool sorted, bool)
{
    // Pairs the draws as RPC3 does, counting the combination's numbers among those of draw end
    // that draw end - 1 lacks.
    return MatchK(selected, 1, combCountIn(comb, threeDrawTarget(*this, end + 1, sorted, false)));
}

std::unique_ptr<CombFilter> TstRepCount2B3::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                                          bool)
{
    LoadDraws(-1, end, sorted);
    return countFilter(threeDrawTarget(*this, end + 1, sorted, false), selected);
}

}  // namespace zircon
