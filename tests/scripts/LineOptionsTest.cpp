/*
 * Checks the options field of a script line. parseOptions reads "#"-separated words into
 * LineOptions, and optionsText, optionsShortText and optionsDisplay render it as the dialog form,
 * the short form and a readable description. Table-driven cases fix single inputs and outputs. The
 * last test sends every value the editor can make back through both text forms and shows which
 * fields the short form drops.
 */
#include <gtest/gtest.h>

#include "scripts/LineOptions.h"

using namespace zircon;

namespace {

// The expected value is compared as a whole with LineOptions equality.
struct ParseCase {
    const char* text;
    LineOptions expected;
};

class ParseOptionsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseOptionsTest, ReadsTheOptionsField)
{
    const ParseCase& c = GetParam();
    // Printing the input text names the failing row.
    EXPECT_EQ(parseOptions(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// {N, start type, mode, clear, new only}
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseOptionsTest,
    ::testing::Values(ParseCase{"FULL:0#RAND", {0, 0, 0, false, false}},
                      ParseCase{"EXCL:3#RAND#CLR#NEX", {3, 1, 0, true, true}},
                      ParseCase{"excl:7#first#nex", {7, 1, 1, false, true}},
                      // The start code only begins the word; an unknown mode stays RAND.
                      ParseCase{"EXCLUDE5#XYZ", {0, 1, 0, false, false}},
                      ParseCase{"CURR#NONE", {0, 2, 8, false, false}},
                      ParseCase{"", {0, 0, 0, false, false}},
                      // Runs of "#" count as one separator.
                      ParseCase{"##EXCL:4##SYSC###clr", {4, 1, 5, true, false}},
                      ParseCase{" EXCL : 12 # last # CLR ", {12, 1, 2, true, false}},
                      ParseCase{"EXCL:abc#STOP", {0, 1, 6, false, false}},
                      // N is read whatever the start code.
                      ParseCase{"XYZ:5#SKIP", {5, 0, 7, false, false}},
                      ParseCase{"FULL:0#ALL#NEX#CLR#BOGUS", {0, 0, 3, true, true}},
                      ParseCase{"EXCL:-2#SYSA", {-2, 1, 4, false, false}},
                      // The second word is the mode even when it reads as a flag.
                      ParseCase{"FULL#CLR", {0, 0, 0, false, false}},
                      // The mode must equal its code, not begin with it.
                      ParseCase{"FULL:0#RANDOM#NEX", {0, 0, 0, false, true}},
                      ParseCase{"CURR:1#SKIP#NEXT", {1, 2, 7, false, false}}));

struct RenderCase {
    LineOptions options;
    const char* dialog;
    const char* shortText;
    const char* display;
};

class RenderOptionsTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RenderOptionsTest, RendersTheThreeForms)
{
    const RenderCase& c = GetParam();
    // The dialog form always writes N and CLR.
    EXPECT_EQ(optionsText(c.options), QString::fromUtf8(c.dialog));
    // The short form leaves out CLR, and leaves out N unless the start type is EXCL.
    EXPECT_EQ(optionsShortText(c.options), QString::fromUtf8(c.shortText));
    EXPECT_EQ(optionsDisplay(c.options), QString::fromUtf8(c.display));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderOptionsTest,
    ::testing::Values(
        RenderCase{{0, 0, 0, false, false}, "FULL:0#RAND", "FULL#RAND",
                   "Исходный список; Случайно; Все создаваемые ставки"},
        RenderCase{{5, 1, 0, true, true}, "EXCL:5#RAND#CLR#NEX", "EXCL:5#RAND#NEX",
                   "Исключить 5 тиражей; Случайно; Удалить ставки; Только новые ставки"},
        // N is kept by the dialog form for every start type, by the others for EXCL only.
        RenderCase{{3, 2, 8, true, false}, "CURR:3#NONE#CLR", "CURR#NONE",
                   "Текущий список; Не делать ставок; Удалить ставки; Все создаваемые ставки"},
        RenderCase{{7, 0, 4, false, true}, "FULL:7#SYSA#NEX", "FULL#SYSA#NEX",
                   "Исходный список; Система [все]; Только новые ставки"},
        RenderCase{{0, 1, 5, false, false}, "EXCL:0#SYSC", "EXCL:0#SYSC",
                   "Исключить 0 тиражей; Система [комб]; Все создаваемые ставки"},
        RenderCase{{12, 1, 1, true, false}, "EXCL:12#FIRST#CLR", "EXCL:12#FIRST",
                   "Исключить 12 тиражей; Первая; Удалить ставки; Все создаваемые ставки"},
        RenderCase{{0, 2, 2, false, false}, "CURR:0#LAST", "CURR#LAST",
                   "Текущий список; Последняя; Все создаваемые ставки"},
        RenderCase{{0, 0, 3, false, false}, "FULL:0#ALL", "FULL#ALL", "Исходный список; Все; Все создаваемые ставки"},
        RenderCase{{0, 0, 6, false, false}, "FULL:0#STOP", "FULL#STOP",
                   "Исходный список; Остановить; Все создаваемые ставки"},
        RenderCase{{0, 0, 7, false, true}, "FULL:0#SKIP#NEX", "FULL#SKIP#NEX",
                   "Исходный список; Пропустить; Только новые ставки"}));

TEST(LineOptionsDisplay, AValueOutsideItsTableShowsTheErrorMark)
{
    // The start types run from 0 to 2 and the modes from 0 to 8, so 3, 9 and 255 are out of their
    // tables.
    for (const LineOptions& o : {LineOptions{0, 3, 0, false, false}, LineOptions{5, 1, 9, true, true},
                                 LineOptions{0, 255, 255, false, false}})
        EXPECT_EQ(optionsDisplay(o), QStringLiteral("# ERROR #"));
    EXPECT_EQ(startTypeEditorText(3), QStringLiteral("# ERROR #"));
    // A negative mode is refused in the same way as one that is too large.
    EXPECT_EQ(stakeModeEditorText(-1), QStringLiteral("# ERROR #"));
}

// Every value the editor can make reads back from its dialog form.
TEST(LineOptionsDialogForm, EveryEditorValueReadsBack)
{
    for (int start = 0; start < kStartTypeCount; ++start)
        for (int mode = 0; mode < kStakeModeCount; ++mode)
            for (int flags = 0; flags < 4; ++flags)
                for (int32_t n : {0, 1, 37, 2147483647}) {
                    // Bit 0 of flags sets clearStakes and bit 1 sets the new-only flag, so the
                    // four values cover every pair.
                    const LineOptions o{n, static_cast<uint8_t>(start), static_cast<uint8_t>(mode), (flags & 1) != 0,
                                        (flags & 2) != 0};
                    // The dialog form loses nothing, so it must parse back to o exactly.
                    EXPECT_EQ(parseOptions(optionsText(o)), o) << optionsText(o).toStdString();
                    // The short form loses N for FULL and CURR and the clear flag.
                    LineOptions lossy = o;
                    lossy.clearStakes = false;
                    if (start != StartExcl)
                        lossy.draws = 0;
                    EXPECT_EQ(parseOptions(optionsShortText(o)), lossy) << optionsShortText(o).toStdString();
                }
}

}  // namespace
