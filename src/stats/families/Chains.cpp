/*
 * Builds the transition statistics of group 10 for numbers, channels and segments. Each method
 * records, from the archive's history, what value followed a value (or a pair of values) that
 * matches the latest draws. A combination is then kept when it holds a selected follow-up value.
 * The shared rules live in TCustomChainStat. TChainLineStat and TChainCountMember add value text,
 * combination matching and byte-table filters for each value kind and draw depth, and the "inside
 * channels" methods follow numbers within their channel. Every class is registered at the end
 * through chainClass or insideClass.
 */
#include "stats/families/Chains.h"

#include <algorithm>
#include <array>

#include "core/Tr.h"
#include "stats/NumberLanes.h"
#include "stats/TStatList.h"

namespace zircon {
namespace {

// Every class built in this file is registered in this one group.
constexpr uint8_t kGroup = 10;
// Classes whose values are tied to a position also carry kFlagSorted; the any-position and count
// classes carry only kFlagSecond.
constexpr uint8_t kFlagsPos = kFlagSorted | kFlagSecond;  // values follow positions
constexpr uint8_t kFlagsAny = kFlagSecond;

// The title patterns carry the draw count ("между %0:d тиражами") and, for
// the members with a parameter, a "%%d" that the count's formatting leaves
// for the parameter.
template <int kDraws>
QString chainTitle(const char* titleFormat, int32_t param)
{
    // The inner fmt fills %0:d with kDraws and turns "%%d" into "%d", which the outer fmt then
    // fills with the parameter. For kNumbersAt with kDraws 3 and param 2, both numbers land in the
    // title; a title with no "%%d" leaves param unused.
    return fmt(fmt(tr(titleFormat), kDraws), param);
}

// The position members take a parameter from 1 to kMainCount, whatever the configuration holds.
std::pair<int, int> positionRange(const TConfigData&)
{
    return {1, kMainCount};
}

template <class T, int kDraws>
StatClassInfo chainClass(const char* className, const char* code, const char* title, uint8_t flags,
                         const char* helpCode = "", StatClassInfo::ParamRangeFn range = nullptr)
{
    // Chain classes are not value-list selectable, and they build their titles through chainTitle
    // so that the draw count goes in.
    return statClass<T>(StatClassInfo{
        .className = className,
        .codeFormat = code,
        .titleFormat = title,
        .helpCodeFormat = helpCode,
        .group = kGroup,
        .flags = flags,
        .valueListSelectable = false,
        .paramRange = range,
        .titleFn = chainTitle<kDraws>,
    });
}

template <class T>
StatClassInfo insideClass(const char* className, const char* code, const char* title)
{
    // The inside-channel classes take no parameter and no help-code format, and they use the plain
    // title format.
    return statClass<T>(StatClassInfo{
        .className = className,
        .codeFormat = code,
        .titleFormat = title,
        .group = kGroup,
        .flags = kFlagsAny,
        .valueListSelectable = false,
    });
}

// A draw whose number is 0 counts as absent, for instance one read before the archive's first
// draw; the rules skip a draw item when any draw they compare is absent.
bool exists(const TDraw& d)
{
    return d.number > 0;
}

bool isNumber(int n)
{
    // Numbers outside 1..kMainMax, such as 0 bytes in a draw, are skipped by the inside-channel
    // methods.
    return n >= 1 && n <= kMainMax;
}

const char* const kNumbersAny = ZT("Переходы чисел между %0:d тиражами без учета позиции");
const char* const kNumbersPos = ZT("Переходы чисел между %0:d тиражами с учетом позиции");
const char* const kNumbersAt = ZT("Переходы чисел между %0:d тиражами в %%d позиции");
const char* const kChannelsAny = ZT("Переходы каналов между %0:d тиражами без учета позиции");
const char* const kChannelsPos = ZT("Переходы каналов между %0:d тиражами с учетом позиции");
const char* const kChannelsAt = ZT("Переходы каналов между %0:d тиражами в %%d позиции");
const char* const kChannelCount = ZT("Переходы кол-ва чисел в %%d канале между %0:d тиражами");
const char* const kSegmentsAny = ZT("Переходы сегментов между %0:d тиражами без учета позиции");
const char* const kSegmentsPos = ZT("Переходы сегментов между %0:d тиражами с учетом позиции");
const char* const kSegmentsAt = ZT("Переходы сегментов между %0:d тиражами в %%d позиции");
const char* const kSegmentCount = ZT("Переходы кол-ва чисел в %%d сегменте между %0:d тиражами");

}  // namespace

// ---------------------------------------------------------------- rules

void TCustomChainStat::record(int a, int b, int c, TStatDrawArray& items)
{
    // The key holds the transition as K(1), K(2), K(3). Two-draw transitions leave K(3) at 0, so
    // the follow-up value sits in K(2) for two draws and in K(3) for three, matching the index
    // kDraws passed to MatchK and selectedKTable.
    Cur.Key = TStatKey::k4(static_cast<uint16_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c), 0);
    items.AddValue(Cur, true);
}

