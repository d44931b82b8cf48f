#pragma once
// The week view's data: how often each main number fell on each day of the
// week over the window of draws ending at the current draw. The day is the
// ISO weekday of the draw's date in the archive (1 Monday .. 7 Sunday); a
// draw whose date does not read is left out. The grid, the heat colour and
// the chart series of a cell are read from here; the widgets only show them.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "core/ChartData.h"
#include "core/Lottery.h"
#include "core/Types.h"

namespace zircon {

inline constexpr int kWeekDays = 7;
// The grid: the number headers 1..69 across row 0, the day names down column 0.
inline constexpr int kWeekGridColumns = kMainMax + 1;
inline constexpr int kWeekGridRows = kWeekDays + 1;

class WeekCounts {
public:
    // Counts draws first .. last (archive indexes, both included) with
    // first = max(0, last - windowLength + 1); an empty archive, a negative
    // `last` or a length below 1 count nothing.
    static WeekCounts count(const TDrawsArray& draws, int last, int windowLength);

    // count[n][d] for n 1..69 and d 1..7; 0 outside.
    int at(int number, int day) const;
    // The largest count, 0 when nothing was counted.
    int maximum() const { return m_maximum; }
    // Draws of the window that were counted, and those left out because
    // their date did not read.
    int countedDraws() const { return m_counted; }
    int skippedDraws() const { return m_skipped; }

    // The grid's text of cell (column, row): the number in row 0, the day's
    // short name in column 0, the count in the others ("" for 0).
    QString cellText(int column, int row) const;

    friend bool operator==(const WeekCounts&, const WeekCounts&) = default;

private:
    std::array<std::array<int, kWeekDays + 1>, kMainMax + 1> m_count{};
    int m_maximum = 0;
    int m_counted = 0;
    int m_skipped = 0;
};

// The ISO weekday (1..7) of a draw's date text, 0 when the text names no day.
int drawWeekDay(const TDraw& draw);

// The short name of day d (1 Monday .. 7 Sunday) in the interface language.
QString weekDayName(int day);

// The heat colour of a count v with the table's maximum m, as 0xRRGGBB: red
// 255 and green and blue both the nearest integer to 255 - 255 * v / m, so 0
// is white and the maximum pure red. No colour (-1) for an empty cell or an
// empty table.
int64_t weekHeatColour(int count, int maximum);

// The value set a keep or delete filter takes from a selection of grid
// columns left .. right: the number columns 1..69 within it. The day names'
// column 0 is no number and stays out.
std::vector<int> weekFilterNumbers(int leftColumn, int rightColumn);

// How the week chart reads the grid.
enum class WeekChartMode {
    DayAcrossNumbers = 0,  // the selected row's day over the 69 numbers
    NumberAcrossDays = 1,  // the selected column's number over the seven days
};

// The chart of grid cell (column, row): one green series, a line of width 2
// with 2 x 2 markers outlined in magenta or bars, without value marks. A
// header cell (row 0 or column 0) gives no series: it names no day or no
// number to chart.
ChartData weekCellChart(const WeekCounts& counts, WeekChartMode mode, bool lineChart, int column, int row);

}  // namespace zircon
