#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
    report.add(2, 1, QStringLiteral("A"), 1000, true, 1);
    report.add(1, 3, QStringLiteral("B"), 500, false, 1);
    report.add(2, 1, QStringLiteral("A later"), 3000, false, 2);
    report.add(1, 0, QStringLiteral(""), 11238513, true, 2);
    report.add(1, 3, QStringLiteral("B"), 700, true, 2);

    const auto& rows = report.rows();
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        int line, variant;
        const char* text;
        int passes;
        double sizeSum;
        int survived;
        std::vector<double> sizes;
        std::vector<int> passNumbers;
    } expected[] = {
        {2, 1, "A", 2, 4000, 1, {1000, 3000}, {1, 2}},
        {1, 3, "B", 2, 1200, 1, {500, 700}, {1, 2}},
        {1, 0, "", 1, 11238513, 1, {11238513}, {2}},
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
        EXPECT_EQ(row.passNumbers, expected[i].passNumbers);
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
    report.add(1, 3, QStringLiteral("again"), 10, false, 1);
    ASSERT_EQ(report.rows().size(), 1u);
    EXPECT_EQ(report.rows()[0].passes, 1) << "a cleared report starts its rows afresh";
    EXPECT_EQ(report.rows()[0].text, QStringLiteral("again"));
}

TEST(SurvivalReportText, HeadingTableAndTheRunsSentence)
{
    SurvivalReport report;
    // 112385 / 11238513 = 0.0099999884...: expected 0.01, the p-value of one
    // kept draw in one pass is that chance, "0.01" to four significant digits.
    report.add(1, 2, QStringLiteral("Числа | 1-5"), 112385, true, 1);
    // One pass on the full set and one on an empty list: chances 1 and 0.
    report.add(3, 0, QStringLiteral("ALL"), 11238513, true, 1);
    report.add(3, 0, QStringLiteral("ALL"), 0, false, 2);
    // Two passes with no kept draw: the p-value is 1.
    report.add(4, 1, QStringLiteral("x"), 5, false, 1);
    report.add(4, 1, QStringLiteral("x"), 6, false, 2);
    // One kept draw from a tiny list: the p-value in scientific form, and
    // after the correction for four rows 4 x 8.898E-8.
    report.add(5, 1, QStringLiteral("y"), 1, true, 2);
    report.setPasses(2, 2);

    const QString levelLine = QStringLiteral("Уровень значимости: 0.05. p с поправкой: метод Холма по всем строкам отчета.");
    const QString heading = QStringLiteral("Строка\tВариант\tПроходов\tСредний размер списка\tТираж сохранен\t"
                                           "Ожидалось случайно\tp-значение\tp с поправкой\tВывод");
    EXPECT_EQ(SurvivalReport().text(), levelLine + u'\n' + heading);
    const QStringList lines = report.text().split(u'\n');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], levelLine);
    EXPECT_EQ(lines[1], heading);
    EXPECT_EQ(lines[2], QStringLiteral("1\t2\t1\t112385.0\t1\t0.01\t0.01\t0.03\tлучше случайного\tЧисла | 1-5"));
    EXPECT_EQ(lines[3], QStringLiteral("3\t0\t2\t5619256.5\t1\t1\t1\t1\tне лучше случайного\tALL"));
    EXPECT_EQ(lines[4], QStringLiteral("4\t1\t2\t5.5\t0\t9.788E-7\t1\t1\tне лучше случайного\tx"));
    EXPECT_EQ(lines[5], QStringLiteral("5\t1\t1\t1.0\t1\t8.898E-8\t8.898E-8\t3.559E-7\tлучше случайного\ty"));
    EXPECT_EQ(lines[6], QString());
    EXPECT_EQ(lines[7], QStringLiteral("Испытано вариантов: 4; лучше случайного после поправки на их число: 2. "
                                       "Лучший: строка 5, вариант 1 (p = 8.898E-8, с поправкой 3.559E-7)."));

    // Another level changes the heading and the verdicts, and a stopped run
    // says how far it got.
    report.setLevel(0.01);
    report.setPasses(2, 5);
    const QStringList stopped = report.text().split(u'\n');
    EXPECT_EQ(stopped[0], QStringLiteral("Уровень значимости: 0.01. p с поправкой: метод Холма по всем строкам отчета."));
    EXPECT_TRUE(stopped[2].contains(QStringLiteral("\tне лучше случайного\t"))) << stopped[2].toStdString();
    EXPECT_EQ(stopped[7], QStringLiteral("Выводы по пройденным проходам: прервано после 2 из 5 проходов."));
    EXPECT_TRUE(stopped[8].contains(QStringLiteral("лучше случайного после поправки на их число: 1.")));
    report.setLevel(1.5);  // not a level: the default again
    EXPECT_EQ(report.level(), 0.05);
}

