#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "shell/ScriptLogFiles.h"
#include "shell/Workspace.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::FakeHost;

TEST(ScriptLogFiles, DeletesTheRunLogsOnlyAndSaysHowItWent)
{
    test::TempDir dir;
    FakeHost host;
    Workspace ws(dir.path(), host);
    EXPECT_EQ(deleteScriptLogs(ws), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("Файлы журналов не найдены!"));

    dir.write(QStringLiteral("ScriptLog_2026-01-01-10-00-00.txt"), "a");
    dir.write(QStringLiteral("ScriptLog_2026-01-02-10-00-00.txt"), "b");
    dir.write(QStringLiteral("ScriptLog.txt"), "not a run's log");
    dir.write(QStringLiteral("Zircon_5x69.lss"), "");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ScriptLog_folder.txt")));
    host.messages.clear();
    EXPECT_EQ(deleteScriptLogs(ws), 2);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Information);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("Удаление \""))) << host.messages[0].text.toStdString();
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("ScriptLog_*.txt\"\r\rВсего - ")))
        << host.messages[0].text.toStdString();
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("обработано - 2"))) << host.messages[0].text.toStdString();
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.contains(QStringLiteral("ScriptLog.txt")));
    EXPECT_TRUE(left.contains(QStringLiteral("Zircon_5x69.lss")));
    EXPECT_TRUE(left.contains(QStringLiteral("ScriptLog_folder.txt"))) << "folders that match are left alone";
    EXPECT_FALSE(left.contains(QStringLiteral("ScriptLog_2026-01-01-10-00-00.txt")));
    EXPECT_TRUE(host.viewer.isEmpty());
}
