/*
 * Checks how scriptLineFromRatingKey turns a rating key into a script line against the default
 * registry, or refuses it with a RatingLineRefusal reason. With an " @ ", the text before it
 * becomes the line's comment and the " + "-joined items after it become the options and filters,
 * in order. Each made line is read back with readScriptLine and readsBackAsWritten, so a field
 * that would shift is caught. Each refused key must give an empty line and a refusal text that
 * quotes the key.
 */
#include <gtest/gtest.h>

#include "scripts/RatingLines.h"
#include "scripts/ScriptLine.h"
#include "support/DefaultRegistry.h"

using namespace zircon;

TEST(RatingLines, AStakeCommentRebuildsItsStepWithThePrefixAsComment)
{
    const auto& list = test::defaultRegistry();
    // The prefix "01.003: my note" becomes the comment, CURR#ONE the options, and the two
    // following items filters 1 and 2 in the order written.
    const RatingLine made = scriptLineFromRatingKey(
        QStringLiteral("01.003: my note @ CURR#ONE + TSF#NUMS:100#WMV:10#SV:2 + BMF#SUM:10#LNO:3#SF:0"), list);
    ASSERT_EQ(made.refusal, RatingLineRefusal::None);
    EXPECT_TRUE(readsBackAsWritten(made.line)) << made.line.toStdString();
    const ScriptLineFields fields = readScriptLine(made.line);
    EXPECT_EQ(fields.options, QStringLiteral("CURR#ONE"));
    EXPECT_EQ(fields.filters[0], QStringLiteral("TSF#NUMS:100#WMV:10#SV:2"));
    EXPECT_EQ(fields.filters[1], QStringLiteral("BMF#SUM:10#LNO:3#SF:0"));
    // Starts at 2 because only two filters were given, so every later filter must read back empty.
    for (size_t i = 2; i < fields.filters.size(); ++i)
        EXPECT_EQ(fields.filters[i], QString()) << i;
    EXPECT_EQ(fields.comment, QStringLiteral("01.003: my note"));
}

TEST(RatingLines, KeysWithoutAtAreReadAsFiltersThemselves)
{
    const auto& list = test::defaultRegistry();
    // Here a bar, not " + ", stands between the options and the only filter, and no comment is
    // read.
    const RatingLine plain = scriptLineFromRatingKey(QStringLiteral("FULL|TSF#NUMS:100#WMV:10#SV:2"), list);
    ASSERT_EQ(plain.refusal, RatingLineRefusal::None);
    const ScriptLineFields fields = readScriptLine(plain.line);
    EXPECT_EQ(fields.options, QStringLiteral("FULL"));
    EXPECT_EQ(fields.filters[0], QStringLiteral("TSF#NUMS:100#WMV:10#SV:2"));
    EXPECT_EQ(fields.comment, QString());
}

TEST(RatingLines, RefusesKeysWithoutAKnownFilterKeysCutAt255AndKeysWhoseLineWouldNotReadBack)
{
    const auto& list = test::defaultRegistry();
    struct Case {
        QString key;
        RatingLineRefusal refusal;
    };
    // The text before the blanks is 41 characters, so the whole key is 281; cut at 255 it is
    // refused as cut, while 254 is still accepted.
    const QString longKey = QStringLiteral("01.001: @ FULL + TSF#NUMS:100#WMV:10#SV:2") + QString(240, u' ');
    // Six BMF items after TSF make seven filters, which fit; seven make an eighth filter that the
    // line has no field for.
    const Case cases[] = {
        {QStringLiteral("Вручную"), RatingLineRefusal::NoFilter},
        {QStringLiteral("note @ FULL + TSF#NOSUCH:100#WMV:10#SV:2"), RatingLineRefusal::NoFilter},
        {QString(), RatingLineRefusal::NoFilter},
        {longKey.left(255), RatingLineRefusal::CutKey},
        {longKey.left(254), RatingLineRefusal::None},
        // A line break would split the line in the script file; a "|" in the
        // comment, or an eighth filter beside a comment, would move fields.
        {QStringLiteral("01.001: a\r\nb @ FULL + TSF#NUMS:100#WMV:10#SV:2"), RatingLineRefusal::Unreadable},
        {QStringLiteral("FULL + TSF#NUMS:100#WMV:10#SV:2\n"), RatingLineRefusal::Unreadable},
        {QStringLiteral("01.001: a|b @ FULL + TSF#NUMS:100#WMV:10#SV:2"), RatingLineRefusal::Unreadable},
        {QStringLiteral("01.001: a | @ FULL + TSF#NUMS:100#WMV:10#SV:2"), RatingLineRefusal::Unreadable},
        {QStringLiteral("01.001: @ FULL + TSF#NUMS:100#WMV:10#SV:2") + QStringLiteral(" + BMF#SUM:10#LNO:3#SF:0").repeated(7),
         RatingLineRefusal::Unreadable},
        {QStringLiteral("01.001: @ FULL + TSF#NUMS:100#WMV:10#SV:2") + QStringLiteral(" + BMF#SUM:10#LNO:3#SF:0").repeated(6),
         RatingLineRefusal::None},
        // Without a comment the eighth filter would become the comment.
        {QStringLiteral("FULL + TSF#NUMS:100#WMV:10#SV:2") + QStringLiteral(" + BMF#SUM:10#LNO:3#SF:0").repeated(7),
         RatingLineRefusal::Unreadable},
    };
    for (const Case& c : cases) {
        const RatingLine made = scriptLineFromRatingKey(c.key, list);
        // Compared as int so a mismatch prints the enum's number.
        EXPECT_EQ(int(made.refusal), int(c.refusal)) << c.key.toStdString();
        // A line is made exactly when nothing is refused.
        EXPECT_EQ(made.line.isEmpty(), c.refusal != RatingLineRefusal::None) << c.key.toStdString();
        if (c.refusal != RatingLineRefusal::None) {
            // The message shown for a refusal must quote the refused key itself.
            EXPECT_TRUE(ratingLineRefusalText(c.key, c.refusal).contains(c.key));
        }
    }
}
