#include <gtest/gtest.h>

#include "core/Error.h"
#include "scripts/ScriptLine.h"

using namespace zircon;

namespace {

using Filters = std::array<QString, kScriptFilterCount>;

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(ScriptLineCompose, EmptyFiltersAreBlanksAndAnEmptyCommentLeavesTheLastBar)
{
    const QString line = composeScriptLine(QStringLiteral("FULL:0#RAND"), Filters{}, QString());
    EXPECT_EQ(line, QStringLiteral("FULL:0#RAND| | | | | | | |"));
    const ScriptLineFields f = readScriptLine(line);
    EXPECT_EQ(f.options, QStringLiteral("FULL:0#RAND"));
    for (const QString& filter : f.filters)
        EXPECT_TRUE(filter.isEmpty());
    EXPECT_TRUE(f.comment.isEmpty());
}

struct TextCase {
    const char* options;
    Filters filters;
    const char* comment;
    const char* line;  // the exact text written
};

class ScriptLineTextTest : public ::testing::TestWithParam<TextCase> {};

// Written exactly so, and read back as the trimmed fields.
TEST_P(ScriptLineTextTest, WritesTheExactTextAndReadsItBack)
{
    const TextCase& c = GetParam();
    const QString line = composeScriptLine(u8(c.options), c.filters, u8(c.comment));
    EXPECT_EQ(line, u8(c.line));
    EXPECT_TRUE(readsBackAsWritten(line));
    const ScriptLineFields f = readScriptLine(line);
    EXPECT_EQ(f.options, u8(c.options).trimmed());
    for (int i = 0; i < kScriptFilterCount; ++i) {
        EXPECT_EQ(f.filters[static_cast<size_t>(i)], c.filters[static_cast<size_t>(i)].trimmed()) << i;
        EXPECT_EQ(scriptLineField(line, filterField(i + 1)), f.filters[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(f.comment, u8(c.comment).trimmed());
    EXPECT_EQ(scriptLineField(line, kFieldComment), f.comment);
    EXPECT_EQ(scriptLineField(line, kFieldOptions), f.options);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLineTextTest,
    ::testing::Values(
        // A comment without filters lands in field 9 only because the filters hold blanks.
        TextCase{"FULL:0#RAND", {}, "note", "FULL:0#RAND| | | | | | | |note"},
        TextCase{"EXCL:3#RAND#CLR#NEX",
                 {QStringLiteral("BMF1#NUMS:100#LNO:3#SF:0"), {}, QStringLiteral("TSD2#POS1:50;100#WMV:10#ST:3")},
                 "Прогноз",
                 "EXCL:3#RAND#CLR#NEX|BMF1#NUMS:100#LNO:3#SF:0| |TSD2#POS1:50;100#WMV:10#ST:3| | | | |Прогноз"},
        // Filters and a comment are written untrimmed; blanks and control characters make a filter empty.
        TextCase{"CURR:0#NONE",
                 {QStringLiteral("  TSF1#NUMS:5 "), QStringLiteral("\t "), {}, {}, {}, {}, QStringLiteral("BMF1#A")},
                 " с пробелами ",
                 "CURR:0#NONE|  TSF1#NUMS:5 | | | | | |BMF1#A| с пробелами "},
        // A blank comment is not written.
        TextCase{"FULL:0#LAST", Filters{QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("X")}, "   ", "FULL:0#LAST| | | | | | |X|"}));

struct ReadCase {
    const char* line;
    const char* options;
    const char* filter1;
    const char* filter7;
    const char* comment;
    bool sound;  // reads back as written
};

class ScriptLineReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ScriptLineReadTest, CollapsesRunsOfBars)
{
    const ReadCase& c = GetParam();
    const ScriptLineFields f = readScriptLine(u8(c.line));
    EXPECT_EQ(f.options, u8(c.options));
    EXPECT_EQ(f.filters[0], u8(c.filter1));
    EXPECT_EQ(f.filters[6], u8(c.filter7));
    EXPECT_EQ(f.comment, u8(c.comment));
    EXPECT_EQ(readsBackAsWritten(u8(c.line)), c.sound) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLineReadTest,
    ::testing::Values(
        // Hand-written empty filters collapse: the comment moves to filter 1.
        ReadCase{"EXCL:2#LAST||||||||note", "EXCL:2#LAST", "note", "", "", false},
        // A comment holding "|" loses what follows it.
        ReadCase{"FULL:0#RAND| | | | | | | |a|b", "FULL:0#RAND", "", "", "a", false},
        // Leading bars make no empty word, so the options move.
        ReadCase{"|FULL:0#RAND| | | | | | | |c", "FULL:0#RAND", "", "", "c", false},
        ReadCase{"FULL:0#RAND| |F1|", "FULL:0#RAND", "", "", "", true},
        // Bars that end the line add no field, after the ninth too, nor do
        // blanks there; text there is lost.
        ReadCase{"FULL:0#RAND|f1| | | | | |f7|c|", "FULL:0#RAND", "f1", "f7", "c", true},
        ReadCase{"FULL:0#RAND|f1| | | | | |f7|c|| \t|", "FULL:0#RAND", "f1", "f7", "c", true},
        ReadCase{"FULL:0#RAND|f1| | | | | |f7|c| d", "FULL:0#RAND", "f1", "f7", "c", false},
        // Blanks after an empty field move forward but still read as empty fields.
        ReadCase{"FULL:0#RAND|f1|| |  |", "FULL:0#RAND", "f1", "", "", true},
        ReadCase{"FULL:0#RAND|f1|| |f3", "FULL:0#RAND", "f1", "", "", false},
        // Missing words read as empty; the options alone are a whole step.
        ReadCase{"CURR:0#NONE", "CURR:0#NONE", "", "", "", true},
        ReadCase{"FULL:0#RAND|f1| | | | | |f7|   ", "FULL:0#RAND", "f1", "f7", "", true},
        ReadCase{"", "", "", "", "", true},
        ReadCase{" \t ", "", "", "", "", true}));

TEST(ScriptLineRead, FieldNumbersOutsideTheLineAreEmpty)
{
    const QString line = QStringLiteral("FULL:0#RAND|a| | | | | |g|c");
    EXPECT_EQ(scriptLineField(line, 0), QString());
    EXPECT_EQ(scriptLineField(line, 10), QString());
    EXPECT_EQ(scriptLineField(line, 8), QStringLiteral("g"));
}

TEST(ScriptLineSeparator, BlankLinesAreSeparators)
{
    EXPECT_TRUE(isSeparatorLine(QString()));
    EXPECT_TRUE(isSeparatorLine(QStringLiteral("  \t")));
    EXPECT_FALSE(isSeparatorLine(QStringLiteral(" |")));
    EXPECT_FALSE(isSeparatorLine(QStringLiteral("FULL:0#RAND| | | | | | | |")));
}

struct RefusedCase {
    int field;  // 1 options, 2..8 filters, 9 comment
    const char* text;
    const char* fieldName;
};

class ScriptLineRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// A text that would move or cut the fields after it, or split the line in
// the file, is refused with the field named.
TEST_P(ScriptLineRefusedTest, RefusesTextThatBreaksTheLine)
{
    const RefusedCase& c = GetParam();
    QString options = QStringLiteral("FULL:0#RAND");
    Filters filters;
    QString comment = QStringLiteral("ok");
    if (c.field == kFieldOptions)
        options = u8(c.text);
    else if (c.field == kFieldComment)
        comment = u8(c.text);
    else
        filters[static_cast<size_t>(c.field - 2)] = u8(c.text);
    try {
        composeScriptLine(options, filters, comment);
        FAIL() << "accepted: " << c.text;
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains(u8(c.fieldName))) << e.text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptLineRefusedTest,
                         ::testing::Values(RefusedCase{9, "a|b", "\"Комментарии\""},
                                           RefusedCase{9, "line\r\nbreak", "\"Комментарии\""},
                                           RefusedCase{9, "|", "\"Комментарии\""},
                                           RefusedCase{2, "BMF1#NUMS:100|x", "\"Фильтр 1\""},
                                           RefusedCase{4, "TSF1\n#NUMS", "\"Фильтр 3\""},
                                           RefusedCase{8, "\rTSF1", "\"Фильтр 7\""},
                                           RefusedCase{1, "FULL:0|RAND", "\"Опции\""},
                                           RefusedCase{1, "", "\"Опции\""},
                                           RefusedCase{1, "  ", "\"Опции\""}));

}  // namespace
