// The periods family: the gaps after which numbers, channels and segments
// came back; the filters (a selected gap points at a draw found by its
// number), "Факт" measured from the window's last occurrences, the prepared
// filters against the plain test, and the registry entries.
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "stats/FamilyTestSupport.h"
#include "stats/FilterAgreement.h"
#include "stats/StatTable.h"
#include "stats/families/Periods.h"

using namespace zircon;
using namespace zircon::test;

namespace {

bool matches(TCustomStat& stat, const TComb& comb, const TStatDrawArray& selected, int end, bool exclude = false)
{
    stat.LoadDraws(-1, end, false);
    const bool plain = stat.CombMatches(comb, selected, end, false, exclude);
    uint8_t prepared = 2;
    stat.LoadDraws(-1, end, false);
    stat.PrepareFilter(selected, end, false, exclude)->match(&comb, 1, &prepared);
    EXPECT_EQ(prepared, plain ? 1 : 0) << "prepared and plain differ";
    return plain;
}

TComb comb(std::array<uint8_t, 5> n)
{
    return TComb{n};
}

const std::vector<const char*> kPeriodCodes = {"PRDV", "PRDC", "PRDG"};

}  // namespace
TEST(PeriodsWindow, GapsSinceThePreviousOccurrence)
{
    struct Case {
        const char* code;
        TDrawsArray draws;
        std::vector<WindowRow> rows;
        const char* why;
    };
    const Case cases[] = {
        {"PRDV",
         {makeDraw(100, {7, 1, 2, 3, 4}), makeDraw(101, {7, 5, 6, 8, 9}), makeDraw(102, {10, 11, 12, 13, 14}),
          makeDraw(103, {15, 16, 17, 18, 19}), makeDraw(104, {1, 7, 20, 21, 22})},
         {{"7 x 1", 1, 4, 101}, {"1 x 4", 1, 1, 104}, {"7 x 3", 1, 1, 104}},
         "the first appearance gives nothing"},
        {"PRDC",
         {makeDraw(1, {1, 2, 30, 40, 50}), makeDraw(2, {3, 4, 21, 31, 41})},
         {{"01 x 1", 1, 1, 2}, {"03 x 1", 1, 1, 2}, {"04 x 1", 1, 1, 2}, {"05 x 1", 1, 1, 2}},
         "two numbers of one channel in a draw: merged once"},
        {"PRDG",
         {makeDraw(1, {1, 2, 3, 4, 5}), makeDraw(2, {6, 7, 8, 9, 10}), makeDraw(3, {11, 12, 13, 14, 15}),
          makeDraw(4, {16, 17, 18, 19, 20})},
         {{"1 x 1", 3, 1, 4, 1, 1}},
         "every number in segment 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.why);
        Registry reg(c.draws);
        const std::unique_ptr<TCustomStat> stat = reg.create(c.code);
        ASSERT_TRUE(stat);
        expectOccurringRows(*stat, computeWindow(*stat, static_cast<int>(c.draws.size())), c.rows);
    }
}

// The single selected row 7 x 3 points at the draw two before the window's
// last one: keeping keeps the combinations with 7 when that draw holds 7;
// deleting deletes them when it does not.
TEST(PeriodsFilter, SelectedGapPointsAtADraw)
{
    const TDrawsArray holds = {
        makeDraw(10, {7, 1, 2, 3, 4}), makeDraw(11, {5, 6, 8, 9, 10}), makeDraw(12, {11, 12, 13, 14, 15})};
    TDrawsArray lacks = holds;
    lacks[0].nums = {16, 1, 2, 3, 4};
    // Draws 20 and 21 are missing: the draw 3 before the next one (23) is 20,
    // the draw 11 before it is 12, at index 0.
    const TDrawsArray gaps = {
        makeDraw(12, {7, 1, 2, 3, 4}), makeDraw(19, {5, 6, 8, 9, 10}), makeDraw(22, {11, 12, 13, 14, 15})};
    struct Case {
        const TDrawsArray* draws;
        TStatKey row;
        TComb comb;
        bool exclude;
        bool expected;
        const char* why;
    };
    const TComb with7 = comb({7, 20, 30, 40, 50});
    const TComb without7 = comb({8, 20, 30, 40, 50});
    const Case cases[] = {
        {&holds, k4(7, 3, 0, 0), with7, false, true, "kept: the draw holds 7"},
        {&holds, k4(7, 3, 0, 0), without7, false, false, "kept only with 7"},
        {&lacks, k4(7, 3, 0, 0), with7, false, false, "the list becomes empty"},
        {&holds, k4(7, 3, 0, 0), with7, true, false, "deleting deletes nothing"},
        {&lacks, k4(7, 3, 0, 0), with7, true, true, "deleting deletes those with 7"},
        {&lacks, k4(7, 3, 0, 0), without7, true, false, "and only those"},
        {&gaps, k4(7, 11, 0, 0), with7, false, true, "found by number across a gap in numbering"},
        {&gaps, k4(7, 3, 0, 0), with7, false, false, "draw 20 is missing: tells nothing"},
        {&gaps, k4(7, 3, 0, 0), with7, true, false, "either way"},
        {&holds, k4(7, 30, 0, 0), with7, true, false, "a gap before the archive tells nothing"},
    };
    for (const Case& c : cases) {
        Registry reg(*c.draws);
        const std::unique_ptr<TCustomStat> stat = reg.create("PRDV");
        ASSERT_TRUE(stat);
        EXPECT_EQ(matches(*stat, c.comb, selectionOf({c.row}), 2, c.exclude), c.expected) << c.why;
    }
}

// "Факт" of a period: the first draw after the window in which the value
// came back after the same gap, measured from its occurrences in the window.
TEST(PeriodsTable, FactFollowsTheWindowsLastOccurrences)
{
    const TDrawsArray draws = {
        makeDraw(1, {7, 1, 2, 3, 4}),      makeDraw(2, {10, 11, 12, 13, 14}), makeDraw(3, {7, 5, 6, 8, 9}),
        makeDraw(4, {15, 16, 17, 18, 19}), makeDraw(5, {7, 20, 21, 22, 23}),  makeDraw(6, {24, 25, 26, 27, 28}),
    };
    Registry reg(draws);
    const int prdv = reg.index("PRDV");
    ASSERT_GE(prdv, 0);
    // The window 1..4 (two draws left out) has 7 x 2 at draw 3; 7 comes back
    // after 2 more at draw 5.
    const StatTable table = computeStatTable(reg.list, prdv, 4, 2, false, nullptr);
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.cell(0, StatTable::ColValue), QStringLiteral("7 x 2"));
    EXPECT_EQ(table.cell(0, StatTable::ColFact), QStringLiteral("5"));
    const std::unique_ptr<TCustomStat> stat = reg.create("PRDV");
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->FindNextDraw(table.item(0), 3, 3, false), 5);
}

