/*
 * Checks deleteScriptLogs against a temporary workspace folder, with a FakeHost that records
 * message boxes and viewer text instead of showing them. Only files matching ScriptLog_*.txt are
 * removed, and each call ends in one summary box. Its kind, information or warning, depends on
 * whether anything failed. The second test passes its own removal function, so one refused
 * deletion can be staged without a real locked file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    // In an empty folder nothing matches, so the count is 0 and the only output is one information
    // box saying no logs were found.
    EXPECT_EQ(deleteScriptLogs(ws), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("Файлы журналов не найдены!"));

    dir.write(QStringLiteral("ScriptLog_2026-01-01-10-00-00.txt"), "a");
    dir.write(QStringLiteral("ScriptLog_2026-01-02-10-00-00.txt"), "b");
    dir.write(QStringLiteral("ScriptLog.txt"), "not a run's log");
    dir.write(QStringLiteral("Zircon_5x69.lss"), "");
    // A folder whose name fits the pattern checks that only files are removed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ScriptLog_folder.txt")));
    // Cleared so the asserts below see only the second call's message.
    host.messages.clear();
    // Two of the five entries are matching files; ScriptLog.txt has no underscore after the
    // prefix, so it stays.
    EXPECT_EQ(deleteScriptLogs(ws), 2);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Information);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("Удаление \""))) << host.messages[0].text.toStdString();
    // The summary names the pattern, and the two carriage returns before the totals are checked
    // literally.
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("ScriptLog_*.txt\"\r\rВсего - ")))
        << host.messages[0].text.toStdString();
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("обработано - 2"))) << host.messages[0].text.toStdString();
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.contains(QStringLiteral("ScriptLog.txt")));
    EXPECT_TRUE(left.contains(QStringLiteral("Zircon_5x69.lss")));
    EXPECT_TRUE(left.contains(QStringLiteral("ScriptLog_folder.txt"))) << "folders that match are left alone";
    EXPECT_FALSE(left.contains(QStringLiteral("ScriptLog_2026-01-01-10-00-00.txt")));
    // A run without errors writes nothing to the viewer; errors go there, as the next test shows.
    EXPECT_TRUE(host.viewer.isEmpty());
}

// One log that cannot go (a file system that refuses, as for a log another
// program holds open) and a link among the logs: the link is skipped without
// touching what it points at, the refusal is one error in the viewer, and the
// summary comes in a warning box.
TEST(ScriptLogFiles, AFileThatCannotGoIsOneErrorAndLinksAreNeverFollowed)
{
    test::TempDir dir;
    test::TempDir elsewhere;
    FakeHost host;
    Workspace ws(dir.path(), host);
    dir.write(QStringLiteral("ScriptLog_2026-01-01-10-00-00.txt"), "a");
    dir.write(QStringLiteral("ScriptLog_2026-01-02-10-00-00.txt"), "held open elsewhere");
    elsewhere.write(QStringLiteral("ScriptLog_2026-01-03-10-00-00.txt"), "not ours");
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("ScriptLog_2026-01-03-10-00-00.txt")),
                            dir.file(QStringLiteral("ScriptLog_2026-01-03-10-00-00.txt"))));

    // Refuses only the second log with a reason and hands every other path to the real removal, so
    // exactly one error is staged.
    const auto refuseTheSecond = [](const QString& path, QString* reason) {
        if (path.endsWith(QStringLiteral("ScriptLog_2026-01-02-10-00-00.txt"))) {
            *reason = QStringLiteral("Device or resource busy");
            return false;
        }
        return FileOperations::removeFile(path, reason);
    };
    // Of three matches, one is removed, one is refused and the link is skipped, so the count is 1
    // and the totals read 3, 1, 1, 0, 1.
    EXPECT_EQ(deleteScriptLogs(ws, refuseTheSecond), 1);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(host.messages[0].text.endsWith(
        QStringLiteral("Всего - 3, обработано - 1, пропущено - 1, предупреждений - 0, ошибок - 1.")))
        << host.messages[0].text.toStdString();
    ASSERT_EQ(host.viewer.size(), 1);
    EXPECT_TRUE(host.viewer[0].contains(QStringLiteral("Ошибка при выполнении операции")));
    EXPECT_TRUE(host.viewer[0].contains(QStringLiteral("ScriptLog_2026-01-02-10-00-00.txt: Device or resource busy")))
        << host.viewer[0].toStdString();
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("ScriptLog_2026-01-01-10-00-00.txt"))));
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("ScriptLog_2026-01-02-10-00-00.txt"))));
    // The target keeps its content and the link itself remains, so the link was neither followed
    // nor deleted.
    EXPECT_EQ(elsewhere.read(QStringLiteral("ScriptLog_2026-01-03-10-00-00.txt")), QByteArray("not ours"));
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("ScriptLog_2026-01-03-10-00-00.txt"))).isSymLink());
}
