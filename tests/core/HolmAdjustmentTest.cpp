#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/HolmAdjustment.h"

using namespace zircon;

namespace {

// Holm's adjusted p-values from their definition, one row at a time: the row
// is rejected at level a exactly when every p-value up to it in the sorted
// order passes its own threshold, so its adjusted value is the largest
// (m - r + 1) * p over the rows at or below it, r being a row's first rank
// among equals (the number of smaller p-values plus one).
std::vector<double> holmByDefinition(const std::vector<double>& raw)
{
    const size_t m = raw.size();
    std::vector<double> p(raw);
    for (double& v : p)
        v = std::isnan(v) ? 1.0 : std::min(1.0, std::max(0.0, v));
    std::vector<size_t> smaller(m, 0);
    for (size_t j = 0; j < m; ++j)
        for (size_t k = 0; k < m; ++k)
            smaller[j] += p[k] < p[j] ? 1 : 0;
    std::vector<double> adjusted(m);
    for (size_t i = 0; i < m; ++i) {
        double worst = 0.0;
        for (size_t j = 0; j < m; ++j)
            if (p[j] <= p[i])
                worst = std::max(worst, static_cast<double>(m - smaller[j]) * p[j]);
        adjusted[i] = std::min(1.0, worst);
    }
    return adjusted;
}

}  // namespace

TEST(HolmAdjustment, EqualsTheDefinitionOnTablesWithTiesZerosAndOnes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* why;
        std::vector<double> raw;
        std::vector<double> expected;  // worked out by hand
    };
    const Case cases[] = {
        {"nothing tried", {}, {}},
        {"a single row is its own adjustment", {0.03}, {0.03}},
        {"three rows: 3p, then 2p, then p, never below the one before", {0.01, 0.04, 0.03}, {0.03, 0.06, 0.06}},
        {"ties share the value of their first rank", {0.02, 0.02, 0.5}, {0.06, 0.06, 0.5}},
        {"zeros stay zero, ones stay one", {0.0, 1.0, 0.0, 0.2}, {0.0, 1.0, 0.0, 0.4}},
        {"a large product is cut to 1", {0.4, 0.5, 0.6}, {1.0, 1.0, 1.0}},
        {"NaN counts as 1, values outside 0..1 are clamped", {nan, -0.5, 0.01, 2.0}, {1.0, 0.0, 0.03, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<double> got = holmAdjusted(c.raw);
        ASSERT_EQ(got.size(), c.expected.size());
        const std::vector<double> defined = holmByDefinition(c.raw);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.expected[i], 1e-15) << i;
            EXPECT_NEAR(got[i], defined[i], 1e-15) << i;
        }
    }
}

TEST(HolmAdjustment, EqualsTheDefinitionOnThousandsOfRandomRows)
{
    std::mt19937 rng(35);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const size_t m : {2u, 17u, 400u, 3000u}) {
        std::vector<double> raw(m);
        for (double& p : raw) {
            // Ties, exact zeros and ones and tiny values, as the reports give them.
            const double u = unit(rng);
            p = u < 0.1 ? 0.0 : u < 0.2 ? 1.0 : u < 0.4 ? std::round(unit(rng) * 20) / 20 : std::pow(unit(rng), 4);
        }
        const std::vector<double> got = holmAdjusted(raw);
        const std::vector<double> defined = holmByDefinition(raw);
        for (size_t i = 0; i < m; ++i) {
            ASSERT_NEAR(got[i], defined[i], 1e-12) << m << " rows, row " << i;
            // Never weaker than Bonferroni: at most m * p; never below p.
            ASSERT_LE(got[i], std::min(1.0, static_cast<double>(m) * raw[i]) + 1e-15);
            ASSERT_GE(got[i], raw[i]);
        }
    }
}

TEST(HolmAdjustment, VerdictReadsTheAdjustedValueAgainstTheLevel)
{
    EXPECT_EQ(chanceVerdict(0.049, 0.05), QStringLiteral("лучше случайного"));
    EXPECT_EQ(chanceVerdict(0.05, 0.05), QStringLiteral("не лучше случайного"));
    EXPECT_EQ(chanceVerdict(std::numeric_limits<double>::quiet_NaN(), 0.05), QStringLiteral("не лучше случайного"));
    EXPECT_TRUE(validSignificanceLevel(0.01));
    EXPECT_FALSE(validSignificanceLevel(0.0));
    EXPECT_FALSE(validSignificanceLevel(1.0));
    EXPECT_FALSE(validSignificanceLevel(std::numeric_limits<double>::quiet_NaN()));
}
