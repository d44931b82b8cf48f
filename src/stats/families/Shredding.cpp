#include "stats/families/Shredding.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/Format.h"
#include "core/Tr.h"
#include "stats/ShreddingValueCache.h"
#include "stats/TStatList.h"
#include "stats/families/ShreddingColumn.h"

namespace zircon {
namespace {

// A filter over a value column kept by rank. A list in the full set's order
// holds runs of combinations sharing their first four numbers, so their
// share of the rank is added once per run; each combination then costs the
// fifth number's share, a column read and the answer. A combination that is
// not ascending in 1..69 has no rank and is evaluated.
template <class AtRank, class Plain>
class RankRunFilter final : public CombFilter {
public:
    RankRunFilter(const RankTables& ranks, AtRank atRank, Plain plain)
        : m_ranks(ranks), m_atRank(std::move(atRank)), m_plain(std::move(plain))
    {
    }
    void match(const TComb* combs, size_t count, uint8_t* matched) const override
    {
        const RankTables& t = m_ranks;
        bool ascending = false;
        uint32_t base = 0;
        forEachPrefixRun(
            combs, count,
            [&](const uint8_t* n) {
                ascending = n[0] >= 1 && n[0] < n[1] && n[1] < n[2] && n[2] < n[3];
                base = t.part[0][n[0]] + t.part[1][n[1]] + t.part[2][n[2]] + t.part[3][n[3]];
            },
            [&](size_t i, const uint8_t* n) {
                const bool ranked = ascending && n[3] < n[4] && n[4] <= kMainMax;
                matched[i] = (ranked ? m_atRank(base + t.part[4][n[4]]) : m_plain(combs[i])) ? 1 : 0;
            });
    }
    bool concurrent() const override { return true; }

private:
    const RankTables& m_ranks;
    AtRank m_atRank;
    Plain m_plain;
};

// A one-byte column read 32 values at a time wherever a block of the list
// follows the full set's order, and by runs elsewhere.
class ColumnBlockFilter final : public CombFilter {
public:
    ColumnBlockFilter(std::shared_ptr<const ShreddingColumn> column, const std::array<uint8_t, 256>& byValue,
                      std::unique_ptr<CombFilter> byRuns)
        : m_column(std::move(column)), m_byValue(byValue), m_byRuns(std::move(byRuns))
    {
    }
    void match(const TComb* combs, size_t count, uint8_t* matched) const override
    {
        const size_t done = matchConsecutiveBlocks(*m_column, m_byValue, combs, count, matched, &runs, this);
        m_byRuns->match(combs + done, count - done, matched + done);
    }
    bool concurrent() const override { return m_byRuns->concurrent(); }

private:
    static void runs(const void* self, const TComb* combs, size_t count, uint8_t* matched)
    {
        static_cast<const ColumnBlockFilter*>(self)->m_byRuns->match(combs, count, matched);
    }

    std::shared_ptr<const ShreddingColumn> m_column;
    std::array<uint8_t, 256> m_byValue;
    std::unique_ptr<CombFilter> m_byRuns;
};

// A formula over earlier draws, which are the same for the whole pass: the
// answers of a block come from one run of the formula over all of it, and
// runs whose parts agree share them through the pass's cache.
class FormulaBlockFilter final : public CombFilter {
public:
    FormulaBlockFilter(const ShreddingFormula& formula, const std::array<uint8_t, kMainCount>& p,
                       const std::array<uint8_t, kMainCount>& t, std::vector<uint64_t> bits)
        : m_cache(formula, p.data(), t.data(), std::move(bits))
    {
    }
    void match(const TComb* combs, size_t count, uint8_t* matched) const override
    {
        m_cache.answers(combs, count, matched);
    }
    bool concurrent() const override { return true; }
    size_t preferredChunk() const override { return size_t{1} << 16; }

private:
    ShreddingValueCache m_cache;
};

template <class AtRank, class Plain>
std::unique_ptr<CombFilter> makeRankRunFilter(const RankTables& ranks, AtRank atRank, Plain plain)
{
    return std::make_unique<RankRunFilter<AtRank, Plain>>(ranks, std::move(atRank), std::move(plain));
}

constexpr uint16_t kWideK1 = 0xFFFF;
constexpr int kMinDigits = 1;
constexpr int kMaxDigits = 5;

std::pair<int, int> formulaRange(const TConfigData&)
{
    return {1, 3};
}

const QString& formulaOf(const TStatList& list, int32_t param)
{
    static const QString kNone;
    return param == 1 ? list.Formula1 : param == 2 ? list.Formula2 : param == 3 ? list.Formula3 : kNone;
}

int digitsOf(const TStatList& list, int32_t param)
{
    const int d = param == 1 ? list.Formula1Digits : param == 2 ? list.Formula2Digits : param == 3 ? list.Formula3Digits : 0;
    // The settings file keeps 1..5 already; a registry filled otherwise
    // still gives values that fit the table and the filter's table.
    return std::clamp(d, kMinDigits, kMaxDigits);
}

// A formula over the previous draws means nothing over the full set, where
// they are zeros: such a method has no norm.
bool shreddingHasNorm(const TStatList& list, int item)
{
    return !formulaUsesPreviousDraws(formulaOf(list, list.Items(item).Param));
}

bool selectedValue(const TStatDrawArray& selected, int32_t value)
{
    return std::any_of(selected.begin(), selected.end(),
                       [value](const TStatDrawItem& it) { return shreddingKeyValue(it.Key) == value; });
}

}  // namespace

QString shreddingBasis(const TStatList& list, int32_t param)
{
    return fmt(QStringLiteral("Formula=%s\r\nDigits=%d"), formulaOf(list, param), digitsOf(list, param));
}

TStatKey shreddingKey(int32_t value)
{
    const auto v = static_cast<uint32_t>(std::clamp<int32_t>(value, 0, 2 * kWideK1));
    const auto k1 = static_cast<uint16_t>(std::min<uint32_t>(v, kWideK1));
    return TStatKey::k4(k1, static_cast<uint16_t>(v - k1), 0, 0);
}

int32_t shreddingKeyValue(TStatKey key)
{
    return key.K(1) < kWideK1 ? key.K(1) : kWideK1 + key.K(2);
}

const StatClassInfo TstShreddingStat::Class = statClass<TstShreddingStat>(StatClassInfo{
    .className = "TstShreddingStat",
    .codeFormat = "SHR%d",
    .titleFormat = ZT("Метод шинковки %0:d: %%s"),
    .helpCodeFormat = "SHRx",
    .group = kShreddingGroup,
    .flags = kFlagSorted | kFlagNorm,
    .paramRange = formulaRange,
    .itemHasNorm = shreddingHasNorm,
});

TstShreddingStat::TstShreddingStat(const StatClassInfo& cls, const TStatList& list, int32_t param)
    : TCustomGraphStat(cls, list, param),
      Formula(formulaOf(list, param)),
      Digits(digitsOf(list, param)),
      m_formula(Formula, Digits)
{
}

QString TstShreddingStat::ValueText(const TStatDrawItem& item) const
{
    return QString::number(shreddingKeyValue(item.Key));
}

void TstShreddingStat::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    keys.add(shreddingKey(m_formula.value(nums, nullptr, nullptr)));
}

