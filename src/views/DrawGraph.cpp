/*
 * Values a graph statistic over a window of draws and turns the result into chart series.
 * computeDrawGraph asks the statistic for each draw's value, oldest first, and collects points
 * keyed by draw number. It then derives the average, and the mode through mostFrequentValue.
 * drawGraphChart adds the value line and, only for a complete graph, flat average and mode lines
 * across the same draw numbers.
 */
#include "views/DrawGraph.h"

#include <algorithm>
#include <unordered_map>

#include "core/Error.h"
#include "core/Tr.h"
#include "stats/TCustomStat.h"

namespace zircon {

int32_t mostFrequentValue(const std::vector<int32_t>& values)
{
    // Counts in first-met order: a later value must beat the earlier one's
    // count, not equal it, to become the mode.
    std::unordered_map<int32_t, size_t> slot;
    // slot maps each value to its index in counts, so lookups stay constant-time while counts
    // keeps first-met order.
    std::vector<std::pair<int32_t, int>> counts;
    for (int32_t v : values) {
        auto [it, added] = slot.try_emplace(v, counts.size());
        if (added)
            counts.emplace_back(v, 0);
        ++counts[it->second].second;
    }
    // Example: {3, 5, 5, 3} counts 3 twice, then 5 twice; 2 does not exceed 2, so 3 stays the
    // mode. An empty input returns 0.
    int32_t mode = 0;
    int best = 0;
    for (const auto& [value, count] : counts)
        if (count > best) {
            best = count;
            mode = value;
        }
    return mode;
}

DrawGraph computeDrawGraph(TCustomGraphStat& stat, const TDrawsArray& draws, int last, int length, bool sorted)
{
    DrawGraph graph;
    if (draws.empty() || last < 0 || length < 1)
        return graph;
    // Example: 10 draws, last 15, length 4 gives last 9 and first 6, so four points.
    last = std::min(last, static_cast<int>(draws.size()) - 1);
    const int first = std::max(0, last - length + 1);
    graph.points.reserve(static_cast<size_t>(last - first + 1));
    std::vector<int32_t> values;
    values.reserve(graph.points.capacity());
    double sum = 0.0;
    try {
        for (int i = first; i <= last; ++i) {
            const int32_t v = stat.DrawGraphValue(i, last, sorted);
            graph.points.push_back({draws[static_cast<size_t>(i)].number, v});
            values.push_back(v);
            sum += v;
        }
    } catch (const std::exception& e) {
        // The points valued before the throw stay in the graph and complete stays false, so the
        // chart gets no average or mode lines.
        graph.error = errorText(e);
        return graph;
    }
    // values is not empty here: last >= 0 and first <= last, so the loop ran at least once.
    graph.average = sum / static_cast<double>(values.size());
    graph.mostFrequent = mostFrequentValue(values);
    graph.complete = true;
    return graph;
}

ChartData drawGraphChart(const DrawGraph& graph, const QString& title)
{
    ChartData chart;
    chart.xTitle = tr("Тираж");
    chart.yTitle = tr("Значение");
    if (graph.points.empty())
        return chart;
    ChartSeries values;
    values.title = title;
    values.colour = 0x008000;
    values.lineWidth = 2;
    values.markerSize = 2;
    values.markerOutline = 0xFF00FF;
    values.showMarks = true;
    values.marksFollowBox = true;
    for (const DrawGraphPoint& p : graph.points)
        values.points.push_back({double(p.draw), double(p.value), QString::number(p.draw)});
    chart.series.push_back(std::move(values));
    if (!graph.complete)
        return chart;
    ChartSeries average;
    average.title = tr("Среднее значение");
    average.colour = 0x0000FF;
    ChartSeries mode;
    mode.title = tr("Наиболее часто встречающееся значение");
    mode.colour = 0xFF0000;
    // Each flat line repeats its single value at every draw number, so it spans exactly the value
    // line's x range.
    for (const DrawGraphPoint& p : graph.points) {
        average.points.push_back({double(p.draw), graph.average, {}});
        mode.points.push_back({double(p.draw), double(graph.mostFrequent), {}});
    }
    chart.series.push_back(std::move(average));
    chart.series.push_back(std::move(mode));
    return chart;
}

}  // namespace zircon
