#pragma once
// The week tab without its widgets: the window length, the counts of the
// window ending at the current draw, the chart mode and type, the chart of a
// grid cell, and the keep and delete filters from selected number columns.
// The tab shows what this holds.
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "core/ChartData.h"
#include "views/WeekCounts.h"

namespace zircon {

class Workspace;

class WeekView {
public:
    static constexpr int kDefaultWindowLength = 1000;
    static constexpr int kMaxWindowLength = 2147483647;

    explicit WeekView(Workspace& ws);

    // "WeekLen", 1 .. kMaxWindowLength; false keeps the length.
    int windowLength() const { return m_windowLength; }
    bool setWindowLength(int length);
    // "WeekChartMode" and "WeekChartType" as read at start-up.
    WeekChartMode chartMode() const { return m_mode; }
    void setChartMode(WeekChartMode mode) { m_mode = mode; }
    bool lineChart() const { return m_lineChart; }
    void setLineChart(bool line) { m_lineChart = line; }
    // "ViewWeekChartMode" and "ViewWeekChartType": switch and store at once.
    void toggleChartMode();
    void toggleChartType();

    // Counts the window again. Unless forced, nothing happens when the
    // archive (its size and revision), the draws offset and the window
    // length are those of the last build. Returns whether it counted.
    bool rebuild(bool force);
    // The next unforced rebuild counts (a forced refresh found the tab hidden).
    void resetBuildKey() { m_key.reset(); }
    const WeekCounts& counts() const { return m_counts; }

    // The chart of grid cell (column, row) in the current mode and type.
    ChartData chart(int column, int row) const;

    // "WeekStatCalc": the archive is not empty.
    bool canRebuild() const;
    // "WeekFilter_Include" / "WeekFilter_Exclude": the list is not empty.
    bool canFilter() const;
    // Keeps or deletes the combinations holding a number of the selected
    // columns left .. right (the day names' column is none). Returns whether
    // the list changed.
    bool filter(int leftColumn, int rightColumn, bool deleteMode);

    // "Упорядочить MIN->MAX", asked at every filter.
    void setSortedSource(std::function<bool()> source) { m_sortedSource = std::move(source); }

private:
    struct BuildKey {
        int archiveCount = 0;
        uint64_t archiveRevision = 0;
        int drawsOffset = 0;
        int windowLength = 0;
        friend bool operator==(const BuildKey&, const BuildKey&) = default;
    };

    Workspace& m_ws;
    int m_windowLength = kDefaultWindowLength;
    WeekChartMode m_mode = WeekChartMode::DayAcrossNumbers;
    bool m_lineChart = false;
    std::optional<BuildKey> m_key;
    WeekCounts m_counts;
    std::function<bool()> m_sortedSource;
};

}  // namespace zircon
