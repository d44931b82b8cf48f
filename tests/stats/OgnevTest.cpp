// The Ognev numbers: the number of five numbers in each mode, the fast form
// of the filters against the core's, the tables of HCO1/HCO2 (drawn order
// and the sorted switch) and of HCO3 (the candidates of the window's last
// draw, the draw after the window unknown), the filters, the norm file over
// the full set, and the registry entries.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/DataDir.h"
#include "core/Differences.h"
#include "stats/FamilyTestSupport.h"
#include "stats/FilterAgreement.h"
#include "stats/RunOrderAgreement.h"
#include "stats/Prefetch.h"
#include "stats/StatTable.h"
#include "stats/families/Ognev.h"
#include "stats/families/OgnevRuns.h"

using namespace zircon;
using namespace zircon::test;

namespace {

// The plain answer, after checking that the prepared filter gives the same.
bool matches(TCustomStat& stat, const TComb& comb, const TStatDrawArray& selected, int end)
{
    const FilterAnswers a = filterAnswers(stat, comb, selected, end);
    EXPECT_EQ(a.prepared, a.plain ? 1 : 0) << "prepared and plain differ";
    EXPECT_TRUE(a.concurrent);
    return a.plain;
}

TComb comb(std::array<uint8_t, 5> n)
{
    return TComb{n};
}

}  // namespace

TEST(OgnevNumber, WorkedExamplesInEveryMode)
{
    struct Case {
        std::array<uint8_t, 5> nums;
        const char* hco1;
        const char* hco2;
        TByteArray mode2;
    };
    const Case cases[] = {
        {{5, 12, 33, 45, 69}, "2", "2", {2}},       // a = 5, b = 3
        {{1, 2, 3, 7, 18}, "1", "7", {1, 7}},       // a = 3, b = 4
        {{1, 2, 3, 7, 11}, "0", "6", {6}},          // a = b = 3
        {{10, 20, 30, 40, 50}, "0", "0", {0}},      // a progression: a = b = 0
        {{69, 5, 12, 33, 45}, "38", "38", {38}},    // drawn order counts: a = 43, b = 5
    };
    Registry reg;
    const std::unique_ptr<TCustomStat> hco1 = reg.create("HCO1");
    const std::unique_ptr<TCustomStat> hco2 = reg.create("HCO2");
    ASSERT_TRUE(hco1 && hco2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.nums));
        EXPECT_EQ(valueTexts(*hco1, c.nums), qstrings({c.hco1}));
        EXPECT_EQ(valueTexts(*hco2, c.nums), qstrings({c.hco2}));
        EXPECT_EQ(ReducedDifferences(c.nums.data(), 5, 2), c.mode2);
        auto* graph = dynamic_cast<TCustomGraphStat*>(hco1.get());
        ASSERT_TRUE(graph);
        EXPECT_EQ(QString::number(graph->CombGraphValue(c.nums.data(), 0, 0, false)), QString::fromUtf8(c.hco1));
    }
}

// The allocation-free form the filters use gives the core's number for any
// five bytes, damaged ones included.
TEST(OgnevNumber, FastFormAgreesWithTheCore)
{
    std::mt19937 rng(515);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int k = 0; k < 20000; ++k) {
        uint8_t n[5];
        for (uint8_t& b : n)
            b = static_cast<uint8_t>(k % 2 ? byte(rng) : 1 + byte(rng) % 69);
        for (int mode : {0, 1})
            ASSERT_EQ(ognevNumber(n, mode), ReducedDifferences(n, 5, mode)[0])
                << int(n[0]) << " " << int(n[1]) << " " << int(n[2]) << " " << int(n[3]) << " " << int(n[4]);
    }
}

// One value per draw, merged with periods; the sorted switch reorders the numbers.
TEST(OgnevWindow, GraphMembersTakeOneValuePerDraw)
{
    const TDrawsArray draws = {
        makeDraw(100, {69, 5, 12, 33, 45}),  // 38 drawn, 2 sorted
        makeDraw(101, {1, 2, 3, 7, 18}),     // 1 and 7
        makeDraw(103, {5, 12, 33, 45, 69}),  // 2
    };
    struct Case {
        const char* code;
        bool sorted;
        std::vector<WindowRow> rows;
    };
    const Case cases[] = {
        {"HCO1", false, {{"38", 1, 3, 100}, {"1", 1, 2, 101}, {"2", 1, 1, 103}}},
        {"HCO1", true, {{"2", 2, 1, 103, 3, 3}, {"1", 1, 2, 101}}},
        {"HCO2", false, {{"38", 1, 3, 100}, {"7", 1, 2, 101}, {"2", 1, 1, 103}}},
        {"HCO2", true, {{"2", 2, 1, 103, 3, 3}, {"7", 1, 2, 101}}},
    };
    Registry reg(draws);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.sorted ? " sorted" : " drawn"));
        const std::unique_ptr<TCustomStat> stat = reg.create(c.code);
        ASSERT_TRUE(stat);
        expectOccurringRows(*stat, computeWindow(*stat, 3, c.sorted), c.rows, {.onlyK1 = true});
    }
}

