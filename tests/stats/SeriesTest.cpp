// The series family: runs of appearances and pauses of the values of the
// window's last draw, for numbers, channels and segments; the filters, the
// prepared filters against the plain test, and the registry entries.
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "stats/FamilyTestSupport.h"
#include "stats/FilterAgreement.h"
#include "stats/families/Series.h"

using namespace zircon;
using namespace zircon::test;

namespace {

// Runs one test two ways, the plain CombMatches and the filter from PrepareFilter, each after
// loading the window that ends at end, and returns the plain answer; a difference between the two
// fails the test but does not change what is returned.
bool matches(TCustomStat& stat, const TComb& comb, const TStatDrawArray& selected, int end, bool exclude = false)
{
    stat.LoadDraws(-1, end, false);
    const bool plain = stat.CombMatches(comb, selected, end, false, exclude);
    // Starts at 2, which is neither answer, so a filter that writes nothing for the combination
    // fails the comparison.
    uint8_t prepared = 2;
    // Loaded again so that both tests start from the same loaded window.
    stat.LoadDraws(-1, end, false);
    stat.PrepareFilter(selected, end, false, exclude)->match(&comb, 1, &prepared);
    EXPECT_EQ(prepared, plain ? 1 : 0) << "prepared and plain differ";
    return plain;
}

// Keeps the five numbers in the order given; the filter cases pass them ascending.
TComb comb(std::array<uint8_t, 5> n)
{
    return TComb{n};
}

// 7 in the draws of indexes 0, 1, 3, 4, 5; the last draw's other numbers
// occur only there.
const TDrawsArray kRunDraws = {
    makeDraw(1, {7, 1, 2, 3, 4}),      makeDraw(2, {7, 5, 6, 8, 9}),      makeDraw(3, {10, 11, 12, 13, 14}),
    makeDraw(4, {7, 15, 16, 17, 18}),  makeDraw(5, {19, 7, 20, 21, 22}),  makeDraw(6, {7, 60, 61, 62, 63}),
};

// Channels of 10: channel 3 in the draws 0, 1 and 3; channel 7 in 2 and 3.
const TDrawsArray kChannelDraws = {
    makeDraw(1, {21, 1, 2, 3, 4}),
    makeDraw(2, {25, 41, 42, 43, 44}),
    makeDraw(3, {61, 62, 63, 64, 65}),
    makeDraw(4, {30, 66, 67, 68, 69}),
};

// The six codes of the family; the registry test expects group 8 to list them in this same order.
const std::vector<const char*> kSeriesCodes = {"GRPV", "GRPP", "GRCV", "GRCP", "GRSV", "GRSP"};

}  // namespace

TEST(SeriesWindow, RunsAndPausesOfTheLastDrawsValues)
{
    struct Case {
        const char* code;
        const TDrawsArray* draws;
        std::vector<WindowRow> rows;
        const char* why;
    };
    // On kRunDraws, 7 runs over indexes 0..1 and 3..5, giving 7 x 2 and 7 x 3, and is absent only
    // at index 2, giving one pause of 1; 60..63 appear only in the last draw, so each is a run of
    // 1 after a pause of 5. On kChannelDraws channel 03 (21 to 30) runs over 0..1 and again at 3
    // after a pause of 1, and channel 07 runs over 2..3 after a pause of 2.
    const Case cases[] = {
        {"GRPV", &kRunDraws,
         {{"7 x 2", 1, 5, 2}, {"7 x 3", 1, 1, 6}, {"60 x 1", 1, 1, 6}, {"61 x 1", 1, 1, 6}, {"62 x 1", 1, 1, 6},
          {"63 x 1", 1, 1, 6}},
         "the run 0..1 at draw 2, the run 3..5 at the last draw"},
        {"GRPP", &kRunDraws,
         {{"7 x 1", 1, 4, 3}, {"60 x 5", 1, 2, 5}, {"61 x 5", 1, 2, 5}, {"62 x 5", 1, 2, 5}, {"63 x 5", 1, 2, 5}},
         "a pause is recorded at the draw that ends it"},
        {"GRCV", &kChannelDraws, {{"03 x 2", 1, 3, 2}, {"03 x 1", 1, 1, 4}, {"07 x 2", 1, 1, 4}}, "channels of 10"},
        {"GRCP", &kChannelDraws, {{"07 x 2", 1, 3, 2}, {"03 x 1", 1, 2, 3}}, "channel pauses"},
        {"GRSV", &kChannelDraws, {{"1 x 4", 1, 1, 4}}, "every number in segment 1: one run of the window"},
        {"GRSP", &kChannelDraws, {}, "and no pause"},
    };
    // Each code gets a fresh registry over its own draws, and its window ends at the draw count.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.why);
        Registry reg(*c.draws);
        const std::unique_ptr<TCustomStat> stat = reg.create(c.code);
        ASSERT_TRUE(stat);
        expectOccurringRows(*stat, computeWindow(*stat, static_cast<int>(c.draws->size())), c.rows);
    }
}

