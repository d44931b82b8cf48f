#pragma once
// The periods family (group "per"): after how many draws each value (number,
// channel, segment) came back. Every occurrence of a value after its first
// in the window is one item (value, gap), the gap measured in draw numbers
// since the value's previous occurrence (kept in the last-value list of the
// computation). A value met twice in one draw (two numbers of one channel)
// gives a gap of 0 the second time and is merged once.
//
// A filter reads a selected row (a, gap) as a pointer into the archive: the
// draw that lies `gap` draws before the one following the window. The draw
// is found by its number, so an archive with gaps in its numbering points at
// the right draw, and a gap that points at no draw of the archive tells
// nothing, either way.
#include <QString>

#include <cstdint>
#include <utility>

#include "stats/families/ValueLines.h"

namespace zircon {

class TCustomPeriodsStat : public TCustomStat {
public:
    using TCustomStat::TCustomStat;

    // The value a number stands for; 0 for none.
    virtual int ValueOf(int position, int number) const = 0;
    virtual QString ValueName(int v) const = 0;
    virtual std::pair<int, int> ValueRange() const = 0;

    // "07 x 3": the value and the gap.
    QString ValueText(const TStatDrawItem& item) const override;
    void AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork& work,
                       TLastValueArray& last) override;
    // For each number's value a, each selected (a, gap): keeping, true when
    // the draw the gap points at holds a; deleting (exclude), true when it
    // does not.
    bool CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool sorted,
                     bool exclude) override;
    // The next draw with the same (value, gap), the gap measured from the
    // item's own latest occurrence.
    int FindNextDraw(const TStatDrawItem& item, int from, int end, bool sorted) override;
    std::unique_ptr<CombFilter> PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                              bool exclude) override;

private:
    // Whether the selected row (a, gap) counts, for the window ending at end.
    bool rowCounts(int a, int gap, int end, bool exclude) const;
};

// PRDV: numbers.
class TstNumPeriods final : public TNumberLine<TCustomPeriodsStat> {
public:
    static const StatClassInfo Class;
    using TNumberLine<TCustomPeriodsStat>::TNumberLine;
};

// PRDC: channels.
class TstChnPeriods final : public TChannelLine<TCustomPeriodsStat> {
public:
    static const StatClassInfo Class;
    using TChannelLine<TCustomPeriodsStat>::TChannelLine;
};

// PRDG: segments.
class TstSgmPeriods final : public TSegmentLine<TCustomPeriodsStat> {
public:
    static const StatClassInfo Class;
    using TSegmentLine<TCustomPeriodsStat>::TSegmentLine;
};

}  // namespace zircon
