/*
 * Counts how often each main number was drawn on each weekday within a window of draws, then
 * serves those counts as grid text, heat colours, filter values and the chart of one cell. count
 * walks the window once, takes each draw's weekday from drawWeekDay, skips draws without a
 * readable day and tracks the maximum that weekHeatColour needs. at, cellText and weekCellChart
 * only read the filled table and return 0 or empty for anything out of range.
 */
#include "views/WeekCounts.h"

#include <QLocale>

#include <algorithm>

#include "core/DrawDate.h"
#include "core/Languages.h"
#include "core/Tr.h"
#include "stats/Rounding.h"

namespace zircon {

int drawWeekDay(const TDraw& draw)
{
    const QString text = QString::fromLatin1(draw.date());
    // An invalid date and a thrown parse error both give 0.
    try {
        const QDate date = ParseDrawDate(text);
        return date.isValid() ? date.dayOfWeek() : 0;
    } catch (const std::exception&) {
        // A date that names no day leaves the draw out, without a message.
        return 0;
    }
}

WeekCounts WeekCounts::count(const TDrawsArray& draws, int last, int windowLength)
{
    WeekCounts w;
    if (draws.empty() || last < 0 || windowLength < 1)
        return w;
    // With 50 draws, last 80 and length 10, last becomes 49 and first becomes 40.
    last = std::min(last, static_cast<int>(draws.size()) - 1);
    const int first = std::max(0, last - windowLength + 1);
    for (int i = first; i <= last; ++i) {
        const TDraw& d = draws[static_cast<size_t>(i)];
        const int day = drawWeekDay(d);
        // Day 0 marks an unreadable date, so the draw counts as skipped.
        if (day < 1 || day > kWeekDays) {
            ++w.m_skipped;
            continue;
        }
        ++w.m_counted;
        // Numbers outside 1..kMainMax are ignored; the maximum compares each count just after it
        // is incremented.
        for (uint8_t n : d.nums)
            if (n >= 1 && n <= kMainMax)
                w.m_maximum = std::max(w.m_maximum, ++w.m_count[n][static_cast<size_t>(day)]);
    }
    return w;
}

int WeekCounts::at(int number, int day) const
{
    if (number < 1 || number > kMainMax || day < 1 || day > kWeekDays)
        return 0;
    return m_count[static_cast<size_t>(number)][static_cast<size_t>(day)];
}

QString WeekCounts::cellText(int column, int row) const
{
    if (column < 0 || column >= kWeekGridColumns || row < 0 || row >= kWeekGridRows)
        return {};
    if (row == 0)
        return column == 0 ? QString() : QString::number(column);
    if (column == 0)
        return weekDayName(row);
    const int v = at(column, row);
    return v > 0 ? QString::number(v) : QString();
}

QString weekDayName(int day)
{
    if (day < 1 || day > kWeekDays)
        return {};
    // In the interface language's own short names.
    return currentLocale().dayName(day, QLocale::ShortFormat);
}

int64_t weekHeatColour(int count, int maximum)
{
    if (count <= 0 || maximum <= 0)
        return -1;
    // With count 1 and maximum 4, 255 - 63.75 = 191.25 rounds to 191, giving red 255 with green
    // and blue at 191.
    const int64_t fade = std::clamp<int64_t>(roundHalfEven(255.0 - 255.0 * count / maximum), 0, 255);
    return (int64_t{255} << 16) | (fade << 8) | fade;
}

std::vector<int> weekFilterNumbers(int leftColumn, int rightColumn)
{
    std::vector<int> numbers;
    // Left 0 and right 3 give 1, 2, 3; a right edge past kMainMax is cut back to kMainMax.
    for (int c = std::max(1, leftColumn); c <= std::min(kMainMax, rightColumn); ++c)
        numbers.push_back(c);
    return numbers;
}

ChartData weekCellChart(const WeekCounts& counts, WeekChartMode mode, bool lineChart, int column, int row)
{
    ChartData chart;
    const bool acrossNumbers = mode == WeekChartMode::DayAcrossNumbers;
    chart.xTitle = acrossNumbers ? tr("Число") : tr("День недели");
    chart.yTitle = tr("Количество");
    // A header or out-of-range cell still sets the axis titles but adds no series.
    if (column < 1 || column > kMainMax || row < 1 || row > kWeekDays)
        return chart;
    ChartSeries s;
    s.kind = lineChart ? ChartSeries::Kind::Line : ChartSeries::Kind::Bar;
    s.colour = 0x008000;
    if (lineChart) {
        s.lineWidth = 2;
        s.markerSize = 2;
        s.markerOutline = 0xFF00FF;
    }
    if (acrossNumbers) {
        s.title = weekDayName(row);
        for (int n = 1; n <= kMainMax; ++n)
            s.points.push_back({double(n), double(counts.at(n, row)), QString::number(n)});
    } else {
        s.title = QString::number(column);
        for (int d = 1; d <= kWeekDays; ++d)
            s.points.push_back({double(d), double(counts.at(column, d)), weekDayName(d)});
    }
    // Bars take their category labels from the point labels, in point order.
    if (!lineChart)
        for (const ChartPoint& p : s.points)
            chart.categories.append(p.label);
    chart.series.push_back(std::move(s));
    return chart;
}

}  // namespace zircon
