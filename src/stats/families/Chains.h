#pragma once
// The chains family (group "mov"): transitions of values between draws. A
// transition is the value a number, channel, segment or count had in one
// draw followed by the value it had in the next (or two values and the
// next, over three draws). Only transitions whose starting state matches the
// window's newest draw (and, over three draws, the draw before it) are
// counted, so the table tells which values followed the present state and
// how often. A filter keeps or deletes the combinations that contain one of
// the selected "next" values; the starting parts of a row play no part
// there, except in the inside-channel members.
//
// Notation of the rules, for draw j of a window ending at K: C = draw j,
// P1 = draw j - 1, P2 = draw j - 2, R0 = draw K, R1 = draw K - 1. A state is
// only compared when its draws exist: a zero record read before the archive
// (or R1 of a window that starts at the archive's first draw) is no state,
// and a number that stands for no value (0 or above 69) is no part of one.
#include <QString>

#include <cstdint>
#include <utility>

#include "stats/families/ValueLines.h"

namespace zircon {

enum class ChainRule : uint8_t {
    AnyPosition2,   // each x of P1 whose value R0 holds somewhere -> each y of C
    SamePosition2,  // position i of P1 as of R0 -> position i of C, i = 1..5
    AtPosition2,    // the same for the position Param only
    SamePosition3,  // positions i of P2, P1 as of R1, R0 -> position i of C
    AtPosition3,    // the same for the position Param only
};

class TCustomChainStat : public TCustomStat {
public:
    using TCustomStat::TCustomStat;

    // The value a number stands for; 0 for none.
    virtual int ValueOf(int position, int number) const = 0;
    virtual QString ValueName(int v) const = 0;
    virtual std::pair<int, int> ValueRange() const = 0;

protected:
    // The transitions of draw `index` (loaded as CurDraw, R0 as SecondDraw),
    // each merged with periods on.
    void addTransitions(ChainRule rule, int index, int end, bool sorted, TStatDrawArray& items);
    // How many of a draw's numbers stand for value p.
    int countOf(const TDraw& draw, int p) const;
    void record(int a, int b, int c, TStatDrawArray& items);
};

// ValueText and the filter of the members of one line over two or three
// draws: "12 -> 40", "01-03 -> 02"; a combination matches when one of its
// numbers stands for a selected next value (K2, or K3 over three draws).
template <class Line, int kDraws>
class TChainLineStat : public Line {
public:
    using Line::Line;

    QString ValueText(const TStatDrawItem& item) const override;
    bool CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool sorted,
                     bool exclude) override;
    std::unique_ptr<CombFilter> PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                              bool exclude) override;
};

class TCustomChainValues2Stat : public TChainLineStat<TNumberLine<TCustomChainStat>, 2> {
public:
    using TChainLineStat::TChainLineStat;
};
class TCustomChainValues3Stat : public TChainLineStat<TNumberLine<TCustomChainStat>, 3> {
public:
    using TChainLineStat::TChainLineStat;
};

class TCustomChainChannelsStat : public TChannelLine<TCustomChainStat> {
public:
    using TChannelLine<TCustomChainStat>::TChannelLine;
};
class TCustomChainChannels2Stat : public TChainLineStat<TCustomChainChannelsStat, 2> {
public:
    using TChainLineStat::TChainLineStat;
};
class TCustomChainChannels3Stat : public TChainLineStat<TCustomChainChannelsStat, 3> {
public:
    using TChainLineStat::TChainLineStat;
};

class TCustomChainSegmentsStat : public TSegmentLine<TCustomChainStat> {
public:
    using TSegmentLine<TCustomChainStat>::TSegmentLine;
};
class TCustomChainSegments2Stat : public TChainLineStat<TCustomChainSegmentsStat, 2> {
public:
    using TChainLineStat::TChainLineStat;
};
class TCustomChainSegments3Stat : public TChainLineStat<TCustomChainSegmentsStat, 3> {
public:
    using TChainLineStat::TChainLineStat;
};

// A member of a line with its transition rule.
template <class Base, ChainRule kRule>
class TChainRuleMember : public Base {
public:
    using Base::Base;
    void AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork&,
                       TLastValueArray&) override
    {
        this->beginDrawItem(index, end, sorted);
        this->addTransitions(kRule, index, end, sorted, items);
    }
};

// The count members: cnt(D) = how many of draw D's numbers stand for the
// value Param. Over two draws (cnt(P1) -> cnt(C)) when cnt(P1) = cnt(R0);
// over three (cnt(P2)-cnt(P1) -> cnt(C)) when cnt(P2) = cnt(R1) as well. The
// table lists the present state's next counts before any draw: 0..ChannelSize
// for channels (more than a draw can hold, as the table has always listed
// them), 0 only for segments. A combination matches when its own count in
// Param is a selected next count.
template <class Line, int kDraws>
class TChainCountMember : public Line {
public:
    using Line::Line;

    QString ValueText(const TStatDrawItem& item) const override;
    void BeginStat(int end, TStatDrawArray& items) override;
    void AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork& work,
                       TLastValueArray& last) override;
    bool CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool sorted,
                     bool exclude) override;
    std::unique_ptr<CombFilter> PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                              bool exclude) override;

private:
    // The largest next count listed before any draw.
    int seedTop() const;
};

