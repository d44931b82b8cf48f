/*
 * Checks view card, view layout and info against a three-draw archive, which writeArchive stores
 * as Zircon_5x69.ldr. Output lines are split on tabs and compared cell by cell with the colour
 * classes, grid rows and sums worked out from those draws. Each command also has bad-argument
 * cases, which must print nothing on standard output and exit 2 for usage errors or 1 for other
 * failures.
 */
#include <gtest/gtest.h>

#include "core/DrawArchive.h"
#include "support/CliRun.h"
#include "support/DrawFixtures.h"
#include "support/TempDir.h"

using zircon::test::CliRun;
using zircon::test::makeDraw;
using zircon::test::TempDir;

namespace {

// Oldest first: draws 12 and 13 repeat 10 of draw 11; draw 12 holds 10 beside
// 11 and 69 beside 68.
void writeArchive(const TempDir& dir)
{
    // The third makeDraw value is printed in the last card column, for example 26 for draw 12.
    dir.write(QStringLiteral("Zircon_5x69.ldr"),
              zircon::encodeArchive({makeDraw(11, {10, 30, 50, 60, 66}, 4),
                                     makeDraw(12, {10, 11, 40, 68, 69}, 26, "02/03/2021"),
                                     makeDraw(13, {1, 2, 3, 4, 10}, 9)}));
}

CliRun run(const TempDir& dir, const QStringList& args)
{
    return zircon::test::runCli(dir, args);
}

}  // namespace

TEST(CliViews, CardPrintsRowsNewestFirstWithColourClasses)
{
    TempDir dir;
    writeArchive(dir);
    const CliRun all = run(dir, {QStringLiteral("view"), QStringLiteral("card")});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    ASSERT_EQ(all.lines().size(), 3);
    const QStringList row2 = all.lines()[1].split(u'\t');
    // Cell 0 is the draw number, cells 1 to 69 belong to numbers 1 to 69, and cell 70 holds the
    // third draw value. A number that was not drawn shows ".".
    ASSERT_EQ(row2.size(), 71);
    EXPECT_EQ(row2[0], QStringLiteral("12"));
    EXPECT_EQ(row2[10], QStringLiteral("10:yellow"));
    EXPECT_EQ(row2[11], QStringLiteral("11:aqua"));
    EXPECT_EQ(row2[40], QStringLiteral("40:channel"));
    EXPECT_EQ(row2[69], QStringLiteral("69:aqua"));
    EXPECT_EQ(row2[12], QStringLiteral("."));
    EXPECT_EQ(row2[70], QStringLiteral("26"));
    EXPECT_EQ(all.lines()[2].split(u'\t')[10], QStringLiteral("10:lime"));

    // --rows 1 keeps only the newest draw, 13 {1,2,3,4,10}.
    const CliRun one = run(dir, {QStringLiteral("view"), QStringLiteral("card"), QStringLiteral("--rows"),
                                 QStringLiteral("1"), QStringLiteral("--no-channels")});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    ASSERT_EQ(one.lines().size(), 1);
    // 1..5 touch each other; with channels off a lone hit would be plain.
    EXPECT_EQ(one.lines()[0].split(u'\t')[3], QStringLiteral("3:aqua"));
    const CliRun plain = run(dir, {QStringLiteral("view"), QStringLiteral("card"), QStringLiteral("--no-channels"),
                                   QStringLiteral("--no-sequences")});
    // With channels and sequences both off, 10 in draw 12 loses its yellow class.
    EXPECT_EQ(plain.lines()[1].split(u'\t')[10], QStringLiteral("10:plain"));
}