// Counts the positions of `draw` whose value under ValueOf (position first, then number) equals p.
// For example, three numbers falling in channel p give 3.
int TCustomChainStat::countOf(const TDraw& draw, int p) const
{
    int count = 0;
    for (int i = 0; i < kMainCount; ++i)
        count += ValueOf(i + 1, draw.nums[static_cast<size_t>(i)]) == p ? 1 : 0;
    return count;
}

// Each rule records a transition only when the earlier draws of the item repeat the present state.
// p1 (index-1) is compared with SecondDraw, and for three draws p2 (index-2) is compared with r1,
// the draw at end-1.
void TCustomChainStat::addTransitions(ChainRule rule, int index, int end, bool sorted, TStatDrawArray& items)
{
    const TDraw p1 = GetDraw(index - 1, sorted);
    if (!exists(p1) || !exists(SecondDraw))
        return;
    // A value of 0 means the position has no value, and it is never recorded.
    auto valueAt = [this](const TDraw& d, int i) { return ValueOf(i + 1, d.nums[static_cast<size_t>(i)]); };
    int first = 0;
    int last = kMainCount - 1;
    // The At rules shrink the loop to the single position Param. A Param outside 1..kMainCount
    // records nothing at all.
    if (rule == ChainRule::AtPosition2 || rule == ChainRule::AtPosition3) {
        if (Param < 1 || Param > kMainCount)
            return;
        first = last = Param - 1;
    }
    switch (rule) {
    // For each value a of p1 that also occurs at any position of SecondDraw, every nonzero value
    // of the current draw is recorded as a follow-up. If a occurs at two positions of p1, its
    // transitions are recorded twice.
    case ChainRule::AnyPosition2:
        for (int i = 0; i < kMainCount; ++i) {
            const int a = valueAt(p1, i);
            bool inR0 = false;
            for (int k = 0; k < kMainCount; ++k)
                inR0 = inR0 || valueAt(SecondDraw, k) == a;
            if (a == 0 || !inR0)
                continue;
            for (int k = 0; k < kMainCount; ++k)
                if (const int b = valueAt(CurDraw, k))
                    record(a, b, 0, items);
        }
        break;
    case ChainRule::SamePosition2:
    case ChainRule::AtPosition2:
        // Here the match is position by position: p1's value at i must equal SecondDraw's value at
        // i, and the current draw's value at the same i is the follow-up.
        for (int i = first; i <= last; ++i) {
            const int a = valueAt(p1, i);
            const int b = valueAt(CurDraw, i);
            if (a != 0 && b != 0 && a == valueAt(SecondDraw, i))
                record(a, b, 0, items);
        }
        break;
    case ChainRule::SamePosition3:
    case ChainRule::AtPosition3: {
        // The three-draw rules need both earlier draws. The record is made only where p2 at i
        // equals r1 at i and p1 at i equals SecondDraw at i, giving the key (p2, p1, current).
        const TDraw p2 = GetDraw(index - 2, sorted);
        const TDraw r1 = GetDraw(end - 1, sorted);
        if (!exists(p2) || !exists(r1))
            return;
        for (int i = first; i <= last; ++i) {
            const int a = valueAt(p2, i);
            const int b = valueAt(p1, i);
            const int c = valueAt(CurDraw, i);
            if (a != 0 && b != 0 && c != 0 && b == valueAt(SecondDraw, i) && a == valueAt(r1, i))
                record(a, b, c, items);
        }
        break;
    }
    }
}

