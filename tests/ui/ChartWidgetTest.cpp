/*
 * Tests how ChartWidget turns ChartData into Qt Charts series. The checks cover each line's name,
 * points, colour and pen width, and which point marks show. The show-marks box of TFormGraph must
 * switch only the marks of series set up through addPoint. Marks that would overlap are hidden,
 * series longer than kMaxMarkedPoints get no marks, and bar data gets bar series, category labels
 * and a value axis that starts at zero.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QtCharts/QLegend>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QValueAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

#include "charts/ChartWidget.h"
#include "ui/widgets/TFormGraph.h"

namespace zircon {
namespace {

// Only line series are kept and bar series are skipped, in the chart's own order.
QList<QLineSeries*> lines(const ChartWidget& widget)
{
    QList<QLineSeries*> out;
    for (QAbstractSeries* s : widget.chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(s))
            out.push_back(line);
    return out;
}

TEST(ChartWidget, DrawsEverySeriesWithItsLookAndTheBoxTogglesOnlyItsOwnMarks)
{
    ChartData data;
    // Series A sets both flags and B sets neither; 0x008000 is read as RGB, so it must come out as
    // QColor(0, 128, 0).
    data.addPoint(1, QStringLiteral("A"), 6, true, true, 0x008000);
    data.addPoint(2, QStringLiteral("A"), -2, true, true, 0x008000);
    data.addPoint(1, QStringLiteral("B"), 2, false, false, 0);
    // A series whose marks are set on the series itself, not through addPoint; the box must leave
    // it alone.
    ChartSeries fixedMarks;
    fixedMarks.title = QStringLiteral("C");
    fixedMarks.showMarks = true;
    fixedMarks.points = {{1, 4, {}}, {2, 5, {}}};
    data.series.push_back(fixedMarks);

    // Tested through the window so that its show-marks box is wired to the chart.
    TFormGraph window(nullptr);
    window.setData(data);
    const auto drawn = lines(*window.chart());
    ASSERT_EQ(drawn.size(), 3);
    EXPECT_EQ(drawn[0]->name(), QStringLiteral("A"));
    EXPECT_EQ(drawn[0]->count(), 2);
    EXPECT_EQ(drawn[0]->at(1), QPointF(2, -2));
    EXPECT_EQ(drawn[0]->pen().color(), QColor(0, 128, 0));
    EXPECT_EQ(drawn[0]->pen().width(), 2);
    EXPECT_TRUE(drawn[0]->pointsVisible());
    EXPECT_FALSE(drawn[1]->pointsVisible());
    EXPECT_TRUE(drawn[0]->pointLabelsVisible());
    EXPECT_FALSE(drawn[1]->pointLabelsVisible());

    // Unchecking hides A's labels but not C's; checking again brings A's back.
    window.showMarksBox()->setChecked(false);
    EXPECT_FALSE(drawn[0]->pointLabelsVisible());
    EXPECT_TRUE(drawn[2]->pointLabelsVisible()) << "marks the box does not own stay";
    window.showMarksBox()->setChecked(true);
    EXPECT_TRUE(drawn[0]->pointLabelsVisible());
}

// Marks that would print over one another keep the first; marks with room
// all show, and a legend name too long to fit shows whole as a tip.
TEST(ChartWidget, MarksThatWouldCollideKeepTheFirst)
{
    ChartData data;
    // Series 0 and 1 put a "0" mark at the same point at every x, while series 2 at 100 stays
    // clear of both.
    for (int x = 1; x <= 4; ++x) {
        data.addPoint(x, QStringLiteral("Фактическое распределение"), 0, true, true, 0x008000);
        data.addPoint(x, QStringLiteral("Нормальное распределение"), 0, true, true, 0x0000FF);
        data.addPoint(x, QStringLiteral("Далеко"), 100, true, true, 0xFF0000);
    }
    ChartWidget widget;
    // The widget is sized, shown and given one event pass so the plot area has a layout before the
    // marks are tested.
    widget.resize(640, 420);
    widget.setData(data);
    widget.show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(widget.chart()->plotArea().isEmpty());
    for (int point = 0; point < 4; ++point) {
        SCOPED_TRACE(point);
        EXPECT_TRUE(widget.markShown(0, point));
        EXPECT_FALSE(widget.markShown(1, point)) << "\"0\" over \"0\"";
        EXPECT_TRUE(widget.markShown(2, point));
    }
    EXPECT_TRUE(widget.chart()->legend()->showToolTips());
}

TEST(ChartWidget, LongSeriesDropTheirMarksAndBarsUseTheCategories)
{
    ChartData data;
    // kMaxMarkedPoints + 1 points, one past the limit.
    for (int x = 0; x <= int(kMaxMarkedPoints); ++x)
        data.addPoint(x, QStringLiteral("long"), x % 7, true, true, 0);
    ChartWidget widget;
    widget.setData(data);
    ASSERT_EQ(lines(widget).size(), 1);
    EXPECT_FALSE(lines(widget)[0]->pointLabelsVisible());
    // Even when the box asks for marks, a series this long shows none.
    widget.setBoxMarksVisible(true);
    EXPECT_FALSE(lines(widget)[0]->pointLabelsVisible());

    ChartData bars;
    bars.categories = {QStringLiteral("Пн"), QStringLiteral("Вт")};
    ChartSeries counts;
    counts.kind = ChartSeries::Kind::Bar;
    counts.title = QStringLiteral("counts");
    counts.colour = 0x008000;
    counts.points = {{0, 3, {}}, {1, 0, {}}};
    bars.series.push_back(counts);
    // setData replaces the earlier data, so only the bar series is left.
    widget.setData(bars);
    ASSERT_EQ(widget.chart()->series().size(), 1);
    auto* barSeries = qobject_cast<QBarSeries*>(widget.chart()->series()[0]);
    ASSERT_NE(barSeries, nullptr);
    ASSERT_EQ(barSeries->count(), 1);
    EXPECT_EQ(barSeries->barSets()[0]->at(0), 3);
    EXPECT_EQ(barSeries->barSets()[0]->color(), QColor(0, 128, 0));
}

TEST(ChartWidget, ManyBarsNameEveryFifthAndBarsStandOnZero)
{
    struct Case {
        int bars;
        QStringList names;
    };
    // 24 bars keep a plain bar axis; 69 bars get a category axis that names 1 and each multiple of
    // five.
    const Case cases[] = {
        {24, {}},  // every bar named on the bar axis of its own
        {69, {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"),
              QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("35"), QStringLiteral("40"), QStringLiteral("45"),
              QStringLiteral("50"), QStringLiteral("55"), QStringLiteral("60"), QStringLiteral("65")}},
    };
    for (const Case& c : cases) {
        ChartData bars;
        ChartSeries counts;
        counts.kind = ChartSeries::Kind::Bar;
        counts.title = QStringLiteral("counts");
        for (int i = 1; i <= c.bars; ++i) {
            bars.categories.append(QString::number(i));
            // Values run from 10 to 16, so the value axis must reach at least 16 and start at
            // zero.
            counts.points.push_back({double(i), double(10 + i % 7), QString::number(i)});
        }
        bars.series.push_back(counts);
        ChartWidget widget;
        widget.setData(bars);
        const auto xAxes = widget.chart()->axes(Qt::Horizontal);
        const auto yAxes = widget.chart()->axes(Qt::Vertical);
        ASSERT_EQ(xAxes.size(), 1);
        ASSERT_EQ(yAxes.size(), 1);
        auto* named = qobject_cast<QCategoryAxis*>(xAxes[0]);
        if (c.names.isEmpty()) {
            EXPECT_EQ(named, nullptr);
        } else {
            ASSERT_NE(named, nullptr);
            EXPECT_EQ(named->categoriesLabels(), c.names);
        }
        auto* y = qobject_cast<QValueAxis*>(yAxes[0]);
        ASSERT_NE(y, nullptr);
        EXPECT_EQ(y->min(), 0.0);
        EXPECT_GE(y->max(), 16.0);
    }
}

}  // namespace
}  // namespace zircon
