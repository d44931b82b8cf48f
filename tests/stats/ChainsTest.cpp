// The chains family: transitions of numbers, channels, segments and counts
// from states that match the window's newest draws, the numbers that stay
// inside their channel, the states that do not exist (before the archive,
// damaged numbers), the value texts, the filters on the next values, the
// prepared filters against the plain test, and the registry entries.
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "stats/FamilyTestSupport.h"
#include "stats/FilterAgreement.h"
#include "stats/families/Chains.h"

using namespace zircon;
using namespace zircon::test;

namespace {

// Returns the plain test's answer for the combination. It first checks that the prepared filter
// answers 1 exactly when the plain test matches and 0 otherwise, and that the concurrent answer
// holds, so each filter case exercises all three paths at the given window end.
bool matches(TCustomStat& stat, const TComb& comb, const TStatDrawArray& selected, int end)
{
    const FilterAnswers a = filterAnswers(stat, comb, selected, end);
    EXPECT_EQ(a.prepared, a.plain ? 1 : 0) << "prepared and plain differ";
    EXPECT_TRUE(a.concurrent);
    return a.plain;
}

// Wraps five numbers into a TComb so that the case tables can write comb({...}) inline.
TComb comb(std::array<uint8_t, 5> n)
{
    return TComb{n};
}

// Position 1 runs 7, 33, 7, 33, 7, 40, 7: the state 7 was seen three times
// before the last draw, followed by 33, 33 and 40.
const TDrawsArray kPositionDraws = {
    makeDraw(1, {7, 1, 2, 3, 4}),      makeDraw(2, {33, 5, 6, 8, 9}),     makeDraw(3, {7, 10, 11, 12, 13}),
    makeDraw(4, {33, 14, 15, 16, 17}), makeDraw(5, {7, 18, 19, 20, 21}),  makeDraw(6, {40, 22, 23, 24, 25}),
    makeDraw(7, {7, 26, 27, 28, 29}),
};

// Position 1 runs 5, 7, 33, 5, 7, 40, 5, 7: the state 5-7 twice before the
// last two draws.
const TDrawsArray kThreeDraws = {
    makeDraw(1, {5, 1, 2, 3, 4}),      makeDraw(2, {7, 6, 8, 9, 10}),     makeDraw(3, {33, 11, 12, 13, 14}),
    makeDraw(4, {5, 15, 16, 17, 18}),  makeDraw(5, {7, 19, 20, 21, 22}),  makeDraw(6, {40, 23, 24, 25, 26}),
    makeDraw(7, {5, 27, 28, 29, 30}),  makeDraw(8, {7, 31, 32, 34, 35}),
};

// P1, then C, then the newest draw R0 holding 12 and 55 (and 17, 25, 40).
const TDrawsArray kAnyDraws = {
    makeDraw(1, {3, 12, 20, 41, 55}),
    makeDraw(2, {1, 2, 3, 4, 5}),
    makeDraw(3, {12, 55, 60, 61, 62}),
};

// Channels of 10: 17 of P1 and R0 is followed by 11 and 19 of C, 25 by 22,
// and 40's channel stays empty.
const TDrawsArray kInsideDraws = {
    makeDraw(1, {17, 25, 40, 55, 66}),
    makeDraw(2, {11, 19, 22, 41, 60}),
    makeDraw(3, {17, 25, 40, 1, 2}),
};

// Numbers in channel 1 (1..10): 2, 1, 3, 2.
const TDrawsArray kCountDraws = {
    makeDraw(1, {1, 2, 30, 40, 50}),
    makeDraw(2, {3, 20, 30, 40, 50}),
    makeDraw(3, {4, 5, 6, 40, 50}),
    makeDraw(4, {7, 8, 31, 41, 51}),
};

// Segments of ten numbers (SS2C1..SS2C7 and SS3C1..SS3C7 registered), so
// that a segment selection keeps some combinations and not others.
const std::vector<const char*> kCodes = {
    "SDV2", "SDP2", "SDN1", "SDN3", "SDP3", "SDM1", "SDM5", "SCV2", "SCP2", "SCN2", "SCP3", "SCM4", "SC2C1",
    "SC2C7", "SC3C2", "SDA2", "SDG2", "SDZ2", "SDC2", "SSV2", "SSP2", "SSN5", "SSP3", "SSM2", "SS2C1", "SS2C4", "SS3C2",
};

}  // namespace

