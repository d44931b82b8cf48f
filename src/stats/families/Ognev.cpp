#include "stats/families/Ognev.h"

#include <algorithm>
#include <array>

#include "core/Differences.h"
#include "core/Tr.h"
#include "stats/NumberLanes.h"
#include "stats/RunStateFilter.h"
#include "stats/TStatList.h"
#include "stats/families/OgnevRuns.h"

namespace zircon {
namespace {

constexpr uint8_t kGroup = 11;

// A combination's numbers ascending, as the Ognev number of a combination reads them.
TComb ascending(const TComb& comb)
{
    TComb c = comb;
    std::sort(c.n.begin(), c.n.end());
    return c;
}

}  // namespace

// ---------------------------------------------------------------- HCO1, HCO2

void TCustomOgnevGraphStat::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    // The difference rows of ReducedDifferences without allocating them: the
    // prefetch build asks for eleven million of them.
    keys.addK1(ognevNumber(nums, Mode()));
}

void TCustomOgnevGraphStat::AddCombValues(const TComb& comb, TStatDrawArray& items)
{
    TCustomGraphStat::AddCombValues(ascending(comb), items);
}

bool TCustomOgnevGraphStat::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    KeyList keys;
    CombKeys(ascending(comb).n.data(), keys);
    return keys.count > 0 && MatchK(selected, 1, keys.keys[0].K(1));
}

std::unique_ptr<CombFilter> TCustomOgnevGraphStat::PrepareFilter(const TStatDrawArray& selected, int end,
                                                                 bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    const std::array<uint8_t, 256> byValue = selectedK1Table<256>(selected);
    const int mode = Mode();
    // The full set is ascending already: a run's answers come from the rows
    // of differences of its first four numbers, by how far the fifth lies
    // past the fourth. Only a combination read from a file in another order
    // pays for the sort.
    return makeOgnevLaneFilter(
        byValue, mode,
        makeRunAnswersCombFilter(
            OgnevRunAnswers(byValue, mode), [](const uint8_t* n) { return static_cast<unsigned>(n[4] - n[3]); },
            [byValue, mode](const uint8_t* n) {
                const TComb s = ascending(TComb{{n[0], n[1], n[2], n[3], n[4]}});
                return byValue[static_cast<size_t>(ognevNumber(s.n.data(), mode))] != 0;
            },
            RunIndex::RisesWithFifth));
}

const StatClassInfo TstOgnev1::Class = statClass<TstOgnev1>(StatClassInfo{
    .className = "TstOgnev1",
    .codeFormat = "HCO1",
    .titleFormat = ZT("Число Огнева 1 (только разность)"),
    .group = kGroup,
    .flags = kFlagSorted | kFlagNorm,
});

const StatClassInfo TstOgnev2::Class = statClass<TstOgnev2>(StatClassInfo{
    .className = "TstOgnev2",
    .codeFormat = "HCO2",
    .titleFormat = ZT("Число Огнева 2 (разность + сложение, если {0,1})"),
    .group = kGroup,
    .flags = kFlagSorted | kFlagNorm,
});

// ---------------------------------------------------------------- HCO3

const StatClassInfo TstOgnev3::Class = statClass<TstOgnev3>(StatClassInfo{
    .className = "TstOgnev3",
    .codeFormat = "HCO3",
    .titleFormat = ZT("Числа Огнева 3 (динамический, только фильтр)"),
    .group = kGroup,
    .flags = kFlagSorted | kFlagSecond,
    .valueListSelectable = false,
});

QString TstOgnev3::ValueText(const TStatDrawItem& item) const
{
    QString text = QString::number(item.Key.K(1));
    if (item.Key.K(4) == 2)
        text += QStringLiteral(" (") + QString::number(item.Key.K(2)) + u')';
    return text;
}

void TstOgnev3::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork&,
                              TLastValueArray&)
{
    beginDrawItem(index, end, sorted);
    // Only the window's last draw gives candidates. Its position, not its
    // number, says which one it is: numbers may repeat in an archive.
    if (index != end)
        return;
    // The draw after the window is the one being predicted: unknown.
    Cur.Count = 0;
    const TByteArray v = ReducedDifferences(CurDraw.nums.data(), kMainCount, 2);
    if (v.empty())
        return;
    const int f = v.size() == 2 ? v[1] : v[0];
    Cur.Key = v.size() == 2 ? TStatKey::k4(static_cast<uint16_t>(f), 1, 0, 2)
                            : TStatKey::k1(static_cast<uint16_t>(f));
    items.AddValue(Cur, false);
    for (int g = f * f >= kMainMax ? f * f : f * f * f; g > f; g -= f) {
        if (g >= 1 && g <= kMainMax) {
            Cur.Key = TStatKey::k1(static_cast<uint16_t>(g));
            items.AddValue(Cur, false);
        }
    }
}

int TstOgnev3::FindNextDraw(const TStatDrawItem& item, int from, int, bool)
{
    const TDrawsArray& draws = Draws();
    const int candidate = item.Key.K(1);
    for (int j = std::max(from, 0); j < static_cast<int>(draws.size()); ++j) {
        const TDraw& d = draws[static_cast<size_t>(j)];
        if (std::find(d.nums.begin(), d.nums.end(), candidate) != d.nums.end())
            return d.number;
    }
    return -1;
}

bool TstOgnev3::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    for (uint8_t n : comb.n)
        if (MatchK(selected, 1, n))
            return true;
    return false;
}

std::unique_ptr<CombFilter> TstOgnev3::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    return anyFlaggedByteFilter(selectedK1Table<256>(selected));
}

}  // namespace zircon
