/*
 * Builds the content of the details dialog for one draw or one combination. The matrix shows a
 * cell's number only when the five numbers hold it. The property list holds the draw's number and
 * date, then each listed graph statistic's value for the five numbers. drawInfoForDraw and
 * drawInfoForComb fill the request the list is made from, including the archive position at which
 * the statistics are evaluated.
 */
#include "views/DrawInfo.h"

#include <algorithm>

#include "core/Tr.h"
#include "stats/StatClassInfo.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"

namespace zircon {

DrawInfoMatrix::DrawInfoMatrix(const std::array<uint8_t, kMainCount>& numbers, int columns)
    : m_numbers(numbers), m_columns(std::clamp(columns, 1, kMainMax))
{
}

QString DrawInfoMatrix::cellText(int column, int row) const
{
    if (column < 0 || column >= m_columns || row < 0)
        return {};
    const int n = numberAt(column, row);
    // Last-row cells past 69 stay blank: with 10 columns, column 9 of row 6 stands for 70.
    if (n > kMainMax)
        return {};
    return std::find(m_numbers.begin(), m_numbers.end(), n) != m_numbers.end() ? QString::number(n) : QString();
}

std::vector<DrawInfoProperty> drawInfoProperties(const TStatList& registry, const DrawInfoRequest& request)
{
    std::vector<DrawInfoProperty> list;
    if (request.drawNumber >= 0)
        list.push_back({tr("Номер тиража:"), QString::number(request.drawNumber)});
    if (!request.date.isEmpty())
        list.push_back({tr("Дата тиража:"), request.date});
    std::array<uint8_t, kMainCount> nums = request.numbers;
    // The sort works on a copy, leaving the request's numbers in their stored order.
    if (request.sorted)
        std::sort(nums.begin(), nums.end());
    for (int i = 0; i < registry.Count(); ++i) {
        if (!registry.IsListed(i) || !registry.HasGraph(i))
            continue;
        // One instance per row, released after it: the values of the
        // families that look at earlier draws read them through it.
        std::unique_ptr<TCustomStat> stat = registry.CreateStat(i);
        auto* graph = dynamic_cast<TCustomGraphStat*>(stat.get());
        // An item whose statistic is not a TCustomGraphStat gives no row, even when HasGraph
        // holds.
        if (!graph)
            continue;
        // The window end is the position minus one, so the numbers are measured against the draws
        // before their position.
        const int32_t value = graph->CombGraphValue(nums.data(), request.position, request.position - 1, request.sorted);
        QString title = registry.DisplayTitle(i);
        // Every "%s" in the title is replaced by the item's formula.
        title.replace(QStringLiteral("%s"), registry.Items(i).Formula);
        list.push_back({title, QString::number(value)});
    }
    return list;
}

DrawInfoRequest drawInfoForDraw(const TDrawsArray& draws, int index, bool sorted)
{
    DrawInfoRequest r;
    // An index outside the archive gives the default request: draw number -1 and no date, so the
    // list gets no number or date row.
    if (index < 0 || index >= static_cast<int>(draws.size()))
        return r;
    const TDraw& d = draws[static_cast<size_t>(index)];
    r.drawNumber = d.number;
    r.date = QString::fromStdString(d.date());
    r.numbers = d.nums;
    r.sorted = sorted;
    r.position = index;
    return r;
}

DrawInfoRequest drawInfoForComb(const TComb& comb, int archiveSize, int drawsOffset, bool sorted)
{
    DrawInfoRequest r;
    r.numbers = comb.n;
    r.sorted = sorted;
    // Example: 100 draws with offset 0 gives position 100, one past the last index; offset 3 gives
    // 97. An offset larger than the archive clamps to 0.
    r.position = std::max(0, archiveSize - drawsOffset);
    return r;
}

}  // namespace zircon