void TstShreddingStat::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork&,
                                     TLastValueArray&)
{
    beginDrawItem(index, end, sorted);
    const TDraw p = GetDraw(index - 1, sorted);
    const TDraw t = GetDraw(index - 2, sorted);
    Cur.Key = shreddingKey(m_formula.value(CurDraw.nums.data(), p.nums.data(), t.nums.data()));
    items.AddValue(Cur, true);
}

bool TstShreddingStat::CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool sorted, bool)
{
    const TDraw p = GetDraw(end, sorted);
    const TDraw t = GetDraw(end - 1, sorted);
    return selectedValue(selected, m_formula.value(comb.n.data(), p.nums.data(), t.nums.data()));
}

int32_t TstShreddingStat::CombGraphValue(const uint8_t* nums, int index, int, bool sorted)
{
    const TDraw p = GetDraw(index - 1, sorted);
    const TDraw t = GetDraw(index - 2, sorted);
    return m_formula.value(nums, p.nums.data(), t.nums.data());
}

std::unique_ptr<CombFilter> TstShreddingStat::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                                             bool)
{
    LoadDraws(-1, end, sorted);
    // The previous draws are the same for every combination of the pass.
    const std::array<uint8_t, kMainCount> p = GetDraw(end, sorted).nums;
    const std::array<uint8_t, kMainCount> t = GetDraw(end - 1, sorted).nums;
    // One bit per value the formula can give: 0 .. 10^Digits - 1.
    int32_t scale = 1;
    for (int i = 0; i < m_formula.digits(); ++i)
        scale *= 10;
    std::vector<uint64_t> bits(static_cast<size_t>(scale + 63) / 64, 0);
    for (const TStatDrawItem& it : selected) {
        const int32_t v = shreddingKeyValue(it.Key);
        if (v < scale)
            bits[static_cast<size_t>(v) >> 6] |= uint64_t{1} << (v & 63);
    }
    if (!m_formula.usesPreviousDraws()) {
        // The value of a combination of the full set never changes: it is
        // looked up by rank. Any other combination (another order, a number
        // out of range) is evaluated.
        std::shared_ptr<const ShreddingColumn> column = ShreddingColumns::instance().obtain(Param, m_formula);
        const RankTables& ranks = rankTables();
        if (column->width() == 1) {
            std::array<uint8_t, 256> byValue{};
            for (int32_t v = 0; v < std::min(scale, 256); ++v)
                byValue[static_cast<size_t>(v)] = (bits[static_cast<size_t>(v) >> 6] >> (v & 63)) & 1;
            return std::make_unique<ColumnBlockFilter>(
                column, byValue,
                makeRankRunFilter(
                    ranks, [column, byValue](uint32_t r) { return byValue[column->data()[r]] != 0; },
                    [byValue, formula = m_formula](const TComb& c) {
                        return byValue[static_cast<size_t>(formula.value(c.n.data(), nullptr, nullptr))] != 0;
                    }));
        }
        auto wide = [&](auto width) {
            return makeRankRunFilter(
                ranks,
                [column, bits](uint32_t r) {
                    const uint32_t v = column->valueAt<decltype(width)::value>(r);
                    return (bits[v >> 6] >> (v & 63) & 1) != 0;
                },
                [bits, formula = m_formula](const TComb& c) {
                    const auto v = static_cast<uint32_t>(formula.value(c.n.data(), nullptr, nullptr));
                    return (bits[v >> 6] >> (v & 63) & 1) != 0;
                });
        };
        switch (column->width()) {
        case 2: return wide(std::integral_constant<int, 2>{});
        case 3: return wide(std::integral_constant<int, 3>{});
        default: return wide(std::integral_constant<int, 4>{});
        }
    }
    return std::make_unique<FormulaBlockFilter>(m_formula, p, t, std::move(bits));
}

}  // namespace zircon
