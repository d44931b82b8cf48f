/*
 * Keeps a chart's series and points for the window to draw. addPoint finds a series by title
 * through findSeries, creates it when there is none, and appends one point to it. empty reports
 * whether any series holds a point.
 */
#include "core/ChartData.h"

#include <algorithm>

namespace zircon {

ChartSeries* ChartData::findSeries(const QString& title)
{
    auto it = std::find_if(series.begin(), series.end(), [&](const ChartSeries& s) {
        return s.title.compare(title, Qt::CaseInsensitive) == 0;
    });
    // The pointer points into the vector itself, so it stays valid only until the next push_back
    // into series.
    return it == series.end() ? nullptr : &*it;
}

ChartSeries& ChartData::addPoint(int x, const QString& title, double y, bool showPoints, bool showMarks,
                                 std::uint32_t colour)
{
    ChartSeries* found = findSeries(title);
    if (!found) {
        ChartSeries created;
        created.title = title;
        created.colour = colour;
        created.lineWidth = 2;
        created.markerSize = showPoints ? 3 : 0;
        created.showMarks = showMarks;
        created.marksFollowBox = showMarks;
        series.push_back(std::move(created));
        found = &series.back();
    }
    // The integer x also gives the label in decimal, so x 1234 is labelled "1234".
    found->points.push_back(ChartPoint{double(x), y, QString::number(x)});
    return *found;
}

bool ChartData::empty() const
{
    return std::all_of(series.begin(), series.end(), [](const ChartSeries& s) { return s.points.empty(); });
}

}  // namespace zircon