// A window that starts inside a run counts it from its first draw; a value
// absent from the last draw gives no row.
TEST(SeriesWindow, RunsAreCountedFromTheWindowsFirstDraw)
{
    Registry reg(kRunDraws);
    // Window 1..4 cuts the run 0..1 down to index 1, so that run counts as 7 x 1, while the run
    // 3..4 gives 7 x 2.
    const std::unique_ptr<TCustomStat> grpv = reg.create("GRPV");
    ASSERT_TRUE(grpv);
    // Window 1..4: 7 in 1, 3, 4; the last draw 4 holds 19..22 and 7.
    expectOccurringRows(*grpv, windowOf(*grpv, 1, 4, false),
                        {{"7 x 1", 1, 4, 2}, {"7 x 2", 1, 1, 5}, {"19 x 1", 1, 1, 5}, {"20 x 1", 1, 1, 5},
                         {"21 x 1", 1, 1, 5}, {"22 x 1", 1, 1, 5}});
    // Window 0..2: the last draw lacks 7, so neither of its runs is listed.
    expectOccurringRows(*grpv, windowOf(*grpv, 0, 2, false),
                        {{"10 x 1", 1, 1, 3}, {"11 x 1", 1, 1, 3}, {"12 x 1", 1, 1, 3}, {"13 x 1", 1, 1, 3},
                         {"14 x 1", 1, 1, 3}});
}

TEST(SeriesFilter, SelectedValuesWhateverTheRunLength)
{
    Registry runs(kRunDraws);
    Registry channels(kChannelDraws);
    const std::unique_ptr<TCustomStat> grpv = runs.create("GRPV");
    const std::unique_ptr<TCustomStat> grcv = channels.create("GRCV");
    ASSERT_TRUE(grpv && grcv);
    struct Case {
        TCustomStat* stat;
        TComb comb;
        std::vector<TStatKey> selected;
        bool expected;
        const char* why;
    };
    // The key's first part is the number or channel and its second the run length; as the cases
    // with lengths 2 and 9 show, only the first part decides, so a combination matches when it
    // holds 7, or any of 21..30 for channel 03.
    const Case cases[] = {
        {grpv.get(), comb({1, 2, 3, 4, 7}), {k4(7, 2, 0, 0)}, true, "7 x 2 stands for 7"},
        {grpv.get(), comb({1, 2, 3, 4, 8}), {k4(7, 2, 0, 0)}, false, "no 7"},
        {grcv.get(), comb({1, 2, 3, 4, 30}), {k4(3, 2, 0, 0)}, true, "30 lies in channel 03"},
        {grcv.get(), comb({1, 2, 3, 21, 40}), {k4(3, 9, 0, 0)}, true, "21 too, whatever the length"},
        {grcv.get(), comb({1, 2, 3, 20, 31}), {k4(3, 2, 0, 0)}, false, "20 and 31 lie outside"},
    };
    // Every case tests the window that ends at index 3, with no exclusion.
    for (const Case& c : cases)
        EXPECT_EQ(matches(*c.stat, c.comb, selectionOf(c.selected), 3), c.expected) << c.why;
}

TEST(SeriesFilter, PreparedFiltersAgreeOnTheFixtureArchive)
{
    const TDrawsArray& draws = fixtureDraws();
    const int lastIndex = static_cast<int>(draws.size()) - 1;
    Registry reg(tenSegments(), draws);
    // Each code gets its own seed, 4100, 4113 and so on up to 4165, and is checked at the window
    // ends 0, 2, the middle and the last index of the fixture archive over ten segments.
    for (size_t k = 0; k < kSeriesCodes.size(); ++k) {
        SCOPED_TRACE(kSeriesCodes[k]);
        const std::unique_ptr<TCustomStat> stat = reg.create(kSeriesCodes[k]);
        ASSERT_TRUE(stat);
        EXPECT_GT(agreement::agreesAtWindowEnds(*stat, {0, 2, lastIndex / 2, lastIndex},
                                                4100u + static_cast<uint32_t>(k * 13), 300, 10000),
                  0u);
    }
}

TEST(SeriesRegistry, Entries)
{
    Registry reg;
    const RegistryEntry entries[] = {
        {"GRPV", "TstNumGroups", "Повторы чисел в нескольких тиражах подряд", "D", "GRPV", false, 0},
        {"GRPP", "TstNumPauses", "Интервалы между повторениями чисел", "D", "GRPP", false, 0},
        {"GRCV", "TstChnGroups", "Повторы каналов в нескольких тиражах подряд", "D", "GRCV", false, 0},
        {"GRCP", "TstChnPauses", "Интервалы между повторениями каналов", "D", "GRCP", false, 0},
        {"GRSV", "TstSgmGroups", "Повторы сегментов в нескольких тиражах подряд", "D", "GRSV", false, 0},
        {"GRSP", "TstSgmPauses", "Интервалы между повторениями сегментов", "D", "GRSP", false, 0},
    };
    for (const RegistryEntry& e : entries) {
        SCOPED_TRACE(e.code);
        // index gives a negative value for an unknown code, which stops this case before its entry
        // is compared.
        const int i = reg.index(e.code);
        ASSERT_GE(i, 0);
        expectEntry(reg.list, i, e);
    }
    // Group 8 must hold exactly these six codes, in this order.
    EXPECT_EQ(reg.groupCodes(8), qstrings({"GRPV", "GRPP", "GRCV", "GRCP", "GRSV", "GRSP"}));
}
