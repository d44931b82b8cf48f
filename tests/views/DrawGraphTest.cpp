/*
 * Tests the graph data of a single statistic for a window of draws. A GraphRegistry binds a
 * statistic list to fixture draws and creates a statistic by its code. computeDrawGraph turns the
 * window ending at index `last` into (draw number, value) points with their average and most
 * frequent value, and drawGraphChart turns that result into chart series. Most tests are tables of
 * cases run through one loop.
 */
#include <gtest/gtest.h>

#include <memory>

#include "stats/TCustomStat.h"
#include "stats/TStatList.h"
#include "support/DrawFixtures.h"
#include "views/DrawGraph.h"

namespace zircon {
namespace {

using test::makeDraw;

// The registry over its own draws, as the main window binds it to the archive.
struct GraphRegistry {
    // draws is declared before list, so list is built with this object's own draws; the
    // constructor body then moves the fixture in before RegisterAll runs.
    TDrawsArray draws;
    TStatList list{&draws};
    explicit GraphRegistry(TDrawsArray d) : draws(std::move(d)) { list.RegisterAll(); }

    // Looks the code up in the registry; an unknown code records a failure and yields nullptr,
    // which each test stops on with ASSERT_TRUE.
    std::unique_ptr<TCustomStat> create(const char* code)
    {
        const int i = list.FindCode(QString::fromLatin1(code));
        EXPECT_GE(i, 0) << code;
        return i < 0 ? nullptr : list.CreateStat(i);
    }
};

// computeDrawGraph takes the graph interface, so the created statistic must also be a
// TCustomGraphStat.
TCustomGraphStat& graphStat(std::unique_ptr<TCustomStat>& stat)
{
    auto* g = dynamic_cast<TCustomGraphStat*>(stat.get());
    EXPECT_NE(g, nullptr);
    return *g;
}

TEST(DrawGraph, SumSeriesWithItsAverageAndMostFrequentValue)
{
    GraphRegistry reg({
        makeDraw(101, {1, 2, 3, 4, 5}),      // 15
        makeDraw(102, {10, 20, 30, 40, 50}), // 150
        makeDraw(103, {5, 4, 3, 2, 1}),      // 15
        makeDraw(104, {69, 68, 67, 66, 65}), // 335
        makeDraw(105, {30, 31, 32, 33, 34}), // 160
    });
    auto stat = reg.create("SUMS");
    ASSERT_TRUE(stat);
    struct Case {
        int last;
        int length;
        std::vector<DrawGraphPoint> points;
        double average;
        int32_t mode;
    };
    // last is the 0-based index of the window's newest draw and length its size. For {4, 2} the
    // window is indices 3 and 4, draws 104 and 105; for {2, 2} it is draws 102 and 103. Length 100
    // exceeds the archive and takes all five draws, where 15 occurs twice and so is the mode.
    const Case cases[] = {
        {4, 100, {{101, 15}, {102, 150}, {103, 15}, {104, 335}, {105, 160}}, (15 + 150 + 15 + 335 + 160) / 5.0, 15},
        {4, 2, {{104, 335}, {105, 160}}, (335 + 160) / 2.0, 335},  // all counts 1: the earliest value
        {2, 2, {{102, 150}, {103, 15}}, (150 + 15) / 2.0, 150},
        {3, 1, {{104, 335}}, 335.0, 335},  // one draw: average and mode are its value
    };
    for (const Case& c : cases) {
        // The final argument is the sorted switch; sums do not depend on it.
        const DrawGraph g = computeDrawGraph(graphStat(stat), reg.draws, c.last, c.length, false);
        EXPECT_TRUE(g.complete);
        EXPECT_EQ(g.points, c.points) << c.last << " " << c.length;
        EXPECT_DOUBLE_EQ(g.average, c.average);
        EXPECT_EQ(g.mostFrequent, c.mode);
    }
}

TEST(DrawGraph, PositionValuesFollowTheSortedSwitch)
{
    GraphRegistry reg({makeDraw(1, {40, 3, 22, 9, 61}), makeDraw(2, {5, 6, 7, 8, 1})});
    // POS1 gives the first number either as drawn (40, 5) or after sorting the draw (3, 1), as the
    // two graphs below show.
    auto stat = reg.create("POS1");
    ASSERT_TRUE(stat);
    const DrawGraph drawn = computeDrawGraph(graphStat(stat), reg.draws, 1, 10, false);
    const DrawGraph sorted = computeDrawGraph(graphStat(stat), reg.draws, 1, 10, true);
    EXPECT_EQ(drawn.points, (std::vector<DrawGraphPoint>{{1, 40}, {2, 5}}));
    EXPECT_EQ(sorted.points, (std::vector<DrawGraphPoint>{{1, 3}, {2, 1}}));
}

TEST(DrawGraph, AnEmptyArchiveOrWindowGivesNoPoints)
{
    GraphRegistry reg({});
    auto stat = reg.create("SUMS");
    ASSERT_TRUE(stat);
    // Index -1 is the newest index of an empty archive; the result has no points and is not marked
    // complete.
    const DrawGraph g = computeDrawGraph(graphStat(stat), reg.draws, -1, 100, false);
    EXPECT_TRUE(g.points.empty());
    EXPECT_FALSE(g.complete);
}

TEST(DrawGraph, MostFrequentValueTakesTheEarliestAmongEqualCounts)
{
    struct Case {
        std::vector<int32_t> values;
        int32_t mode;
    };
    // Ties go to the value met first in the sequence, and an empty sequence gives 0.
    const Case cases[] = {
        {{10, 12, 12, 10}, 10},   // both twice: 10 is met first
        {{12, 10, 10, 12}, 12},
        {{1, 2, 3, 3}, 3},
        {{-5, 7, -5}, -5},
        {{42}, 42},
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mostFrequentValue(c.values), c.mode);
}


TEST(DrawGraph, ChartHasTheValuesAndTwoFlatLines)
{
    DrawGraph g;
    g.points = {{7, 10}, {8, 12}, {9, 12}, {10, 10}};
    g.average = 11;
    g.mostFrequent = 10;
    g.complete = true;
    // Series 0 holds the values, with x the draw number, y the value and the draw number as label.
    // Series 1 and 2 are flat lines at the average and the most frequent value, one point per
    // value.
    const ChartData c = drawGraphChart(g, QStringLiteral("Сумма"));
    ASSERT_EQ(c.series.size(), 3u);
    EXPECT_EQ(c.series[0].title, QStringLiteral("Сумма"));
    EXPECT_EQ(c.series[0].colour, 0x008000u);
    EXPECT_EQ(c.series[0].markerSize, 2);
    EXPECT_EQ(c.series[0].markerOutline, 0xFF00FFu);
    EXPECT_TRUE(c.series[0].marksFollowBox);
    EXPECT_EQ(c.series[1].title, QStringLiteral("Среднее значение"));
    EXPECT_EQ(c.series[1].colour, 0x0000FFu);
    EXPECT_EQ(c.series[2].title, QStringLiteral("Наиболее часто встречающееся значение"));
    EXPECT_EQ(c.series[2].colour, 0xFF0000u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(c.series[0].points[i].x, g.points[i].draw);
        EXPECT_EQ(c.series[0].points[i].y, g.points[i].value);
        EXPECT_EQ(c.series[0].points[i].label, QString::number(g.points[i].draw));
        EXPECT_EQ(c.series[1].points[i].y, 11.0);
        EXPECT_EQ(c.series[2].points[i].y, 10.0);
        EXPECT_EQ(c.series[1].markerSize, 0);
    }
    // A failed graph keeps its values without the two lines.
    g.complete = false;
    EXPECT_EQ(drawGraphChart(g, QStringLiteral("x")).series.size(), 1u);
    EXPECT_TRUE(drawGraphChart(DrawGraph{}, QStringLiteral("x")).series.empty());
}
}  // namespace
}  // namespace zircon