TEST(OgnevWindow, DynamicMemberListsTheCandidatesOfTheLastDraw)
{
    struct Case {
        const char* why;
        std::array<uint8_t, 5> last;
        std::vector<const char*> rows;
    };
    const Case cases[] = {
        {"f = 2: 2 and its multiples from 8", {5, 12, 33, 45, 69}, {"2", "8", "6", "4"}},
        {"a pair: 7 (1), then 63 down to 14", {1, 2, 3, 7, 18}, {"7 (1)", "63", "56", "49", "42", "35", "28", "21", "14"}},
        {"f = 9: from 81, only 63 down to 18 lie in 1..69", {1, 11, 21, 31, 50}, {"9", "63", "54", "45", "36", "27", "18"}},
        {"the pair 1 and a + b = 1: f = 1 gives only itself", {1, 2, 12, 30, 40}, {"1 (1)"}},
        {"f = 0: only 0", {10, 20, 30, 40, 50}, {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Three draws before the last: none of them gives a row.
        const TDrawsArray draws = {
            makeDraw(1, {1, 2, 3, 7, 18}),
            makeDraw(2, {5, 12, 33, 45, 69}),
            makeDraw(3, c.last),
        };
        Registry reg(draws);
        const std::unique_ptr<TCustomStat> stat = reg.create("HCO3");
        ASSERT_TRUE(stat);
        const TStatDrawArray items = computeWindow(*stat, 3);
        const std::vector<QString> texts = itemTexts(*stat, items);
        EXPECT_EQ(texts, qstrings(c.rows));
        for (const TStatDrawItem& it : items) {
            EXPECT_EQ(it.Count, 0) << "the draw after the window is unknown";
            EXPECT_EQ(it.Depth, 1);
            EXPECT_EQ(it.LastDraw, 3);
        }
    }
}

// A window moved back by one draw: the draw after it holds 8 and 4, yet the
// rows do not count them, as a test of that window must not know them.
TEST(OgnevWindow, TheDrawAfterTheWindowStaysUnknown)
{
    const TDrawsArray draws = {
        makeDraw(1, {5, 12, 33, 45, 69}),
        makeDraw(2, {4, 8, 30, 31, 32}),
    };
    Registry reg(draws);
    const std::unique_ptr<TCustomStat> stat = reg.create("HCO3");
    ASSERT_TRUE(stat);
    const TStatDrawArray items = windowOf(*stat, 0, 0, false);
    EXPECT_EQ(itemTexts(*stat, items), qstrings({"2", "8", "6", "4"}));
    for (const TStatDrawItem& it : items)
        EXPECT_EQ(it.Count, 0);
    // Where the candidates came up after the window is the table's "Факт".
    const StatTable table = computeStatTable(reg.list, reg.index("HCO3"), 1, 1, false, nullptr);
    ASSERT_EQ(table.rowCount(), 4);
    const char* facts[] = {"-", "2", "-", "2"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(table.cell(r, StatTable::ColCount), QStringLiteral("0"));
        EXPECT_EQ(table.cell(r, StatTable::ColFact), QString::fromLatin1(facts[r])) << r;
    }
}

TEST(OgnevFilter, MembersMatchTheirValues)
{
    const TDrawsArray draws = {makeDraw(1, {1, 2, 3, 7, 18})};
    Registry reg(draws);
    const std::unique_ptr<TCustomStat> hco1 = reg.create("HCO1");
    const std::unique_ptr<TCustomStat> hco3 = reg.create("HCO3");
    ASSERT_TRUE(hco1 && hco3);
    struct Case {
        TCustomStat* stat;
        TComb comb;
        std::vector<TStatKey> selected;
        bool expected;
        const char* why;
    };
    const Case cases[] = {
        {hco1.get(), comb({5, 12, 33, 45, 69}), {k1(2)}, true, "ascending: 2"},
        {hco1.get(), comb({69, 5, 12, 33, 45}), {k1(2)}, true, "a combination is read ascending"},
        {hco1.get(), comb({69, 5, 12, 33, 45}), {k1(38)}, false, "not in the order given"},
        {hco1.get(), comb({1, 2, 3, 7, 18}), {k1(7)}, false, "HCO1 is 1 there"},
        {hco3.get(), comb({1, 9, 10, 11, 63}), {k4(7, 1, 0, 2), k1(63)}, true, "63 is a candidate"},
        {hco3.get(), comb({7, 9, 10, 11, 12}), {k4(7, 1, 0, 2)}, true, "the pair row stands for 7"},
        {hco3.get(), comb({8, 9, 10, 11, 12}), {k4(7, 1, 0, 2), k1(63)}, false, "no candidate"},
        {hco3.get(), comb({8, 9, 10, 11, 12}), {}, false, "nothing selected"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matches(*c.stat, c.comb, selectionOf(c.selected), 0), c.expected) << c.why;
}

TEST(OgnevFilter, PreparedFiltersAgreeOnTheFixtureArchive)
{
    const TDrawsArray& draws = fixtureDraws();
    const int lastIndex = static_cast<int>(draws.size()) - 1;
    Registry reg(draws);
    const char* codes[] = {"HCO1", "HCO2", "HCO3"};
    for (size_t k = 0; k < std::size(codes); ++k) {
        SCOPED_TRACE(codes[k]);
        const std::unique_ptr<TCustomStat> stat = reg.create(codes[k]);
        ASSERT_TRUE(stat);
        size_t both = 0;
        for (int end : {0, lastIndex / 2, lastIndex}) {
            agreement::AgreementTotals totals;
            const uint32_t seed = 3100u + static_cast<uint32_t>(k * 17 + static_cast<size_t>(end));
            EXPECT_TRUE(agreement::filterAgreesOnStandardSelections(*stat, end, seed, &totals, 20000));
            both += totals.selectionsWithBothAnswers;
            EXPECT_TRUE(agreement::filterAgreesOnSelectionsOf(*stat, end, seed + 1,
                                                              agreement::windowValues(*stat, end, 200), &totals, 20000));
            both += totals.selectionsWithBothAnswers;
        }
        EXPECT_GT(both, 0u);
    }
}

// The norm file of HCO1 over the full set: every combination counted once,
// each value as often as the full set has it, and the file reads back as built.
TEST(OgnevPrefetch, NormFileCountsTheFullSet)
{
    Registry reg;
    TempDir dir;
    const DataPaths paths(dir.path());
    for (const char* code : {"HCO1", "HCO2"}) {
        SCOPED_TRACE(code);
        const int mode = QString::fromLatin1(code) == QStringLiteral("HCO1") ? 0 : 1;
        std::array<int64_t, 256> expected{};
        for (const TComb& c : fullSet())
            ++expected[static_cast<size_t>(ognevNumber(c.n.data(), mode))];
        const QString path = paths.prefetchFile(QString::fromLatin1(code));
        const std::optional<PrefetchSource> built = createPrefetchFile(reg.list, reg.index(code), path);
        ASSERT_TRUE(built);
        const std::optional<PrefetchSource> read = readPrefetchFile(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, *built);
        int64_t total = 0;
        for (const PrefetchRecord& r : read->records) {
            EXPECT_EQ(r.key.raw >> 16, 0u);
            EXPECT_EQ(r.count, expected[r.key.K(1)]) << r.key.K(1);
            total += r.count;
        }
        EXPECT_EQ(total, static_cast<int64_t>(kFullSetSize));
    }
}

TEST(OgnevRegistry, Entries)
{
    Registry reg;
    const RegistryEntry entries[] = {
        {"HCO1", "TstOgnev1", "Число Огнева 1 (только разность)", "SNG", "HCO1", true, 0},
        {"HCO2", "TstOgnev2", "Число Огнева 2 (разность + сложение, если {0,1})", "SNG", "HCO2", true, 0},
        {"HCO3", "TstOgnev3", "Числа Огнева 3 (динамический, только фильтр)", "SD", "HCO3", false, 0},
    };
    for (const RegistryEntry& e : entries) {
        SCOPED_TRACE(e.code);
        const int i = reg.index(e.code);
        ASSERT_GE(i, 0);
        expectEntry(reg.list, i, e);
        EXPECT_EQ(reg.list.Items(i).StatClass->group, 11);
    }
    EXPECT_EQ(reg.groupCodes(11), qstrings({"HCO1", "HCO2", "HCO3"}));
}

// The rows of differences above the first four numbers are kept for the run
// of combinations sharing them; over lists in the full set's order, damaged
// (and so reordered) combinations inside the runs, the filters answer as
// the plain test.
TEST(OgnevFilter, RunFiltersAgreeOverRunsOfTheFullSetOrder)
{
    Registry reg;
    agreement::runFiltersAgree(reg, {"HCO1", "HCO2"}, agreement::runOrderSample(30000, 33), 3400);
}

// With the 32-at-a-time kernel in front: ascending lists, which it takes
// whole (numbers repeated next to themselves included).
TEST(OgnevFilter, KernelsAgreeOverAscendingLists)
{
    Registry reg;
    agreement::runFiltersAgree(reg, {"HCO1", "HCO2"}, agreement::ascendingSample(20000, 36), 3600, -1, true);
}

// A run's answers, worked out 32 fifth numbers at a time or one by one, hold
// for each distance below their limit the answer of the combination whose
// fifth number lies that far past the fourth, and the limit covers every
// fifth number up to 69. A head the rows cannot take (not ascending, a
// fourth past 69) is left whole to the exact test.
TEST(OgnevFilter, RunAnswersHoldTheNumberOfEveryFifthNumber)
{
    struct Case {
        std::array<uint8_t, 4> head;
        bool taken;
        const char* why;
    };
    std::vector<Case> cases = {
        {{1, 2, 3, 4}, true, "the longest run: distances past 64"},
        {{1, 2, 3, 37}, true, "distances up to 32: a second step"},
        {{1, 2, 3, 38}, true, "distances up to 31: one step"},
        {{1, 2, 3, 5}, true, "distances up to 64: the third step's first"},
        {{65, 66, 67, 68}, true, "a run of one"},
        {{66, 67, 68, 69}, true, "a fourth of 69: only a fifth equal to it"},
        {{0, 0, 0, 0}, true, "zeros, ascending all the same"},
        {{5, 5, 9, 9}, true, "repeated numbers"},
        {{2, 1, 3, 4}, false, "the first two swapped"},
        {{1, 2, 4, 3}, false, "the last two swapped"},
        {{1, 2, 3, 70}, false, "a fourth past 69"},
        {{1, 2, 3, 255}, false, "a fourth of 255"},
    };
    std::mt19937 rng(3600);
    std::uniform_int_distribution<int> number(1, 69);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int k = 0; k < 300; ++k) {
        std::array<uint8_t, 4> head;
        for (uint8_t& n : head)
            n = static_cast<uint8_t>(k % 3 == 2 ? byte(rng) : number(rng));
        if (k % 3 != 2)
            std::sort(head.begin(), head.end());
        const bool ascending = std::is_sorted(head.begin(), head.end());
        cases.push_back({head, ascending && head[3] <= 69, "random"});
    }
    size_t answered[2] = {0, 0};
    for (const int mode : {0, 1}) {
        for (const unsigned density : {2u, 5u, 50u}) {
            std::array<uint8_t, 256> byValue{};
            for (uint8_t& v : byValue)
                v = rng() % density == 0 ? 1 : 0;
            for (const bool vectors : {false, true}) {
                const OgnevRunAnswers answersOf(byValue, mode, vectors);
                for (const Case& c : cases) {
                    SCOPED_TRACE(testing::PrintToString(c.head) + " " + c.why + ", mode " + std::to_string(mode)
                                 + (vectors ? ", 32 at a time" : ", one by one"));
                    const uint8_t n[5] = {c.head[0], c.head[1], c.head[2], c.head[3], 0};
                    const RunAnswers run = answersOf(n);
                    if (!c.taken) {
                        EXPECT_EQ(run.limit, 0u);
                        continue;
                    }
                    ASSERT_GE(run.limit, 70u - c.head[3]);
                    ASSERT_LE(run.limit, RunAnswers::kWidth);
                    for (unsigned t = 0; t < run.limit; ++t) {
                        const uint8_t comb[5] = {c.head[0], c.head[1], c.head[2], c.head[3],
                                                 static_cast<uint8_t>(c.head[3] + t)};
                        const bool expected = byValue[static_cast<size_t>(ognevNumber(comb, mode))] != 0;
                        ASSERT_EQ(run.test(t), expected) << "fifth number " << int(comb[4]);
                        ++answered[expected ? 1 : 0];
                    }
                }
            }
        }
    }
    EXPECT_GT(answered[0], 0u);
    EXPECT_GT(answered[1], 0u);
}