// ---------------------------------------------------------------- lines

template <class Line, int kDraws>
QString TChainLineStat<Line, kDraws>::ValueText(const TStatDrawItem& item) const
{
    const TStatKey k = item.Key;
    // Two-draw keys print as "a -> b", three-draw keys as "a-b -> c", with each part named by the
    // value kind's ValueName.
    if (kDraws == 2)
        return fmt(QStringLiteral("%0:s -> %1:s"), this->ValueName(k.K(1)), this->ValueName(k.K(2)));
    return fmt(QStringLiteral("%0:s-%1:s -> %2:s"), this->ValueName(k.K(1)), this->ValueName(k.K(2)),
               this->ValueName(k.K(3)));
}

template <class Line, int kDraws>
bool TChainLineStat<Line, kDraws>::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    // A combination matches when the value at any of its positions is among the selected
    // follow-ups, that is, the K(kDraws) of the selected keys.
    for (int i = 0; i < kMainCount; ++i)
        if (MatchK(selected, kDraws, this->ValueOf(i + 1, comb.n[static_cast<size_t>(i)])))
            return true;
    return false;
}

template <class Line, int kDraws>
std::unique_ptr<CombFilter> TChainLineStat<Line, kDraws>::PrepareFilter(const TStatDrawArray& selected, int end,
                                                                        bool sorted, bool)
{
    // The draws are loaded first, then each possible byte is mapped to its value and from there to
    // whether that value is a selected follow-up. The resulting filter keeps a combination when
    // any of its bytes is flagged.
    this->LoadDraws(-1, end, sorted);
    const std::array<uint8_t, 256> value = valueOfEachByte(*this);
    const std::array<uint8_t, 256> next = selectedKTable<256>(selected, kDraws);
    std::array<uint8_t, 256> flagged{};
    for (size_t n = 0; n < flagged.size(); ++n)
        flagged[n] = next[value[n]];
    return anyFlaggedByteFilter(flagged);
}

// These explicit instantiations provide the line methods for numbers, channels and segments at
// depths 2 and 3; no other Line and depth pairs are built here.
template class TChainLineStat<TNumberLine<TCustomChainStat>, 2>;
template class TChainLineStat<TNumberLine<TCustomChainStat>, 3>;
template class TChainLineStat<TCustomChainChannelsStat, 2>;
template class TChainLineStat<TCustomChainChannelsStat, 3>;
template class TChainLineStat<TCustomChainSegmentsStat, 2>;
template class TChainLineStat<TCustomChainSegmentsStat, 3>;

// ---------------------------------------------------------------- counts

template <class Line, int kDraws>
int TChainCountMember<Line, kDraws>::seedTop() const
{
    // The seeding in BeginStat runs k from 0 to this bound: up to ChannelSize for channel counts,
    // and only 0 for segment counts.
    if constexpr (std::is_base_of_v<TCustomChainChannelsStat, Line>)
        return this->ChannelSize;
    else
        return 0;
}

template <class Line, int kDraws>
QString TChainCountMember<Line, kDraws>::ValueText(const TStatDrawItem& item) const
{
    const TStatKey k = item.Key;
    if (kDraws == 2)
        return fmt(QStringLiteral("%0:s -> %1:s"), QString::number(k.K(1)), QString::number(k.K(2)));
    return fmt(QStringLiteral("%0:s-%1:s -> %2:s"), QString::number(k.K(1)), QString::number(k.K(2)),
               QString::number(k.K(3)));
}

template <class Line, int kDraws>
void TChainCountMember<Line, kDraws>::BeginStat(int end, TStatDrawArray& items)
{
    // After the base BeginStat, the item list gets one key for each follow-up count k from 0 to
    // seedTop, passing false to AddValue where record passes true. With kDraws 2, a count of 2 in
    // r0 and ChannelSize 4, the keys are (2,0) through (2,4); with kDraws 3 they are prefixed by
    // r1's count.
    Line::BeginStat(end, items);
    const TDraw r0 = this->GetDraw(end, false);
    const TDraw r1 = this->GetDraw(end - 1, false);
    // The present state needs its draws: R1 of a window at the archive's
    // first draw is no state.
    if (!exists(r0) || (kDraws == 3 && !exists(r1)))
        return;
    const int p = this->Param;
    TStatDrawItem seed;
    for (int k = 0; k <= seedTop(); ++k) {
        seed.Key = kDraws == 2 ? TStatKey::k4(static_cast<uint16_t>(this->countOf(r0, p)), static_cast<uint16_t>(k), 0, 0)
                               : TStatKey::k4(static_cast<uint16_t>(this->countOf(r1, p)),
                                              static_cast<uint16_t>(this->countOf(r0, p)), static_cast<uint16_t>(k), 0);
        items.AddValue(seed, false);
    }
}

