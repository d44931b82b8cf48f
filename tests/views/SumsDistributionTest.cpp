/*
 * Tests the distribution of main-number sums. theoreticalSums counts the 5-of-69 combinations
 * giving each sum from 15 to 335. computeSumsDistribution adds the archive's actual counts, the
 * extreme counts, and three sum bands where the theoretical count reaches a third, a half and two
 * thirds of its range. sumsChart plots the actual counts and the theory and band lines scaled to
 * the actual peak. One test checks that the bands match the SUM1 to SUM3 statistics.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "stats/TCustomStat.h"
#include "support/DefaultRegistry.h"
#include "support/DrawFixtures.h"
#include "views/SumsDistribution.h"

namespace zircon {
namespace {

using test::makeDraw;

TEST(SumsDistribution, TheoreticalCountsEveryCombinationOnceBySum)
{
    const std::vector<SumCount> t = theoreticalSums();
    // 321 entries are the sums 15 to 335, and the counts total C(69, 5) = 11238513.
    ASSERT_EQ(t.size(), 321u);
    EXPECT_EQ(t.front(), (SumCount{15, 1}));
    EXPECT_EQ(t.back(), (SumCount{335, 1}));
    int64_t total = 0;
    for (const SumCount& s : t)
        total += s.count;
    EXPECT_EQ(total, 11238513);
    // Symmetric around 175: n -> 70 - n maps a sum s to 350 - s.
    for (size_t i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].count, t[t.size() - 1 - i].count) << t[i].sum;
    // Against walking the whole set.
    std::vector<int64_t> walked(336, 0);
    for (int a = 1; a <= 65; ++a)
        for (int b = a + 1; b <= 66; ++b)
            for (int c = b + 1; c <= 67; ++c)
                for (int d = c + 1; d <= 68; ++d)
                    for (int e = d + 1; e <= 69; ++e)
                        ++walked[static_cast<size_t>(a + b + c + d + e)];
    for (const SumCount& s : t)
        ASSERT_EQ(s.count, walked[static_cast<size_t>(s.sum)]) << s.sum;
}

TEST(SumsDistribution, BandsAreTheSumsReachingEachLevel)
{
    const SumsDistribution d = computeSumsDistribution({});
    EXPECT_EQ(d.minTheoretical, 1);
    // Index 160 holds sum 175 (175 - 15), the middle of the symmetric curve.
    EXPECT_EQ(d.maxTheoretical, d.theoretical[160].count);  // the peak at 175
    const int64_t span = d.maxTheoretical - d.minTheoretical + 1;
    // span is the count range inclusive of both ends; each level adds a fraction of it to the
    // minimum, with integer division.
    EXPECT_EQ(d.bands[0].level, 1 + span / 3);
    EXPECT_EQ(d.bands[1].level, 1 + span / 2);
    EXPECT_EQ(d.bands[2].level, 1 + (2 * span) / 3);
    for (const SumBand& b : d.bands) {
        // Symmetry of the counts makes each band symmetric about 175, so low + high is 350.
        EXPECT_EQ(b.low + b.high, 350) << b.level;
        // The bound is the first sum reaching the level: the one before does not.
        const auto countOf = [&](int sum) { return d.theoretical[static_cast<size_t>(sum - 15)].count; };
        EXPECT_GE(countOf(b.low), b.level);
        EXPECT_LT(countOf(b.low - 1), b.level);
        EXPECT_GE(countOf(b.high), b.level);
        EXPECT_LT(countOf(b.high + 1), b.level);
    }
    // Higher levels give narrower bands.
    EXPECT_LT(d.bands[0].low, d.bands[1].low);
    EXPECT_LT(d.bands[1].low, d.bands[2].low);
    EXPECT_EQ(sumBandTitle(1, d.bands[1]),
              QStringLiteral("Диапазон 2 (от 1/2 и выше по оси Y) - суммы %1-%2").arg(d.bands[1].low).arg(d.bands[1].high));
}

// The chart's bands and the bands the sums family filters with (SUM1..SUM3)
// are the same sums: a user who reads a band off the chart filters by it.
TEST(SumsDistribution, BandsAreTheOnesTheSumsFamilyFiltersWith)
{
    const SumsDistribution d = computeSumsDistribution({});
    // The expected band bounds are checked against both the distribution and each SUMn statistic's
    // value text, so the chart and the filters cannot drift apart.
    const std::pair<int, int> expected[] = {{109, 241}, {122, 228}, {134, 216}};
    const TStatList& list = test::defaultRegistry();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(d.bands[i].low, expected[i].first) << i;
        EXPECT_EQ(d.bands[i].high, expected[i].second) << i;
        const QString code = QStringLiteral("SUM%1").arg(i + 1);
        const int index = list.FindCode(code);
        ASSERT_GE(index, 0) << code.toStdString();
        const std::unique_ptr<TCustomStat> stat = list.CreateStat(index);
        TStatDrawItem inside;
        inside.Key = TStatKey::k1(1);
        EXPECT_EQ(stat->ValueText(inside), QStringLiteral("%1-%2").arg(d.bands[i].low).arg(d.bands[i].high))
            << code.toStdString();
    }
}

TEST(SumsDistribution, ABandThatNoEntryReachesStaysZero)
{
    // sumBand gives the first and last sum whose count reaches the level. Level 6 is above every
    // count here, so it yields {6, 0, 0}; level 5 is reached only by sum 2.
    const std::vector<SumCount> t{{1, 1}, {2, 5}, {3, 1}};
    EXPECT_EQ(sumBand(t, 6), (SumBand{6, 0, 0}));
    EXPECT_EQ(sumBand(t, 5), (SumBand{5, 2, 2}));
    EXPECT_EQ(sumBand({}, 1), (SumBand{1, 0, 0}));
}

TEST(SumsDistribution, ActualCountsTheArchiveBySum)
{
    const TDrawsArray draws{
        makeDraw(1, {1, 2, 3, 4, 5}),      // 15
        makeDraw(2, {10, 20, 30, 40, 50}), // 150
        makeDraw(3, {50, 40, 30, 20, 10}), // 150
        makeDraw(4, {0, 0, 0, 0, 0}),      // a damaged draw sums to 0 and still counts
    };
    // Actual counts list only the sums that occur, in sum order. scale() is the actual peak
    // divided by the theoretical peak, here 2 / maxTheoretical.
    const SumsDistribution d = computeSumsDistribution(draws);
    EXPECT_EQ(d.actual, (std::vector<SumCount>{{0, 1}, {15, 1}, {150, 2}}));
    EXPECT_EQ(d.maxActual, 2);
    EXPECT_EQ(d.actualCount(150), 2);
    EXPECT_EQ(d.actualCount(151), 0);
    EXPECT_DOUBLE_EQ(d.scale(), 2.0 / static_cast<double>(d.maxTheoretical));
}

TEST(SumsDistribution, AnEmptyArchiveScalesEverythingToZero)
{
    const SumsDistribution d = computeSumsDistribution({});
    EXPECT_TRUE(d.actual.empty());
    EXPECT_EQ(d.maxActual, 0);
    EXPECT_EQ(d.scale(), 0.0);
}


TEST(SumsDistribution, ChartScalesTheTheoryToTheActualPeak)
{
    // 75 - 20 is 55, so draws 2 and 3 both sum to 155 and give an actual peak of 2.
    const TDrawsArray draws{makeDraw(1, {1, 2, 3, 4, 5}), makeDraw(2, {10, 20, 30, 40, 75 - 20}),
                            makeDraw(3, {10, 20, 30, 40, 55})};
    const SumsDistribution d = computeSumsDistribution(draws);
    const ChartData c = sumsChart(d);
    ASSERT_EQ(c.series.size(), 5u);
    EXPECT_EQ(c.series[0].title, actualSumsTitle());
    EXPECT_EQ(c.series[0].colour, 0xFF0000u);
    EXPECT_TRUE(c.series[0].showMarks);
    EXPECT_EQ(c.series[0].points.size(), 2u);  // sums 15 and 155
    EXPECT_EQ(c.series[1].title, theoreticalSumsTitle());
    EXPECT_EQ(c.series[1].colour, 0x800000u);
    ASSERT_EQ(c.series[1].points.size(), 321u);
    // The theoretical peak stands at the actual peak (2 draws sum to 155).
    EXPECT_DOUBLE_EQ(c.series[1].points[160].y, 2.0);
    const uint32_t bandColours[] = {0x008000, 0x0000FF, 0xFF00FF};
    for (int i = 0; i < 3; ++i) {
        const ChartSeries& band = c.series[size_t(2 + i)];
        EXPECT_EQ(band.title, sumBandTitle(i, d.bands[size_t(i)]));
        EXPECT_EQ(c.notes.value(i), band.title);
        EXPECT_EQ(band.colour, bandColours[i]);
        EXPECT_FALSE(band.showMarks);
        EXPECT_EQ(band.markerSize, 0);
        ASSERT_EQ(band.points.size(), 321u);
        // Each band is a flat line at its level times the same scale; the chart notes repeat the
        // band titles in order.
        EXPECT_DOUBLE_EQ(band.points.front().y, double(d.bands[size_t(i)].level) * 2.0 / double(d.maxTheoretical));
        EXPECT_EQ(band.points.front().y, band.points.back().y);
    }
    // An empty archive: no actual series, the others flat at zero.
    const ChartData empty = sumsChart(computeSumsDistribution({}));
    // With no draws the actual series is left out and the scale is 0, so the theory and the three
    // bands are flat at zero.
    ASSERT_EQ(empty.series.size(), 4u);
    EXPECT_EQ(empty.series[0].title, theoreticalSumsTitle());
    for (const ChartSeries& s : empty.series)
        for (const ChartPoint& p : s.points)
            ASSERT_EQ(p.y, 0.0);
}
}  // namespace
}  // namespace zircon
