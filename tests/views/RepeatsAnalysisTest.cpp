/*
 * Tests the search for earlier draws sharing numbers with recent ones. analyzeRepeats(draws,
 * length, depth, progress) walks the newest `length` draws newest first and compares each with up
 * to `depth` draws before it. For each draw, every shared count k above zero gets one RepeatsRow
 * listing the matching earlier draw numbers, newest first, in the order the k's are first met.
 * drawMask turns a draw into a two-word bit set whose shared() counts common numbers, and
 * repeatsChart plots the rows as one series per k.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <array>
#include <algorithm>
#include <map>

#include "core/DrawArchive.h"
#include "support/DrawFixtures.h"
#include "support/TempDir.h"
#include "views/RepeatsAnalysis.h"

namespace zircon {
namespace {

using test::makeDraw;

TDrawsArray smallArchive()
{
    return {
        makeDraw(1, {1, 2, 3, 4, 5}),
        makeDraw(2, {1, 2, 10, 11, 12}),
        makeDraw(3, {20, 21, 22, 23, 24}),
        makeDraw(4, {1, 2, 3, 20, 30}),
    };
}

TEST(RepeatsAnalysis, RowsComeNewestFirstAndEachKWhereItIsFirstMet)
{
    // With length and depth both 100, every draw of this small archive is analysed against all
    // draws before it.
    const RepeatsResult r = analyzeRepeats(smallArchive(), 100, 100);
    // Draw 4 walks back: 3 shares {20} (k 1), 2 shares {1, 2} (k 2), 1
    // shares {1, 2, 3} (k 3). Draw 3 shares nothing. Draw 2 shares {1, 2}
    // with 1. Draw 1 has nothing before it.
    const std::vector<RepeatsRow> expected{
        {4, 1, {3}},
        {4, 2, {2}},
        {4, 3, {1}},
        {2, 2, {1}},
    };
    EXPECT_EQ(r.rows, expected);
    EXPECT_EQ(r.maxMatches, 3);
    EXPECT_EQ(r.analysed, 4);
    EXPECT_TRUE(r.completed);
}

TEST(RepeatsAnalysis, AnEarlierKSeenAgainAddsToItsRowNewestFirst)
{
    const TDrawsArray draws{
        makeDraw(10, {1, 2, 3, 4, 5}),
        makeDraw(11, {1, 40, 41, 42, 43}),
        makeDraw(12, {1, 2, 50, 51, 52}),
        makeDraw(13, {1, 60, 61, 62, 63}),
        makeDraw(14, {1, 2, 64, 65, 66}),
    };
    // Length 1 analyses only draw 14. Walking back, it shares {1} with 13 and 11 and {1, 2} with
    // 12 and 10, so each k row collects two draws.
    const RepeatsResult r = analyzeRepeats(draws, 1, 100);
    // Only draw 14 is analysed: 13 (k 1), 12 (k 2), 11 (k 1), 10 (k 2).
    const std::vector<RepeatsRow> expected{{14, 1, {13, 11}}, {14, 2, {12, 10}}};
    EXPECT_EQ(r.rows, expected);
    EXPECT_EQ(r.rows[0].count(), 2);
    EXPECT_EQ(r.rows[0].earlierText(), QStringLiteral("13 11"));
}

TEST(RepeatsAnalysis, DepthOneComparesEachDrawWithTheOneBeforeOnly)
{
    const RepeatsResult r = analyzeRepeats(smallArchive(), 100, 1);
    // 4 against 3 (k 1), 3 against 2 (nothing), 2 against 1 (k 2); the
    // oldest draw against nothing.
    const std::vector<RepeatsRow> expected{{4, 1, {3}}, {2, 2, {1}}};
    EXPECT_EQ(r.rows, expected);
    EXPECT_EQ(r.maxMatches, 2);
}

TEST(RepeatsAnalysis, NothingToAnalyse)
{
    EXPECT_TRUE(analyzeRepeats({}, 100, 100).rows.empty());
    // A zero length or a zero depth analyses nothing; a single draw has nothing before it.
    EXPECT_TRUE(analyzeRepeats(smallArchive(), 0, 100).rows.empty());
    EXPECT_TRUE(analyzeRepeats(smallArchive(), 100, 0).rows.empty());
    const RepeatsResult one = analyzeRepeats({makeDraw(1, {1, 2, 3, 4, 5})}, 100, 100);
    EXPECT_TRUE(one.rows.empty());
    EXPECT_EQ(one.maxMatches, 0);
}

TEST(RepeatsAnalysis, MasksHoldAllSixtyNineNumbersAndCountSharedOnesOnce)
{
    // Numbers 1 to 64 take bits 0 to 63 of the first word, and 65 to 69 take bits 0 to 4 of the
    // second, so 69 is bit 4.
    EXPECT_EQ(drawMask(makeDraw(1, {1, 2, 3, 4, 69})), (DrawMask{0xF, uint64_t{1} << 4}));
    EXPECT_EQ(drawMask(makeDraw(1, {64, 65, 66, 67, 68})), (DrawMask{uint64_t{1} << 63, 0xF}));
    // 0 and 70 are no numbers; a number drawn twice is one number.
    EXPECT_EQ(drawMask(makeDraw(1, {0, 70, 5, 5, 255})), (DrawMask{uint64_t{1} << 4, 0}));
    struct Case {
        std::array<uint8_t, 5> a;
        std::array<uint8_t, 5> b;
        int shared;
    };
    // Because repeated numbers become one bit, {5, 5, ...} against {5, ...} shares 1, not the 2 a
    // pairwise count would give.
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, 5},
        {{65, 66, 67, 68, 69}, {69, 68, 67, 66, 65}, 5},  // all beyond the first 64 bits
        {{60, 63, 64, 65, 69}, {64, 65, 1, 2, 3}, 2},     // across the two words
        {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, 0},
        {{5, 5, 6, 7, 8}, {5, 9, 10, 11, 12}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawMask(makeDraw(1, c.a)).shared(drawMask(makeDraw(2, c.b))), c.shared);
}

TEST(RepeatsAnalysis, TheProgressCanStopTheAnalysis)
{
    int calls = 0;
    // The callback receives (done, total) and a false return stops the walk. It returns true at
    // done 1 and false at done 2, so two draws are analysed and the result is not completed.
    const RepeatsResult r = analyzeRepeats(smallArchive(), 100, 100, [&](int done, int total) {
        ++calls;
        EXPECT_EQ(total, 4);
        return done < 2;
    });
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(r.analysed, 2);
    // The rows of the two analysed draws (4 and 3) only.
    EXPECT_EQ(r.rows.size(), 3u);
}

// The shipped archive against a plain comparison of the 25 pairs of numbers,
// row by row.
TEST(RepeatsAnalysis, AgreesWithPairwiseComparisonOnTheShippedArchive)
{
    DrawArchive archive;
    archive.load(QStringLiteral(ZIRCON_TEST_DATA_DIR "/Zircon_5x69.ldr"));
    ASSERT_GT(archive.count(), 1000);
    const TDrawsArray& draws = archive.draws();
    const int length = 60;
    const int depth = 200;
    std::vector<RepeatsRow> expected;
    int kmax = 0;
    // p runs over the newest `length` indices and q over up to `depth` indices before p, both
    // clamped at 0, as analyzeRepeats walks them.
    for (int p = archive.high(); p >= std::max(0, archive.high() - length + 1); --p) {
        std::map<int, size_t> rowOf;
        for (int q = p - 1; q >= std::max(0, p - depth); --q) {
            int k = 0;
            for (uint8_t a : draws[static_cast<size_t>(p)].nums)
                for (uint8_t b : draws[static_cast<size_t>(q)].nums)
                    k += a == b;
            kmax = std::max(kmax, k);
            if (k == 0)
                continue;
            // rowOf keeps the index of the first row made for each k of draw p, so later draws
            // with the same k append to it; this reproduces the first-met row order.
            auto [it, added] = rowOf.try_emplace(k, expected.size());
            if (added)
                expected.push_back({draws[static_cast<size_t>(p)].number, k, {}});
            expected[it->second].earlier.push_back(draws[static_cast<size_t>(q)].number);
        }
    }
    const RepeatsResult r = analyzeRepeats(draws, length, depth);
    EXPECT_EQ(r.rows, expected);
    EXPECT_EQ(r.maxMatches, kmax);
}

TEST(RepeatsAnalysis, SeriesTitles)
{
    EXPECT_EQ(repeatsSeriesTitle(3), QStringLiteral("Совпадений: 3"));
}


TEST(RepeatsAnalysis, ChartHasASeriesPerKFromTheOldestAnalysedDraw)
{
    const RepeatsResult r = analyzeRepeats(smallArchive(), 100, 100);
    // maxMatches is 3 here, so there are series for k 1, 2 and 3. Each point has x as the analysed
    // draw number and y as the count of its earlier draws.
    const ChartData c = repeatsChart(r);
    ASSERT_EQ(c.series.size(), 3u);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(c.series[size_t(k - 1)].title, repeatsSeriesTitle(k));
    // k 2 is met by draw 2 and then draw 4: oldest first.
    ASSERT_EQ(c.series[1].points.size(), 2u);
    EXPECT_EQ(c.series[1].points[0].x, 2);
    EXPECT_EQ(c.series[1].points[1].x, 4);
    EXPECT_EQ(c.series[1].points[1].y, 1);
    // Distinct colours, none white or missing, none the same as another's.
    std::vector<uint32_t> colours;
    for (const ChartSeries& s : c.series) {
        EXPECT_NE(s.colour, 0u);
        EXPECT_NE(s.markerOutline, 0u);
        EXPECT_NE(s.colour, s.markerOutline);
        colours.push_back(s.colour);
    }
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(std::adjacent_find(colours.begin(), colours.end()), colours.end());
    EXPECT_TRUE(repeatsChart(RepeatsResult{}).series.empty());
}
}  // namespace
}  // namespace zircon