template <class Line, int kDraws>
void TChainCountMember<Line, kDraws>::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items,
                                                    TStatWork&, TLastValueArray&)
{
    // The count version of the rules compares how many numbers fall in part Param, rather than
    // comparing the values themselves.
    this->beginDrawItem(index, end, sorted);
    const TDraw p1 = this->GetDraw(index - 1, sorted);
    if (!exists(p1) || !exists(this->SecondDraw))
        return;
    const int p = this->Param;
    const int c1 = this->countOf(p1, p);
    // p1's count must equal SecondDraw's count, otherwise this draw item records nothing.
    if (c1 != this->countOf(this->SecondDraw, p))
        return;
    if (kDraws == 2) {
        this->record(c1, this->countOf(this->CurDraw, p), 0, items);
        return;
    }
    // Three draws also need p2's count to equal r1's count; the key is then (p2 count, p1 count,
    // current count).
    const TDraw p2 = this->GetDraw(index - 2, sorted);
    const TDraw r1 = this->GetDraw(end - 1, sorted);
    if (!exists(p2) || !exists(r1))
        return;
    const int c2 = this->countOf(p2, p);
    if (c2 == this->countOf(r1, p))
        this->record(c2, c1, this->countOf(this->CurDraw, p), items);
}

template <class Line, int kDraws>
bool TChainCountMember<Line, kDraws>::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool,
                                                  bool)
{
    // m is how many positions of the combination have value Param, from 0 to kMainCount. The
    // combination matches when m is a selected follow-up count.
    int m = 0;
    for (int i = 0; i < kMainCount; ++i)
        m += this->ValueOf(i + 1, comb.n[static_cast<size_t>(i)]) == this->Param ? 1 : 0;
    return MatchK(selected, kDraws, m);
}

template <class Line, int kDraws>
std::unique_ptr<CombFilter> TChainCountMember<Line, kDraws>::PrepareFilter(const TStatDrawArray& selected, int end,
                                                                           bool sorted, bool)
{
    this->LoadDraws(-1, end, sorted);
    const std::array<uint8_t, 256> value = valueOfEachByte(*this);
    // Bytes whose value is Param are flagged. The filter counts the flagged bytes of a combination
    // and looks that count up in a table sized for counts 0..kMainCount.
    std::array<uint8_t, 256> inPart{};
    for (size_t n = 0; n < inPart.size(); ++n)
        inPart[n] = value[n] == this->Param ? 1 : 0;
    return flaggedCountFilter(inPart, selectedKTable<kMainCount + 1>(selected, kDraws));
}

// Count members exist only for channels and segments.
template class TChainCountMember<TCustomChainChannelsStat, 2>;
template class TChainCountMember<TCustomChainChannelsStat, 3>;
template class TChainCountMember<TCustomChainSegmentsStat, 2>;
template class TChainCountMember<TCustomChainSegmentsStat, 3>;

// ---------------------------------------------------------------- inside

void TCustomChainChannels2Inside::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items,
                                                TStatWork&, TLastValueArray&)
{
    // For each valid number x of p1 that also appears in SecondDraw, the current draw's numbers in
    // x's channel are examined, and what gets recorded depends on the mode.
    beginDrawItem(index, end, sorted);
    const TDraw p1 = GetDraw(index - 1, sorted);
    if (!exists(p1) || !exists(SecondDraw))
        return;
    // Mode 3 records (x, how many numbers fell in x's channel), 0 included. Mode 1 records only
    // the pairs (x, y) found. Mode 2 records only (x, 0) when none was found. Any other mode
    // records both.
    const int mode = InsideMode();
    for (uint8_t x : p1.nums) {
        if (!isNumber(x) || std::find(SecondDraw.nums.begin(), SecondDraw.nums.end(), x) == SecondDraw.nums.end())
            continue;
        int next = 0;
        for (uint8_t y : CurDraw.nums) {
            if (ChannelOf(y) != ChannelOf(x))
                continue;
            if (mode == 3) {
                ++next;
            } else {
                next = y;
                if (mode != 2)
                    record(x, y, 0, items);
            }
        }
        if (mode == 3 || (next == 0 && mode != 1))
            record(x, next, 0, items);
    }
}

