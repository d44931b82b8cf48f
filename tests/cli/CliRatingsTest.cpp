#include <gtest/gtest.h>

#include <QFile>

#include "stakes/RatingsJournal.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

using zircon::test::CliRun;
using zircon::test::TempDir;

namespace {

CliRun run(const TempDir& dir, const QStringList& args)
{
    return zircon::test::runCli(dir, args);
}

// The first cells of the rows after the captions.
QStringList column(const CliRun& r, int index)
{
    QStringList cells;
    const QStringList lines = r.lines();
    for (qsizetype i = 1; i < lines.size(); ++i)
        cells.append(lines[i].split(u'\t').value(index));
    return cells;
}

// Stakes under two comments on draw 1, then the draw: "a" gets 3 and 0
// matches, "b" gets 2.
void stakeAndCheck(const TempDir& dir)
{
    dir.write(QStringLiteral("Zircon_5x69.ini"), "[STAKES]\r\nCost=2\r\nProfits=1\r\nProfit_0_Overlap=3\r\nProfit_0_Profit=10\r\n");
    dir.write(QStringLiteral("a.lcv"), "1;2;3;4;5\r\n10;20;30;40;50\r\n");
    dir.write(QStringLiteral("b.lcv"), "1;2;7;8;9\r\n");
    for (const char* name : {"a", "b"}) {
        const CliRun add = run(dir, {QStringLiteral("stakes"), QStringLiteral("add"), QStringLiteral("--from"),
                                     dir.file(QStringLiteral("%1.lcv").arg(QLatin1String(name))),
                                     QStringLiteral("--comment"), QLatin1String(name)});
        ASSERT_EQ(add.exitCode, 0) << add.err.toStdString();
    }
    dir.write(QStringLiteral("d.csv"), "1;\"01/02/2024\";1;2;3;60;61;5\r\n");
    ASSERT_EQ(run(dir, {QStringLiteral("draws"), QStringLiteral("import"), dir.file(QStringLiteral("d.csv"))}).exitCode,
              0);
    const CliRun check = run(dir, {QStringLiteral("stakes"), QStringLiteral("check")});
    ASSERT_EQ(check.exitCode, 0) << check.err.toStdString();
}

}  // namespace

TEST(CliRatings, ListsEveryColumnAfterAStakeCheck)
{
    TempDir dir;
    stakeAndCheck(dir);
    const CliRun list = run(dir, {QStringLiteral("ratings")});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    ASSERT_EQ(list.lines().size(), 3);
    EXPECT_EQ(list.lines()[0], QStringLiteral("Комментарий\tСтавок\tУгадано\tСреднее\tПрофит\tСр. профит\t0\t1\t2\t3\t4\t5\t"
                                              "E0\tE1\tE2\tE3\tE4\tE5\tZ\tp(3+)\tp(3+) с поправкой\tВывод"));
    // After the check the rating is sorted by "Среднее", descending: b's 2
    // matches before a's 1.5.
    EXPECT_EQ(column(list, 0), (QStringList{"b", "a"}));
    const QStringList a = list.lines()[2].split(u'\t');
    ASSERT_EQ(a.size(), 22);
    EXPECT_EQ(a.mid(0, 12), (QStringList{"a", "2", "3", "1.500", "6.00", "3.00", "1", "0", "0", "1", "0", "0"}));
    EXPECT_FALSE(a[18].isEmpty());
    // Two rows with stakes: a's p(3+) adjusted is twice its raw value (b has
    // no 3-match, so a's is the smaller one), and the verdict reads it.
    EXPECT_NEAR(a[20].toDouble(), std::min(1.0, 2 * a[19].toDouble()), 1e-3 * a[20].toDouble());
    EXPECT_TRUE(a[21] == QStringLiteral("лучше случайного") || a[21] == QStringLiteral("не лучше случайного"));
    EXPECT_EQ(column(list, 3), (QStringList{"2.000", "1.500"}));
}