TEST(ChainsWindow, TransitionsFromTheNewestState)
{
    // One window check: the member code, the archive it runs over, the rows expected to occur, and
    // a reason that goes into the failure trace.
    struct Case {
        const char* code;
        const TDrawsArray* draws;
        std::vector<WindowRow> rows;
        const char* why;
    };
    // The first number of each row is the transition's count. For SCV2, 12 and 20 of P1 both lie
    // in channel 2, which R0 holds through its 12, and each meets the five numbers of C, all in
    // channel 1, so 02 -> 01 counts 2 × 5 = 10, while 55 alone gives 06 -> 01 a count of 5. For
    // SDP2, positions 2 to 5 of the newest draw hold numbers never drawn before, so only position
    // 1 yields rows.
    const Case cases[] = {
        {"SDP2", &kPositionDraws, {{"7 -> 33", 2, 4, 4, 2, 2}, {"7 -> 40", 1, 2, 6}}, "the state 7 seen three times"},
        {"SDN1", &kPositionDraws, {{"7 -> 33", 2, 4, 4, 2, 2}, {"7 -> 40", 1, 2, 6}}, "position 1 alone"},
        {"SDN2", &kPositionDraws, {}, "position 2 never repeats the newest draw"},
        {"SCV2", &kAnyDraws, {{"02 -> 01", 10, 2, 2}, {"06 -> 01", 5, 2, 2}},
         "channels: 12 and 20 both stand for channel 2, so its transitions count twice"},
        {"SDP3", &kThreeDraws, {{"5-7 -> 33", 1, 6, 3}, {"5-7 -> 40", 1, 3, 6}}, "the state 5-7 twice"},
        {"SDM1", &kThreeDraws, {{"5-7 -> 33", 1, 6, 3}, {"5-7 -> 40", 1, 3, 6}}, "position 1 alone"},
        {"SDV2", &kAnyDraws,
         {{"12 -> 1", 1, 2, 2}, {"12 -> 2", 1, 2, 2}, {"12 -> 3", 1, 2, 2}, {"12 -> 4", 1, 2, 2}, {"12 -> 5", 1, 2, 2},
          {"55 -> 1", 1, 2, 2}, {"55 -> 2", 1, 2, 2}, {"55 -> 3", 1, 2, 2}, {"55 -> 4", 1, 2, 2}, {"55 -> 5", 1, 2, 2}},
         "any position: ten transitions"},
        {"SDA2", &kInsideDraws, {{"17 -> 11", 1, 2, 2}, {"17 -> 19", 1, 2, 2}, {"25 -> 22", 1, 2, 2}, {"40 -> 00", 1, 2, 2}},
         "every successor, and 00 for the empty channel"},
        {"SDG2", &kInsideDraws, {{"17 -> 11", 1, 2, 2}, {"17 -> 19", 1, 2, 2}, {"25 -> 22", 1, 2, 2}}, "successors only"},
        {"SDZ2", &kInsideDraws, {{"40 -> 00", 1, 2, 2}}, "the empty channel only"},
        {"SDC2", &kInsideDraws, {{"17 -> 2", 1, 2, 2}, {"25 -> 1", 1, 2, 2}, {"40 -> 0", 1, 2, 2}}, "how many stayed"},
    };
    // Each case builds its own Registry because the archives differ. computeWindow gets the
    // archive's draw count, so the window spans every draw and R0 is the last one.
    for (const Case& c : cases) {
        // The trace tags any failure inside the loop with the code and its reason, since all cases
        // share one test.
        SCOPED_TRACE(std::string(c.code) + ": " + c.why);
        Registry reg(*c.draws);
        const std::unique_ptr<TCustomStat> stat = reg.create(c.code);
        // A null member means the code is not registered. The fatal assertion returns from the
        // whole test body, so the remaining cases are skipped.
        ASSERT_TRUE(stat);
        expectOccurringRows(*stat, computeWindow(*stat, static_cast<int>(c.draws->size())), c.rows);
    }
}