// Numbers that stay inside their channel: for each number x of P1 that R0
// holds too, the numbers y of C in x's channel. Mode 0 records every (x, y)
// and (x, 0) when the channel stayed empty; mode 1 only the (x, y); mode 2
// only the (x, 0); mode 3 one (x, how many numbers of C share x's channel).
class TCustomChainChannels2Inside : public TCustomChainChannels2Stat {
public:
    using TCustomChainChannels2Stat::TCustomChainChannels2Stat;

    virtual int InsideMode() const = 0;

    void AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork& work,
                       TLastValueArray& last) override;
    // With the window's last draw Rf: a selected (x, y) with x in Rf matches
    // the combinations holding y; a selected (x, 0), or any (x, k) in mode 3,
    // those holding a number of x's channel.
    bool CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool sorted,
                     bool exclude) override;
    std::unique_ptr<CombFilter> PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                              bool exclude) override;
};

// ---------------------------------------------------------------- numbers

// SDV2, SDP2, SDN%d, SDP3, SDM%d.
class TstChain2DrawsAll final : public TChainRuleMember<TCustomChainValues2Stat, ChainRule::AnyPosition2> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};
class TstChain2DrawsPos final : public TChainRuleMember<TCustomChainValues2Stat, ChainRule::SamePosition2> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};
class TstChain2Pos final : public TChainRuleMember<TCustomChainValues2Stat, ChainRule::AtPosition2> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};
class TstChain3DrawsPos final : public TChainRuleMember<TCustomChainValues3Stat, ChainRule::SamePosition3> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};
class TstChain3Pos final : public TChainRuleMember<TCustomChainValues3Stat, ChainRule::AtPosition3> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};

// SCV2, SCP2, SCN%d, SCP3, SCM%d.
class TstChain2ChannelsAll final : public TChainRuleMember<TCustomChainChannels2Stat, ChainRule::AnyPosition2> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};
class TstChain2ChannelsPos final : public TChainRuleMember<TCustomChainChannels2Stat, ChainRule::SamePosition2> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};
class TstChain2Channel final : public TChainRuleMember<TCustomChainChannels2Stat, ChainRule::AtPosition2> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};
class TstChain3ChannelsPos final : public TChainRuleMember<TCustomChainChannels3Stat, ChainRule::SamePosition3> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};
class TstChain3Channel final : public TChainRuleMember<TCustomChainChannels3Stat, ChainRule::AtPosition3> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};

// SSV2, SSP2, SSN%d, SSP3, SSM%d.
class TstChain2SegmentsAll final : public TChainRuleMember<TCustomChainSegments2Stat, ChainRule::AnyPosition2> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};
class TstChain2SegmentsPos final : public TChainRuleMember<TCustomChainSegments2Stat, ChainRule::SamePosition2> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};
class TstChain2Segment final : public TChainRuleMember<TCustomChainSegments2Stat, ChainRule::AtPosition2> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};
class TstChain3SegmentsPos final : public TChainRuleMember<TCustomChainSegments3Stat, ChainRule::SamePosition3> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};
class TstChain3Segment final : public TChainRuleMember<TCustomChainSegments3Stat, ChainRule::AtPosition3> {
public:
    static const StatClassInfo Class;
    using TChainRuleMember::TChainRuleMember;
};

// ---------------------------------------------------------------- counts

// SC2C%d, SC3C%d: the count of numbers in channel Param.
class TstChain2CnlCnt final : public TChainCountMember<TCustomChainChannelsStat, 2> {
public:
    static const StatClassInfo Class;
    using TChainCountMember::TChainCountMember;
};
class TstChain3CnlCnt final : public TChainCountMember<TCustomChainChannelsStat, 3> {
public:
    static const StatClassInfo Class;
    using TChainCountMember::TChainCountMember;
};

// SS2C%d, SS3C%d: the count of numbers in segment Param.
class TstChain2SgmCnt final : public TChainCountMember<TCustomChainSegmentsStat, 2> {
public:
    static const StatClassInfo Class;
    using TChainCountMember::TChainCountMember;
};
class TstChain3SgmCnt final : public TChainCountMember<TCustomChainSegmentsStat, 3> {
public:
    static const StatClassInfo Class;
    using TChainCountMember::TChainCountMember;
};

// ---------------------------------------------------------------- inside

// SDA2 "все", SDG2 "N-M, удачные", SDZ2 "N-0, не удачные".
template <int kMode>
class TChainInsideMember : public TCustomChainChannels2Inside {
public:
    using TCustomChainChannels2Inside::TCustomChainChannels2Inside;
    int InsideMode() const override { return kMode; }
};
class TstChainChannels2InsideAll final : public TChainInsideMember<0> {
public:
    static const StatClassInfo Class;
    using TChainInsideMember::TChainInsideMember;
};
class TstChainChannels2InsideSuc final : public TChainInsideMember<1> {
public:
    static const StatClassInfo Class;
    using TChainInsideMember::TChainInsideMember;
};
class TstChainChannels2InsideBad final : public TChainInsideMember<2> {
public:
    static const StatClassInfo Class;
    using TChainInsideMember::TChainInsideMember;
};

// SDC2 "количество": the count reads in decimal ("17 -> 2").
class TstChainChannels2InsideCnt final : public TChainInsideMember<3> {
public:
    static const StatClassInfo Class;
    using TChainInsideMember::TChainInsideMember;
    QString ValueText(const TStatDrawItem& item) const override;
};

}  // namespace zircon
