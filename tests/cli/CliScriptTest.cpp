#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/CliRun.h"
#include "support/TempDir.h"

using zircon::test::CliRun;
using zircon::test::runCli;
using zircon::test::TempDir;
using zircon::test::testDataPath;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The golden pair: a script file and what the listing prints for it.
TEST(CliScript, ShowListsTheNineColumnsOfEveryLine)
{
    TempDir dir;
    const CliRun r = runCli(dir, {QStringLiteral("script"), QStringLiteral("show"), testDataPath("scripts/sample.lsc")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString::fromUtf8(fileBytes(testDataPath("scripts/sample.show.txt"))));
    // The hand-written last line is named, and only it.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Строки сценария 6 в файле"))) << r.err.toStdString();
    // A listing writes nothing into the data directory.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Zircon_5x69.l")).isEmpty());
}

TEST(CliScript, AFileThatCannotBeReadEndsTheCommandWithItsMessage)
{
    TempDir dir;
    dir.write(QStringLiteral("bin.lsc"), QByteArray("FULL\0\x01", 6));
    for (const QString& file : {dir.file(QStringLiteral("missing.lsc")), dir.file(QStringLiteral("bin.lsc"))}) {
        const CliRun r = runCli(dir, {QStringLiteral("script"), QStringLiteral("show"), file});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("Ошибка чтения файла \""))) << r.err.toStdString();
    }
    const CliRun usage = runCli(dir, {QStringLiteral("script"), QStringLiteral("list")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("script show FILE.lsc")));
}

}  // namespace