// The count members list the present state's next counts before any draw:
// 0..ChannelSize for channels, 0 for segments.
TEST(ChainsWindow, CountMembersPreseedThePresentState)
{
    // Channel 1 (numbers 1..10) holds 2, 1, 3 and 2 numbers in the four draws. R0's count is
    // therefore 2; the state 2 appeared earlier only at draw 1, followed by 1, and the three-draw
    // state 3-2 from draws 3 and 4 never appeared before.
    Registry reg(kCountDraws);
    const std::unique_ptr<TCustomStat> sc2c = reg.create("SC2C1");
    const std::unique_ptr<TCustomStat> sc3c = reg.create("SC3C1");
    const std::unique_ptr<TCustomStat> ss2c = reg.create("SS2C1");
    const std::unique_ptr<TCustomStat> ss3c = reg.create("SS3C1");
    ASSERT_TRUE(sc2c && sc3c && ss2c && ss3c);

    const TStatDrawArray two = computeWindow(*sc2c, 4);
    // There are eleven pre-seeded items, one for each possible next count 0..10 of a ten-number
    // channel, in ascending order, as the loop below checks index by index.
    ASSERT_EQ(two.size(), 11);  // K2 = 0..10 for channels of 10
    for (int k = 0; k <= 10; ++k)
        EXPECT_EQ(sc2c->ValueText(two[k]), QStringLiteral("2 -> %1").arg(k));
    // cnt(P1) = 2 = cnt(R0) only before draw 2, which holds one number of channel 1.
    expectOccurringRows(*sc2c, two, {{"2 -> 1", 1, 3, 2}});

    const TStatDrawArray three = computeWindow(*sc3c, 4);
    ASSERT_EQ(three.size(), 11);
    // The seeded three-draw state reads 3-2 from draws 3 and 4. The earlier pairs 2-1 and 1-3
    // differ from it, so no row occurs.
    EXPECT_EQ(sc3c->ValueText(three[0]), QStringLiteral("3-2 -> 0"));
    expectOccurringRows(*sc3c, three, {});

    // Every number in segment 1: always 5 -> 5.
    expectOccurringRows(*ss2c, computeWindow(*ss2c, 4), {{"5 -> 5", 3, 1, 4, 1, 1}});
    // Segment members seed only the count 0. The texts are therefore the seed 5 -> 0 plus the
    // transition 5 -> 5, which follows each of the three earlier draws.
    EXPECT_EQ(itemTexts(*ss2c, computeWindow(*ss2c, 4)), qstrings({"5 -> 0", "5 -> 5"}));
    EXPECT_EQ(itemTexts(*ss3c, computeWindow(*ss3c, 4)), qstrings({"5-5 -> 0", "5-5 -> 5"}));
}

