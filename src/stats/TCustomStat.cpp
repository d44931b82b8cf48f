/*
 * Implements what every statistic class shares: reaching the registry's draws and settings,
 * parsing value texts, and the default way a draw or combination becomes merged items.
 * AddDrawValues and AddCombValues both reset Cur and pass five numbers through mergeKeys, which
 * merges one copy of Cur per key that CombKeys yields; the base CombKeys yields none, so a family
 * that relies on this path overrides it. FindNextDraw reruns that same draw path one archive draw
 * at a time. PrepareFilter loads the second draw and wraps CombMatches. The intermediate bases
 * only render and parse value texts, and the mask base pre-seeds its 32 values.
 */
#include "stats/TCustomStat.h"

#include <algorithm>

#include "core/Format.h"
#include "stats/TStatList.h"

namespace zircon {

TCustomStat::TCustomStat(const StatClassInfo& cls, const TStatList& list, int32_t param)
    : Param(param), m_class(cls), m_list(list)
{
}

const TConfigData& TCustomStat::config() const
{
    return m_list.Config;
}

const TDrawsArray& TCustomStat::Draws() const
{
    return m_list.Draws();
}

int32_t TCustomStat::ParseValue(const QString& text) const
{
    bool ok = false;
    // Surrounding spaces are dropped, so " 7 " gives 7, while "7a" fails and gives 0, the same as
    // the text "0".
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

int32_t TCustomStat::TryParseValue(const QString& text) const
{
    // Classes whose value list is not selectable give 0 whatever the text says.
    return m_class.valueListSelectable ? ParseValue(text) : 0;
}

void TCustomStat::BeginStat(int, TStatDrawArray&)
{
    Cur = TStatDrawItem{};
}

TDraw TCustomStat::GetDraw(int index, bool sorted) const
{
    const TDrawsArray& draws = Draws();
    // PrepareFilter passes -1 here, so CurDraw is an empty draw during a filter pass.
    if (index < 0 || index >= static_cast<int>(draws.size()))
        return TDraw{};
    TDraw d = draws[static_cast<size_t>(index)];
    // Only the local copy is sorted; the archive keeps its drawn order.
    if (sorted)
        std::stable_sort(d.nums.begin(), d.nums.end());
    return d;
}

void TCustomStat::LoadDraws(int index, int secondIndex, bool sorted)
{
    CurDraw = GetDraw(index, sorted);
    // SecondDraw is loaded only for classes with kFlagSecond; otherwise it keeps what it held.
    if (m_class.flags & kFlagSecond)
        SecondDraw = GetDraw(secondIndex, sorted);
}

void TCustomStat::CombKeys(const uint8_t*, KeyList&) const {}

void TCustomStat::mergeKeys(const uint8_t* nums, TStatDrawArray& items, bool periods)
{
    KeyList keys;
    CombKeys(nums, keys);
    // Every key of one draw shares Cur's count, depth and draw numbers; only Key changes between
    // merges.
    for (TStatKey k : keys) {
        Cur.Key = k;
        items.AddValue(Cur, periods);
    }
}

void TCustomStat::preseedK1(TStatDrawArray& items, int from, int to)
{
    TStatDrawItem seed;
    // The range is inclusive, so from 1 to 5 adds five values; from > to adds none.
    for (int v = from; v <= to; ++v) {
        seed.Key = TStatKey::k1(static_cast<uint16_t>(v));
        items.AddValue(seed, false);
    }
}

void TCustomStat::AddCombValues(const TComb& comb, TStatDrawArray& items)
{
    Cur = TStatDrawItem{};
    // A combination has no draw number or depth, so its keys merge with Count 1 and without
    // periods.
    Cur.Count = 1;
    mergeKeys(comb.n.data(), items, false);
}

void TCustomStat::beginDrawItem(int index, int end, bool sorted)
{
    LoadDraws(index, end, sorted);
    Cur = TStatDrawItem{};
    // Depth counts back from the window's end: with end 99, draw 95 has depth 5 and the last draw
    // depth 1.
    Cur.LastDraw = Cur.PrevDraw = CurDraw.number;
    Cur.Depth = end - index + 1;
    Cur.Count = 1;
}

void TCustomStat::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork&,
                                TLastValueArray&)
{
    beginDrawItem(index, end, sorted);
    mergeKeys(CurDraw.nums.data(), items, true);
}

int TCustomStat::FindNextDraw(const TStatDrawItem& item, int from, int end, bool sorted)
{
    return findNextFrom(item, from, end, sorted, {});
}

int TCustomStat::findNextFrom(const TStatDrawItem& item, int from, int end, bool sorted, TLastValueArray lastValues)
{
    const int last = static_cast<int>(Draws().size()) - 1;
    // A start past the newest draw gives -1 at once; a negative start is moved up to 0.
    if (from > last)
        return -1;
    TStatWork work;
    TStatDrawArray found;
    // The last-value list runs through the whole scan, as the work area does.
    for (int j = std::max(from, 0); j <= last; ++j) {
        // `found` is cleared after each draw so a hit belongs to draw j alone, while `work` and
        // the last-value list keep the state of the draws before it.
        AddDrawValues(j, end, sorted, found, work, lastValues);
        const int at = found.find(item.Key);
        // The answer is the LastDraw the merge left, a draw number rather than an archive index;
        // -1 means the value never occurs again.
        if (at >= 0)
            return found[at].LastDraw;
        found.clear();
    }
    return -1;
}

std::unique_ptr<CombFilter> TCustomStat::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                                       bool exclude)
{
    LoadDraws(-1, end, sorted);
    TCustomStat* self = this;
    // The filter holds this object and `selected` by reference, so both have to outlive it.
    return makeSerialCombFilter([self, &selected, end, sorted, exclude](const TComb& c) {
        return self->CombMatches(c, selected, end, sorted, exclude);
    });
}