TEST(SurvivalReportText, MachineReadableFormsCarryEveryFigure)
{
    SurvivalReport report;
    report.add(1, 1, QStringLiteral("a\tb"), 1, true, 1);
    report.add(1, 2, QStringLiteral("c"), 5000000, false, 1);
    report.setPasses(1, 1);
    const QStringList tsv = report.tsv().split(u'\n');
    ASSERT_EQ(tsv.size(), 3);
    EXPECT_EQ(tsv[0], QStringLiteral("line\tvariant\tpasses\tmean_list_size\tsurvived\texpected\tp\tp_holm\t"
                                     "beats_chance\ttext"));
    const QStringList first = tsv[1].split(u'\t');
    ASSERT_EQ(first.size(), 10) << "a tab in the variant text is no column";
    EXPECT_DOUBLE_EQ(first[6].toDouble(), 1.0 / kFull);
    EXPECT_DOUBLE_EQ(first[7].toDouble(), 2.0 / kFull);
    EXPECT_EQ(first[8], QStringLiteral("1"));
    EXPECT_EQ(first[9], QStringLiteral("a b"));

    const QJsonObject json = QJsonDocument::fromJson(report.json().toUtf8()).object();
    EXPECT_EQ(json.value(QStringLiteral("level")).toDouble(), 0.05);
    EXPECT_EQ(json.value(QStringLiteral("correction")).toString(), QStringLiteral("holm"));
    EXPECT_FALSE(json.value(QStringLiteral("stopped")).toBool());
    const QJsonArray rows = json.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0].toObject().value(QStringLiteral("p_holm")).toDouble(), 2.0 / kFull);
    EXPECT_TRUE(rows[0].toObject().value(QStringLiteral("beats_chance")).toBool());
    EXPECT_EQ(rows[1].toObject().value(QStringLiteral("verdict")).toString(), QStringLiteral("не лучше случайного"));
    EXPECT_EQ(json.value(QStringLiteral("summary")).toArray().size(), 1);
}

// The verdicts hold their promise: when no variant is better than chance
// (each pass keeps the draw with exactly the variant's own chance), the share
// of runs in which any variant is called "better than chance" stays at or
// below the level; the raw p-values would call one far more often. Half of
// the variants are nested (one draw of chance per pass decides them all, as
// lists that share most of their combinations do), half independent.
TEST(SurvivalReportVerdicts, FalseAlarmsOfARunStayAtTheLevelWhateverTheDependence)
{
    constexpr int kRuns = 1000;
    constexpr int kPasses = 40;
    constexpr int kVariants = 20;
    constexpr double kLevel = 0.05;
    std::mt19937_64 rng(4242);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<size_t> sizes;
    for (int v = 0; v < kVariants; ++v)
        sizes.push_back(static_cast<size_t>(kFull * (0.05 + 0.45 * v / (kVariants - 1))));
    int adjustedAlarms = 0;
    int rawAlarms = 0;
    for (int run = 0; run < kRuns; ++run) {
        SurvivalReport report;
        for (int pass = 1; pass <= kPasses; ++pass) {
            const double shared = unit(rng);
            for (int v = 0; v < kVariants; ++v) {
                const double chance = survivalChance(sizes[static_cast<size_t>(v)]);
                const double u = v % 2 == 0 ? shared : unit(rng);
                report.add(1, v + 1, QString(), sizes[static_cast<size_t>(v)], u < chance, pass);
            }
        }
        const std::vector<double> adjusted = report.adjustedPValues();
        bool anyAdjusted = false;
        bool anyRaw = false;
        for (size_t i = 0; i < adjusted.size(); ++i) {
            anyAdjusted = anyAdjusted || adjusted[i] < kLevel;
            anyRaw = anyRaw || report.rows()[i].pValue() < kLevel;
        }
        adjustedAlarms += anyAdjusted ? 1 : 0;
        rawAlarms += anyRaw ? 1 : 0;
    }
    // Three standard errors of a share of kRuns runs at the level.
    const double tolerance = 3.0 * std::sqrt(kLevel * (1.0 - kLevel) / kRuns);
    EXPECT_LE(static_cast<double>(adjustedAlarms) / kRuns, kLevel + tolerance);
    EXPECT_GT(static_cast<double>(rawAlarms) / kRuns, kLevel + tolerance)
        << "without the correction the best of many looks good by chance alone";
}

// Choose on the past, judge on the future: the variant chosen on the first
// passes is judged on the later ones alone. Variant 1 kept every old draw and
// no new one; variant 2 the other way round. A choice that saw the judged
// passes would take variant 2 (it kept more draws in all), and judged figures
// that counted a training pass would show kept draws for variant 1.
TEST(SurvivalReportWalkForward, ChoosesOnTheOlderPassesAndJudgesOnTheNewerOnesAlone)
{
    SurvivalReport report;
    const size_t size = static_cast<size_t>(kFull / 10);
    for (int pass = 1; pass <= 10; ++pass) {
        report.add(1, 1, QStringLiteral("old"), size, pass <= 4, pass);
        report.add(1, 2, QStringLiteral("new"), size, pass > 4, pass);
    }
    report.setPasses(10, 10);
    EXPECT_FALSE(report.walkForward()) << "none asked";
    report.setTrainPasses(4);
    const auto w = report.walkForward();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->trainPasses, 4);
    EXPECT_EQ(w->judgedPasses, 6);
    EXPECT_EQ(w->chosen, 0u);
    EXPECT_NEAR(w->trainP, std::pow(0.1, 4), 1e-9);
    EXPECT_EQ(w->judged.passes, 6);
    EXPECT_EQ(w->judged.survived, 0);
    EXPECT_EQ(w->judged.passNumbers, (std::vector<int>{5, 6, 7, 8, 9, 10}));
    EXPECT_NEAR(w->judged.expected(), 0.6, 1e-6);
    EXPECT_EQ(w->judged.pValue(), 1.0);
    const QString text = report.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Выбор по прошлому: по первым 4 проходам выбран вариант 1 строки 1 "
                                             "(p = 0.0001). Проверка на следующих 6 проходах, которых выбор не видел: "
                                             "тираж сохранен 0 раз, ожидалось случайно 0.6, p = 1: не лучше "
                                             "случайного.")))
        << text.toStdString();

    // Training on every pass leaves nothing to judge, and says so.
    report.setTrainPasses(10);
    EXPECT_FALSE(report.walkForward());
    EXPECT_TRUE(report.text().contains(QStringLiteral("не осталось проходов для проверки")));
}

}  // namespace
