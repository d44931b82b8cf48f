/*
 * Tests FileOperations over real temporary folders. Each operation takes a folder and a wildcard,
 * counts every match in total and splits the matches into processed, skipped and errors. Each
 * error's text goes to the viewer callback, stamped with the time from the injected clock, which
 * fixedClock sets to 13:14:15 so the reports can be matched exactly.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "core/host/FileOperations.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::TempDir;

namespace {
QDateTime fixedClock()
{
    return QDateTime(QDate(2026, 1, 2), QTime(13, 14, 15));
}
}  // namespace

TEST(FileOperations, DeletesMatchingFilesAndSkipsDirectories)
{
    TempDir dir;
    dir.write(QStringLiteral("ScriptLog_1.txt"), "a");
    dir.write(QStringLiteral("ScriptLog_2.txt"), "b");
    dir.write(QStringLiteral("Other.txt"), "c");
    // A directory matching the pattern counts in total but is skipped: it is not deleted and not
    // an error.
    QDir(dir.path()).mkdir(QStringLiteral("ScriptLog_dir.txt"));
    QStringList reports;
    FileOperations ops([&](const QString& t) { reports.append(t); }, fixedClock);
    FileOperationSummary s = ops.deleteFiles(dir.path(), QStringLiteral("ScriptLog_*.txt"), QStringLiteral("Удаление"));
    EXPECT_EQ(s.total, 3);
    EXPECT_EQ(s.processed, 2);
    EXPECT_EQ(s.skipped, 1);
    EXPECT_TRUE(s.clean());
    // A skip is not reported, so the summary stays clean and the viewer gets nothing.
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(s.text(), QStringLiteral("Всего - 3, обработано - 2, пропущено - 1, предупреждений - 0, ошибок - 0."));
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("Other.txt"))));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("ScriptLog_1.txt"))));
}

TEST(FileOperations, CopyReportsEachErrorThroughTheViewer)
{
    TempDir from;
    TempDir to;
    from.write(QStringLiteral("a.dat"), "1");
    from.write(QStringLiteral("b.dat"), "2");
    // A directory in the way of b.dat makes that copy fail.
    QDir(to.path()).mkpath(QStringLiteral("b.dat/x"));
    QStringList reports;
    FileOperations ops([&](const QString& t) { reports.append(t); }, fixedClock);
    // Only a.dat copies; the failure on b.dat becomes a single report that starts with the time
    // and the operation name and ends with "!".
    FileOperationSummary s = ops.copyFiles(from.path(), QStringLiteral("*.dat"), to.path(), QStringLiteral("Копия"));
    EXPECT_EQ(s.total, 2);
    EXPECT_EQ(s.processed, 1);
    EXPECT_EQ(s.errors, 1);
    EXPECT_FALSE(s.clean());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("[13:14:15] Ошибка при выполнении операции \"Копия\":\r\n")));
    EXPECT_TRUE(reports[0].endsWith(u'!'));
    EXPECT_EQ(to.read(QStringLiteral("a.dat")), QByteArray("1"));
}

TEST(FileOperations, CopyKeepsPermissionsAndNeverFollowsALink)
{
    TempDir from;
    TempDir to;
    TempDir elsewhere;
    from.write(QStringLiteral("run.sh"), "#!/bin/sh\n");
    QFile::setPermissions(from.file(QStringLiteral("run.sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    elsewhere.write(QStringLiteral("secret"), "secret");
    // The link points into another folder; copying it must neither follow it nor create it in the
    // target.
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("secret")), from.file(QStringLiteral("link"))));
    QStringList reports;
    FileOperations ops([&](const QString& t) { reports.append(t); }, fixedClock);

    const FileOperationSummary s = ops.copyFiles(from.path(), QStringLiteral("*"), to.path(), QStringLiteral("Копия"));

    // The link counts as an error because it is not a regular file, while the copy of run.sh keeps
    // its owner execute bit.
    EXPECT_EQ(s.total, 2);
    EXPECT_EQ(s.processed, 1);
    EXPECT_EQ(s.errors, 1);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("link: не является обычным файлом")));
    EXPECT_FALSE(QFileInfo::exists(to.file(QStringLiteral("link"))));
    EXPECT_TRUE(QFileInfo(to.file(QStringLiteral("run.sh"))).isExecutable());
}
