#pragma once
// Draws a chart the core computed (core/ChartData.h): line series with their
// widths, colours, point markers and value marks, or bars over categories.
// It computes nothing itself; the tabs and the graph window hand it data.
#include <QtCharts/QChartView>

#include "core/ChartData.h"

namespace zircon {

class ChartWidget : public QChartView {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);

    // Replaces every series by those of `data`.
    void setData(const ChartData& data);
    void clear();
    const ChartData& data() const { return m_data; }

    // Shows or hides the value marks of the series that follow the window's
    // marks box; a series of more than kMaxMarkedPoints points keeps none.
    void setBoxMarksVisible(bool visible);
    bool boxMarksVisible() const { return m_boxMarks; }

    // Whether the value mark of point `point` of series `series` is drawn:
    // a mark that would cover one drawn before it (series in order, points
    // left to right) is left out, and comes back when the chart grows.
    bool markShown(int series, int point) const;

private:
    void rebuild();
    void thinMarks();

    ChartData m_data;
    bool m_boxMarks = true;
};

}  // namespace zircon
