#include "stats/families/Ognev.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "core/Differences.h"
#include "core/Tr.h"
#include "stats/NumberLanes.h"
#include "stats/RunStateFilter.h"
#include "stats/TStatList.h"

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
    // The full set is ascending already; only a combination read from a
    // file in another order pays for the sort. The rows of differences
    // above the first four numbers are worked out once per run: the fifth
    // number adds one difference to each row.
    struct Head {
        bool ascending = false;
        uint8_t fourth = 0;
        int d3 = 0;  // the last difference of each row so far
        int e2 = 0;
        int a = 0;
    };
    auto test = [byValue](auto mode) {
        return makeRunStateCombFilter(
            [](const uint8_t* n) {
                Head h;
                h.ascending = n[0] <= n[1] && n[1] <= n[2] && n[2] <= n[3];
                h.fourth = n[3];
                const int d1 = n[1] - n[0], d2 = n[2] - n[1];
                h.d3 = n[3] - n[2];
                const int e1 = std::abs(d2 - d1);
                h.e2 = std::abs(h.d3 - d2);
                h.a = std::abs(h.e2 - e1);
                return h;
            },
            [byValue, mode](const Head& h, const uint8_t* n) {
                if (!h.ascending || n[4] < h.fourth) {
                    const TComb s = ascending(TComb{{n[0], n[1], n[2], n[3], n[4]}});
                    return byValue[static_cast<size_t>(ognevNumber(s.n.data(), mode))] != 0;
                }
                const int e3 = std::abs(n[4] - h.fourth - h.d3);
                const int b = std::abs(e3 - h.e2);
                const int d = std::abs(b - h.a);
                const int v = mode == 1 && d < 2 ? (h.a + b) & 0xFF : d;
                return byValue[static_cast<size_t>(v)] != 0;
            });
    };
    if (Mode() == 1)
        return test(std::integral_constant<int, 1>{});
    return test(std::integral_constant<int, 0>{});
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