// States need their draws: the archive's first draw records nothing (the
// three-draw members the second either), R1 of a window at the first draw
// is no state to pre-seed, and a damaged number is no part of a state.
TEST(ChainsWindow, StatesThatDoNotExistRecordNothing)
{
    // Each case windows over draws start..end of kCountDraws, so the early ends show which states
    // exist before enough draws are present.
    Registry reg(kCountDraws);
    struct Case {
        const char* code;
        int start, end;
        std::vector<const char*> texts;
        const char* why;
    };
    // For SS3C1 over draws 0..2, j = 2 has P2 = draw 0, P1 = draw 1 and C = draw 2, giving the
    // only transition. Over 1..1 the state from draws 0 and 1 can be seeded, but no transition
    // ends there.
    const Case cases[] = {
        {"SS2C1", 0, 0, {"5 -> 0"}, "one draw: only the seed"},
        {"SS3C1", 0, 0, {}, "no draw before the first: no state to seed"},
        {"SC3C1", 0, 0, {}, "the same for channels"},
        {"SS3C1", 1, 1, {"5-5 -> 0"}, "R1 exists from the second draw on; j = 1 has no P2"},
        {"SS3C1", 0, 2, {"5-5 -> 0", "5-5 -> 5"}, "j = 2 is the first three-draw transition"},
        {"SDP2", 0, 0, {}, "the first draw has no P1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.why);
        const std::unique_ptr<TCustomStat> stat = reg.create(c.code);
        ASSERT_TRUE(stat);
        // The window runs from index start to index end, both inclusive, as the single-draw cases
        // 0..0 show.
        const TStatDrawArray items = windowOf(*stat, c.start, c.end, false);
        EXPECT_EQ(itemTexts(*stat, items), qstrings(c.texts));
        // Only the SS3C1 case over 0..2 lists two texts, and its second item, 5-5 -> 5, must have
        // been counted exactly once.
        if (c.texts.size() == 2) {
            EXPECT_EQ(items[1].Count, 1);
        }
    }

    // Zeros where numbers belong: 0 -> 5 is no transition.
    const TDrawsArray damaged = {
        makeDraw(1, {0, 1, 2, 3, 4}),
        makeDraw(2, {5, 6, 7, 8, 9}),
        makeDraw(3, {0, 10, 11, 12, 13}),
    };
    // Draws 1 and 3 carry 0 at position 1, so R0 itself holds a 0 and the window ends on a damaged
    // state.
    Registry bad(damaged);
    for (const char* code : {"SDP2", "SCP2", "SSP2", "SDV2", "SCV2"}) {
        SCOPED_TRACE(code);
        const std::unique_ptr<TCustomStat> stat = bad.create(code);
        ASSERT_TRUE(stat);
        // The checks cover both the plain form "0 " and the two-digit channel form "00" that a
        // state built from 0 would print.
        for (const QString& text : itemTexts(*stat, computeWindow(*stat, 3)))
            EXPECT_FALSE(text.startsWith(QStringLiteral("0 ")) || text.startsWith(QStringLiteral("00")))
                << text.toStdString();
    }
}

TEST(ChainsText, ValueTexts)
{
    // A Registry without draws is enough here, because the text depends only on the key.
    Registry reg;
    struct Case {
        const char* code;
        TStatKey key;
        const char* text;
    };
    // Channel members, SDA2 and SDZ2 print two digits (3 becomes 03, and 0 becomes 00), while
    // plain numbers, segments and counts print as they are. A three-part key joins its first two
    // parts with '-' before the arrow and puts the last part after it.
    const Case cases[] = {
        {"SDP2", k4(12, 40, 0, 0), "12 -> 40"},
        {"SDM3", k4(5, 7, 33, 0), "5-7 -> 33"},
        {"SCP3", k4(1, 3, 2, 0), "01-03 -> 02"},
        {"SCV2", k4(7, 1, 0, 0), "07 -> 01"},
        {"SDZ2", k4(17, 0, 0, 0), "17 -> 00"},  // the number 0 read as a channel number
        {"SDA2", k4(3, 9, 0, 0), "03 -> 09"},
        {"SDC2", k4(17, 2, 0, 0), "17 -> 2"},
        {"SSP2", k4(1, 2, 0, 0), "1 -> 2"},
        {"SSM1", k4(1, 2, 3, 0), "1-2 -> 3"},
        {"SC2C3", k4(2, 10, 0, 0), "2 -> 10"},
        {"SC3C3", k4(0, 2, 1, 0), "0-2 -> 1"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TCustomStat> stat = reg.create(c.code);
        ASSERT_TRUE(stat);
        EXPECT_EQ(valueText(*stat, c.key), QString::fromUtf8(c.text)) << c.code;
    }
}

TEST(ChainsFilter, NextValuesOfTheSelectedRows)
{
    // The inside archive's newest draw is 17, 25, 40, 1, 2, and the count archive's channel-1
    // counts run 2, 1, 3, 2. The states below are read against them.
    Registry inside(kInsideDraws);
    Registry counts(kCountDraws);
    struct Case {
        Registry* reg;
        const char* code;
        TComb comb;
        std::vector<TStatKey> selected;
        bool expected;
        const char* why;
    };
    // For the plain chains, the key's last part is what the combination must hold, in any
    // position. SDP2's 7 -> 33 accepts 33 anywhere, SCV2's 1 -> 3 accepts any number of 21..30,
    // and SC2C1's 2 -> 1 requires exactly one number of 1..10. The inside members also need the
    // state's number in the newest draw, which 18 is not. SDZ2 and SDC2 accept any number of the
    // state's channel, so a single 20 meets 17 -> 2.
    const Case cases[] = {
        {&inside, "SDP2", comb({1, 2, 33, 40, 50}), {k4(7, 33, 0, 0), k4(9, 33, 0, 0)}, true, "33, whatever the position"},
        {&inside, "SDP2", comb({33, 2, 3, 40, 50}), {k4(7, 33, 0, 0)}, true, "33 first"},
        {&inside, "SDP2", comb({1, 2, 7, 9, 50}), {k4(7, 33, 0, 0), k4(9, 33, 0, 0)}, false, "the state plays no part"},
        {&inside, "SDP3", comb({1, 2, 7, 9, 50}), {k4(1, 2, 7, 0)}, true, "three draws: the third part"},
        {&inside, "SDP3", comb({1, 2, 3, 4, 50}), {k4(1, 2, 7, 0)}, false, "the second part is no next value"},
        {&inside, "SCV2", comb({1, 2, 3, 4, 25}), {k4(1, 3, 0, 0)}, true, "25 lies in channel 3"},
        {&inside, "SCV2", comb({1, 2, 3, 4, 31}), {k4(1, 3, 0, 0)}, false, "31 in channel 4"},
        {&inside, "SSV2", comb({1, 2, 3, 4, 31}), {k4(1, 1, 0, 0)}, true, "every number in segment 1"},
        {&counts, "SC2C1", comb({1, 20, 30, 40, 50}), {k4(2, 1, 0, 0)}, true, "one number in channel 1"},
        {&counts, "SC2C1", comb({1, 2, 30, 40, 50}), {k4(2, 1, 0, 0)}, false, "two"},
        {&counts, "SC2C1", comb({11, 20, 30, 40, 50}), {k4(2, 0, 0, 0)}, true, "none"},
        {&counts, "SC3C1", comb({1, 2, 30, 40, 50}), {k4(0, 0, 2, 0)}, true, "three draws: the third part"},
        {&inside, "SDA2", comb({1, 2, 3, 4, 11}), {k4(17, 11, 0, 0)}, true, "17 of the last draw -> 11"},
        {&inside, "SDA2", comb({1, 2, 3, 4, 12}), {k4(17, 11, 0, 0)}, false, "12 is no selected successor"},
        {&inside, "SDA2", comb({1, 2, 3, 4, 11}), {k4(18, 11, 0, 0)}, false, "18 is not in the last draw"},
        {&inside, "SDZ2", comb({1, 2, 3, 4, 33}), {k4(40, 0, 0, 0)}, true, "40 -> 00: any number of 31..40"},
        {&inside, "SDZ2", comb({1, 2, 3, 4, 41}), {k4(40, 0, 0, 0)}, false, "41 lies outside"},
        {&inside, "SDC2", comb({1, 2, 3, 4, 20}), {k4(17, 2, 0, 0)}, true, "a count: any number of 17's channel"},
        {&inside, "SDC2", comb({1, 2, 3, 4, 21}), {k4(17, 2, 0, 0)}, false, "21 is in the next channel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.why);
        const std::unique_ptr<TCustomStat> stat = c.reg->create(c.code);
        ASSERT_TRUE(stat);
        // end is the last draw's index, so each filter reads its state from the newest draw of its
        // archive.
        const int end = static_cast<int>(c.reg->draws.size()) - 1;
        // selectionOf turns the listed keys into the selected rows the filters test against.
        EXPECT_EQ(matches(*stat, c.comb, selectionOf(c.selected), end), c.expected);
    }
}

TEST(ChainsFilter, PreparedFiltersAgreeOnTheFixtureArchive)
{
    const TDrawsArray& draws = fixtureDraws();
    const int lastIndex = static_cast<int>(draws.size()) - 1;
    // tenSegments gives segments of ten numbers, so the segment members see several segments
    // instead of one.
    Registry reg(tenSegments(), draws);
    for (size_t k = 0; k < kCodes.size(); ++k) {
        SCOPED_TRACE(kCodes[k]);
        const std::unique_ptr<TCustomStat> stat = reg.create(kCodes[k]);
        ASSERT_TRUE(stat);
        // The window ends are the first three draws, the middle draw and the last draw. The seed
        // 5100 + 11·k differs for each code, so every member gets its own random selections.
        EXPECT_GT(agreement::agreesAtWindowEnds(*stat, {0, 1, 2, lastIndex / 2, lastIndex},
                                                5100u + static_cast<uint32_t>(k * 11), 500, 10000),
                  0u);
    }
}

TEST(ChainsRegistry, Entries)
{
    // The default Registry is enough, because entries depend on the layout and not on the draws.
    Registry reg;
    // For the N, M and count forms, the last field is the digit the code ends with (SDN3 gives 3,
    // SC2C7 gives 7), and those forms share one help code ending in x. All other entries carry 0
    // and their own code as help.
    const RegistryEntry entries[] = {
        {"SDV2", "TstChain2DrawsAll", "Переходы чисел между 2 тиражами без учета позиции", "D", "SDV2", false, 0},
        {"SDP2", "TstChain2DrawsPos", "Переходы чисел между 2 тиражами с учетом позиции", "SD", "SDP2", false, 0},
        {"SDN3", "TstChain2Pos", "Переходы чисел между 2 тиражами в 3 позиции", "SD", "SDNx", false, 3},
        {"SDP3", "TstChain3DrawsPos", "Переходы чисел между 3 тиражами с учетом позиции", "SD", "SDP3", false, 0},
        {"SDM5", "TstChain3Pos", "Переходы чисел между 3 тиражами в 5 позиции", "SD", "SDMx", false, 5},
        {"SCV2", "TstChain2ChannelsAll", "Переходы каналов между 2 тиражами без учета позиции", "D", "SCV2", false, 0},
        {"SCP2", "TstChain2ChannelsPos", "Переходы каналов между 2 тиражами с учетом позиции", "SD", "SCP2", false, 0},
        {"SCN1", "TstChain2Channel", "Переходы каналов между 2 тиражами в 1 позиции", "SD", "SCNx", false, 1},
        {"SCP3", "TstChain3ChannelsPos", "Переходы каналов между 3 тиражами с учетом позиции", "SD", "SCP3", false, 0},
        {"SCM2", "TstChain3Channel", "Переходы каналов между 3 тиражами в 2 позиции", "SD", "SCMx", false, 2},
        {"SC2C7", "TstChain2CnlCnt", "Переходы кол-ва чисел в 7 канале между 2 тиражами", "D", "SC2Cx", false, 7},
        {"SC3C4", "TstChain3CnlCnt", "Переходы кол-ва чисел в 4 канале между 3 тиражами", "D", "SC3Cx", false, 4},
        {"SDA2", "TstChainChannels2InsideAll", "Переходы чисел в пределах каналов (все)", "D", "SDA2", false, 0},
        {"SDG2", "TstChainChannels2InsideSuc", "Переходы чисел в пределах каналов (N-M, удачные)", "D", "SDG2", false, 0},
        {"SDZ2", "TstChainChannels2InsideBad", "Переходы чисел в пределах каналов (N-0, не удачные)", "D", "SDZ2", false, 0},
        {"SDC2", "TstChainChannels2InsideCnt", "Переходы чисел в пределах каналов (количество)", "D", "SDC2", false, 0},
        {"SSV2", "TstChain2SegmentsAll", "Переходы сегментов между 2 тиражами без учета позиции", "D", "SSV2", false, 0},
        {"SSP2", "TstChain2SegmentsPos", "Переходы сегментов между 2 тиражами с учетом позиции", "SD", "SSP2", false, 0},
        {"SSN4", "TstChain2Segment", "Переходы сегментов между 2 тиражами в 4 позиции", "SD", "SSNx", false, 4},
        {"SSP3", "TstChain3SegmentsPos", "Переходы сегментов между 3 тиражами с учетом позиции", "SD", "SSP3", false, 0},
        {"SSM1", "TstChain3Segment", "Переходы сегментов между 3 тиражами в 1 позиции", "SD", "SSMx", false, 1},
        {"SS2C1", "TstChain2SgmCnt", "Переходы кол-ва чисел в 1 сегменте между 2 тиражами", "D", "SS2Cx", false, 1},
        {"SS3C1", "TstChain3SgmCnt", "Переходы кол-ва чисел в 1 сегменте между 3 тиражами", "D", "SS3Cx", false, 1},
    };
    for (const RegistryEntry& e : entries) {
        SCOPED_TRACE(e.code);
        // A negative index would mean the code is missing from the list, so the assertion stops
        // before expectEntry reads it.
        const int i = reg.index(e.code);
        ASSERT_GE(i, 0);
        expectEntry(reg.list, i, e);
    }
    // 59 adds up as follows: 13 number members (SDV2, SDP2, SDN1..5, SDP3, SDM1..5), 13 channel
    // members and 13 segment members in the same shape, 14 channel counts for the seven channels
    // of 10, the four inside-channel members, and one segment count for each of the two lengths.
    EXPECT_EQ(reg.groupCodes(10).size(), 59u);

    // The count members follow the layout: channels of 23 give three, two
    // segments in use give two.
    TConfigData config;
    // A channel size of 23 splits 1..69 into exactly three channels (1..23, 24..46, 47..69), so
    // SC2C3 is registered and SC2C4 is not.
    config.ChannelSize = 23;
    // Segments is set at its first and last entries. The segment count members then reach SS3C3
    // and stop before SS3C4.
    config.Segments[0] = 2;
    config.Segments[68] = 3;
    Registry other(config);
    EXPECT_GE(other.list.FindCode(QStringLiteral("SC2C3")), 0);
    EXPECT_LT(other.list.FindCode(QStringLiteral("SC2C4")), 0);
    EXPECT_GE(other.list.FindCode(QStringLiteral("SS3C1")), 0);
    EXPECT_GE(other.list.FindCode(QStringLiteral("SS3C3")), 0);
    EXPECT_LT(other.list.FindCode(QStringLiteral("SS3C4")), 0);
}

// Zeros, numbers past 69 and repeated numbers in the draws, and windows
// that end before the archive or at its first draws.
TEST(ChainsFilter, PreparedFiltersAgreeOnDamagedRecords)
{
    // The records mix zeros, numbers past 69 (70, 71, 200, 255), a repeated 6 and a draw of zeros.
    // 6, 1 and 200 recur between the last two draws, so states can form from damaged values.
    const TDrawsArray damaged = {
        makeDraw(1, {0, 70, 255, 69, 5}),
        makeDraw(2, {1, 6, 71, 0, 2}),
        makeDraw(3, {0, 0, 0, 0, 0}),
        makeDraw(4, {6, 6, 1, 200, 69}),
        makeDraw(5, {6, 11, 1, 200, 0}),
    };
    // The same ten-number segments as the fixture test are used, so each code meets the same
    // layout here.
    Registry reg(tenSegments(), damaged);
    for (size_t k = 0; k < kCodes.size(); ++k) {
        SCOPED_TRACE(kCodes[k]);
        const std::unique_ptr<TCustomStat> stat = reg.create(kCodes[k]);
        ASSERT_TRUE(stat);
        // The window ends are -1 (before the archive), 0 and 1 (too few draws for some states), 3,
        // and the last index 4.
        for (int end : {-1, 0, 1, 3, 4}) {
            // Within one code the offset end + 1 is at most 5, below the step of 7, so every pair
            // of code and end gets its own seed; for example, k = 1 and end = 3 give 6111.
            const uint32_t seed = 6100u + static_cast<uint32_t>(k * 7 + static_cast<size_t>(end + 1));
            // Each window end draws its selections from the values that window itself produced, so
            // the selected states can actually occur there.
            EXPECT_TRUE(agreement::filterAgreesOnSelectionsOf(*stat, end, seed, agreement::windowValues(*stat, end, 5),
                                                              nullptr, 3000))
                << "window end " << end;
        }
    }
}
