/*
 * Checks that ChartData::addPoint puts points into series matched by title without regard to case,
 * and that a series keeps the colour and marker settings given with its first point.
 */
#include <gtest/gtest.h>

#include "core/ChartData.h"

namespace zircon {
namespace {

TEST(ChartData, AddPointFindsItsSeriesIgnoringCaseAndKeepsTheFirstLook)
{
    ChartData chart;
    chart.addPoint(1200, QStringLiteral("Среднее значение"), 2.0, false, false, 0x0000FF);
    // The title matches the first series apart from case, so the point joins it and its own flags
    // and colour are ignored.
    chart.addPoint(1201, QStringLiteral("СРЕДНЕЕ значение"), 3.5, true, true, 0xFF0000);
    // A new title starts a second series; with both flags on it gets marker size 3 and line width
    // 2.
    chart.addPoint(1200, QStringLiteral("Накопленное"), 6.0, true, true, 0);
    ASSERT_EQ(chart.series.size(), 2u);
    const ChartSeries& mean = chart.series[0];
    EXPECT_EQ(mean.title, QStringLiteral("Среднее значение"));
    EXPECT_EQ(mean.colour, 0x0000FFu);
    EXPECT_EQ(mean.markerSize, 0);
    EXPECT_FALSE(mean.showMarks);
    ASSERT_EQ(mean.points.size(), 2u);
    EXPECT_EQ(mean.points[1].x, 1201);
    EXPECT_EQ(mean.points[1].y, 3.5);
    // The point's label is its x value written as text.
    EXPECT_EQ(mean.points[1].label, QStringLiteral("1201"));
    const ChartSeries& cumulative = chart.series[1];
    EXPECT_EQ(cumulative.markerSize, 3);
    EXPECT_EQ(cumulative.lineWidth, 2);
    EXPECT_TRUE(cumulative.showMarks);
    EXPECT_TRUE(cumulative.marksFollowBox);
    EXPECT_FALSE(chart.empty());
    EXPECT_TRUE(ChartData{}.empty());
}

}  // namespace
}  // namespace zircon
