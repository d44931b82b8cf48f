/*
 * Runs the command-line tool through runCli against temporary data folders and checks what it
 * prints, its exit codes and the archive file it writes. Each test gets fresh TempDir folders, and
 * copyArchive puts the shipped archive into one of them. Listing, an export followed by an import
 * into an empty folder, and three kinds of failure are covered.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "support/CliRun.h"
#include "support/TempDir.h"

using zircon::test::CliRun;
using zircon::test::runCli;
using zircon::test::TempDir;


TEST(Cli, ListsTheArchiveNewestFirst)
{
    TempDir dir;
    dir.copyArchive();
    CliRun r = runCli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("draws")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // One header line plus 1241 draws; SkipEmptyParts drops the empty piece after the final
    // newline.
    ASSERT_EQ(lines.size(), 1242);
    EXPECT_EQ(lines[0], QStringLiteral("Тираж\t1\t2\t3\t4\t5\tE\tS\tДата тиража"));
    // The newest draw, 1241, comes right after the header, and draw 1 comes last.
    EXPECT_EQ(lines[1], QStringLiteral("1241\t3\t16\t29\t61\t69\t22\t178\t09/03/2025"));
    EXPECT_EQ(lines.last(), QStringLiteral("1\t18\t30\t40\t48\t52\t9\t188\t10/07/2015"));
}

TEST(Cli, ExportThenImportIntoAFreshDirectory)
{
    TempDir src;
    TempDir dst;
    src.copyArchive();
    const QString csv = src.file(QStringLiteral("out.csv"));
    CliRun e = runCli({QStringLiteral("--data-dir"), src.path(), QStringLiteral("draws"), QStringLiteral("export"), csv});
    ASSERT_EQ(e.exitCode, 0) << e.err.toStdString();
    EXPECT_TRUE(e.out.contains(QStringLiteral("1241")));

    // The joined "--data-dir=" spelling is used here, so both spellings of the option are
    // exercised.
    CliRun i = runCli({QStringLiteral("--data-dir=") + dst.path(), QStringLiteral("draws"), QStringLiteral("import"), csv});
    ASSERT_EQ(i.exitCode, 0) << i.err.toStdString();
    EXPECT_TRUE(i.out.contains(QStringLiteral("1241")));
    // A round trip through the CSV must rebuild the archive file byte for byte.
    EXPECT_EQ(dst.read(QStringLiteral("Zircon_5x69.ldr")), src.read(QStringLiteral("Zircon_5x69.ldr")));

    // The same file again adds nothing.
    CliRun again = runCli({QStringLiteral("--data-dir"), dst.path(), QStringLiteral("draws"), QStringLiteral("import"), csv});
    ASSERT_EQ(again.exitCode, 0);
    // A second import of the same CSV must report zero added draws in its count.
    EXPECT_TRUE(again.out.contains(QStringLiteral(": 0,")));
}

TEST(Cli, FailuresExitNonZeroWithTheErrorOnStandardError)
{
    TempDir dir;
    CliRun missing = runCli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("draws"), QStringLiteral("import"),
                          dir.file(QStringLiteral("nope.csv"))});
    // A missing import file must fail, with a message on standard error.
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_FALSE(missing.err.trimmed().isEmpty());

    // Twenty-four 0x7f bytes overwrite the archive, so reading it must fail with the archive read
    // error.
    dir.write(QStringLiteral("Zircon_5x69.ldr"), QByteArray(24, '\x7f'));  // not a draw record
    CliRun damaged = runCli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("draws")});
    EXPECT_NE(damaged.exitCode, 0);
    EXPECT_TRUE(damaged.err.contains(QStringLiteral("Ошибка чтения файла тиражей!")));

    CliRun unknown = runCli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("frobnicate")});
    // An unknown command exits with exactly 2, the code other tests here expect for bad usage.
    EXPECT_EQ(unknown.exitCode, 2);
}
