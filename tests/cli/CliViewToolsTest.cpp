/*
 * Exercises the view week, view graph, repeats and sums-distribution commands. Small archives are
 * built in memory with makeDraw and encodeArchive and written as Zircon_5x69.ldr; one test uses
 * the shipped archive instead. Output is tab-separated text, split into cells by cells(). Each
 * test checks printed values against hand-worked examples and checks that bad options give exit
 * code 2 and run-time failures give a non-zero code.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/DrawArchive.h"
#include "support/CliRun.h"
#include "support/DrawFixtures.h"
#include "support/TempDir.h"

using zircon::test::CliRun;
using zircon::test::makeDraw;
using zircon::test::TempDir;

namespace {

// Passes the TempDir to runCli together with the command arguments.
CliRun run(const TempDir& dir, const QStringList& args)
{
    return zircon::test::runCli(dir, args);
}

// Three draws on known days: Monday 5, Tuesday 6 and Monday 12 January 2026.
void writeWeekArchive(TempDir& dir)
{
    // Dates are month/day/year, so 01/05/2026 is Monday 5 January and 01/12/2026 is Monday 12
    // January.
    dir.write(QStringLiteral("Zircon_5x69.ldr"),
              zircon::encodeArchive({makeDraw(1, {1, 2, 3, 4, 5}, 1, "01/05/2026"),
                                     makeDraw(2, {1, 10, 20, 30, 69}, 1, "01/06/2026"),
                                     makeDraw(3, {1, 2, 40, 50, 60}, 1, "01/12/2026")}));
}

// Empty cells are kept, so a row that ends in a tab still has its last empty column.
QStringList cells(const QString& line)
{
    return line.split(u'\t');
}

TEST(CliViewTools, WeekViewPrintsADayPerLineAndHonoursTheOffset)
{
    TempDir dir;
    writeWeekArchive(dir);
    struct Case {
        QStringList options;
        QString mondayOf1;
        QString mondayOf2;
        QString tuesdayOf69;
    };
    // Default: 1 and 2 fall on both Mondays (draws 1 and 3) and 69 on the Tuesday. --window 1
    // keeps only draw 3, so Tuesday's 69 is 0. --offset 1 with --window 1 leaves only the Tuesday
    // draw, so the Monday counts are 0.
    const Case cases[] = {
        {{}, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1")},
        {{QStringLiteral("--window"), QStringLiteral("1")}, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")},
        // The newest draw hidden: the window ends at the Tuesday.
        {{QStringLiteral("--offset"), QStringLiteral("1")}, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")},
        {{QStringLiteral("--offset"), QStringLiteral("1"), QStringLiteral("--window"), QStringLiteral("1")},
         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        CliRun r = run(dir, QStringList{QStringLiteral("view"), QStringLiteral("week")} + c.options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = r.lines();
        // A header line plus seven days starting with Monday. In every line, cell k belongs to
        // number k for 1 to 69.
        ASSERT_EQ(lines.size(), 8);
        ASSERT_EQ(cells(lines[0]).size(), 70);
        EXPECT_EQ(cells(lines[0])[1], QStringLiteral("1"));
        EXPECT_EQ(cells(lines[0])[69], QStringLiteral("69"));
        EXPECT_EQ(cells(lines[1])[1], c.mondayOf1) << c.options.join(u' ').toStdString();
        EXPECT_EQ(cells(lines[1])[2], c.mondayOf2) << c.options.join(u' ').toStdString();
        EXPECT_EQ(cells(lines[2])[69], c.tuesdayOf69) << c.options.join(u' ').toStdString();
        EXPECT_EQ(cells(lines[3])[1], QStringLiteral("0"));  // no Wednesday
    }
    // A zero window is a usage error (exit 2). Offset 3 hides all three draws, so the run fails
    // and prints a message.
    CliRun bad = run(dir, {QStringLiteral("view"), QStringLiteral("week"), QStringLiteral("--window"), QStringLiteral("0")});
    EXPECT_EQ(bad.exitCode, 2);
    CliRun past = run(dir, {QStringLiteral("view"), QStringLiteral("week"), QStringLiteral("--offset"), QStringLiteral("3")});
    EXPECT_NE(past.exitCode, 0);
    EXPECT_FALSE(past.err.isEmpty());
}

// The draw sums are 110, 120, 120 and 110. The average is 460/4 = 115, and the mode is 110 because
// it ties with 120 and is met first.
TEST(CliViewTools, DrawGraphPrintsValueAverageAndMostFrequentValue)
{
    TempDir dir;
    // Sums 110, 120, 120, 110: the mode is 110 (met first), the average 115.
    dir.write(QStringLiteral("Zircon_5x69.ldr"),
              zircon::encodeArchive({makeDraw(7, {20, 21, 22, 23, 24}), makeDraw(8, {22, 23, 24, 25, 26}),
                                     makeDraw(9, {26, 25, 24, 23, 22}), makeDraw(10, {24, 23, 22, 21, 20})}));
    CliRun r = run(dir, {QStringLiteral("view"), QStringLiteral("graph"), QStringLiteral("SUMS"), QStringLiteral("--window"),
                         QStringLiteral("10")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Rows go oldest draw first, and each row repeats the window's average and mode.
    EXPECT_EQ(r.lines(), (QStringList{QStringLiteral("Тираж\tЗначение\tСреднее значение\tНаиболее часто встречающееся значение"),
                                      QStringLiteral("7\t110\t115\t110"), QStringLiteral("8\t120\t115\t110"),
                                      QStringLiteral("9\t120\t115\t110"), QStringLiteral("10\t110\t115\t110")}));

    // Offset 1 hides draw 10, leaving sums 110, 120 and 120: the average is 350/3 and the mode is
    // 120, which now occurs twice.
    CliRun tail = run(dir, {QStringLiteral("view"), QStringLiteral("graph"), QStringLiteral("SUMS"), QStringLiteral("--window"),
                            QStringLiteral("3"), QStringLiteral("--offset"), QStringLiteral("1")});
    ASSERT_EQ(tail.exitCode, 0) << tail.err.toStdString();
    EXPECT_EQ(tail.lines().mid(1), (QStringList{QStringLiteral("7\t110\t116.66666666666667\t120"),
                                                QStringLiteral("8\t120\t116.66666666666667\t120"),
                                                QStringLiteral("9\t120\t116.66666666666667\t120")}));

    // The first position, in drawn and in sorted order.
    CliRun drawn = run(dir, {QStringLiteral("view"), QStringLiteral("graph"), QStringLiteral("POS1"), QStringLiteral("--window"),
                             QStringLiteral("1")});
    // The window of 1 keeps draw 10 {24,23,22,21,20}: its first drawn number is 24, and its
    // smallest after sorting is 20.
    CliRun sorted = run(dir, {QStringLiteral("view"), QStringLiteral("graph"), QStringLiteral("POS1"), QStringLiteral("--window"),
                              QStringLiteral("1"), QStringLiteral("--sorted")});
    ASSERT_EQ(drawn.exitCode, 0);
    ASSERT_EQ(sorted.exitCode, 0);
    EXPECT_EQ(drawn.lines().value(1), QStringLiteral("10\t24\t24\t24"));
    EXPECT_EQ(sorted.lines().value(1), QStringLiteral("10\t20\t20\t20"));
}

// NUMS is a known method without a graph (exit 1, error names it); an unknown method also exits 1,
// while a missing method is usage (exit 2).
TEST(CliViewTools, DrawGraphRefusesMethodsWithoutAGraph)
{
    TempDir dir;
    writeWeekArchive(dir);
    CliRun noGraph = run(dir, {QStringLiteral("view"), QStringLiteral("graph"), QStringLiteral("NUMS")});
    EXPECT_EQ(noGraph.exitCode, 1);
    EXPECT_TRUE(noGraph.err.contains(QStringLiteral("NUMS")));
    CliRun unknown = run(dir, {QStringLiteral("view"), QStringLiteral("graph"), QStringLiteral("NOPE")});
    EXPECT_EQ(unknown.exitCode, 1);
    CliRun missing = run(dir, {QStringLiteral("view"), QStringLiteral("graph"), QStringLiteral("--window"), QStringLiteral("5")});
    EXPECT_EQ(missing.exitCode, 2);
}

TEST(CliViewTools, RepeatsListsTheRowsOfEachAnalysedDraw)
{
    TempDir dir;
    dir.write(QStringLiteral("Zircon_5x69.ldr"),
              zircon::encodeArchive({makeDraw(1, {1, 2, 3, 4, 5}), makeDraw(2, {1, 2, 10, 11, 12}),
                                     makeDraw(3, {20, 21, 22, 23, 24}), makeDraw(4, {1, 2, 3, 20, 30}),
                                     makeDraw(5, {1, 2, 3, 4, 5})}));
    // --length 2 analyses draws 5 and 4, and --depth 10 reaches back to draw 1. Each row gives the
    // analysed draw, the number of shared numbers, the repeat count and the earlier draw. Draw 5
    // shares 3 with draw 4, 2 with draw 2 and 5 with draw 1. Draw 3 shares nothing with draw 5, so
    // it gets no row.
    CliRun r = run(dir, {QStringLiteral("repeats"), QStringLiteral("--length"), QStringLiteral("2"), QStringLiteral("--depth"),
                         QStringLiteral("10")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{QStringLiteral("Тираж\tСовпадений\tКол-во повторов\tСписок тиражей"),
                                      QStringLiteral("5\t3\t1\t4"), QStringLiteral("5\t2\t1\t2"), QStringLiteral("5\t5\t1\t1"),
                                      QStringLiteral("4\t1\t1\t3"), QStringLiteral("4\t2\t1\t2"), QStringLiteral("4\t3\t1\t1")}));
    // With depth 1, each draw is compared only with the draw before it. Draw 3 shares nothing with
    // draw 2, so it gets no row, and draw 1 has no earlier draw.
    CliRun shallow = run(dir, {QStringLiteral("repeats"), QStringLiteral("--depth"), QStringLiteral("1")});
    ASSERT_EQ(shallow.exitCode, 0);
    EXPECT_EQ(shallow.lines().mid(1), (QStringList{QStringLiteral("5\t3\t1\t4"), QStringLiteral("4\t1\t1\t3"),
                                                   QStringLiteral("2\t2\t1\t1")}));
    CliRun bad = run(dir, {QStringLiteral("repeats"), QStringLiteral("--depth"), QStringLiteral("x")});
    EXPECT_EQ(bad.exitCode, 2);
}

TEST(CliViewTools, SumsDistributionOfTheShippedArchive)
{
    TempDir dir;
    dir.copyArchive();
    CliRun r = run(dir, {QStringLiteral("sums-distribution")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.lines();
    // Sums run from 1+2+3+4+5 = 15 to 65+66+67+68+69 = 335, which is 321 rows plus the header.
    ASSERT_EQ(lines.size(), 322);
    EXPECT_EQ(lines[0], QStringLiteral("Сумма\tКомбинаций\tТиражей\tДиапазоны"));
    EXPECT_EQ(lines[1], QStringLiteral("15\t1\t0\t"));
    qint64 combinations = 0;
    qint64 draws = 0;
    QStringList firstOfBand{QString(), QString(), QString()};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList c = cells(lines[i]);
        ASSERT_EQ(c.size(), 4);
        combinations += c[1].toLongLong();
        draws += c[2].toLongLong();
        // Symmetric around 175, in the counts and in the bands.
        const QStringList mirror = cells(lines[lines.size() - i]);
        EXPECT_EQ(c[0].toInt() + mirror[0].toInt(), 350);
        EXPECT_EQ(c[1], mirror[1]);
        EXPECT_EQ(c[3], mirror[3]);
    }
    // The combination counts add up to the number of 5-of-69 combinations, and the draw counts add
    // up to every draw in the archive.
    EXPECT_EQ(combinations, 11238513);
    EXPECT_EQ(draws, 1241);
    // The peak lies in every band, the ends in none.
    EXPECT_EQ(cells(lines[161])[0], QStringLiteral("175"));
    EXPECT_EQ(cells(lines[161])[3], QStringLiteral("1 2 3"));
    EXPECT_EQ(cells(lines[321])[3], QString());
    EXPECT_EQ(run(dir, {QStringLiteral("sums-distribution"), QStringLiteral("x")}).exitCode, 2);
}

}  // namespace
