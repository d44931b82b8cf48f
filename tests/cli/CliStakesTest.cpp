/*
 * Drives the CLI stakes subcommands end to end in a temporary directory: add writes stakes from a
 * combination list for the coming draws, list prints them as a tab-separated table, and check
 * scores them once their draw is in the archive. Each test prepares files with TempDir, calls the
 * CLI through run, and checks the exit code, the output and the written files. One test holds the
 * stakes file open with ExclusiveFile to show which subcommands need exclusive access and which do
 * not.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/ExclusiveFile.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

using zircon::test::CliRun;
using zircon::test::TempDir;

namespace {

// Thin wrapper so each call below reads run(dir, args); it passes dir along with the arguments to
// runCli.
CliRun run(const TempDir& dir, const QStringList& args)
{
    return zircon::test::runCli(dir, args);
}

// Rows of `stakes list` without the header, split into cells.
std::vector<QStringList> stakeRows(const CliRun& r)
{
    std::vector<QStringList> rows;
    const QStringList lines = r.lines();
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows.push_back(lines[i].split(u'\t'));
    return rows;
}

}  // namespace

TEST(CliStakes, AddsListsAndChecksAfterTheDrawArrives)
{
    TempDir dir;
    // An empty archive: the next draw is 1, and the draw is added as a CSV line later.
    dir.write(QStringLiteral("Zircon_5x69.ini"), "[STAKES]\r\nCost=2\r\nProfits=1\r\nProfit_0_Overlap=3\r\nProfit_0_Profit=10\r\n");
    dir.write(QStringLiteral("in.lcv"), "1;2;3;4;5\r\n10;20;30;40;50\r\n");
    // The settings give a cost of 2 per stake and a profit of 10 for three matches; two
    // combinations times --draws 2 make the four stakes reported below.
    const CliRun add = run(dir, {QStringLiteral("stakes"), QStringLiteral("add"), QStringLiteral("--from"),
                                 dir.file(QStringLiteral("in.lcv")), QStringLiteral("--draws"), QStringLiteral("2"),
                                 QStringLiteral("--comment"), QStringLiteral("проба")});
    ASSERT_EQ(add.exitCode, 0) << add.err.toStdString();
    EXPECT_EQ(add.out.trimmed(), QStringLiteral("Добавлено ставок: 4"));
    // Two combinations over two draws: stake, separator, stake, separator, ...
    EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.lsk")).size(), 7 * 312);

    CliRun list = run(dir, {QStringLiteral("stakes"), QStringLiteral("list")});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    ASSERT_FALSE(list.lines().isEmpty());
    EXPECT_EQ(list.lines()[0], QStringLiteral("Вид ставки\t№ тиража\tМоя ставка\tСовпадений\tСовпадения\tПрофит\tКомментарий"));
    // Rows are ordered by combination, then by draw: rows 0 and 1 are 1;2;3;4;5 for draws 1 and 2,
    // and rows 2 and 3 are 10;20;30;40;50. An unchecked stake leaves both match cells empty and
    // shows only the cost, -2.00.
    std::vector<QStringList> rows = stakeRows(list);
    ASSERT_EQ(rows.size(), 4u);
    const QStringList first{QStringLiteral("Вручную"), QStringLiteral("1"), QStringLiteral("1;2;3;4;5"), QString(),
                            QString(), QStringLiteral("-2.00"), QStringLiteral("проба")};
    EXPECT_EQ(rows[0], first);
    EXPECT_EQ(rows[1][1], QStringLiteral("2"));
    EXPECT_EQ(rows[2][2], QStringLiteral("10;20;30;40;50"));

    // No draw is in the archive yet, so check scores nothing and reports zero.
    CliRun check = run(dir, {QStringLiteral("stakes"), QStringLiteral("check")});
    ASSERT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_EQ(check.out.trimmed(), QStringLiteral("Проверено ставок: 0"));

    // Draw 1 arrives: 1, 2 and 3 match the first stake, nothing the second.
    dir.write(QStringLiteral("d.csv"), "1;\"01/02/2024\";1;2;3;60;61;5\r\n");
    // The CSV line holds draw number 1, a quoted date field, then the numbers; the trailing 5 is
    // not counted as a match, as the cell "1 2 3" below asserts.
    CliRun import = run(dir, {QStringLiteral("draws"), QStringLiteral("import"), dir.file(QStringLiteral("d.csv"))});
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    check = run(dir, {QStringLiteral("stakes"), QStringLiteral("check")});
    ASSERT_EQ(check.exitCode, 0) << check.err.toStdString();
    // Only the two stakes on draw 1 are scored; the stakes on draw 2 stay unchecked.
    EXPECT_EQ(check.out.trimmed(), QStringLiteral("Проверено ставок: 2"));
    rows = stakeRows(run(dir, {QStringLiteral("stakes"), QStringLiteral("list")}));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][3], QStringLiteral("3"));
    EXPECT_EQ(rows[0][4], QStringLiteral("1 2 3"));
    // Profit for three matches minus the cost: 10 - 2 = 8.00. The second combination matches
    // nothing, so it keeps -2.00.
    EXPECT_EQ(rows[0][5], QStringLiteral("8.00"));
    EXPECT_EQ(rows[1][3], QString()) << "draw 2 is not in the archive";
    EXPECT_EQ(rows[2][3], QStringLiteral("0"));
    EXPECT_EQ(rows[2][5], QStringLiteral("-2.00"));
}

TEST(CliStakes, SecondHolderIsRefused)
{
    TempDir dir;
    // Holding the stakes file open in this process stands in for another process that has the data
    // directory.
    zircon::ExclusiveFile holder;
    ASSERT_TRUE(holder.open(dir.file(QStringLiteral("Zircon_5x69.lsk"))));
    // Writers are refused while another process holds the data directory;
    // the list only reads, and reads.
    dir.write(QStringLiteral("in.lcv"), "1;2;3;4;5\r\n");
    const QStringList writers[] = {{QStringLiteral("check")},
                                   {QStringLiteral("add"), QStringLiteral("--from"), dir.file(QStringLiteral("in.lcv"))}};
    // args is a copy on each iteration, so prepend leaves the writers array unchanged; each writer
    // must fail and print the exclusive-access message on stderr.
    for (QStringList args : writers) {
        args.prepend(QStringLiteral("stakes"));
        const CliRun r = run(dir, args);
        EXPECT_NE(r.exitCode, 0) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Невозможно получить монопольный доступ"))) << r.err.toStdString();
    }
    // list still succeeds while the file is held.
    EXPECT_EQ(run(dir, {QStringLiteral("stakes"), QStringLiteral("list")}).exitCode, 0);
    holder.close();
    // After the holder closes, check runs again.
    EXPECT_EQ(run(dir, {QStringLiteral("stakes"), QStringLiteral("check")}).exitCode, 0);
}

TEST(CliStakes, RefusesBadArguments)
{
    TempDir dir;
    // Covers a missing subcommand, add without --from, --draws 0, and a --from file that does not
    // exist; only a nonzero exit code is required, not any particular message.
    const QStringList cases[] = {{QStringLiteral("stakes")},
                                 {QStringLiteral("stakes"), QStringLiteral("add")},
                                 {QStringLiteral("stakes"), QStringLiteral("add"), QStringLiteral("--from"),
                                  QStringLiteral("x.lcv"), QStringLiteral("--draws"), QStringLiteral("0")},
                                 {QStringLiteral("stakes"), QStringLiteral("add"), QStringLiteral("--from"),
                                  dir.file(QStringLiteral("missing.lcv"))}};
    for (const QStringList& args : cases)
        EXPECT_NE(run(dir, args).exitCode, 0) << args.join(u' ').toStdString();
}