TEST(CliViews, LayoutPrintsTheGridAndTheFiveLists)
{
    TempDir dir;
    writeArchive(dir);
    // Window 2 at offset 1 covers draws 12 and 11 as columns. --compare takes exactly five numbers
    // separated by ";".
    const CliRun r = run(dir, {QStringLiteral("view"), QStringLiteral("layout"), QStringLiteral("--window"),
                               QStringLiteral("2"), QStringLiteral("--offset"), QStringLiteral("1"),
                               QStringLiteral("--compare"), QStringLiteral("1;2;3;4;5")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.lines();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("\t12\t11"));
    // 10 is drawn again in draw 13, the draw after the current one.
    EXPECT_EQ(lines[1], QStringLiteral("2\t[10]\t"));
    // The grid rows are keyed by how many window draws hold a number: 10 is in both, and every
    // other number is in one.
    EXPECT_EQ(lines[2], QStringLiteral("1\t11, 40, 68, 69\t30, 50, 60, 66"));
    // The first list: draw 12 alone.
    EXPECT_EQ(lines[3], QStringLiteral("Кол-во\t12 - 12"));
    EXPECT_EQ(lines[4], QStringLiteral("1\t10, 11, 40, 68, 69"));
    EXPECT_TRUE(lines.contains(QStringLiteral("2\t10")));

    // At offset 0 no draw follows: nothing is marked.
    const CliRun newest = run(dir, {QStringLiteral("view"), QStringLiteral("layout"), QStringLiteral("--window"),
                                    QStringLiteral("3")});
    ASSERT_EQ(newest.exitCode, 0);
    // Window 3 covers draws 13, 12 and 11, and 10 is in all three; the empty cells show that the
    // row stays tab-separated.
    EXPECT_EQ(newest.lines()[1], QStringLiteral("3\t10\t\t"));
    EXPECT_FALSE(newest.out.contains(u'['));

    struct Case {
        QStringList args;
        int exitCode;
    };
    // Missing or zero --window, a --compare with three numbers, a non-numeric --rows and an
    // unknown view are usage errors (2). An offset of 7 past a three-draw archive is a run-time
    // failure (1).
    const Case bad[] = {
        {{QStringLiteral("view"), QStringLiteral("layout")}, 2},
        {{QStringLiteral("view"), QStringLiteral("layout"), QStringLiteral("--window"), QStringLiteral("0")}, 2},
        {{QStringLiteral("view"), QStringLiteral("layout"), QStringLiteral("--window"), QStringLiteral("5"),
          QStringLiteral("--offset"), QStringLiteral("7")},
         1},
        {{QStringLiteral("view"), QStringLiteral("layout"), QStringLiteral("--window"), QStringLiteral("5"),
          QStringLiteral("--compare"), QStringLiteral("1;2;3")},
         2},
        {{QStringLiteral("view"), QStringLiteral("card"), QStringLiteral("--rows"), QStringLiteral("x")}, 2},
        {{QStringLiteral("view"), QStringLiteral("nosuch")}, 2},
    };
    for (const Case& c : bad) {
        const CliRun failed = run(dir, c.args);
        EXPECT_EQ(failed.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(failed.out.isEmpty()) << c.args.join(u' ').toStdString();
    }
}

TEST(CliViews, InfoListsADrawAndACombination)
{
    TempDir dir;
    writeArchive(dir);
    const CliRun draw = run(dir, {QStringLiteral("info"), QStringLiteral("12")});
    ASSERT_EQ(draw.exitCode, 0) << draw.err.toStdString();
    EXPECT_EQ(draw.lines()[0], QStringLiteral("Номер тиража:\t12"));
    EXPECT_EQ(draw.lines()[1], QStringLiteral("Дата тиража:\t02/03/2021"));
    // 10 + 11 + 40 + 68 + 69
    EXPECT_TRUE(draw.lines().contains(QStringLiteral("Сумма тиража: все значения\t198")));

    // At offset 2 the combination of draw 12 stands where draw 12 stands.
    const CliRun comb = run(dir, {QStringLiteral("info"), QStringLiteral("--comb"), QStringLiteral("10;11;40;68;69"),
                                  QStringLiteral("--offset"), QStringLiteral("2")});
    ASSERT_EQ(comb.exitCode, 0) << comb.err.toStdString();
    // The combination report is the draw report minus its first two lines, the number and the
    // date.
    EXPECT_EQ(comb.lines(), draw.lines().mid(2));

    // Each combination needs five distinct numbers from 1 to 69, and the draw number must exist in
    // the archive.
    const QStringList bad[] = {
        {QStringLiteral("info"), QStringLiteral("99")},
        {QStringLiteral("info"), QStringLiteral("--comb"), QStringLiteral("1;2;3;4")},
        {QStringLiteral("info"), QStringLiteral("--comb"), QStringLiteral("1;2;3;4;4")},
        {QStringLiteral("info"), QStringLiteral("--comb"), QStringLiteral("1;2;3;4;70")},
    };
    for (const QStringList& args : bad) {
        const CliRun failed = run(dir, args);
        EXPECT_NE(failed.exitCode, 0) << args.join(u' ').toStdString();
        EXPECT_TRUE(failed.out.isEmpty());
    }
}