TEST(CliRatings, SortsByNumberOrCaption)
{
    TempDir dir;
    stakeAndCheck(dir);
    struct Case {
        QStringList args;
        QStringList keys;
    };
    const Case cases[] = {
        {{"--sort", "1"}, {"b", "a"}},
        {{"--sort", "Ставок", "--desc"}, {"a", "b"}},
        {{"--sort", "2"}, {"b", "a"}},
        {{"--sort", "0", "--desc"}, {"b", "a"}},
        {{"--sort", "p(3+)"}, {"a", "b"}},
        {{"--sort", "p(3+) с поправкой"}, {"a", "b"}},
        {{"--sort", "Вывод", "--desc"}, {"b", "a"}},
    };
    for (const Case& c : cases) {
        const CliRun r = run(dir, QStringList{QStringLiteral("ratings")} + c.args);
        ASSERT_EQ(r.exitCode, 0) << c.args.join(u' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(column(r, 0), c.keys) << c.args.join(u' ').toStdString();
    }
    EXPECT_EQ(run(dir, {QStringLiteral("ratings"), QStringLiteral("--sort"), QStringLiteral("22")}).exitCode, 2);
    EXPECT_EQ(run(dir, {QStringLiteral("ratings"), QStringLiteral("--sort")}).exitCode, 2);
}

TEST(CliRatings, RefreshRebuildsTheFileFromTheStakes)
{
    TempDir dir;
    stakeAndCheck(dir);
    const QByteArray saved = dir.read(QStringLiteral("Zircon_5x69.lrt"));
    ASSERT_EQ(saved.size(), 2 * 296);
    // A rating that lost its rows is rebuilt to the same file.
    dir.write(QStringLiteral("Zircon_5x69.lrt"), QByteArray());
    const CliRun refresh = run(dir, {QStringLiteral("ratings"), QStringLiteral("refresh")});
    ASSERT_EQ(refresh.exitCode, 0) << refresh.err.toStdString();
    EXPECT_EQ(refresh.out.trimmed(), QStringLiteral("Строк рейтинга: 2"));
    EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.lrt")), saved);
    // A damaged file still lists the rows before the damage, and says so.
    QByteArray damaged = saved;
    damaged[296 + 256] = 9;
    dir.write(QStringLiteral("Zircon_5x69.lrt"), damaged);
    const CliRun list = run(dir, {QStringLiteral("ratings")});
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_TRUE(list.err.contains(QStringLiteral("Ошибка чтения файла рейтинга!")));
    EXPECT_EQ(column(list, 0), QStringList{"b"});
}

// A script run killed part-way leaves the rating file as it was when the run
// began and a journal of what the run had checked since. Listing, exporting
// and turning rows into script lines read the rating as the next start will
// count it, and write nothing.
TEST(CliRatings, ARatingLeftWithTheJournalOfAKilledRunIsReadWithWhatTheRunChecked)
{
    TempDir dir;
    stakeAndCheck(dir);
    // The run's start: the rating file as it stands, the mark after the
    // stakes it holds.
    const QByteArray before = dir.read(QStringLiteral("Zircon_5x69.lrt"));
    const QString journalPath = dir.file(QStringLiteral("Zircon_5x69.lrj"));
    zircon::RatingsJournal(journalPath, dir.file(QStringLiteral("Zircon_5x69.lrt"))).write(3);
    const QByteArray journal = dir.read(QStringLiteral("Zircon_5x69.lrj"));
    // The run's stakes: one more for "a" and a new comment, both checked.
    for (const char* name : {"a", "c"}) {
        const CliRun add = run(dir, {QStringLiteral("stakes"), QStringLiteral("add"), QStringLiteral("--from"),
                                     dir.file(QStringLiteral("b.lcv")), QStringLiteral("--comment"), QLatin1String(name)});
        ASSERT_EQ(add.exitCode, 0) << add.err.toStdString();
    }
    dir.write(QStringLiteral("d2.csv"), "2;\"01/05/2024\";1;2;7;8;62;5\r\n");
    ASSERT_EQ(run(dir, {QStringLiteral("draws"), QStringLiteral("import"), dir.file(QStringLiteral("d2.csv"))}).exitCode,
              0);
    ASSERT_EQ(run(dir, {QStringLiteral("stakes"), QStringLiteral("check")}).exitCode, 0);
    // What the whole run would have left, listed, exported and scripted.
    const QStringList sorted = {QStringLiteral("ratings"), QStringLiteral("--sort"), QStringLiteral("0")};
    const CliRun whole = run(dir, sorted);
    ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    ASSERT_EQ(column(whole, 0), (QStringList{"a", "b", "c"}));
    ASSERT_EQ(run(dir, {QStringLiteral("ratings"), QStringLiteral("export"), dir.file(QStringLiteral("whole.csv"))})
                  .exitCode,
              0);

    // The kill: the rating file as the run found it, the journal still there.
    dir.write(QStringLiteral("Zircon_5x69.lrt"), before);
    dir.write(QStringLiteral("Zircon_5x69.lrj"), journal);
    const CliRun left = run(dir, sorted);
    ASSERT_EQ(left.exitCode, 0) << left.err.toStdString();
    EXPECT_EQ(left.out, whole.out);
    ASSERT_EQ(run(dir, {QStringLiteral("ratings"), QStringLiteral("export"), dir.file(QStringLiteral("left.csv"))})
                  .exitCode,
              0);
    EXPECT_EQ(dir.read(QStringLiteral("left.csv")), dir.read(QStringLiteral("whole.csv")));
    // Reading wrote nothing: the journal is for the next start to take in.
    EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.lrt")), before);
    EXPECT_TRUE(QFile::exists(journalPath));
}

// A script test on the real archive fills the rating as the window's does;
// its rows go out as CSV and come back as script lines that run again.
TEST(CliRatings, AScriptTestFeedsTheRatingWhoseRowsBecomeScriptLinesAgain)
{
    TempDir dir;
    const QString archive = dir.copyArchive();
    dir.write(QStringLiteral("two.lsc"), "FULL:0#FIRST|TMF2#EVEN:10;20#CMV:1;2#SF:0| | | | | | |even\r\n"
                                         "FULL:0#LAST|BMF1#NUMS:100#LNO:3#SF:0| | | | | | |nums\r\n");
    const CliRun test = run(dir, {QStringLiteral("script"), QStringLiteral("test"), QStringLiteral("10"),
                                  dir.file(QStringLiteral("two.lsc")), QStringLiteral("--seed"), QStringLiteral("3")});
    ASSERT_EQ(test.exitCode, 0) << test.err.toStdString();

    const CliRun list = run(dir, {QStringLiteral("ratings"), QStringLiteral("--sort"), QStringLiteral("0")});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    const QStringList keys = column(list, 0);
    ASSERT_GE(keys.size(), 2);
    EXPECT_TRUE(keys.first().startsWith(QStringLiteral("01.001: even @ "))) << keys.first().toStdString();
    EXPECT_TRUE(keys.last().startsWith(QStringLiteral("02."))) << keys.last().toStdString();
    int stakes = 0;
    for (const QString& z : column(list, 18))
        EXPECT_FALSE(z.isEmpty());
    for (const QString& n : column(list, 1))
        stakes += n.toInt();
    // Every pass stakes one combination per variant; each was checked.
    EXPECT_EQ(stakes % 10, 0);
    EXPECT_GE(stakes, 20);

    const CliRun exported = run(dir, {QStringLiteral("ratings"), QStringLiteral("export"), dir.file(QStringLiteral("r.csv"))});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(QString::fromLatin1(dir.read(QStringLiteral("r.csv"))).count(QStringLiteral("\r\n")), keys.size() + 1);

    // Rows in the file's order: find the two lines' rows there.
    const CliRun stored = run(dir, {QStringLiteral("ratings")});
    const QStringList storedKeys = column(stored, 0);
    QStringList rows;
    for (qsizetype i = 0; i < storedKeys.size(); ++i)
        rows.append(QString::number(i + 1));
    const CliRun back = run(dir, QStringList{QStringLiteral("ratings"), QStringLiteral("to-script")} + rows
                                     + QStringList{QStringLiteral("--script"), dir.file(QStringLiteral("back.lsc"))});
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    EXPECT_EQ(back.out.trimmed(), QStringLiteral("Добавлено строк: %1").arg(storedKeys.size()));
    const CliRun shown = run(dir, {QStringLiteral("script"), QStringLiteral("show"), dir.file(QStringLiteral("back.lsc"))});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains(QStringLiteral("EVEN:10"))) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains(QStringLiteral("NUMS:100"))) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains(QStringLiteral("01.001: even"))) << shown.out.toStdString();
    const CliRun again = run(dir, {QStringLiteral("script"), QStringLiteral("test"), QStringLiteral("2"),
                                   dir.file(QStringLiteral("back.lsc")), QStringLiteral("--seed"), QStringLiteral("3")});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_GT(column(run(dir, {QStringLiteral("ratings")}), 0).size(), storedKeys.size());

    // A row past the end is refused and nothing is written.
    const CliRun past = run(dir, {QStringLiteral("ratings"), QStringLiteral("to-script"), QStringLiteral("999"),
                                  QStringLiteral("--script"), dir.file(QStringLiteral("none.lsc"))});
    EXPECT_EQ(past.exitCode, 2);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("none.lsc"))));
}
