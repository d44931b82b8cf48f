#include "views/DrawGraph.h"

#include <algorithm>
#include <unordered_map>

#include "core/Error.h"
#include "stats/TCustomStat.h"

namespace zircon {

int32_t mostFrequentValue(const std::vector<int32_t>& values)
{
    // Counts in first-met order: a later value must beat the earlier one's
    // count, not equal it, to become the mode.
    std::unordered_map<int32_t, size_t> slot;
    std::vector<std::pair<int32_t, int>> counts;
    for (int32_t v : values) {
        auto [it, added] = slot.try_emplace(v, counts.size());
        if (added)
            counts.emplace_back(v, 0);
        ++counts[it->second].second;
    }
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
        graph.error = errorText(e);
        return graph;
    }
    graph.average = sum / static_cast<double>(values.size());
    graph.mostFrequent = mostFrequentValue(values);
    graph.complete = true;
    return graph;
}

}  // namespace zircon
