/*
 * Runs the command-line "filter check" on filter texts and compares what it prints. A valid text
 * yields its canonical form, a variant count and one line per variant. Each invalid text must exit
 * with code 1, print nothing on standard output and start standard error with the expected
 * message. The helper scans the default registry for a method that the list-selection refusal case
 * can use.
 */
#include <gtest/gtest.h>

#include "stats/StatClassInfo.h"
#include "stats/TStatList.h"
#include "support/CliRun.h"
#include "support/DefaultRegistry.h"
#include "support/TempDir.h"

namespace zircon {
namespace {

// A method whose values cannot be selected by a list.
QString codeWithoutValueLists()
{
    // Returns the code of the first registry item that is available but cannot be selected by a
    // value list. An empty string means there is none, which the refusal test asserts against
    // before it builds its case.
    const TStatList& list = test::defaultRegistry();
    for (int i = 0; i < list.Count(); ++i)
        if (!list.Items(i).StatClass->valueListSelectable && list.IsAvailable(i))
            return list.ItemCode(i);
    return {};
}

TEST(CliFilterCheck, PrintsTheCanonicalTextAndTheVariants)
{
    test::TempDir dir;
    const test::CliRun r = test::runCli(dir, {QStringLiteral("filter"), QStringLiteral("check"),
                                              QStringLiteral("TSF#nums:10,20#LMV:2;3#sf:1")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.lines();
    // The six lines are the canonical text, the count line and four variants, since 2 window
    // lengths times 2 thresholds make 4.
    ASSERT_EQ(lines.size(), 6) << r.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("TSF1#NUMS:10,20#LMV:2;3#SF:1"));
    EXPECT_EQ(lines[1], QStringLiteral("Вариантов: 4"));
    // The window length varies slower than the threshold.
    EXPECT_TRUE(lines[2].contains(QStringLiteral("NUMS:10#LMV:2"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].contains(QStringLiteral("NUMS:10#LMV:3"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[5].contains(QStringLiteral("NUMS:20#LMV:3"))) << lines[5].toStdString();
}

TEST(CliFilterCheck, RefusesWithTheDialogsMessages)
{
    const QString noLists = codeWithoutValueLists();
    ASSERT_FALSE(noLists.isEmpty());
    struct Case {
        QString text;
        QString error;  // how standard error starts
    };
    // Each refused text must leave standard output empty. Only the start of standard error is
    // compared, so a message may carry further details after it.
    const Case cases[] = {
        {QStringLiteral("TSF1#NUMS:0#LNO:#SF:1"), QStringLiteral("Введен некорректный диапазон значений!")},
        {QStringLiteral("TSF1#NUMS:0,100#LNO:#SF:1"), QStringLiteral("Введен некорректный диапазон значений!\n\nКоличество тиражей 0 ")},
        {QStringLiteral("TSF1#") + noLists + QStringLiteral(":10#LVA:#SF:1"),
         QStringLiteral("Для данного вида статистики не доступен режим выделения по списку значений!")},
        {QStringLiteral("TSF1#NUMS:10#LMV:#SF:1"), QStringLiteral("Введен некорректный диапазон значений!")},
        {QStringLiteral("TMF1#NUMS:10#LMV:2#SC:5"), QStringLiteral("В режиме мультивыделения остановка сценария")},
        {QStringLiteral("TSF1#NOSUCH:10#LNO:#SF:1"), QStringLiteral("Неизвестный метод расчета статистики: \"NOSUCH:10\"")},
        {QStringLiteral("  "), QStringLiteral("Пустое описание фильтра")},
        // A word without a "#" is the flags alone: no method is named.
        {QStringLiteral("NUMS"), QStringLiteral("В описании фильтра нет метода расчета статистики: \"NUMS\"")},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const test::CliRun r = test::runCli(dir, {QStringLiteral("filter"), QStringLiteral("check"), c.text});
        EXPECT_EQ(r.exitCode, 1) << c.text.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.text.toStdString();
        EXPECT_TRUE(r.err.startsWith(c.error)) << c.text.toStdString() << ": " << r.err.toStdString();
    }
}

}  // namespace
}  // namespace zircon
