#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>

#include "scripts/SurvivalReport.h"

using namespace zircon;

namespace {

constexpr double kFull = 11238513.0;  // C(69,5)

// P(X >= observed) by walking all 2^n outcomes of the trials.
double bruteForceTail(const std::vector<double>& probabilities, int observed)
{
    const size_t n = probabilities.size();
    double tail = 0.0;
    for (uint32_t outcome = 0; outcome < (1u << n); ++outcome) {
        double p = 1.0;
        int successes = 0;
        for (size_t i = 0; i < n; ++i) {
            const double q = std::clamp(probabilities[i], 0.0, 1.0);
            if (outcome & (1u << i)) {
                p *= q;
                ++successes;
            } else {
                p *= 1.0 - q;
            }
        }
        if (successes >= observed)
            tail += p;
    }
    return tail;
}

TEST(SurvivalPValue, MatchesEveryOutcomeEnumeratedOnRandomSmallCases)
{
    std::mt19937 rng(20240607);
    std::uniform_int_distribution<int> sizes(0, 12);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> kind(0, 9);
    for (int round = 0; round < 200; ++round) {
        std::vector<double> probabilities(static_cast<size_t>(sizes(rng)));
        for (double& p : probabilities) {
            switch (kind(rng)) {
            case 0: p = 0.0; break;
            case 1: p = 1.0; break;
            case 2: p = -0.5; break;     // clamped to 0
            case 3: p = 1.75; break;     // clamped to 1
            case 4: p = unit(rng) * 1e-5; break;  // as small as the chances of real lists
            default: p = unit(rng); break;
            }
        }
        const int n = static_cast<int>(probabilities.size());
        for (int observed = -1; observed <= n + 1; ++observed) {
            const double expected = observed <= 0 ? 1.0 : bruteForceTail(probabilities, observed);
            EXPECT_NEAR(survivalPValue(probabilities, observed), expected, 1e-12)
                << "round " << round << ", n " << n << ", observed " << observed;
        }
    }
}

TEST(SurvivalPValue, BoundsOfTheObservedCount)
{
    EXPECT_EQ(survivalPValue({}, 0), 1.0);
    EXPECT_EQ(survivalPValue({}, 1), 0.0);
    EXPECT_EQ(survivalPValue({0.3, 0.4}, -2), 1.0);
    EXPECT_EQ(survivalPValue({0.3, 0.4}, 3), 0.0);
    EXPECT_EQ(survivalPValue({1.0, 1.0, 1.0}, 3), 1.0);
    EXPECT_EQ(survivalPValue({1.0, 0.0, 1.0}, 3), 0.0);
}

TEST(SurvivalPValue, ManyRareTrialsAgreeWithTheClosedForms)
{
    // n equal chances: P(X >= 1) = 1 - (1 - p)^n and P(X >= 2) = 1 - (1-p)^n - n p (1-p)^(n-1).
    const int n = 500;
    const double p = 2e-4;
    const std::vector<double> chances(static_cast<size_t>(n), p);
    const double none = std::pow(1.0 - p, n);
    const double one = n * p * std::pow(1.0 - p, n - 1);
    EXPECT_NEAR(survivalPValue(chances, 1), 1.0 - none, 1e-13);
    EXPECT_NEAR(survivalPValue(chances, 2), 1.0 - none - one, 1e-13);
    // Every trial succeeding: the product of the chances.
    EXPECT_NEAR(survivalPValue(std::vector<double>(4, 0.5), 4), 1.0 / 16.0, 1e-15);
}

TEST(SurvivalChance, IsTheListsShareOfTheFullSetAtMostOne)
{
    const struct {
        size_t size;
        double expected;
    } cases[] = {
        {0, 0.0},
        {1, 1.0 / kFull},
        {112385, 112385.0 / kFull},
        {11238512, 11238512.0 / kFull},
        {11238513, 1.0},
        {20000000, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(survivalChance(c.size), c.expected) << c.size;
}

TEST(SurvivalReportRows, PassesGatherPerLineAndVariantInTheOrderTheyFirstCame)
{
    SurvivalReport report;
    EXPECT_TRUE(report.empty());
    report.add(2, 1, QStringLiteral("A"), 1000, true);
    report.add(1, 3, QStringLiteral("B"), 500, false);
    report.add(2, 1, QStringLiteral("A later"), 3000, false);
    report.add(1, 0, QStringLiteral(""), 11238513, true);
    report.add(1, 3, QStringLiteral("B"), 700, true);

    const auto& rows = report.rows();
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        int line, variant;
        const char* text;
        int passes;
        double sizeSum;
        int survived;
        std::vector<double> sizes;
    } expected[] = {
        {2, 1, "A", 2, 4000, 1, {1000, 3000}},
        {1, 3, "B", 2, 1200, 1, {500, 700}},
        {1, 0, "", 1, 11238513, 1, {11238513}},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const SurvivalRow& row = rows[i];
        EXPECT_EQ(row.line, expected[i].line);
        EXPECT_EQ(row.variant, expected[i].variant);
        EXPECT_EQ(row.text, QString::fromUtf8(expected[i].text)) << "the first text stays";
        EXPECT_EQ(row.passes, expected[i].passes);
        EXPECT_DOUBLE_EQ(row.sizeSum, expected[i].sizeSum);
        EXPECT_EQ(row.survived, expected[i].survived);
        ASSERT_EQ(row.chances.size(), expected[i].sizes.size());
        double sum = 0.0;
        for (size_t j = 0; j < row.chances.size(); ++j) {
            EXPECT_DOUBLE_EQ(row.chances[j], expected[i].sizes[j] / kFull);
            sum += expected[i].sizes[j] / kFull;
        }
        EXPECT_NEAR(row.expected(), sum, 1e-15);
        EXPECT_NEAR(row.pValue(), bruteForceTail(row.chances, row.survived), 1e-15);
    }

    report.clear();
    EXPECT_TRUE(report.empty());
    report.add(1, 3, QStringLiteral("again"), 10, false);
    ASSERT_EQ(report.rows().size(), 1u);
    EXPECT_EQ(report.rows()[0].passes, 1) << "a cleared report starts its rows afresh";
    EXPECT_EQ(report.rows()[0].text, QStringLiteral("again"));
}

TEST(SurvivalReportText, HeadingThenOneTabSeparatedLinePerRow)
{
    SurvivalReport report;
    // 112385 / 11238513 = 0.0099999884...: expected 0.01, the p-value of one
    // kept draw in one pass is that chance, "0.01" to four significant digits.
    report.add(1, 2, QStringLiteral("Числа | 1-5"), 112385, true);
    // One pass on the full set and one on an empty list: chances 1 and 0.
    report.add(3, 0, QStringLiteral("ALL"), 11238513, true);
    report.add(3, 0, QStringLiteral("ALL"), 0, false);
    // Two passes with no kept draw: the p-value is 1.
    report.add(4, 1, QStringLiteral("x"), 5, false);
    report.add(4, 1, QStringLiteral("x"), 6, false);
    // One kept draw from a tiny list: the p-value in scientific form.
    report.add(5, 1, QStringLiteral("y"), 1, true);

    const QString heading = QStringLiteral("Строка\tВариант\tПроходов\tСредний размер списка\tТираж сохранен\t"
                                           "Ожидалось случайно\tp-значение");
    EXPECT_EQ(SurvivalReport().text(), heading);
    const QStringList lines = report.text().split(u'\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], heading);
    EXPECT_EQ(lines[1], QStringLiteral("1\t2\t1\t112385.0\t1\t0.01\t0.01\tЧисла | 1-5"));
    EXPECT_EQ(lines[2], QStringLiteral("3\t0\t2\t5619256.5\t1\t1\t1\tALL"));
    EXPECT_EQ(lines[3], QStringLiteral("4\t1\t2\t5.5\t0\t9.788E-7\t1\tx"));
    EXPECT_EQ(lines[4], QStringLiteral("5\t1\t1\t1.0\t1\t8.898E-8\t8.898E-8\ty"));
}

}  // namespace
