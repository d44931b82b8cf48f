// zircon-cli systems: a wheel built and kept as the local system, played
// from a combination list as the window plays it, and through a script
// line SYSA.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <set>

#include "support/CliRun.h"
#include "support/TempDir.h"

using zircon::test::CliRun;
using zircon::test::runCli;
using zircon::test::TempDir;
using zircon::test::testDataPath;

namespace {

// Copies the archive and the settings from the golden-test data into dir and grants owner read and
// write, so the CLI can rewrite them; a failed copy ends only this helper, through ASSERT_TRUE.
void dataDir(const TempDir& dir)
{
    for (const char* name : {"Zircon_5x69.ldr", "Zircon_5x69.ini"}) {
        const QString to = dir.file(QString::fromUtf8(name));
        ASSERT_TRUE(QFile::copy(testDataPath("scripts/golden-test/") + QString::fromUtf8(name), to));
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// Runs stakes list in dir and returns its rows without the header, split on tabs; a failing list
// is recorded by EXPECT_EQ, but its rows are still returned.
std::vector<QStringList> stakeRows(const TempDir& dir)
{
    const CliRun list = runCli(dir, {QStringLiteral("stakes"), QStringLiteral("list")});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    std::vector<QStringList> rows;
    const QStringList lines = list.lines();
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows.push_back(lines[i].split(u'\t'));
    return rows;
}

}  // namespace

TEST(CliSystems, BuildPrintsSizeBoundAndFileAndTheCombinationsCoverEveryPair)
{
    TempDir dir;
    const QStringList numbers{QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("17"), QStringLiteral("22"),
                              QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("55"), QStringLiteral("60")};
    // Builds a wheel of eight numbers with --t 2 over the given numbers, searching for half a
    // second.
    const CliRun r = runCli(dir, {QStringLiteral("systems"), QStringLiteral("build"), QStringLiteral("8"),
                                  QStringLiteral("--t"), QStringLiteral("2"), QStringLiteral("--seconds"),
                                  QStringLiteral("0.5"), QStringLiteral("--numbers"), numbers.join(u';')});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.lines();
    ASSERT_GE(lines.size(), 3);
    // The first three lines end with the wheel size, the bound and the saved file path; the
    // combinations follow, one per line.
    const int size = lines[0].section(u' ', -1).toInt();
    // ceil(8 / 5 * ceil(7 / 4)) = ceil(3.2) = 4
    EXPECT_EQ(lines[1].section(u' ', -1), QStringLiteral("4"));
    EXPECT_GE(size, 4);
    // The file name carries 08 for eight numbers and 2 for --t; it lies under Systems in dir and
    // holds one line per combination.
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Systems/5-08-2_0000.dat"));
    EXPECT_EQ(lines[2].section(u' ', -1), QDir::toNativeSeparators(file));
    EXPECT_EQ(dir.read(QStringLiteral("Systems/5-08-2_0000.dat")).count('\n'), size);
    ASSERT_EQ(lines.size(), 3 + size);
    // Collects every pair a < b from each five-number combination; eight numbers give 8 * 7 / 2 =
    // 28 pairs, so full coverage means the set reaches 28.
    std::set<std::pair<int, int>> pairs;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QStringList comb = lines[i].split(u';');
        ASSERT_EQ(comb.size(), 5);
        for (const QString& a : comb) {
            EXPECT_TRUE(numbers.contains(a)) << a.toStdString();
            for (const QString& b : comb)
                if (a.toInt() < b.toInt())
                    pairs.insert({a.toInt(), b.toInt()});
        }
    }
    EXPECT_EQ(pairs.size(), 28u) << "every pair of the eight numbers";

    // Refused builds: five numbers, as many as one combination holds; --t 5 with eight numbers;
    // and a --numbers list of three for eight.
    const struct {
        QStringList args;
    } refused[] = {{{QStringLiteral("5"), QStringLiteral("--t"), QStringLiteral("2")}},
                   {{QStringLiteral("8"), QStringLiteral("--t"), QStringLiteral("5")}},
                   {{QStringLiteral("8"), QStringLiteral("--t"), QStringLiteral("2"), QStringLiteral("--numbers"),
                     QStringLiteral("1;2;3")}}};
    for (const auto& c : refused) {
        const CliRun bad = runCli(dir, QStringList{QStringLiteral("systems"), QStringLiteral("build")} + c.args);
        EXPECT_NE(bad.exitCode, 0) << c.args.join(u' ').toStdString();
    }
}

TEST(CliSystems, PlayStakesTheNewestLocalSystemWholeOrFiltered)
{
    TempDir dir;
    dataDir(dir);
    // The wheel file is written by hand here: each line lists five one-based indexes.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Systems")));
    // Indexes into 3, 17, 40, 41, 55, 60 (their order of first appearance).
    dir.write(QStringLiteral("Systems/5-06-0_0001.dat"), "01 02 03 04 06\r\n06 05 04 03 01\r\n02 03 04 05 06\r\n");
    dir.write(QStringLiteral("in.lcv"), "3;17;40;41;55\r\n17;40;41;55;60\r\n");

    // A missing --from file must end with exit code 1 exactly.
    const CliRun none = runCli(dir, {QStringLiteral("systems"), QStringLiteral("play"), QStringLiteral("--from"),
                                     dir.file(QStringLiteral("missing.lcv"))});
    EXPECT_EQ(none.exitCode, 1);

    // Mapped through 3, 17, 40, 41, 55, 60, the lines give 3;17;40;41;60, then 60;55;41;40;3
    // stored sorted as 3;40;41;55;60, then 17;40;41;55;60, which are the three rows asserted
    // below.
    const CliRun all = runCli(dir, {QStringLiteral("systems"), QStringLiteral("play"), QStringLiteral("--from"),
                                    dir.file(QStringLiteral("in.lcv"))});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_TRUE(all.out.contains(QStringLiteral("Системная игра для 6 чисел [вся система]: 5-06-0_0001")));
    EXPECT_TRUE(all.out.contains(QStringLiteral("Сделано ставок: 3 из 3")));
    std::vector<QStringList> rows = stakeRows(dir);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], QStringLiteral("Система"));
    EXPECT_EQ(rows[0][2], QStringLiteral("3;17;40;41;60"));
    EXPECT_EQ(rows[1][2], QStringLiteral("3;40;41;55;60"));
    EXPECT_EQ(rows[2][2], QStringLiteral("17;40;41;55;60"));
    // Both the output and the stake comment name the kind of play and the system file without its
    // extension.
    EXPECT_EQ(rows[2][6], QStringLiteral("Системная игра для 6 чисел [вся система]: 5-06-0_0001"));

    // With --filter, only wheel lines that equal a combination of in.lcv are staked. Here that is
    // only the third line, 17;40;41;55;60, so there is one stake, added after the three from the
    // run before.
    const CliRun filtered = runCli(dir, {QStringLiteral("systems"), QStringLiteral("play"), QStringLiteral("--from"),
                                         dir.file(QStringLiteral("in.lcv")), QStringLiteral("--filter")});
    ASSERT_EQ(filtered.exitCode, 0) << filtered.err.toStdString();
    EXPECT_TRUE(filtered.out.contains(QStringLiteral("Сделано ставок: 1 из 1")));
    rows = stakeRows(dir);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3][2], QStringLiteral("17;40;41;55;60"));
    EXPECT_EQ(rows[3][6], QStringLiteral("Системная игра для 6 чисел [комбинации]: 5-06-0_0001"));

    // A wheel built later for six numbers replaces the file and is played.
    ASSERT_EQ(runCli(dir, {QStringLiteral("systems"), QStringLiteral("build"), QStringLiteral("6"),
                           QStringLiteral("--t"), QStringLiteral("4"), QStringLiteral("--seconds"), QStringLiteral("0.2")})
                  .exitCode,
              0);
    // The play now names 5-06-4_0000, the built wheel, instead of the handwritten 5-06-0_0001, and
    // stakes all five of its combinations.
    const CliRun built = runCli(dir, {QStringLiteral("systems"), QStringLiteral("play"), QStringLiteral("--from"),
                                      dir.file(QStringLiteral("in.lcv"))});
    ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
    EXPECT_TRUE(built.out.contains(QStringLiteral("5-06-4_0000")));
    EXPECT_TRUE(built.out.contains(QStringLiteral("Сделано ставок: 5 из 5")));
}

TEST(CliSystems, AScriptLineSysaPlaysABuiltWheel)
{
    TempDir dir;
    dataDir(dir);
    // The data directory's generation makes the list of ten numbers
    // (1;2;3;4;5;6;8;19;27;34): the system for ten numbers is played.
    const CliRun build = runCli(dir, {QStringLiteral("systems"), QStringLiteral("build"), QStringLiteral("10"),
                                      QStringLiteral("--t"), QStringLiteral("3"), QStringLiteral("--seconds"),
                                      QStringLiteral("0.2")});
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
    // The wheel size is the last word of the first output line.
    const QString size = build.lines().value(0).section(u' ', -1);
    ASSERT_GT(size.toInt(), 0);
    // A script with a single SYSA line; its last output line must give the wheel size as the stake
    // count, and nothing may go to stderr.
    dir.write(QStringLiteral("sys.lsc"), "FULL:0#SYSA| | | | | | | |\r\n");
    const CliRun r = runCli(dir, {QStringLiteral("script"), QStringLiteral("run"), dir.file(QStringLiteral("sys.lsc"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines().value(r.lines().size() - 1), QStringLiteral("Ставок: ") + size);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}
