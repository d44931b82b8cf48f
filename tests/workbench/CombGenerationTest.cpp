/*
 * Checks how GenerateCombs fills a combination list. Mode 0, and any unknown mode byte, build
 * every five-of-69 combination in lexicographic order. Modes 1, 2 and 3 keep the combinations
 * holding any, only or none of the numbers read from a comma- or semicolon-separated text, and
 * mode 4 loads a file. Number texts that do not read, and lists too small for the result, raise an
 * Error. A refused text or a failed file leaves the list as it was, while an overflow keeps the
 * entries that fit. Most tests reuse one list reserved for the full set, and each generation
 * replaces what it held.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Error.h"
#include "core/Lottery.h"
#include "support/TempDir.h"
#include "workbench/CombGeneration.h"
#include "workbench/CombListFixtures.h"

using namespace zircon;
using zircon::test::contents;
using zircon::test::listOf;
using zircon::test::TempDir;

namespace {

// Shared by the tests: one full-set block is enough for all of them.
CombList& fullList()
{
    // Built once, on first use, because reserving the full set is large; each generation call
    // replaces the list's contents, so sharing it between tests does not carry results over.
    static CombList list = [] {
        CombList l;
        l.reserveFullSet();
        return l;
    }();
    return list;
}

bool ascendingInRange(const TComb& c)
{
    // With the numbers strictly rising, checking only the first against 1 and the fifth against
    // kMainMax bounds all five.
    if (c.n[0] < 1 || c.n[4] > kMainMax)
        return false;
    for (size_t i = 1; i < c.n.size(); ++i)
        if (c.n[i - 1] >= c.n[i])
            return false;
    return true;
}

// Every entry ascending inside 1..69 and each one lexicographically above the
// one before it: with the right count this can only be the ordered subset.
void expectOrderedSubset(const CombList& list)
{
    for (size_t i = 0; i < list.count(); ++i) {
        ASSERT_TRUE(ascendingInRange(list[i])) << "entry " << i;
        if (i > 0) {
            // Strictly rising order between neighbours also rules out repeated entries, so a list
            // of the expected count holds each combination once.
            ASSERT_TRUE(std::lexicographical_compare(list[i - 1].n.begin(), list[i - 1].n.end(), list[i].n.begin(),
                                                     list[i].n.end()))
                << "entry " << i;
        }
    }
}

QString q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

TEST(CombGeneration, FullSetInLexicographicOrder)
{
    CombList& list = fullList();
    const CombsReadResult r = GenerateCombs(list, 0, QString());
    ASSERT_EQ(list.count(), static_cast<size_t>(kFullSetSize));
    EXPECT_EQ(r.combinations, static_cast<size_t>(kFullSetSize));
    EXPECT_EQ(list[0], (TComb{{1, 2, 3, 4, 5}}));
    EXPECT_EQ(list[1], (TComb{{1, 2, 3, 4, 6}}));
    // The last number runs from 5 to 69 under 1, 2, 3, 4, which gives 65 entries at indexes 0 to
    // 64; index 65 is the first with 5 as the fourth number.
    EXPECT_EQ(list[64], (TComb{{1, 2, 3, 4, 69}}));
    EXPECT_EQ(list[65], (TComb{{1, 2, 3, 5, 6}}));
    EXPECT_EQ(list[list.count() - 1], (TComb{{65, 66, 67, 68, 69}}));
    expectOrderedSubset(list);
}

TEST(CombGeneration, MyNumbersModesCountAsCombinatoricsSays)
{
    struct Case {
        uint8_t mode;
        const char* parameter;
        size_t count;  // worked out with binomials
    };
    // Worked count for mode 1 with {5, 69}: C(69,5) is 11238513, and the combinations holding
    // neither number come to C(67,5) = 9657648, leaving 1580865.
    const Case cases[] = {
        {1, "1", 814385},             // C(69,5) - C(68,5)
        {1, " 5 , 69", 1580865},      // C(69,5) - C(67,5)
        {2, "1;2;3;4;5;6", 6},        // C(6,5)
        {2, "1;2;3;4;5;6;7;8;9;10", 252},
        {2, "1;1;2;3;4;5", 1},        // a repeated number counts once
        {3, "1", 10424128},           // C(68,5)
        {3, "1;2;3;4;5", 7624512},    // C(64,5)
        {3, "0;70;255", 11238513},    // numbers outside the lottery exclude nothing
        {1, "0;70;255", 0},
        // Fewer than five usable numbers leave mode 2 empty.
        {2, "1;2;3;4", 0},
        {2, "1;2;3;4;70", 0},
        {2, "1;2;3;4;0;300", 0},
        {2, "", 0},
        {9, "1", 11238513},           // an unknown mode byte builds the full set
    };
    CombList& list = fullList();
    for (const Case& c : cases) {
        const CombsReadResult r = GenerateCombs(list, c.mode, q(c.parameter));
        EXPECT_EQ(list.count(), c.count) << int(c.mode) << " «" << c.parameter << "»";
        EXPECT_EQ(r.combinations, list.count());
    }
}

TEST(CombGeneration, MyNumbersModesKeepTheRightCombinationsInOrder)
{
    CombList& list = fullList();

    // Numbers given in falling order still give rising combinations in lexicographic order.
    GenerateCombs(list, 2, q("6;5;4;3;2;1"));
    EXPECT_EQ(contents(list), (std::vector<TComb>{TComb{{1, 2, 3, 4, 5}}, TComb{{1, 2, 3, 4, 6}},
                                                  TComb{{1, 2, 3, 5, 6}}, TComb{{1, 2, 4, 5, 6}},
                                                  TComb{{1, 3, 4, 5, 6}}, TComb{{2, 3, 4, 5, 6}}}));

    GenerateCombs(list, 1, q("1"));
    expectOrderedSubset(list);
    EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](const TComb& c) { return c.n[0] == 1; }));

    GenerateCombs(list, 3, q("1;69"));
    expectOrderedSubset(list);
    // Within a rising combination 1 can only stand first and 69 only last, so these two checks
    // cover every place.
    EXPECT_TRUE(std::none_of(list.begin(), list.end(),
                             [](const TComb& c) { return c.n[0] == 1 || c.n[4] == 69; }));
}

TEST(CombGeneration, MyNumbersAreSplitAtCommasAndSemicolons)
{
    struct Case {
        const char* parameter;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"1;2;3", {1, 2, 3}},
        {" 4 ,, 5 ;; ;6", {4, 5, 6}},  // a blank word is passed over
        {"07;+8", {7, 8}},
        {"-3;256;255;0", {0, 255}},    // out of 0..255: dropped
        {"", {}},
    };
    for (const Case& c : cases) {
        // Only values 0 to 255 fit the set, so 0 and 255 are kept although neither is a lottery
        // number.
        std::bitset<256> expected;
        for (int v : c.numbers)
            expected.set(static_cast<size_t>(v));
        EXPECT_EQ(parseMyNumbers(q(c.parameter)), expected) << "«" << c.parameter << "»";
    }
}

TEST(CombGeneration, MyNumbersThatDoNotReadAreRefusedAndTheListStays)
{
    struct Case {
        const char* parameter;
        const char* named;
    };
    // An inner blank makes "1 2" one word that does not read, and a decimal point does the same to
    // "2.5"; the error quotes the word.
    const Case cases[] = {{"abc;1;2", "abc"}, {"1;2;x3", "x3"}, {"1 2;5", "1 2"}, {"1;2.5", "2.5"}};
    for (const Case& c : cases) {
        CombList list = listOf({TComb{{9, 8, 7, 6, 5}}}, 100);
        for (uint8_t mode : {1, 2, 3}) {
            try {
                GenerateCombs(list, mode, q(c.parameter));
                ADD_FAILURE() << "«" << c.parameter << "» was taken";
            } catch (const Error& e) {
                EXPECT_TRUE(e.text().contains(QStringLiteral("\"%1\"").arg(q(c.named)))) << e.text().toStdString();
            }
            // The list must still hold its single combination after the refusal, in every mode.
            EXPECT_EQ(contents(list), (std::vector<TComb>{TComb{{9, 8, 7, 6, 5}}})) << c.parameter;
        }
    }
}

// The first word that does not read is found where it stands, blanks
// around it left out, with the reason the generation gives for it.
TEST(CombGeneration, TheFirstUnreadableWordOfMyNumbersIsFoundWhereItStands)
{
    struct Case {
        const char* parameter;
        const char* word;  // nullptr: every word reads
        qsizetype start;
    };
    // In the first case the nine one-digit numbers and their semicolons take 18 characters and a
    // blank follows, so "1O" starts at index 19.
    const Case cases[] = {
        {"1;2;3;4;5;6;7;8;9; 1O;11;12", "1O", 19},
        {"5,x7,9", "x7", 2},
        {"  abc ;1;x2", "abc", 2},
        {"1;;2; 3 ;", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        const std::optional<MyNumbersTypo> typo = findMyNumbersTypo(q(c.parameter));
        if (!c.word) {
            EXPECT_FALSE(typo.has_value());
            continue;
        }
        ASSERT_TRUE(typo.has_value());
        EXPECT_EQ(q(c.parameter).mid(typo->start, typo->length), q(c.word));
        EXPECT_EQ(typo->start, c.start);
        try {
            parseMyNumbers(q(c.parameter));
            ADD_FAILURE() << "taken";
        } catch (const Error& e) {
            // The located word's reason must be the very text the parser throws.
            EXPECT_EQ(typo->reason, e.text());
        }
    }
}

TEST(CombGeneration, TooSmallAListKeepsWhatFitsAndSaysSo)
{
    CombList list;
    // Room for 100 entries: mode 3 with {1} needs 10424128, so it throws yet keeps 100 rising
    // entries, and the full set throws too with {1, 2, 3, 4, 5} first.
    list.reserve(100);
    EXPECT_THROW(GenerateCombs(list, 3, q("1")), Error);
    EXPECT_EQ(list.count(), 100u);
    expectOrderedSubset(list);
    EXPECT_THROW(GenerateCombs(list, 0, QString()), Error);
    EXPECT_EQ(list[0], (TComb{{1, 2, 3, 4, 5}}));
    // What fits is built without complaint.
    GenerateCombs(list, 2, q("1;2;3;4;5;6"));
    EXPECT_EQ(list.count(), 6u);
}

TEST(CombGeneration, FileModeLoadsTheNamedFile)
{
    TempDir dir;
    // Semicolon-separated numbers with Windows line ends; the second line is read as written, not
    // sorted.
    dir.write(QStringLiteral("mine.lcv"), "3;17;25;40;69\r\n69;1;2;3;10\r\n");
    CombList list = listOf({TComb{{1, 2, 3, 4, 5}}}, 10);
    const CombsReadResult r = GenerateCombs(list, 4, dir.file(QStringLiteral("mine.lcv")));
    EXPECT_EQ(r.combinations, 2u);
    EXPECT_EQ(contents(list), (std::vector<TComb>{TComb{{3, 17, 25, 40, 69}}, TComb{{69, 1, 2, 3, 10}}}));
}

TEST(CombGeneration, FailedFileModeKeepsThePreviousList)
{
    TempDir dir;
    dir.write(QStringLiteral("big.lcv"), "1;2;3;4;5\r\n1;2;3;4;6\r\n1;2;3;4;7\r\n");
    const std::vector<TComb> before{TComb{{9, 8, 7, 6, 5}}, TComb{{1, 2, 3, 4, 5}}};
    struct Case {
        const char* what;
        QString file;
    };
    // The third case's file holds three combinations against the list's room of two.
    const Case cases[] = {
        {"missing file", dir.file(QStringLiteral("missing.lcv"))},
        {"a folder", dir.path()},
        {"more combinations than the list holds", dir.file(QStringLiteral("big.lcv"))},
    };
    for (const Case& c : cases) {
        CombList list = listOf({before[0], before[1]}, 2);
        EXPECT_THROW(GenerateCombs(list, 4, c.file), Error) << c.what;
        EXPECT_EQ(contents(list), before) << c.what;
    }
}
