#include <gtest/gtest.h>

#include <QDate>

#include "support/DrawFixtures.h"
#include "views/WeekCounts.h"

namespace zircon {
namespace {

using test::makeDraw;

// January 2026: the 5th is a Monday, the 6th a Tuesday, the 10th a Saturday
// and the 11th a Sunday.
TDrawsArray weekArchive()
{
    return {
        makeDraw(1, {1, 2, 3, 4, 5}, 1, "01/05/2026"),     // Monday
        makeDraw(2, {1, 10, 20, 30, 69}, 1, "01/06/2026"), // Tuesday
        makeDraw(3, {1, 2, 40, 50, 69}, 1, "01/10/2026"),  // Saturday
        makeDraw(4, {1, 2, 3, 60, 61}, 1, "01/11/2026"),   // Sunday
        makeDraw(5, {1, 7, 8, 9, 69}, 1, "01/12/2026"),    // Monday
    };
}

TEST(WeekCounts, CountsEachNumberOnTheDayOfItsDrawsDate)
{
    const WeekCounts w = WeekCounts::count(weekArchive(), 4, 1000);
    EXPECT_EQ(w.countedDraws(), 5);
    EXPECT_EQ(w.at(1, 1), 2);  // two Mondays
    EXPECT_EQ(w.at(1, 2), 1);
    EXPECT_EQ(w.at(1, 6), 1);
    EXPECT_EQ(w.at(1, 7), 1);
    EXPECT_EQ(w.at(1, 3), 0);  // no Wednesday draw
    EXPECT_EQ(w.at(69, 1), 1);
    EXPECT_EQ(w.at(69, 2), 1);
    EXPECT_EQ(w.at(69, 6), 1);
    EXPECT_EQ(w.at(2, 1), 1);
    EXPECT_EQ(w.at(2, 6), 1);
    EXPECT_EQ(w.at(2, 7), 1);
    EXPECT_EQ(w.maximum(), 2);
    // Every counted draw adds its five numbers once.
    int total = 0;
    for (int n = 1; n <= 69; ++n)
        for (int d = 1; d <= 7; ++d)
            total += w.at(n, d);
    EXPECT_EQ(total, 25);
}

TEST(WeekCounts, TheWindowEndsAtTheGivenDrawAndStartsAtMostLengthBack)
{
    const TDrawsArray draws = weekArchive();
    struct Case {
        int last;
        int length;
        int counted;
        int mondaysOf1;
    };
    const Case cases[] = {
        {4, 1000, 5, 2},  // longer than the archive: every draw
        {4, 1, 1, 1},     // the newest only
        {3, 2, 2, 0},     // draws 3 and 4 (Saturday, Sunday)
        {3, 4, 4, 1},     // the first four
        {0, 5, 1, 1},     // the oldest only
        {-1, 5, 0, 0},    // no current draw
        {4, 0, 0, 0},     // no window
        {9, 1, 1, 1},     // an end past the archive stops at its newest draw
    };
    for (const Case& c : cases) {
        const WeekCounts w = WeekCounts::count(draws, c.last, c.length);
        EXPECT_EQ(w.countedDraws(), c.counted) << c.last << " " << c.length;
        EXPECT_EQ(w.at(1, 1), c.mondaysOf1) << c.last << " " << c.length;
    }
}

TEST(WeekCounts, DrawsWithoutAReadableDateAndNumbersOutsideTheRangeAreLeftOut)
{
    const TDrawsArray draws{
        makeDraw(1, {1, 2, 3, 4, 5}, 1, ""),            // no date
        makeDraw(2, {1, 2, 3, 4, 5}, 1, "02/30/2026"),  // no such day
        makeDraw(3, {1, 2, 3, 4, 5}, 1, "xx/yy/zzzz"),
        makeDraw(4, {0, 2, 3, 4, 70}, 1, "01/07/2026"), // Wednesday; 0 and 70 are no numbers
    };
    const WeekCounts w = WeekCounts::count(draws, 3, 100);
    EXPECT_EQ(w.countedDraws(), 1);
    EXPECT_EQ(w.skippedDraws(), 3);
    EXPECT_EQ(w.at(1, 3), 0);
    EXPECT_EQ(w.at(2, 3), 1);
    EXPECT_EQ(w.at(0, 3), 0);
    EXPECT_EQ(w.at(70, 3), 0);
    EXPECT_EQ(w.maximum(), 1);
}

TEST(WeekCounts, TheDayAgreesWithTheCalendarForAYearOfDates)
{
    // Every day of 2024 (a leap year), against QDate's own weekday.
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
        const TDraw draw = makeDraw(1, {1, 2, 3, 4, 5}, 1, d.toString(QStringLiteral("MM/dd/yyyy")).toLatin1().constData());
        ASSERT_EQ(drawWeekDay(draw), d.dayOfWeek()) << d.toString().toStdString();
    }
}

TEST(WeekCounts, GridTextsHeadersDayNamesAndEmptyZeros)
{
    const WeekCounts w = WeekCounts::count(weekArchive(), 4, 1000);
    EXPECT_EQ(w.cellText(0, 0), QString());
    EXPECT_EQ(w.cellText(1, 0), QStringLiteral("1"));
    EXPECT_EQ(w.cellText(69, 0), QStringLiteral("69"));
    EXPECT_EQ(w.cellText(1, 1), QStringLiteral("2"));
    EXPECT_EQ(w.cellText(1, 3), QString());  // a number that never fell on a Wednesday
    EXPECT_EQ(w.cellText(70, 1), QString());
    EXPECT_EQ(w.cellText(1, 8), QString());
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(w.cellText(0, d), weekDayName(d));
        EXPECT_FALSE(weekDayName(d).isEmpty());
    }
    // Seven different names, Monday first.
    EXPECT_EQ(weekDayName(1), QLocale(QLocale::Russian).dayName(1, QLocale::ShortFormat));
    EXPECT_NE(weekDayName(1), weekDayName(7));
    EXPECT_EQ(weekDayName(0), QString());
}

