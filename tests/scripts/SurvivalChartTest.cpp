#include <gtest/gtest.h>

#include "scripts/SurvivalChart.h"
#include "scripts/SurvivalReport.h"

using namespace zircon;

namespace {

constexpr double kFull = 11238513.0;  // C(69,5)

}  // namespace

TEST(SurvivalChart, ChanceBandIsTheBinomialsTwoAndAHalfPercentQuantiles)
{
    struct Case {
        int passes;
        double chance;
        double low, high;  // worked out from the binomial table
    };
    const Case cases[] = {
        // P(X<=1) = 0.0107, P(X<=2) = 0.0547; P(X<=7) = 0.9453, P(X<=8) = 0.9893.
        {10, 0.5, 0.2, 0.8},
        // P(X=0) = 0.9^20 = 0.1216 already passes 2.5%; P(X<=4) = 0.9568, P(X<=5) = 0.9887.
        {20, 0.1, 0.0, 0.25},
        {40, 0.0, 0.0, 0.0},
        {40, 1.0, 1.0, 1.0},
        {0, 0.3, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const auto [low, high] = chanceBand(c.passes, c.chance);
        EXPECT_DOUBLE_EQ(low, c.low) << c.passes << " " << c.chance;
        EXPECT_DOUBLE_EQ(high, c.high) << c.passes << " " << c.chance;
    }
    // Thousands of passes of a tiny chance neither overflow nor underflow.
    const auto [low, high] = chanceBand(5000, 1e-4);
    EXPECT_EQ(low, 0.0);
    EXPECT_GT(high, 0.0);
    EXPECT_LT(high, 0.002);
}

TEST(SurvivalChart, OnePointPerVariantColouredByTheCorrectedVerdict)
{
    SurvivalReport report;
    const size_t tenth = static_cast<size_t>(kFull / 10);
    for (int pass = 1; pass <= 8; ++pass) {
        // Keeps the draw every time from a tenth of the set: far above chance.
        report.add(1, 1, QStringLiteral("strong"), tenth, true, pass);
        // Keeps it once in eight from a tenth: what chance does.
        report.add(1, 2, QStringLiteral("plain"), tenth, pass == 3, pass);
    }
    report.add(2, 1, QStringLiteral("never ran"), 0, false, 1);
    const ChartData chart = survivalChart(report);
    ASSERT_EQ(chart.series.size(), 5u);
    const ChartSeries& better = chart.series[SurvivalBetterVariants];
    const ChartSeries& plain = chart.series[SurvivalVariants];
    EXPECT_EQ(better.kind, ChartSeries::Kind::Points);
    ASSERT_EQ(better.points.size(), 1u);
    EXPECT_NEAR(better.points[0].x, tenth / kFull, 1e-15);
    EXPECT_EQ(better.points[0].y, 1.0);
    EXPECT_EQ(better.points[0].label, QStringLiteral("Строка 1, вариант 1: strong"));
    ASSERT_EQ(plain.points.size(), 2u);
    EXPECT_EQ(plain.points[0].y, 1.0 / 8);
    EXPECT_EQ(plain.points[1].label, QStringLiteral("Строка 2, вариант 1: never ran"));
    EXPECT_NE(better.colour, plain.colour);

    // The chance line and the band span the points; the band is the one of
    // the run's 8 passes.
    const ChartSeries& line = chart.series[SurvivalChanceLine];
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_EQ(line.points[0].y, 0.0);
    EXPECT_GE(line.points[1].x, tenth / kFull);
    EXPECT_EQ(line.points[1].x, line.points[1].y);
    const ChartSeries& low = chart.series[SurvivalBandLow];
    const ChartSeries& high = chart.series[SurvivalBandHigh];
    ASSERT_EQ(low.points.size(), high.points.size());
    for (size_t i = 0; i < low.points.size(); ++i) {
        const auto [lo, hi] = chanceBand(8, low.points[i].x);
        EXPECT_EQ(low.points[i].y, lo);
        EXPECT_EQ(high.points[i].y, hi);
        EXPECT_LE(lo, hi);
    }
    EXPECT_TRUE(high.title.contains(QStringLiteral("8")));
    EXPECT_EQ(chart.notes, report.summary());
}
