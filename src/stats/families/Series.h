#pragma once
// The series family (group "ser"): for each value (number, channel, segment)
// of the window's last draw, how long its runs of consecutive appearances, or
// its pauses between appearances, were inside the window. The state of every
// value's current run is kept across the draws of one computation in the
// work area (TStatWork: 69 records of length, latest draw number, depth).
//
// A run is recorded as (value, length) when it ends, or at the last draw
// when it reaches it; only values of the last draw are recorded. A pause is
// recorded at the draw that ends it, so a pause still running at the last
// draw never is (its value is absent from that draw). A run or pause that
// began before the window is counted from the window's first draw.
#include <QString>

#include <cstdint>
#include <utility>

#include "stats/families/ValueLines.h"

namespace zircon {

class TCustomSerialStat : public TCustomStat {
public:
    using TCustomStat::TCustomStat;

    // The value a number stands for; 0 for none.
    virtual int ValueOf(int position, int number) const = 0;
    virtual QString ValueName(int v) const = 0;
    // The values examined (LowValue..HighValue), within 1..69.
    virtual std::pair<int, int> ValueRange() const = 0;
    // The value occurs in the window's last draw (SecondDraw).
    virtual bool InLastDraw(int v) const;

    // "07 x 3": the value and the run length.
    QString ValueText(const TStatDrawItem& item) const override;
    void AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork& work,
                       TLastValueArray& last) override;
    // A draw's runs depend on the runs before it, kept in the work area.
    bool findsNextByScan() const override { return true; }
    // True when a number stands for a selected value; the run length plays no part.
    bool CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool sorted,
                     bool exclude) override;
    std::unique_ptr<CombFilter> PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                              bool exclude) override;

    bool Presence = true;  // true: runs of appearances; false: pauses
};

class TValuesSerialStat : public TNumberLine<TCustomSerialStat> {
public:
    using TNumberLine<TCustomSerialStat>::TNumberLine;
};

class TChannelsSerialStat : public TChannelLine<TCustomSerialStat> {
public:
    using TChannelLine<TCustomSerialStat>::TChannelLine;
};

class TSegmentsSerialStat : public TSegmentLine<TCustomSerialStat> {
public:
    using TSegmentLine<TCustomSerialStat>::TSegmentLine;
};

// A member over a line, with runs of appearances or pauses.
template <class Line, bool kPresence>
class TSerialMember : public Line {
public:
    TSerialMember(const StatClassInfo& cls, const TStatList& list, int32_t param) : Line(cls, list, param)
    {
        this->Presence = kPresence;
    }
};

// GRPV, GRPP: numbers in several draws in a row; pauses between them.
class TstNumGroups final : public TSerialMember<TValuesSerialStat, true> {
public:
    static const StatClassInfo Class;
    using TSerialMember::TSerialMember;
};
class TstNumPauses final : public TSerialMember<TValuesSerialStat, false> {
public:
    static const StatClassInfo Class;
    using TSerialMember::TSerialMember;
};

// GRCV, GRCP: the same for channels.
class TstChnGroups final : public TSerialMember<TChannelsSerialStat, true> {
public:
    static const StatClassInfo Class;
    using TSerialMember::TSerialMember;
};
class TstChnPauses final : public TSerialMember<TChannelsSerialStat, false> {
public:
    static const StatClassInfo Class;
    using TSerialMember::TSerialMember;
};

// GRSV, GRSP: the same for segments.
class TstSgmGroups final : public TSerialMember<TSegmentsSerialStat, true> {
public:
    static const StatClassInfo Class;
    using TSerialMember::TSerialMember;
};
class TstSgmPauses final : public TSerialMember<TSegmentsSerialStat, false> {
public:
    static const StatClassInfo Class;
    using TSerialMember::TSerialMember;
};

}  // namespace zircon
