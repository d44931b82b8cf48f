#pragma once
// A chart as the core computes it: its series of points and how each looks.
// The window only draws it (ui/ChartWidget), so every figure a chart shows can
// be checked without a window.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zircon {

struct ChartPoint {
    double x = 0;
    double y = 0;
    QString label;  // the point's name (a draw number); its value mark shows y
};

struct ChartSeries {
    // Points: markers alone, no line between them; hovering one shows its label.
    enum class Kind { Line, Bar, Points };

    QString title;
    Kind kind = Kind::Line;
    std::uint32_t colour = 0;         // 0xRRGGBB; 0 = the chart's default colour
    std::uint32_t markerOutline = 0;  // 0xRRGGBB of the point markers' outline; 0 = the line's colour
    int lineWidth = 2;
    int markerSize = 0;               // point markers in pixels; 0 = none
    bool showMarks = false;           // value marks at the points
    bool marksFollowBox = false;      // the window's "show marks" box shows and hides these marks
    bool inLegend = true;             // false: a second edge of a band named once already
    std::vector<ChartPoint> points;
};

struct ChartData {
    QString xTitle;            // axis titles; empty: none
    QString yTitle;
    QStringList categories;    // bar charts: the label of each bar; line charts leave it empty
    std::vector<ChartSeries> series;
    QStringList notes;         // lines stated under the chart
    // Axes whose range is fixed (shares run from 0 to 1 and no further);
    // unset, the range follows the points.
    std::optional<std::pair<double, double>> xRange;
    std::optional<std::pair<double, double>> yRange;

    // The graph window's add-point: the series whose title equals `title`
    // ignoring case, created when there is none as a line of width 2 with
    // 3 x 3 point markers when `showPoints` is set and value marks (which the
    // window's box then controls) when `showMarks` is set. The point is
    // labelled with x in decimal.
    ChartSeries& addPoint(int x, const QString& title, double y, bool showPoints, bool showMarks,
                          std::uint32_t colour);

    ChartSeries* findSeries(const QString& title);
    bool empty() const;  // no series holds a point
};

// Above this many points a series draws no value marks, so a long chart
// stays quick to draw and readable.
inline constexpr size_t kMaxMarkedPoints = 500;

}  // namespace zircon
