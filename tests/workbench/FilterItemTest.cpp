// The filter description and its "#"-joined text, read and written back.
#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <limits>
#include <utility>

#include "stats/SelectionModes.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"
#include "support/DefaultRegistry.h"
#include "workbench/FilterItem.h"

using namespace zircon;

namespace {

// Returns the shared default registry that most tests parse against; it is the registry in which
// NUMS, POS2, POS5, EVNV and DIGS resolve to methods.
const TStatList& registry()
{
    return test::defaultRegistry();
}

// ROW1 .. ROW10: ten codes of which the first begins the last.
class TstRow : public TCustomGraphStat {
public:
    // Class descriptor that RowRegistry hands to setRegistrationTable, so TstRow is the only class
    // in that list.
    static const StatClassInfo Class;
    using TCustomGraphStat::TCustomGraphStat;
    // Always false: these tests only resolve codes and never evaluate combinations.
    bool CombMatches(const TComb&, const TStatDrawArray&, int, bool, bool) override { return false; }
};
// With codeFormat "ROW%d" and a parameter range of 1 to 10, the registered codes are ROW1 through
// ROW10. ROW1 is therefore a prefix of ROW10, which the exact-match test depends on.
const StatClassInfo TstRow::Class = statClass<TstRow>(StatClassInfo{
    .className = "TstRow",
    .codeFormat = "ROW%d",
    .titleFormat = "row %d",
    .paramRange = [](const TConfigData&) { return std::pair<int, int>{1, 10}; },
});

// draws must stay declared before list, because list is built from &draws and members are
// constructed in declaration order.
struct RowRegistry {
    TDrawsArray draws;
    TStatList list{&draws};
    RowRegistry()
    {
        // The table is set before RegisterAll, so registration sees only TstRow.
        list.setRegistrationTable({&TstRow::Class});
        list.RegisterAll();
    }
};

// The text holds four "#"-separated words. "BMF1" carries the flags (B bottom-up, M multi-select,
// F keep) and sort column 1. "NUMS:100" is the method code plus its window lengths, "LNO:3" is the
// condition and its value, and "SF:0" is the stop rule and its value.
TEST(FilterItemTest, TheCanonicalExampleParsesFieldByFieldAndWritesBackTheSameText)
{
    const QString text = QStringLiteral("BMF1#NUMS:100#LNO:3#SF:0");
    const TFilterItem item = ParseFilterItem(text, registry());
    EXPECT_TRUE(item.active);
    EXPECT_TRUE(item.bottomUp);
    EXPECT_TRUE(item.multiSelect);
    EXPECT_TRUE(item.keep);
    EXPECT_EQ(item.sortColumn, 1);
    // ASSERT rather than EXPECT, so ItemCode is never called with a negative index.
    ASSERT_GE(item.method, 0);
    EXPECT_EQ(registry().ItemCode(item.method), QStringLiteral("NUMS"));
    EXPECT_EQ(item.methodText, QStringLiteral("NUMS:100"));
    EXPECT_EQ(item.windowLengths, QStringLiteral("100"));
    EXPECT_EQ(item.condition, ModeLNO);
    EXPECT_EQ(item.conditionValue, QStringLiteral("3"));
    EXPECT_EQ(item.stopRule, StopSF);
    EXPECT_EQ(item.stopValue, 0);
    EXPECT_FALSE(item.ownWeights);
    EXPECT_EQ(FilterItemText(item, registry()), text);
}

// Canonical texts: each reads and writes back unchanged.
TEST(FilterItemTest, CanonicalTextsRoundTrip)
{
    // The fifth word, where present, is the own-weights word: three coefficients and then two 0/1
    // flags.
    const char* texts[] = {
        "TSD12#NUMS:50;100#CMV:3#SC:1000",
        "BSF0#POS2:10-100;10#LDV:1;2;3#ST:5",
        "TMD7#EVNV:25#LVA:10;21#SZ:1",
        "BMD-1#POS5:300#PXR:4#SP:-20",
        "TSF2#NUMS:100#WMV:10.5#SV:2#0.5:-1:1:1:0",
        "TSF2#NUMS:100#WDV:1;2#SF:0#0:0:0:0:1",
        "TSD123#DIGS:1000#PAR:3#ST:2147483647",
    };
    for (const char* t : texts) {
        const QString text = QString::fromLatin1(t);
        EXPECT_EQ(FilterItemText(ParseFilterItem(text, registry()), registry()), text);
    }
}

// The sort column is every digit after the three flag letters.
TEST(FilterItemTest, TheSortColumnReadsAllItsDigits)
{
    // Worked readings: "TSD3x" stops at the first non-digit and gives 3, and "TSD-1" accepts the
    // sign and gives -1. A word with no digits, such as "BMF" or "TSD-", and one that overflows 32
    // bits both fall back to column 1.
    const std::pair<const char*, int> cases[] = {
        {"TSD12", 12}, {"BMF1", 1}, {"TSD0", 0}, {"TSD19", 19}, {"TSD123", 123}, {"TSD007", 7},
        {"TSD3x", 3}, {"TSD-1", -1}, {"BMF", 1}, {"BM", 1}, {"BMFx", 1}, {"TSD-", 1},
        {"TSD99999999999", 1},  // beyond 32 bits: not a column
    };
    for (auto [flags, column] : cases) {
        const TFilterItem item = ParseFilterItem(QString::fromLatin1(flags) + QStringLiteral("#NUMS:10"), registry());
        EXPECT_EQ(item.sortColumn, column) << flags;
    }
    // An empty condition value is kept and written back as "LNO:" with its colon.
    TFilterItem item = ParseFilterItem(QStringLiteral("TSD12#NUMS:10#LNO:#SF:0"), registry());
    EXPECT_EQ(FilterItemText(item, registry()), QStringLiteral("TSD12#NUMS:10#LNO:#SF:0"));
    // The writer formats the sortColumn field itself, so editing the field after parsing changes
    // the text.
    item.sortColumn = 20;
    EXPECT_TRUE(FilterItemText(item, registry()).startsWith(QStringLiteral("TSD20#")));
}

TEST(FilterItemTest, FlagLettersCountAnywhereInTheFirstWord)
{
    struct Case {
        const char* flags;
        bool bottomUp, multiSelect, keep;
    };
    // "FMB2" shows that letter order does not matter, and "bmf1" shows that lower-case letters set
    // nothing.
    const Case cases[] = {
        {"TSD1", false, false, false}, {"BSD1", true, false, false}, {"TMD1", false, true, false},
        {"TSF1", false, false, true},  {"FMB2", true, true, true},  {"x", false, false, false},
        {"bmf1", false, false, false},  // the letters are upper case
    };
    for (const Case& c : cases) {
        const TFilterItem item = ParseFilterItem(QString::fromLatin1(c.flags) + QStringLiteral("#NUMS:10"), registry());
        EXPECT_EQ(item.bottomUp, c.bottomUp) << c.flags;
        EXPECT_EQ(item.multiSelect, c.multiSelect) << c.flags;
        EXPECT_EQ(item.keep, c.keep) << c.flags;
    }
}

// An unresolved method leaves method at -1 and windowLengths empty. methodText keeps the whole
// word, so writing the item back reproduces it exactly.
TEST(FilterItemTest, AnUnmatchedMethodKeepsItsTextAndWritesItBackUnchanged)
{
    const QString text = QStringLiteral("BMF1#XYZ7:100;200#CMV:2#ST:3");
    const TFilterItem item = ParseFilterItem(text, registry());
    EXPECT_TRUE(item.active);
    EXPECT_EQ(item.method, -1);
    EXPECT_EQ(item.methodText, QStringLiteral("XYZ7:100;200"));
    EXPECT_TRUE(item.windowLengths.isEmpty());
    EXPECT_EQ(item.condition, ModeCMV);
    EXPECT_EQ(item.stopRule, StopST);
    EXPECT_EQ(FilterItemText(item, registry()), text);
}

// The method is the whole code before ":", with letter case ignored; a code
// that merely begins with a registered one names nothing.
TEST(FilterItemTest, TheMethodCodeIsResolvedExactly)
{
    RowRegistry rows;
    struct Case {
        const char* method;
        const char* code;  // nullptr: no method
    };
    // Matching is exact on the trimmed code before ":" and ignores case. "ROW1X" is not treated as
    // ROW1, "ROW11" lies outside the range 1 to 10, and "ROW" has no number.
    const Case cases[] = {
        {"ROW10:50", "ROW10"}, {"ROW1:50", "ROW1"}, {"row10:50", "ROW10"}, {"Row2:50", "ROW2"},
        {"ROW1X:50", nullptr}, {"ROW11:50", nullptr}, {"ROW:50", nullptr}, {" ROW3 :50", "ROW3"},
    };
    for (const Case& c : cases) {
        const TFilterItem item =
            ParseFilterItem(QStringLiteral("TSD1#") + QString::fromLatin1(c.method) + QStringLiteral("#LNO:#SF:0"), rows.list);
        // A null code marks a case that must resolve to no method, so the write-back check is
        // skipped for it.
        if (!c.code) {
            EXPECT_EQ(item.method, -1) << c.method;
            continue;
        }
        ASSERT_GE(item.method, 0) << c.method;
        EXPECT_EQ(rows.list.ItemCode(item.method), QString::fromLatin1(c.code)) << c.method;
        // The window lengths are the text after ":", here "50" in every case.
        EXPECT_EQ(item.windowLengths, QStringLiteral("50"));
        // Written by its registry code.
        EXPECT_EQ(FilterItemText(item, rows.list),
                  QStringLiteral("TSD1#") + QString::fromLatin1(c.code) + QStringLiteral(":50#LNO:#SF:0"));
    }
}

TEST(FilterItemTest, MissingOrUnmatchedPartsTakeTheirDefaults)
{
    struct Case {
        const char* text;
        int condition;
        const char* conditionValue;
        int stopRule;
        int stopValue;
    };
    // The defaults are LNO with an empty value, and SF with 0. A condition or stop word whose code
    // is unknown takes that part's default. A stop value that is missing or not a number gives 1,
    // not 0.
    const Case cases[] = {
        {"BMF1#NUMS:100", ModeLNO, "", StopSF, 0},
        {"BMF1#NUMS:100#lmv:5", ModeLMV, "5", StopSF, 0},
        {"BMF1#NUMS:100#LDV: 1;2 #sc:500", ModeLDV, "1;2", StopSC, 500},
        {"BMF1#NUMS:100#QQQ:5#SC:7", ModeLNO, "", StopSC, 7},
        {"BMF1#NUMS:100#CMV:5#QQ:7", ModeCMV, "5", StopSF, 0},
        {"BMF1#NUMS:100#CMV:5#SC:abc", ModeCMV, "5", StopSC, 1},
        {"BMF1#NUMS:100#CMV:5#SC", ModeCMV, "5", StopSC, 1},
        {"BMF1#NUMS:100#CMV#SV:-4", ModeCMV, "", StopSV, -4},
        // Runs of "#" are one separator: later words move forward.
        {"BMF1##NUMS:100###CLV:9##SP:3", ModeCLV, "9", StopSP, 3},
        {"BMF1#NUMS:100##SZ:2", ModeLNO, "", StopSF, 0},
    };
    for (const Case& c : cases) {
        const TFilterItem item = ParseFilterItem(QString::fromLatin1(c.text), registry());
        EXPECT_TRUE(item.active) << c.text;
        EXPECT_GE(item.method, 0) << c.text;
        EXPECT_EQ(item.condition, c.condition) << c.text;
        EXPECT_EQ(item.conditionValue, QString::fromLatin1(c.conditionValue)) << c.text;
        EXPECT_EQ(item.stopRule, c.stopRule) << c.text;
        EXPECT_EQ(item.stopValue, c.stopValue) << c.text;
        EXPECT_FALSE(item.ownWeights) << c.text;
    }
}

TEST(FilterItemTest, AnEmptyTextIsAnInactiveItemAndAnInactiveItemWritesNothing)
{
    // Empty and whitespace-only text both equal a default-constructed TFilterItem, which is
    // inactive.
    for (const char* text : {"", "   "}) {
        const TFilterItem item = ParseFilterItem(QString::fromLatin1(text), registry());
        EXPECT_EQ(item, TFilterItem{}) << '"' << text << '"';
        EXPECT_FALSE(item.active);
    }
    // An inactive item writes an empty string even when its other fields are filled.
    EXPECT_EQ(FilterItemText(TFilterItem{}, registry()), QString());
    TFilterItem filled = ParseFilterItem(QStringLiteral("BMF1#NUMS:100#LNO:3#SF:0"), registry());
    filled.active = false;
    EXPECT_EQ(FilterItemText(filled, registry()), QString());
}

// Coefficients go out in fixed notation, the shortest text that reads back
// to the same number.
TEST(FilterItemTest, CoefficientsAreWrittenInShortestFixedNotation)
{
    // Infinity, NaN and -0.0 are all written as "0".
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},        {1.0, "1"},           {-1.0, "-1"},         {0.5, "0.5"},
        {0.1, "0.1"},      {1e-05, "0.00001"},   {-2.5e-7, "-0.00000025"}, {123456.789, "123456.789"},
        {1e20, "100000000000000000000"}, {-0.0, "0"},
        {std::numeric_limits<double>::infinity(), "0"}, {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(filterCoefText(value), QString::fromLatin1(text)) << value;

    // These values include the smallest subnormal and the largest finite double. Each must be
    // written without an exponent and still parse back to exactly the same double.
    const double roundTrip[] = {1.0 / 3, 2.0 / 3, -7.123456789012345, 1e-300, 5e-324, 1.7976931348623157e308,
                                0.30000000000000004, 1e-05, 12.75};
    for (double v : roundTrip) {
        const QString text = filterCoefText(v);
        EXPECT_FALSE(text.contains(u'e') || text.contains(u'E')) << text.toStdString();
        EXPECT_EQ(parseFilterCoef(text), v) << text.toStdString();
    }
}

TEST(FilterItemTest, CoefficientsAreReadLeniently)
{
    // Both "," and "." act as the decimal separator, and other characters are dropped ("x-3y"
    // gives -3). Text with more than one separator, or nothing numeric left, reads as 0.
    const std::pair<const char*, double> cases[] = {
        {"1,5", 1.5},   {"2.25", 2.25}, {" 2.25 ", 2.25}, {"-0,5", -0.5}, {"x-3y", -3.0}, {"10 %", 10.0},
        {"", 0.0},      {"abc", 0.0},   {"-", 0.0},       {"1.2.3", 0.0}, {"1,2.3", 0.0},
        {"1e-05", 0.0},  // the exponent's letter is dropped and "1-05" is no number
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(parseFilterCoef(QString::fromLatin1(text)), value) << '"' << text << '"';
}

TEST(FilterItemTest, OwnWeightsRoundTripThroughTheText)
{
    // Each entry is three coefficients and then two flags, in the same order as the fields of the
    // own-weights word.
    const TWeightCoefs weights[] = {
        {0, -1, 1, false, false},
        {1e-05, -0.125, 3.0 / 7, true, false},
        {-2.5, 1e-9, 100, false, true},
        {0.1, 0.2, 0.30000000000000004, true, true},
    };
    // Parsing gives ownWeights false. The loop turns it on, so the fifth word is written and must
    // parse back to an equal item.
    TFilterItem item = ParseFilterItem(QStringLiteral("TSF2#NUMS:100#WMV:10#SV:2"), registry());
    for (const TWeightCoefs& w : weights) {
        item.ownWeights = true;
        item.weights = w;
        const QString text = FilterItemText(item, registry());
        EXPECT_FALSE(text.contains(u'e') || text.contains(u'E')) << text.toStdString();
        const TFilterItem back = ParseFilterItem(text, registry());
        EXPECT_TRUE(back.ownWeights);
        EXPECT_EQ(back, item) << text.toStdString();
    }
    // After the loop the item still holds the last weights. Their flags true and true are written
    // as "1:1".
    EXPECT_EQ(FilterItemText(item, registry()),
              QStringLiteral("TSF2#NUMS:100#WMV:10#SV:2#0.1:0.2:0.30000000000000004:1:1"));
}

TEST(FilterItemTest, TheWeightsWordReadsCoefficientsAndExactFlags)
{
    struct Case {
        const char* word;
        TWeightCoefs weights;
    };
    // Missing fields read as 0 or false. A flag is true only when its text is exactly "1", so "2"
    // and "01" read as false. Coefficients that are not numbers read as 0.
    const Case cases[] = {
        {"0,5:-1:2:1:0", {0.5, -1, 2, true, false}},
        {"1:2", {1, 2, 0, false, false}},
        {"a:b:c:2:01", {0, 0, 0, false, false}},
        {"1.5:x:3:0:1", {1.5, 0, 3, false, true}},
    };
    for (const Case& c : cases) {
        // The weights word follows the stop word as the fifth "#"-separated word.
        const TFilterItem item =
            ParseFilterItem(QStringLiteral("TSF2#NUMS:100#WMV:10#SV:2#") + QString::fromLatin1(c.word), registry());
        EXPECT_TRUE(item.ownWeights) << c.word;
        EXPECT_EQ(item.weights, c.weights) << c.word;
    }
}

}  // namespace
