/*
 * Tracks, draw by draw, each value's current run of appearances or of absences, and records the
 * runs of values found in the window's last draw. AddDrawValues updates one three-int RunRecord
 * per value in the shared TStatWork cells, so it must see the window's draws in order. CombMatches
 * and PrepareFilter look only at which values a combination's numbers stand for.
 */
#include "stats/families/Series.h"

#include <algorithm>
#include <array>

#include "core/Tr.h"
#include "stats/NumberLanes.h"
#include "stats/TStatList.h"

namespace zircon {
namespace {

constexpr uint8_t kGroup = 8;

// One record of the work area: the run of value v is record v - 1.
struct RunRecord {
    int32_t* cells;
    int32_t& length() { return cells[0]; }     // draws in the current run
    int32_t& lastDraw() { return cells[1]; }   // draw number of the run's latest draw
    int32_t& depth() { return cells[2]; }      // window end - index of that draw + 1
};

// This is the number of whole three-int records the work area holds; values above it are not
// tracked.
constexpr int kRunRecords = static_cast<int>(sizeof(TStatWork::cells) / sizeof(int32_t)) / 3;

template <class T>
StatClassInfo serialClass(const char* className, const char* code, const char* title)
{
    // All six serial descriptors share group 8, kFlagSecond and an unselectable value list; only
    // the name, code and title differ.
    return statClass<T>(StatClassInfo{
        .className = className,
        .codeFormat = code,
        .titleFormat = title,
        .group = kGroup,
        .flags = kFlagSecond,
        .valueListSelectable = false,
    });
}

}  // namespace

bool TCustomSerialStat::InLastDraw(int v) const
{
    for (int p = 0; p < kMainCount; ++p)
        if (ValueOf(p + 1, SecondDraw.nums[static_cast<size_t>(p)]) == v)
            return true;
    return false;
}

QString TCustomSerialStat::ValueText(const TStatDrawItem& item) const
{
    return fmt(QStringLiteral("%0:s x %1:d"), ValueName(item.Key.K(1)), int{item.Key.K(2)});
}

void TCustomSerialStat::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork& work,
                                      TLastValueArray&)
{
    beginDrawItem(index, end, sorted);
    int drawn[kMainCount];
    for (int p = 0; p < kMainCount; ++p)
        drawn[p] = ValueOf(p + 1, CurDraw.nums[static_cast<size_t>(p)]);
    auto record = [&](int v, RunRecord& r) {
        Cur.Key = TStatKey::k1(static_cast<uint16_t>(v));
        // The length goes into a 16-bit key part, so it is capped at 0xFFFF.
        Cur.Key.setK(2, static_cast<uint16_t>(std::min(r.length(), 0xFFFF)));
        Cur.Depth = r.depth();
        Cur.LastDraw = Cur.PrevDraw = r.lastDraw();
        items.AddValue(Cur, true);
    };
    const auto [low, high] = ValueRange();
    // Value 0 stands for none and is skipped. The upper bound keeps 3 * (v - 1) inside the work
    // area.
    for (int v = std::max(low, 1); v <= std::min(high, kRunRecords); ++v) {
        RunRecord r{&work.cells[static_cast<size_t>(3 * (v - 1))]};
        const bool found = std::find(drawn, drawn + kMainCount, v) != drawn + kMainCount;
        // With Presence false, found == Presence means the value is absent, so the same code
        // counts pauses instead of appearances.
        if (found == Presence) {
            r.length() += 1;
            r.lastDraw() = CurDraw.number;
            r.depth() = end - index + 1;
            // A run still going at the last draw is recorded there. Example: value 7 in draws 18,
            // 19 and 20, with end 20, gives (7, 3) with depth 1.
            if (index == end && InLastDraw(v))
                record(v, r);
        } else {
            // The run ended at the previous draw, so the record still holds that draw's number and
            // depth. For example, a run ending at draw 12 with end 20 is recorded at draw 13 with
            // depth 9. The record is then cleared for the next run.
            if (r.length() > 0 && InLastDraw(v))
                record(v, r);
            r.length() = r.lastDraw() = r.depth() = 0;
        }
    }
}

bool TCustomSerialStat::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    for (int p = 0; p < kMainCount; ++p)
        if (MatchK(selected, 1, ValueOf(p + 1, comb.n[static_cast<size_t>(p)])))
            return true;
    return false;
}

std::unique_ptr<CombFilter> TCustomSerialStat::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                                             bool)
{
    LoadDraws(-1, end, sorted);
    const std::array<uint8_t, 256> value = valueOfEachByte(*this);
    const std::array<uint8_t, 256> chosen = selectedK1Table<256>(selected);
    std::array<uint8_t, 256> flagged{};
    for (size_t n = 0; n < flagged.size(); ++n)
        flagged[n] = chosen[value[n]];
    return anyFlaggedByteFilter(flagged);
}

const StatClassInfo TstNumGroups::Class =
    serialClass<TstNumGroups>("TstNumGroups", "GRPV", ZT("Повторы чисел в нескольких тиражах подряд"));
const StatClassInfo TstNumPauses::Class =
    serialClass<TstNumPauses>("TstNumPauses", "GRPP", ZT("Интервалы между повторениями чисел"));
const StatClassInfo TstChnGroups::Class =
    serialClass<TstChnGroups>("TstChnGroups", "GRCV", ZT("Повторы каналов в нескольких тиражах подряд"));
const StatClassInfo TstChnPauses::Class =
    serialClass<TstChnPauses>("TstChnPauses", "GRCP", ZT("Интервалы между повторениями каналов"));
const StatClassInfo TstSgmGroups::Class =
    serialClass<TstSgmGroups>("TstSgmGroups", "GRSV", ZT("Повторы сегментов в нескольких тиражах подряд"));
const StatClassInfo TstSgmPauses::Class =
    serialClass<TstSgmPauses>("TstSgmPauses", "GRSP", ZT("Интервалы между повторениями сегментов"));

}  // namespace zircon
