/*
 * Tests the charts built from a stakes file and from rating rows: the profit summed per draw with
 * its mean and running total, the matches or profit of stakes picked by comment keys over the
 * latest draws, and a match distribution set beside random play. The stake helper builds a stake
 * for a draw with a given match count and profit, and pointsOf pulls one series out of a chart by
 * its title. Points are compared as (x, y) pairs, with x the draw number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Error.h"
#include "core/TextCodec.h"
#include "stakes/RatingRecord.h"
#include "stakes/ResultGraphs.h"
#include "stakes/StakesTestSupport.h"

using namespace zircon;
using zircon::test::OpenStakes;
using zircon::test::plainStake;

namespace {

// A checked stake gets matches numbers 1..matches as its matched set. An unchecked one gets a
// count of -1 and no matched numbers. The profit is given in whole units and stored multiplied by
// 10000.
StakeRecord stake(int draw, const QString& comment, int matches, double profit, bool checked = true)
{
    StakeRecord r = plainStake(draw, {1, 2, 3, 4, 5});
    r.checked = checked;
    r.matched.count = static_cast<int8_t>(checked ? matches : -1);
    for (int i = 0; i < matches && checked; ++i)
        r.matched.nums[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    r.profit = static_cast<TCurrency>(profit * 10000);
    r.setComment(comment);
    return r;
}

// Points of every series with that title are joined, and the result is empty when no series has
// the title.
std::vector<std::pair<double, double>> pointsOf(const ChartData& chart, const QString& title)
{
    std::vector<std::pair<double, double>> out;
    for (const ChartSeries& s : chart.series)
        if (s.title == title)
            for (const ChartPoint& p : s.points)
                out.emplace_back(p.x, p.y);
    return out;
}

using Points = std::vector<std::pair<double, double>>;

}  // namespace

TEST(ResultGraphs, ProfitByDrawSumsEachDrawAndRunsTheTotal)
{
    const QString c = QStringLiteral("x");
    // The separator is skipped. Draw 1200 sums -2 + 8 = 6. Draw 1201 has only an unchecked stake,
    // yet its -2 still counts.
    OpenStakes stakes(test::encodeAll({stake(1200, c, 2, -2), StakeRecord::separator(), stake(1200, c, 3, 8),
                                       stake(1201, c, 0, -2, false)}));
    const ChartData chart = stakesProfitByDrawChart(stakes.file());
    EXPECT_EQ(pointsOf(chart, QStringLiteral("Суммарный профит ставок по тиражу")), (Points{{1200, 6}, {1201, -2}}));
    // The mean over the two draws is (6 - 2) / 2 = 2 and is drawn flat at each draw. The running
    // total is 6, then 6 - 2 = 4.
    EXPECT_EQ(pointsOf(chart, QStringLiteral("Среднее значение")), (Points{{1200, 2}, {1201, 2}}));
    EXPECT_EQ(pointsOf(chart, QStringLiteral("Накопленное значение")), (Points{{1200, 6}, {1201, 4}}));
    // There are three series in a fixed order. The per-draw sums carry the colour checked here,
    // the mean has no markers, and the running total shows its marks.
    ASSERT_EQ(chart.series.size(), 3u);
    EXPECT_EQ(chart.series[0].colour, 0x008000u);
    EXPECT_EQ(chart.series[1].markerSize, 0);
    EXPECT_TRUE(chart.series[2].showMarks);
}

TEST(ResultGraphs, ProfitByDrawRefusesAFileWithoutStakes)
{
    // An empty file and a file of nothing but separators are refused in the same way. The error
    // text says there are no stakes at all.
    for (const QByteArray& bytes : {QByteArray(), test::encodeAll({StakeRecord::separator(), StakeRecord::separator()})}) {
        OpenStakes stakes(bytes);
        try {
            stakesProfitByDrawChart(stakes.file());
            ADD_FAILURE() << "a chart of no stakes";
        } catch (const Error& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("нет ни одной ставки"))) << e.text().toStdString();
        }
    }
}

TEST(ResultGraphs, RatedStakesFollowTheKeysIgnoringCaseOverTheLast100Draws)
{
    std::vector<StakeRecord> records;
    for (int draw = 1; draw <= 102; ++draw) {
        // Each draw gets a checked "Test" stake with draw % 4 matches and a profit equal to the
        // draw number, a checked "other" stake, and an unchecked "TEST" stake.
        records.push_back(stake(draw, QStringLiteral("Test"), draw % 4, draw));
        records.push_back(stake(draw, QStringLiteral("other"), 1, 0));
        records.push_back(stake(draw, QStringLiteral("TEST"), 5, 0, false));  // not checked: left out
    }
    OpenStakes stakes(test::encodeAll(records));
    const ChartData matches =
        ratedStakesChart(stakes.file(), {QStringLiteral("test"), QStringLiteral("tEST")}, RatedStakesValue::Matches);
    // The two keys differ only in case and give one series. Its title is the comment as written in
    // the stakes. The unchecked "TEST" stakes never join it.
    ASSERT_EQ(matches.series.size(), 1u);
    EXPECT_EQ(matches.series[0].title, QStringLiteral("Test"));
    // Only the latest 100 of the 102 draws are used, 3..102. The first point is draw 3 with 3 % 4
    // = 3 matches, and the last is draw 102 with 102 % 4 = 2.
    ASSERT_EQ(matches.series[0].points.size(), 100u);
    EXPECT_EQ(matches.series[0].points.front().x, 3);
    EXPECT_EQ(matches.series[0].points.front().y, 3);
    EXPECT_EQ(matches.series[0].points.back().x, 102);
    EXPECT_EQ(matches.series[0].points.back().y, 2);

    const ChartData profits = ratedStakesChart(stakes.file(), {QStringLiteral("test")}, RatedStakesValue::Profit);
    ASSERT_EQ(profits.series.size(), 1u);
    EXPECT_EQ(profits.series[0].points.back().y, 102);
}

// Stakes written late for an earlier draw join their lines by draw, not in
// the order of the file, for the rated stakes and the profit by draw alike.
TEST(ResultGraphs, LinesFollowTheDrawsNotTheFileOrder)
{
    const QString c = QStringLiteral("a");
    // The file holds draws 1240 and 1241 before draws 1042 and 1043.
    OpenStakes stakes(test::encodeAll({stake(1240, c, 1, 1), stake(1241, c, 2, -2), stake(1042, c, 3, 5),
                                       stake(1043, c, 0, -1)}));
    const ChartData matches = ratedStakesChart(stakes.file(), {c}, RatedStakesValue::Matches);
    EXPECT_EQ(pointsOf(matches, c), (Points{{1042, 3}, {1043, 0}, {1240, 1}, {1241, 2}}));
    const ChartData profit = stakesProfitByDrawChart(stakes.file());
    // Sorted by draw, the profits 5, -1, 1 and -2 run to the totals 5, 4, 5 and 3.
    EXPECT_EQ(pointsOf(profit, QStringLiteral("Накопленное значение")),
              (Points{{1042, 5}, {1043, 4}, {1240, 5}, {1241, 3}}));
}

TEST(ResultGraphs, RatedStakesNeedTwoCheckedDrawsAndAKey)
{
    OpenStakes one(test::encodeAll({stake(7, QStringLiteral("a"), 1, 0), stake(7, QStringLiteral("a"), 2, 0),
                                    stake(8, QStringLiteral("a"), 2, 0, false)}));
    // The stakes of draw 8 are unchecked, so only one checked draw remains, and that is too few
    // for a line. Two checked draws are enough, and an empty key list is refused.
    EXPECT_THROW(ratedStakesChart(one.file(), {QStringLiteral("a")}, RatedStakesValue::Matches), Error);
    OpenStakes two(test::encodeAll({stake(7, QStringLiteral("a"), 1, 0), stake(8, QStringLiteral("a"), 2, 0)}));
    EXPECT_EQ(ratedStakesChart(two.file(), {QStringLiteral("a")}, RatedStakesValue::Matches).series.size(), 1u);
    EXPECT_THROW(ratedStakesChart(two.file(), {}, RatedStakesValue::Matches), Error);
}

TEST(ResultGraphs, MatchDistributionBesideRandomPlay)
{
    RatingRow big;
    // The key is stored in Windows-1251 and must come back as the same text for the series title.
    big.key = toCp1251(QStringLiteral("01.001: @ FULL + NUMS:10#1#1#BSF"));
    big.hits = {700, 250, 45, 4, 1, 0};
    big.stakes = 1000;
    // matched is the total of matched numbers: 1 × 250 + 2 × 45 + 3 × 4 + 4 × 1 = 356. The stakes
    // total is the sum of all the hits, 1000.
    big.matched = 250 + 90 + 12 + 4;
    RatingRow small;
    small.key = "b";
    small.hits = {1, 1, 0, 0, 0, 0};
    small.stakes = 2;
    small.matched = 1;
    // The small row comes first, so the big row's series is the third, after the normal values.
    const ChartData chart = ratingsOverlapChart({small, big});
    ASSERT_EQ(chart.series.size(), 3u);
    const ChartSeries& normal = chart.series[0];
    EXPECT_EQ(normal.title, QStringLiteral("Нормальные значения"));
    EXPECT_EQ(normal.colour, 0x808080u);
    const double expected[6] = {678.4, 282.7, 37.1, 1.8, 0.03, 0.0001};
    const int decimals[6] = {1, 1, 1, 1, 2, 4};
    ASSERT_EQ(normal.points.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // Each expected value is compared after rounding to its own number of decimals, so the
        // tiny values for four and five matches are still checked.
        const double scale = std::pow(10.0, decimals[i]);
        EXPECT_EQ(std::round(normal.points[i].y * scale), std::round(expected[i] * scale)) << i;
    }
    EXPECT_EQ(chart.series[2].title, QStringLiteral("01.001: @ FULL + NUMS:10#1#1#BSF"));
    // The row's series plots hits as they are: four stakes with three matches.
    EXPECT_EQ(chart.series[2].points[3].y, 4);
    EXPECT_FALSE(chart.series[2].showMarks);
    ASSERT_EQ(chart.notes.size(), 2);
    // The second note carries a Z statistic.
    EXPECT_TRUE(chart.notes[1].contains(QStringLiteral("Z = "))) << chart.notes[1].toStdString();
}
