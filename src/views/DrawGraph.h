#pragma once
// The graphs tab's data: one graph statistic over the window of draws ending
// at the current draw, the value of every draw of the window, the window's
// average and its most frequent value. The chart only draws these.
#include <QString>

#include <cstdint>
#include <vector>

#include "core/ChartData.h"
#include "core/Types.h"

namespace zircon {

class TCustomGraphStat;

struct DrawGraphPoint {
    int draw = 0;       // the draw's number: the x of every series
    int32_t value = 0;  // DrawGraphValue of the draw

    friend bool operator==(const DrawGraphPoint&, const DrawGraphPoint&) = default;
};

struct DrawGraph {
    std::vector<DrawGraphPoint> points;  // the window's draws, oldest first
    double average = 0.0;                // sum of the values / number of points (exact division)
    int32_t mostFrequent = 0;            // the value met most often; among equal counts the earliest met
    bool complete = false;               // every draw of the window was valued: average and mode hold
    QString error;                       // the statistic's failure when not complete

    friend bool operator==(const DrawGraph&, const DrawGraph&) = default;
};

// The value of each draw first .. last (first = max(0, last - length + 1)),
// read by `stat` with `last` as the window end and the numbers in sorted
// order when `sorted`. A failure of the statistic keeps the points valued so
// far and says why; the average and the mode then stay unset.
DrawGraph computeDrawGraph(TCustomGraphStat& stat, const TDrawsArray& draws, int last, int length, bool sorted);

// The most frequent value of a sequence: the largest count, and among equal
// counts the value met first. 0 for an empty sequence.
int32_t mostFrequentValue(const std::vector<int32_t>& values);

// The tab's chart: the values as a green line of width 2 with 2 x 2 markers
// outlined in magenta, titled `title`, whose value marks the tab's box shows;
// then "Среднее значение" in blue and "Наиболее часто встречающееся
// значение" in red as flat lines without markers, when the graph is complete.
ChartData drawGraphChart(const DrawGraph& graph, const QString& title);

}  // namespace zircon