bool TCustomChainChannels2Inside::CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool,
                                              bool)
{
    // The present state is the unsorted draw at end. A selected key applies when its K(1) is one
    // of that draw's numbers.
    const TDraw rf = GetDraw(end, false);
    const bool byChannel = InsideMode() == 3;
    for (uint8_t x : rf.nums) {
        if (!isNumber(x))
            continue;
        for (uint8_t n : comb.n)
            for (const TStatDrawItem& e : selected) {
                if (e.Key.K(1) != x)
                    continue;
                // The condition parses as (byChannel || K(2) == 0) ? … : …. Counts and misses
                // match any number in x's channel, while a found pair matches only its exact
                // number K(2).
                if (byChannel || e.Key.K(2) == 0 ? ChannelOf(n) == ChannelOf(x) : e.Key.K(2) == n)
                    return true;
            }
    }
    return false;
}

std::unique_ptr<CombFilter> TCustomChainChannels2Inside::PrepareFilter(const TStatDrawArray& selected, int end,
                                                                       bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    const TDraw rf = GetDraw(end, false);
    const bool byChannel = InsideMode() == 3;
    std::array<uint8_t, 256> flagged{};
    for (uint8_t x : rf.nums) {
        if (!isNumber(x))
            continue;
        for (const TStatDrawItem& e : selected) {
            if (e.Key.K(1) != x)
                continue;
            // This mirrors CombMatches byte by byte: either the whole channel of x is flagged, or
            // only the byte equal to K(2). A K(2) of 256 or more has no byte and flags nothing.
            if (byChannel || e.Key.K(2) == 0) {
                for (int n = 0; n < 256; ++n)
                    if (ChannelOf(n) == ChannelOf(x))
                        flagged[static_cast<size_t>(n)] = 1;
            } else if (e.Key.K(2) < 256) {
                flagged[e.Key.K(2)] = 1;
            }
        }
    }
    return anyFlaggedByteFilter(flagged);
}

// Both parts print as plain numbers, so a count prints as a count.
QString TstChainChannels2InsideCnt::ValueText(const TStatDrawItem& item) const
{
    return fmt(QStringLiteral("%0:s -> %1:s"), QString::number(item.Key.K(1)), QString::number(item.Key.K(2)));
}

// ---------------------------------------------------------------- registration

const StatClassInfo TstChain2DrawsAll::Class =
    chainClass<TstChain2DrawsAll, 2>("TstChain2DrawsAll", "SDV2", kNumbersAny, kFlagsAny);
const StatClassInfo TstChain2DrawsPos::Class =
    chainClass<TstChain2DrawsPos, 2>("TstChain2DrawsPos", "SDP2", kNumbersPos, kFlagsPos);
// Codes with %d carry the parameter, for example "SDN%d" for a position. The members that differ
// only by that parameter share a single help code ending in "x".
const StatClassInfo TstChain2Pos::Class =
    chainClass<TstChain2Pos, 2>("TstChain2Pos", "SDN%d", kNumbersAt, kFlagsPos, "SDNx", positionRange);
const StatClassInfo TstChain3DrawsPos::Class =
    chainClass<TstChain3DrawsPos, 3>("TstChain3DrawsPos", "SDP3", kNumbersPos, kFlagsPos);
const StatClassInfo TstChain3Pos::Class =
    chainClass<TstChain3Pos, 3>("TstChain3Pos", "SDM%d", kNumbersAt, kFlagsPos, "SDMx", positionRange);

const StatClassInfo TstChain2ChannelsAll::Class =
    chainClass<TstChain2ChannelsAll, 2>("TstChain2ChannelsAll", "SCV2", kChannelsAny, kFlagsAny);
