/*
 * Tests the fixed-size rating record, the Ratings table and its statistics. makeRow builds rows
 * whose totals follow from their hit counters, checkedStake builds checked stakes to feed
 * addCheckedStake, and readU32 reads fields straight from encoded bytes. The statistical checks
 * recompute expected counts, z-scores, p(3+) and Holm adjustment independently from hypergeometric
 * chances for five numbers drawn from 69 and compare them with the library. Further tests cover
 * sorting as a stable total order, recompute from a stakes file, and save/load that refuse to
 * overwrite a file only partly read.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "core/Error.h"
#include "core/TextCodec.h"
#include "core/Format.h"
#include "stakes/RatingRecord.h"
#include "stakes/Ratings.h"
#include "stakes/StakesTestSupport.h"

using namespace zircon;
using zircon::test::OpenStakes;
using zircon::test::plainStake;

namespace {

// Derives stakes as the sum of hits and matched as the sum of i·hits[i], so the row passes
// decodeRating's checks; e.g. hits {1,2,3,0,0,0} give stakes 6 and matched 0+2+6 = 8.
RatingRow makeRow(const char* key, std::array<uint32_t, 6> hits, TCurrency profit)
{
    RatingRow r;
    r.key = toCp1251(QString::fromUtf8(key));
    r.hits = hits;
    for (int i = 0; i < 6; ++i) {
        r.stakes += hits[static_cast<size_t>(i)];
        r.matched += hits[static_cast<size_t>(i)] * static_cast<uint32_t>(i);
    }
    r.profit = profit;
    return r;
}

// A checked stake whose matched list holds numbers 1..matches, with the given profit and comment.
StakeRecord checkedStake(const QString& comment, int matches, TCurrency profit)
{
    StakeRecord r = plainStake(1, {1, 2, 3, 4, 5});
    r.checked = true;
    r.matched.count = static_cast<int8_t>(matches);
    for (int i = 0; i < matches; ++i)
        r.matched.nums[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    r.profit = profit;
    r.setComment(comment);
    return r;
}

// Little-endian: the byte at at is the lowest; casting through uint8_t keeps a char above 127 from
// sign-extending.
uint32_t readU32(const QByteArray& b, int at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return v;
}

}  // namespace

TEST(RatingRecord, RoundTripsAndLaysOutTheFields)
{
    const std::vector<RatingRow> rows{
        makeRow("", {0, 0, 0, 0, 0, 0}, 0),
        makeRow("01.003: NUMS:1-10", {7, 3, 1, 0, 0, 1}, -123456789012LL),
        makeRow("Проба", {0, 0, 0, 0, 0, 800000000u}, 987654321),
        {QByteArray(255, 'x'), 1, 2, {0, 0, 1, 0, 0, 0}, 5},
    };
    for (const RatingRow& row : rows) {
        QByteArray bytes;
        encodeRating(row, bytes);
        // The record size is fixed whatever the key length.
        ASSERT_EQ(bytes.size(), kRatingRecordSize);
        // Layout: key length at byte 0, key bytes from byte 1, stakes at 256, matched at 260, six
        // hit counters of four bytes from 264, so hits[5] sits at 284.
        EXPECT_EQ(static_cast<uint8_t>(bytes[0]), row.key.size());
        EXPECT_EQ(bytes.mid(1, row.key.size()), row.key);
        EXPECT_EQ(readU32(bytes, 256), row.stakes);
        EXPECT_EQ(readU32(bytes, 260), row.matched);
        EXPECT_EQ(readU32(bytes, 264 + 4 * 5), row.hits[5]);
        RatingRow back;
        ASSERT_TRUE(decodeRating(bytes.constData(), back));
        EXPECT_EQ(back, row);
    }
}

TEST(RatingRecord, RefusesCountersThatContradictEachOther)
{
    QByteArray good;
    // The good record has stakes 6 and matched 8; each damage below breaks one of those sums.
    encodeRating(makeRow("a", {1, 2, 3, 0, 0, 0}, 10), good);
    struct Damage {
        const char* what;
        int offset;
        uint8_t value;
    };
    const Damage damages[] = {
        {"stakes above the hits' sum", 256, 7},
        {"matched below the hits' matches", 260, 1},
        {"a hit counter changed", 264, 2},
        {"a 5-match hit the sums lack", 284, 1},
    };
    for (const Damage& d : damages) {
        QByteArray bytes = good;
        bytes[d.offset] = static_cast<char>(d.value);
        RatingRow row = makeRow("keep", {1, 0, 0, 0, 0, 0}, 1);
        const RatingRow before = row;
        EXPECT_FALSE(decodeRating(bytes.constData(), row)) << d.what;
        // A refused record leaves the output row exactly as it was.
        EXPECT_EQ(row, before) << d.what;
    }
}

TEST(Ratings, CountsCommentsIgnoringCaseUnderTheFirstComment)
{
    Ratings r;
    // Comments merge ignoring case, Cyrillic included; a row keeps the spelling of its first
    // comment and rows stay in order of first appearance.
    EXPECT_TRUE(r.addCheckedStake(checkedStake(QStringLiteral("Test"), 1, 0)));
    EXPECT_TRUE(r.addCheckedStake(checkedStake(QStringLiteral("test"), 0, 0)));
    EXPECT_TRUE(r.addCheckedStake(checkedStake(QStringLiteral("ПРОБА ё"), 2, 0)));
    EXPECT_TRUE(r.addCheckedStake(checkedStake(QStringLiteral("проба Ё"), 2, 0)));
    EXPECT_TRUE(r.addCheckedStake(checkedStake(QStringLiteral("tEst2"), 2, 0)));
    StakeRecord unchecked = checkedStake(QStringLiteral("Test"), 0, 0);
    // A matched count of -1 marks the stake as unchecked, so it is refused and counted nowhere.
    unchecked.matched.count = -1;
    EXPECT_FALSE(r.addCheckedStake(unchecked));
    ASSERT_EQ(r.count(), 3);
    EXPECT_EQ(fromCp1251(r.rows()[0].key), QStringLiteral("Test"));
    EXPECT_EQ(r.rows()[0].stakes, 2u);
    EXPECT_EQ(fromCp1251(r.rows()[1].key), QStringLiteral("ПРОБА ё"));
    EXPECT_EQ(r.rows()[1].hits[2], 2u);
    EXPECT_EQ(r.find(toCp1251(QStringLiteral("TEST2"))), 2);
    // find matches whole keys only, never prefixes.
    EXPECT_EQ(r.find(toCp1251(QStringLiteral("Tes"))), -1);
}

TEST(Ratings, TwoStakesGiveTheDescribedCells)
{
    Ratings r;
    r.addCheckedStake(checkedStake(QStringLiteral("x"), 2, -2 * kCurrencyScale));
    r.addCheckedStake(checkedStake(QStringLiteral("x"), 3, 8 * kCurrencyScale));
    ASSERT_EQ(r.count(), 1);
    QStringList cells;
    for (int c = 0; c < 12; ++c)
        cells.append(ratingCellText(r.rows()[0], c, 1));
    // Worked: matches 2 and 3 give stakes 2, matched 5, mean 2.500; profits -2 and 8 give 6.00,
    // mean 3.00; hits land at 2 and 3.
    EXPECT_EQ(cells, (QStringList{"x", "2", "5", "2.500", "6.00", "3.00", "0", "0", "1", "1", "0", "0"}));
}

TEST(Ratings, AccumulatesLikeAHandCount)
{
    // A fixed seed makes the 5000 random stakes the same on every run.
    QRandomGenerator rng(7);
    Ratings r;
    struct Count {
        uint32_t stakes = 0, matched = 0;
        std::array<uint32_t, 6> hits{};
        TCurrency profit = 0;
    };
    // The hand count is keyed by the lower-case comment, mirroring the case-insensitive merge; the
    // empty comment is a key too.
    std::map<QString, Count> hand;  // by the lower-case comment
    const QStringList comments{"Alpha", "ALPHA", "beta", "Бета", "БЕТА", "gamma", ""};
    for (int i = 0; i < 5000; ++i) {
        const QString c = comments[rng.bounded(static_cast<int>(comments.size()))];
        const int m = rng.bounded(6);
        const TCurrency p = rng.bounded(200000) - 100000;
        ASSERT_TRUE(r.addCheckedStake(checkedStake(c, m, p)));
        Count& h = hand[c.toLower()];
        ++h.stakes;
        h.matched += static_cast<uint32_t>(m);
        ++h.hits[static_cast<size_t>(m)];
        h.profit += p;
    }
    ASSERT_EQ(static_cast<size_t>(r.count()), hand.size());
    for (const RatingRow& row : r.rows()) {
        const Count& h = hand.at(fromCp1251(row.key).toLower());
        EXPECT_EQ(row.stakes, h.stakes);
        EXPECT_EQ(row.matched, h.matched);
        EXPECT_EQ(row.hits, h.hits);
        EXPECT_EQ(row.profit, h.profit);
    }
}

TEST(Ratings, ExpectedCountsInModeZero)
{
    const RatingRow row = makeRow("e", {1000, 0, 0, 0, 0, 0}, 0);
    // Mode 0 shows expected counts: 1000 stakes × P(2) ≈ 1000 × 0.03707 rounds to 37, and × P(0) ≈
    // 0.6784 to 678.
    EXPECT_EQ(ratingCellText(row, RatingColEff0 + 2, 0), QStringLiteral("37"));
    EXPECT_EQ(ratingCellText(row, RatingColEff0 + 0, 0), QStringLiteral("678"));
    // Relative: no hits at 2 is 0% of the expected, absolute: P(2) below it.
    EXPECT_EQ(ratingCellText(row, RatingColEff0 + 2, 2), QStringLiteral("0.000%"));
    EXPECT_EQ(ratingCellText(row, RatingColEff0 + 2, 1), QStringLiteral("-3.707%"));
}

TEST(Ratings, ARowWithoutStakesHasNoMeans)
{
    const RatingRow row = makeRow("none", {0, 0, 0, 0, 0, 0}, 5000);
    for (int c : {int(RatingColMean), int(RatingColMeanProfit), RatingColEff0 + 3, int(RatingColZ), int(RatingColP3)})
        EXPECT_EQ(ratingCellText(row, c, 1), QString()) << c;
    // Profit still shows without stakes: 5000 ten-thousandths print as 0.50.
    EXPECT_EQ(ratingCellText(row, RatingColProfit, 1), QStringLiteral("0.50"));
}

TEST(Ratings, MeanProfitRoundsToAWholeTenThousandth)
{
    struct Case {
        TCurrency profit;
        std::array<uint32_t, 6> hits;
        const char* text;
    };
    const Case cases[] = {
        {10001, {2, 0, 0, 0, 0, 0}, "0.50"},    // 5000.5 -> 5001 -> 0.5001
        {-10001, {2, 0, 0, 0, 0, 0}, "-0.50"},
        {-20000, {3, 0, 0, 0, 0, 0}, "-0.67"},  // -6666.67 -> -6667
        {70000, {7, 0, 0, 0, 0, 0}, "1.00"},
        // The half of a ten-thousandth decides the cent: 49.5 -> 50 -> 0.0050.
        {99, {2, 0, 0, 0, 0, 0}, "0.01"},
        {-99, {2, 0, 0, 0, 0, 0}, "-0.01"},
        {97, {1, 1, 0, 0, 0, 0}, "0.00"},       // 48.5 -> 49: the cent stays down
    };
    // The mean profit is first rounded to a whole ten-thousandth, halves away from zero (-49.5
    // gives -50), and only then shown to the cent.
    for (const Case& c : cases)
        EXPECT_EQ(ratingCellText(makeRow("m", c.hits, c.profit), RatingColMeanProfit, 1), QString::fromUtf8(c.text));
}

namespace {

// The chance of i matches counted from binomial coefficients.
double coefficient(int n, int k)
{
    // Multiplicative binomial coefficient; each intermediate value is itself C(n-k+i, i), so the
    // division stays exact in double for these small n.
    double c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

// Hypergeometric chance that a stake of five numbers matches exactly i of five drawn from 69.
double chance(int i) { return coefficient(5, i) * coefficient(64, 5 - i) / coefficient(69, 5); }

// P(X >= k) by summing the binomial terms one by one.
long double tailBySum(int n, int k, long double p)
{
    // Each term is built in log space with lgamma so that coefficients for thousands of stakes do
    // not overflow; log1p(-p) stays precise for small p.
    long double sum = 0;
    for (int j = k; j <= n; ++j)
        sum += std::exp(std::lgamma((long double)n + 1) - std::lgamma((long double)j + 1)
                        - std::lgamma((long double)(n - j) + 1) + j * std::log(p) + (n - j) * std::log1p(-p));
    return sum;
}

}  // namespace

TEST(Ratings, ZScoreAndP3AgainstADirectCount)
{
    // Mean, second moment and P(3+) of one stake's matches, counted directly from the chances.
    double mean = 0, square = 0, atLeast3 = 0;
    for (int i = 0; i <= 5; ++i) {
        mean += i * chance(i);
        square += i * i * chance(i);
        if (i >= 3)
            atLeast3 += chance(i);
    }
    // The hypergeometric mean 25/69 and variance 5*5*64*64/(69*69*68).
    EXPECT_NEAR(mean, 25.0 / 69, 1e-12);
    EXPECT_NEAR(square - mean * mean, 102400.0 / 323748, 1e-12);
    // Worked: C(5,3)·C(64,2) + C(5,4)·64 + 1 = 20160 + 320 + 1 = 20481 winning choices of C(69,5)
    // = 11238513.
    EXPECT_NEAR(randomHitAtLeast3(), 20481.0 / 11238513, 1e-15);

    const std::array<uint32_t, 6> rows[] = {
        {7, 3, 0, 0, 0, 0}, {600, 300, 80, 15, 4, 1}, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, {2000, 1000, 200, 3, 0, 0},
    };
    for (const auto& hits : rows) {
        const RatingRow row = makeRow("z", hits, 0);
        // z compares matched with its expectation over stakes independent stakes, scaled by the
        // standard deviation of their sum.
        const double z = (row.matched - row.stakes * mean) / std::sqrt(row.stakes * (square - mean * mean));
        EXPECT_NEAR(ratingZScore(row), z, 1e-9 * std::max(1.0, std::fabs(z)));
        // k counts stakes with three or more matches; p(3+) is the chance of at least k such
        // stakes among all of them.
        const int k = static_cast<int>(hits[3] + hits[4] + hits[5]);
        const long double p = tailBySum(static_cast<int>(row.stakes), k, atLeast3);
        // The tolerance is relative because p(3+) can be tiny.
        EXPECT_NEAR(ratingP3(row), static_cast<double>(p), 1e-9 * static_cast<double>(p)) << row.stakes << " " << k;
    }
    // Edge cases: at least 0 successes is certain, more than n impossible.
    EXPECT_EQ(binomialUpperTail(10, 0, 0.3), 1.0);
    EXPECT_EQ(binomialUpperTail(10, 11, 0.3), 0.0);
}

namespace {

// The value a column sorts by, computed apart from the sort.
long double sortValue(const RatingRow& r, int column, int mode)
{
    // Mirrors the column numbering: 1 stakes, 2 matched, 3 mean, 4 profit, 5 mean profit, 6..11
    // hit counters, 12..17 the per-match cells, then z and the p(3+) columns.
    const long double n = r.stakes;
    switch (column) {
    case 1: return r.stakes;
    case 2: return r.matched;
    case 3: return r.matched / n;
    case 4: return r.profit;
    case 5: return r.profit / n;
    case 18: return ratingZScore(r);
    case 19: return ratingP3(r);
    // The adjusted p(3+) and its verdict keep the raw p(3+)'s order.
    case 20: return ratingP3(r);
    case 21: return ratingP3(r);
    default: break;
    }
    if (column < 12)
        return r.hits[static_cast<size_t>(column - 6)];
    // In mode 0 the per-match cells are expected counts, stakes × P(i), so they order like the
    // stakes themselves.
    return mode == 0 ? n : r.hits[static_cast<size_t>(column - 12)] / n;
}

}  // namespace

TEST(Ratings, SortsEveryColumnAsAStableTotalOrder)
{
    QRandomGenerator rng(11);
    for (int round = 0; round < 20; ++round) {
        std::vector<RatingRow> rows;
        for (int i = 0; i < 300; ++i) {
            std::array<uint32_t, 6> hits{};
            // About one row in eight keeps all hits zero, so rows without stakes take part.
            if (rng.bounded(8) != 0)
                for (auto& h : hits)
                    h = static_cast<uint32_t>(rng.bounded(4));
            // Few distinct values, so that many rows compare equal.
            rows.push_back(makeRow("", hits, (rng.bounded(5) - 2) * 10000));
            rows.back().key = QByteArray::number(i);  // the original position
        }
        for (int column = 1; column < kRatingColumns; ++column)
            for (bool desc : {false, true})
                for (int mode : {0, 1}) {
                    Ratings r;
                    r.setRows(rows);
                    r.sort(column, desc, mode);
                    const auto& s = r.rows();
                    ASSERT_EQ(s.size(), rows.size());
                    std::vector<int> seen;
                    for (const RatingRow& row : s)
                        seen.push_back(row.key.toInt());
                    std::vector<int> all(rows.size());
                    std::iota(all.begin(), all.end(), 0);
                    std::vector<int> sortedSeen = seen;
                    std::sort(sortedSeen.begin(), sortedSeen.end());
                    // The sort must be a permutation: every original index appears exactly once.
                    ASSERT_EQ(sortedSeen, all);
                    // This column's adjusted values depend on all rows, so its order is checked on
                    // what ratingAdjustedP3 returns for the sorted list.
                    if (column == RatingColP3Holm) {
                        // What the column shows never goes down (or up) the sorted list.
                        const std::vector<double> adjusted = ratingAdjustedP3(s);
                        for (size_t i = 1; i < s.size(); ++i) {
                            if (s[i].stakes != 0) {
                                ASSERT_TRUE(desc ? adjusted[i - 1] >= adjusted[i] : adjusted[i - 1] <= adjusted[i]);
                            }
                        }
                    }
                    // Each key still finds its row at the row's new place.
                    for (size_t i = 0; i < s.size(); i += 37)
                        ASSERT_EQ(r.find(s[i].key), static_cast<int>(i));
                    for (size_t i = 1; i < s.size(); ++i) {
                        const RatingRow& a = s[i - 1];
                        const RatingRow& b = s[i];
                        SCOPED_TRACE(testing::Message() << "column " << column << " desc " << desc << " at " << i);
                        // Rows without stakes last.
                        ASSERT_FALSE(a.stakes == 0 && b.stakes != 0);
                        // Rows without stakes tie with one another and so must keep their original
                        // order.
                        bool tie = a.stakes == 0 && b.stakes == 0;
                        if (a.stakes != 0 && b.stakes != 0) {
                            const long double va = sortValue(a, column, mode), vb = sortValue(b, column, mode);
                            ASSERT_TRUE(desc ? va >= vb : va <= vb);
                            tie = va == vb;
                        }
                        if (tie) {
                            // Equal values keep their original order, which makes the sort stable.
                            ASSERT_LT(seen[i - 1], seen[i]);
                        }
                    }
                }
    }
}

TEST(Ratings, AdjustedP3IsHolmOverTheRowsWithStakesAndReadsAsAVerdict)
{
    // One row that would impress alone among many ordinary ones: five
    // 3-matches in 200 stakes (raw p(3+) about 4E-5 with 0.0018 a stake), a
    // row of one lucky 3-match in one stake (raw about 0.0018), and rows
    // without stakes, which take no part.
    std::vector<RatingRow> rows;
    rows.push_back(makeRow("strong", {150, 40, 5, 5, 0, 0}, 0));
    rows.push_back(makeRow("lucky", {0, 0, 0, 1, 0, 0}, 0));
    rows.push_back(makeRow("none", {0, 0, 0, 0, 0, 0}, 0));
    for (int i = 0; i < 60; ++i)
        rows.push_back(makeRow("ordinary", {20, 8, 2, 0, 0, 0}, 0));
    // Rows without stakes get NaN and are left out of the adjustment.
    const std::vector<double> adjusted = ratingAdjustedP3(rows);
    ASSERT_EQ(adjusted.size(), rows.size());
    EXPECT_TRUE(std::isnan(adjusted[2]));
    std::vector<double> raw;
    for (const RatingRow& r : rows)
        if (r.stakes != 0)
            raw.push_back(ratingP3(r));
    const std::vector<double> holm = holmAdjusted(raw);
    EXPECT_DOUBLE_EQ(adjusted[0], holm[0]);
    EXPECT_DOUBLE_EQ(adjusted[1], holm[1]);
    // Row 2 has no stakes, so row 3 takes the third place among the raw values.
    EXPECT_DOUBLE_EQ(adjusted[3], holm[2]);
    // 62 rows with stakes: the strong row stays below the level, the lucky
    // one that alone would pass (raw < 0.05) does not.
    EXPECT_LT(ratingP3(rows[1]), 0.05);
    // The strong row has the smallest raw p(3+), so Holm multiplies it by all 62 rows with stakes.
    EXPECT_NEAR(adjusted[0], 62 * ratingP3(rows[0]), 1e-12);
    const struct {
        size_t row;
        const char* verdict;
    } cases[] = {{0, "лучше случайного"}, {1, "не лучше случайного"}, {2, ""}, {3, "не лучше случайного"}};
    for (const auto& c : cases) {
        // The verdict compares the adjusted p(3+) with the given level; below it the row reads as
        // better than random.
        const RatingVerdictInput in{adjusted[c.row], 0.05};
        EXPECT_EQ(ratingCellText(rows[c.row], RatingColVerdict, 1, in), QString::fromUtf8(c.verdict)) << c.row;
        EXPECT_EQ(ratingCellText(rows[c.row], RatingColP3Holm, 1, in).isEmpty(), c.row == 2) << c.row;
    }
    EXPECT_EQ(ratingCellText(rows[0], RatingColP3Holm, 1, {adjusted[0], 0.05}),
              fmt(QStringLiteral("%.4g"), adjusted[0]));
    // A stricter level than the strong row's adjusted p says no.
    EXPECT_EQ(ratingCellText(rows[0], RatingColVerdict, 1, {adjusted[0], adjusted[0] / 2}),
              QStringLiteral("не лучше случайного"));

    // The new columns come after the older ones, and every figure column
    // says how to read it.
    const QStringList captions = ratingColumnCaptions();
    ASSERT_EQ(captions.size(), kRatingColumns);
    EXPECT_EQ(captions[RatingColP3], QStringLiteral("p(3+)"));
    EXPECT_EQ(captions[RatingColP3Holm], QStringLiteral("p(3+) с поправкой"));
    EXPECT_EQ(captions[RatingColVerdict], QStringLiteral("Вывод"));
    for (int c = RatingColStakes; c < kRatingColumns; ++c)
        EXPECT_FALSE(ratingColumnHint(c).isEmpty()) << c;
}

TEST(Ratings, SortsKeysAndRefusesKeysRepeatedIgnoringCase)
{
    Ratings r;
    r.setRows({makeRow("b", {1, 0, 0, 0, 0, 0}, 0), makeRow("c", {1, 0, 0, 0, 0, 0}, 0),
               makeRow("a", {0, 0, 0, 0, 0, 0}, 0)});
    r.sort(RatingColKey, false);
    ASSERT_EQ(r.count(), 3);
    // The row without stakes goes last whatever its key.
    EXPECT_EQ(r.rows()[0].key, QByteArray("b"));
    EXPECT_EQ(r.rows()[1].key, QByteArray("c"));
    r.sort(RatingColKey, true);
    EXPECT_EQ(r.rows()[0].key, QByteArray("c"));
    EXPECT_EQ(r.rows()[2].key, QByteArray("a"));
    EXPECT_EQ(r.find("B"), 1);
    // Two keys equal ignoring case are rejected with an Error.
    EXPECT_THROW(r.setRows({makeRow("Same", {1, 0, 0, 0, 0, 0}, 0), makeRow("sAME", {1, 0, 0, 0, 0, 0}, 0)}), Error);
}

TEST(Ratings, RecomputesFromTheCheckedStakesOnly)
{
    std::vector<StakeRecord> records{checkedStake(QStringLiteral("a"), 2, 30000),
                                     plainStake(2, {6, 7, 8, 9, 10}),  // not checked
                                     StakeRecord::separator(), checkedStake(QStringLiteral("A"), 1, -20000)};
    QByteArray bytes = test::encodeAll(records);
    // A trailing record of 0x7f bytes fails to decode and is skipped rather than stopping the
    // recompute.
    bytes.append(QByteArray(kStakeRecordSize, '\x7f'));  // does not decode
    OpenStakes stakes(bytes);
    Ratings r;
    r.setRows({makeRow("old", {1, 0, 0, 0, 0, 0}, 0)});
    EXPECT_EQ(r.recompute(stakes.file()), 1);
    ASSERT_EQ(r.count(), 1);
    // Worked: matches 2 and 1 give stakes 2, matched 3, hits at 1 and 2, and profit 30000 - 20000
    // = 10000; the old row is gone.
    EXPECT_EQ(r.rows()[0], (RatingRow{"a", 2, 3, {0, 1, 1, 0, 0, 0}, 10000}));
    EXPECT_EQ(r.find("old"), -1);
}

TEST(Ratings, AFailedRecomputeKeepsTheOldRating)
{
    OpenStakes stakes(test::encodeAll({checkedStake(QStringLiteral("new"), 2, 0)}));
    Ratings r;
    const std::vector<RatingRow> old{makeRow("old", {1, 2, 0, 0, 0, 0}, 5)};
    r.setRows(old);
    // Closing the stakes file makes recompute throw.
    stakes.hold().close();
    EXPECT_THROW(r.recompute(stakes.file()), Error);
    EXPECT_EQ(r.rows(), old);
    // After the failure the key index still points at the old row.
    EXPECT_EQ(r.find("OLD"), 0);
}

TEST(Ratings, SavesAndLoadsInArrayOrder)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("Zircon_5x69.lrt"));
    Ratings r;
    const std::vector<RatingRow> rows{makeRow("z", {1, 0, 0, 0, 0, 0}, 1), makeRow("Ж", {0, 3, 0, 0, 0, 0}, -2),
                                      makeRow("a", {0, 0, 0, 0, 0, 0}, 0)};
    r.setRows(rows);
    r.save(path);
    // Each row takes one fixed-size record, in array order.
    EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.lrt")).size(), 3 * kRatingRecordSize);
    Ratings back;
    back.load(path);
    EXPECT_EQ(back.rows(), rows);
    EXPECT_EQ(back.find(toCp1251(QStringLiteral("ж"))), 1);
    // An empty rating leaves an empty file; a missing file is an empty rating.
    back.clear();
    back.save(path);
    EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.lrt")).size(), 0);
    Ratings none;
    none.load(dir.file(QStringLiteral("missing.lrt")));
    EXPECT_TRUE(none.isEmpty());
}

TEST(Ratings, APartialLoadKeepsItsRowsButIsNeverSavedOverTheFile)
{
    QByteArray good;
    encodeRating(makeRow("one", {1, 0, 0, 0, 0, 0}, 0), good);
    encodeRating(makeRow("two", {0, 1, 0, 0, 0, 0}, 0), good);
    QByteArray damaged;
    encodeRating(makeRow("three", {0, 0, 1, 0, 0, 0}, 0), damaged);
    // Stakes 9 against a hit sum of 1 makes this record fail to decode.
    damaged[256] = 9;
    QByteArray repeated;
    encodeRating(makeRow("ONE", {0, 0, 1, 0, 0, 0}, 0), repeated);
    // Each file has two good rows followed by a damaged record, a key repeated ignoring case, or
    // 100 zero bytes.
    const QByteArray files[] = {good + damaged + good, good + repeated, good + QByteArray(100, '\0')};
    for (const QByteArray& content : files) {
        test::TempDir dir;
        dir.write(QStringLiteral("Zircon_5x69.lrt"), content);
        const QString path = dir.file(QStringLiteral("Zircon_5x69.lrt"));
        Ratings r;
        EXPECT_THROW(r.load(path), Error);
        EXPECT_EQ(r.count(), 2);
        // loadedWhole marks a partial load, and save then refuses to write.
        EXPECT_FALSE(r.loadedWhole());
        r.sort(RatingColKey, true);
        EXPECT_THROW(r.save(path), Error);
        // The refused save leaves the file byte for byte as it was.
        EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.lrt")), content);
    }
}