QString TCustomGraphStat::ValueText(const TStatDrawItem& item) const
{
    return QString::number(item.Key.K(1));
}

int32_t TCustomGraphStat::CombGraphValue(const uint8_t* nums, int, int, bool)
{
    KeyList keys;
    CombKeys(nums, keys);
    // The graph shows the first key only; five numbers yielding no keys plot as 0.
    return keys.count > 0 ? keys.keys[0].K(1) : 0;
}

int32_t TCustomGraphStat::DrawGraphValue(int index, int end, bool sorted)
{
    const TDraw d = GetDraw(index, sorted);
    return CombGraphValue(d.nums.data(), index, end, sorted);
}

QString TCustomValuesStat::ValueText(const TStatDrawItem& item) const
{
    return QString::number(item.Key.K(1));
}

QString TCustomNumbersStat::ValueText(const TStatDrawItem& item) const
{
    return QString::number(item.Key.K(1));
}

QString TCustomRatioStat::ValueText(const TStatDrawItem& item) const
{
    const int c = item.Key.K(1);
    // A count of 2 is shown as "2:3".
    return QString::number(c) + u':' + QString::number(kMainCount - c);
}

int32_t TCustomRatioStat::ParseValue(const QString& text) const
{
    // Only the part before the colon is read, so "2:3" gives 2; a text without a colon is read
    // whole.
    return TCustomStat::ParseValue(text.section(u':', 0, 0));
}

QString TCustomMaskStat::ValueText(const TStatDrawItem& item) const
{
    const uint32_t mask = item.Key.L(1);
    QString symbols;
    // Bits go from the highest of the five down, so mask 5 (00101) reads zero, zero, one, zero,
    // one.
    for (int bit = 4; bit >= 0; --bit)
        symbols += (mask >> bit) & 1 ? OneSymbol() : ZeroSymbol();
    return fmt(QStringLiteral("%s (%.3d)"), symbols, static_cast<qint64>(mask));
}

int32_t TCustomMaskStat::ParseValue(const QString& text) const
{
    const QString one = OneSymbol();
    int32_t mask = 0;
    // Each of the first five characters shifts in as the next lower bit: OneSymbol at positions 0
    // and 2 gives 10100, that is 20. Any other character, or a text shorter than five, gives 0
    // bits.
    for (int i = 0; i < 5; ++i) {
        mask <<= 1;
        if (i < text.size() && QStringView(text).mid(i, 1) == one)
            mask |= 1;
    }
    return mask;
}

void TCustomMaskStat::BeginStat(int end, TStatDrawArray& items)
{
    TCustomStat::BeginStat(end, items);
    TStatDrawItem seed;
    // All 32 five-bit masks enter with Count 0, so masks that never occur still get rows.
    for (uint32_t m = 0; m < 32; ++m) {
        seed.Key = TStatKey::l2(m, 0);
        items.AddValue(seed, false);
    }
}

}  // namespace zircon
