#pragma once
// The graphs tab without its widgets: the graph length, the graph type
// chosen from the statistics view's graph chooser (filled with the
// statistics chooser from the registry), the graph of the window ending at
// the current draw and its chart. The tab shows what this holds.
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "core/ChartData.h"
#include "views/DrawGraph.h"

namespace zircon {

class StatisticsView;
class Workspace;

class DrawGraphsView {
public:
    static constexpr int kDefaultGraphLength = 100;
    static constexpr int kMaxGraphLength = 2147483647;

    DrawGraphsView(Workspace& ws, StatisticsView& choosers);

    // "DrawsGraphLen", 1 .. kMaxGraphLength; false keeps the length.
    int graphLength() const { return m_graphLength; }
    bool setGraphLength(int length);

    // "DrawsGraphDraw": a graph type is chosen and the archive is not empty.
    bool canDraw() const;
    // Builds the graph again. Unless forced, nothing happens when the
    // archive (size and revision), the draws offset, the graph length and
    // the chosen type are those of the last build. Without a chosen type or
    // draws the chart is cleared. A failure of the statistic keeps the
    // values made so far and is shown. Returns whether it built.
    bool rebuild(bool force);
    void resetBuildKey() { m_key.reset(); }

    const DrawGraph& graph() const { return m_graph; }
    const ChartData& chart() const { return m_chart; }

    void setSortedSource(std::function<bool()> source) { m_sortedSource = std::move(source); }

private:
    struct BuildKey {
        int archiveCount = 0;
        uint64_t archiveRevision = 0;
        int drawsOffset = 0;
        int graphLength = 0;
        int typeIndex = -1;
        friend bool operator==(const BuildKey&, const BuildKey&) = default;
    };

    Workspace& m_ws;
    StatisticsView& m_choosers;
    int m_graphLength = kDefaultGraphLength;
    std::optional<BuildKey> m_key;
    DrawGraph m_graph;
    ChartData m_chart;
    std::function<bool()> m_sortedSource;
};

}  // namespace zircon