const StatClassInfo TstChain2ChannelsPos::Class =
    chainClass<TstChain2ChannelsPos, 2>("TstChain2ChannelsPos", "SCP2", kChannelsPos, kFlagsPos);
const StatClassInfo TstChain2Channel::Class =
    chainClass<TstChain2Channel, 2>("TstChain2Channel", "SCN%d", kChannelsAt, kFlagsPos, "SCNx", positionRange);
const StatClassInfo TstChain3ChannelsPos::Class =
    chainClass<TstChain3ChannelsPos, 3>("TstChain3ChannelsPos", "SCP3", kChannelsPos, kFlagsPos);
const StatClassInfo TstChain3Channel::Class =
    chainClass<TstChain3Channel, 3>("TstChain3Channel", "SCM%d", kChannelsAt, kFlagsPos, "SCMx", positionRange);
// Count classes take their parameter range from channelParamRange.
const StatClassInfo TstChain2CnlCnt::Class = chainClass<TstChain2CnlCnt, 2>(
    "TstChain2CnlCnt", "SC2C%d", kChannelCount, kFlagsAny, "SC2Cx", channelParamRange);
const StatClassInfo TstChain3CnlCnt::Class = chainClass<TstChain3CnlCnt, 3>(
    "TstChain3CnlCnt", "SC3C%d", kChannelCount, kFlagsAny, "SC3Cx", channelParamRange);

// The four inside-channel classes differ only in their class, which gives the mode read by
// InsideMode.
const StatClassInfo TstChainChannels2InsideAll::Class = insideClass<TstChainChannels2InsideAll>(
    "TstChainChannels2InsideAll", "SDA2", ZT("Переходы чисел в пределах каналов (все)"));
const StatClassInfo TstChainChannels2InsideSuc::Class = insideClass<TstChainChannels2InsideSuc>(
    "TstChainChannels2InsideSuc", "SDG2", ZT("Переходы чисел в пределах каналов (N-M, удачные)"));
const StatClassInfo TstChainChannels2InsideBad::Class = insideClass<TstChainChannels2InsideBad>(
    "TstChainChannels2InsideBad", "SDZ2", ZT("Переходы чисел в пределах каналов (N-0, не удачные)"));
const StatClassInfo TstChainChannels2InsideCnt::Class = insideClass<TstChainChannels2InsideCnt>(
    "TstChainChannels2InsideCnt", "SDC2", ZT("Переходы чисел в пределах каналов (количество)"));

// Segments repeat the channel set: the any, position, at-position and count classes, at depths 2
// and 3.
const StatClassInfo TstChain2SegmentsAll::Class =
    chainClass<TstChain2SegmentsAll, 2>("TstChain2SegmentsAll", "SSV2", kSegmentsAny, kFlagsAny);
const StatClassInfo TstChain2SegmentsPos::Class =
    chainClass<TstChain2SegmentsPos, 2>("TstChain2SegmentsPos", "SSP2", kSegmentsPos, kFlagsPos);
const StatClassInfo TstChain2Segment::Class =
    chainClass<TstChain2Segment, 2>("TstChain2Segment", "SSN%d", kSegmentsAt, kFlagsPos, "SSNx", positionRange);
const StatClassInfo TstChain3SegmentsPos::Class =
    chainClass<TstChain3SegmentsPos, 3>("TstChain3SegmentsPos", "SSP3", kSegmentsPos, kFlagsPos);
const StatClassInfo TstChain3Segment::Class =
    chainClass<TstChain3Segment, 3>("TstChain3Segment", "SSM%d", kSegmentsAt, kFlagsPos, "SSMx", positionRange);
// Segment counts take their parameter range from segmentParamRange.
const StatClassInfo TstChain2SgmCnt::Class = chainClass<TstChain2SgmCnt, 2>(
    "TstChain2SgmCnt", "SS2C%d", kSegmentCount, kFlagsAny, "SS2Cx", segmentParamRange);
const StatClassInfo TstChain3SgmCnt::Class = chainClass<TstChain3SgmCnt, 3>(
    "TstChain3SgmCnt", "SS3C%d", kSegmentCount, kFlagsAny, "SS3Cx", segmentParamRange);

}  // namespace zircon