TEST(WeekCounts, HeatColourRunsFromWhiteToRedWithHalvesToEven)
{
    struct Case {
        int v;
        int max;
        int64_t rgb;
    };
    const Case cases[] = {
        {0, 10, -1},          // an empty cell keeps its background
        {3, 0, -1},           // an empty table colours nothing
        {10, 10, 0xFF0000},   // the maximum is pure red
        {5, 10, 0xFF8080},    // 255 - 127.5 = 127.5 -> 128
        {1, 6, 0xFFD4D4},     // 255 - 42.5 = 212.5 -> 212 (even)
        {1, 3, 0xFFAAAA},     // 255 - 85 = 170
        {1, 1000, 0xFFFFFF},  // 254.745 -> 255: nearly white
    };
    for (const Case& c : cases)
        EXPECT_EQ(weekHeatColour(c.v, c.max), c.rgb) << c.v << "/" << c.max;
}

TEST(WeekCounts, FilterTakesTheNumberColumnsOfTheSelectionOnly)
{
    EXPECT_EQ(weekFilterNumbers(10, 12), (std::vector<int>{10, 11, 12}));
    // The day names' column is no number: a selection from it starts at 1.
    EXPECT_EQ(weekFilterNumbers(0, 2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(weekFilterNumbers(0, 0).empty());
    EXPECT_EQ(weekFilterNumbers(68, 70), (std::vector<int>{68, 69}));
    EXPECT_TRUE(weekFilterNumbers(5, 4).empty());
}


TEST(WeekCounts, ChartOfACellFollowsTheModeAndTheType)
{
    const WeekCounts w = WeekCounts::count(weekArchive(), 4, 1000);
    // Mode 0: Monday (row 1) across the numbers, as bars.
    const ChartData bars = weekCellChart(w, WeekChartMode::DayAcrossNumbers, false, 5, 1);
    ASSERT_EQ(bars.series.size(), 1u);
    const ChartSeries& b = bars.series[0];
    EXPECT_EQ(int(b.kind), int(ChartSeries::Kind::Bar));
    EXPECT_EQ(b.colour, 0x008000u);
    EXPECT_FALSE(b.showMarks);
    ASSERT_EQ(b.points.size(), 69u);
    EXPECT_EQ(bars.categories.size(), 69);
    EXPECT_EQ(bars.categories[68], QStringLiteral("69"));
    for (int n = 1; n <= 69; ++n) {
        EXPECT_EQ(b.points[size_t(n - 1)].x, n);
        EXPECT_EQ(b.points[size_t(n - 1)].y, w.at(n, 1)) << n;
    }
    // Mode 1: number 1 (column 1) across the days, as a line; a day without
    // draws charts 0.
    const ChartData line = weekCellChart(w, WeekChartMode::NumberAcrossDays, true, 1, 3);
    ASSERT_EQ(line.series.size(), 1u);
    const ChartSeries& l = line.series[0];
    EXPECT_EQ(int(l.kind), int(ChartSeries::Kind::Line));
    EXPECT_EQ(l.lineWidth, 2);
    EXPECT_EQ(l.markerSize, 2);
    EXPECT_EQ(l.markerOutline, 0xFF00FFu);
    EXPECT_TRUE(line.categories.isEmpty());
    ASSERT_EQ(l.points.size(), 7u);
    const double expected[] = {2, 1, 0, 0, 0, 1, 1};
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(l.points[size_t(d - 1)].y, expected[d - 1]) << d;
        EXPECT_EQ(l.points[size_t(d - 1)].label, weekDayName(d));
    }
    // Header cells name no day or no number: no series.
    EXPECT_TRUE(weekCellChart(w, WeekChartMode::DayAcrossNumbers, true, 0, 1).series.empty());
    EXPECT_TRUE(weekCellChart(w, WeekChartMode::NumberAcrossDays, true, 5, 0).series.empty());
    EXPECT_TRUE(weekCellChart(w, WeekChartMode::NumberAcrossDays, false, 0, 0).series.empty());
}
}  // namespace
}  // namespace zircon