TEST(PeriodsFilter, PreparedFiltersAgreeOnTheFixtureArchive)
{
    const TDrawsArray& draws = fixtureDraws();
    const int lastIndex = static_cast<int>(draws.size()) - 1;
    Registry reg(tenSegments(), draws);
    for (size_t k = 0; k < kPeriodCodes.size(); ++k) {
        SCOPED_TRACE(kPeriodCodes[k]);
        const std::unique_ptr<TCustomStat> stat = reg.create(kPeriodCodes[k]);
        ASSERT_TRUE(stat);
        EXPECT_GT(agreement::agreesAtWindowEnds(*stat, {0, 2, lastIndex / 2, lastIndex},
                                                4100u + static_cast<uint32_t>(k * 13), 300, 10000),
                  0u);
    }
}

TEST(PeriodsRegistry, Entries)
{
    Registry reg;
    const RegistryEntry entries[] = {
        {"PRDV", "TstNumPeriods", "Периоды повторения чисел", "P", "PRDV", false, 0},
        {"PRDC", "TstChnPeriods", "Периоды повторения каналов", "P", "PRDC", false, 0},
        {"PRDG", "TstSgmPeriods", "Периоды повторения сегментов", "P", "PRDG", false, 0},
    };
    for (const RegistryEntry& e : entries) {
        SCOPED_TRACE(e.code);
        const int i = reg.index(e.code);
        ASSERT_GE(i, 0);
        expectEntry(reg.list, i, e);
    }
    EXPECT_EQ(reg.groupCodes(9), qstrings({"PRDV", "PRDC", "PRDG"}));
}

// Zeros, numbers past 69, a draw number that repeats, and windows that end
// before the archive or at its first draws.
TEST(PeriodsFilter, PreparedFiltersAgreeOnDamagedRecords)
{
    const TDrawsArray damaged = {
        makeDraw(1, {0, 70, 255, 69, 5}),
        makeDraw(3, {1, 6, 71, 0, 2}),
        makeDraw(3, {0, 0, 0, 0, 0}),
        makeDraw(4, {6, 6, 1, 200, 69}),
        makeDraw(7, {6, 11, 1, 200, 0}),
    };
    Registry reg(damaged);
    for (size_t k = 0; k < kPeriodCodes.size(); ++k) {
        SCOPED_TRACE(kPeriodCodes[k]);
        const std::unique_ptr<TCustomStat> stat = reg.create(kPeriodCodes[k]);
        ASSERT_TRUE(stat);
        for (int end : {-1, 0, 1, 3, 4}) {
            const uint32_t seed = 6300u + static_cast<uint32_t>(k * 7 + static_cast<size_t>(end + 1));
            EXPECT_TRUE(agreement::filterAgreesOnSelectionsOf(*stat, end, seed, agreement::windowValues(*stat, end, 5),
                                                              nullptr, 3000))
                << "window end " << end;
        }
    }
}
