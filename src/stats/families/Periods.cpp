/*
 * Computes and filters the periods members: for numbers, channels or segments, the gap in draw
 * numbers between successive occurrences of a value. AddDrawValues passes each draw's values
 * through the computation's last-value list and merges (value, gap) items, and FindNextDraw
 * repeats that search starting from one item's own latest occurrence. For filtering, a selected
 * (value, gap) row is turned into one archive draw, found by its number through indexOfNumber.
 * rowCounts then asks whether that draw holds the value, and the prepared filter folds these
 * answers into a table indexed by byte.
 */
#include "stats/families/Periods.h"

#include <algorithm>
#include <array>

#include "core/Tr.h"
#include "stats/NumberLanes.h"
#include "stats/TStatList.h"

namespace zircon {
namespace {

constexpr uint8_t kGroup = 9;

template <class T>
StatClassInfo periodsClass(const char* className, const char* code, const char* title)
{
    return statClass<T>(StatClassInfo{
        .className = className,
        .codeFormat = code,
        .titleFormat = title,
        .group = kGroup,
        .flags = kFlagPeriods,
        .valueListSelectable = false,
    });
}

// The index of the draw numbered `number` at or before index `end`, or -1.
// The archive is ordered by number, so the search walks back from the end
// until it passes the number.
int indexOfNumber(const TDrawsArray& draws, int number, int end)
{
    // Starting at min(end, size - 1) keeps the walk inside the archive, and a negative end runs no
    // step and returns -1. Example: numbers 100, 101, 103 with 103 at end, looking for 102: 103 is
    // passed, 101 is below 102, so the walk stops with -1 without scanning further back.
    for (int j = std::min(end, static_cast<int>(draws.size()) - 1); j >= 0; --j) {
        const int n = draws[static_cast<size_t>(j)].number;
        if (n == number)
            return j;
        if (n < number)
            break;
    }
    return -1;
}

}  // namespace

QString TCustomPeriodsStat::ValueText(const TStatDrawItem& item) const
{
    return fmt(QStringLiteral("%0:s x %1:d"), ValueName(item.Key.K(1)), int{item.Key.K(2)});
}

void TCustomPeriodsStat::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork&,
                                       TLastValueArray& last)
{
    beginDrawItem(index, end, sorted);
    TStatDrawItem seen;
    seen.LastDraw = CurDraw.number;
    for (int p = 0; p < kMainCount; ++p) {
        // Positions are passed 1-based. A value of 0 stands for none and is neither tracked nor
        // merged.
        const int v = ValueOf(p + 1, CurDraw.nums[static_cast<size_t>(p)]);
        if (v == 0)
            continue;
        seen.Key = TStatKey::k1(static_cast<uint16_t>(v));
        // MergeLast records this occurrence in the last-value list and returns the gap to the
        // previous one. Only a positive gap becomes an item.
        const int32_t gap = MergeLast(last, seen);
        if (gap > 0) {
            Cur.Key = seen.Key;
            // K2 is 16 bits wide, so a gap above 65535 is stored as 65535.
            Cur.Key.setK(2, static_cast<uint16_t>(std::min(gap, 0xFFFF)));
            items.AddValue(Cur, true);
        }
    }
}

int TCustomPeriodsStat::FindNextDraw(const TStatDrawItem& item, int from, int end, bool sorted)
{
    // Seeding the last-value list with only this value at the item's LastDraw makes findNextFrom
    // measure gaps from that draw, not from the value's latest occurrence in the whole window.
    TLastValueItem latest;
    latest.LastDraw = item.LastDraw;
    latest.Key = TStatKey::k1(item.Key.K(1));
    return findNextFrom(item, from, end, sorted, {latest});
}

bool TCustomPeriodsStat::rowCounts(int a, int gap, int end, bool exclude) const
{
    const TDrawsArray& draws = Draws();
    if (end < 0 || end >= static_cast<int>(draws.size()))
        return false;
    // The draw after the window is taken to be numbered one past the last. Example: a last draw of
    // 500 with gap 3 points at draw 498.
    const int next = draws[static_cast<size_t>(end)].number + 1;
    const int j = indexOfNumber(draws, next - gap, end);
    // A gap pointing at no draw of the archive gives false both when keeping and when deleting, so
    // such a row neither keeps nor removes a combination.
    if (j < 0)
        return false;
    const TDraw& d = draws[static_cast<size_t>(j)];
    bool held = false;
    for (int q = 0; q < kMainCount; ++q)
        held = held || ValueOf(q + 1, d.nums[static_cast<size_t>(q)]) == a;
    // Keeping counts the row when the draw holds a; deleting counts it when the draw does not.
    return held != exclude;
}

bool TCustomPeriodsStat::CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool,
                                     bool exclude)
{
    for (int p = 0; p < kMainCount; ++p) {
        const int a = ValueOf(p + 1, comb.n[static_cast<size_t>(p)]);
        // Every selected row whose value is a is tried, and the first one that counts decides.
        for (const TStatDrawItem& e : selected)
            if (e.Key.K(1) == a && rowCounts(a, e.Key.K(2), end, exclude))
                return true;
    }
    return false;
}

std::unique_ptr<CombFilter> TCustomPeriodsStat::PrepareFilter(const TStatDrawArray& selected, int end,
                                                              bool sorted, bool exclude)
{
    LoadDraws(-1, end, sorted);
    // Whether some selected row of each value counts: found once per row.
    std::array<uint8_t, 256> byValue{};
    // A value already flagged skips its remaining rows, so rowCounts runs only until one row of
    // each value counts. Values of 256 or more cannot index the table and are left out.
    for (const TStatDrawItem& e : selected) {
        const int a = e.Key.K(1);
        if (a < 256 && !byValue[static_cast<size_t>(a)] && rowCounts(a, e.Key.K(2), end, exclude))
            byValue[static_cast<size_t>(a)] = 1;
    }
    const std::array<uint8_t, 256> value = valueOfEachByte(*this);
    std::array<uint8_t, 256> flagged{};
    // flagged[n] tells whether byte n stands for a value with a counting row, so the filter needs
    // one lookup per number instead of an archive search.
    for (size_t n = 0; n < flagged.size(); ++n)
        flagged[n] = byValue[value[n]];
    return anyFlaggedByteFilter(flagged);
}

const StatClassInfo TstNumPeriods::Class =
    periodsClass<TstNumPeriods>("TstNumPeriods", "PRDV", ZT("Периоды повторения чисел"));
const StatClassInfo TstChnPeriods::Class =
    periodsClass<TstChnPeriods>("TstChnPeriods", "PRDC", ZT("Периоды повторения каналов"));
const StatClassInfo TstSgmPeriods::Class =
    periodsClass<TstSgmPeriods>("TstSgmPeriods", "PRDG", ZT("Периоды повторения сегментов"));

}  // namespace zircon
