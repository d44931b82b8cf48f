#include <gtest/gtest.h>

#include <QFile>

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
                                              "E0\tE1\tE2\tE3\tE4\tE5\tZ\tp(3+)"));
    // After the check the rating is sorted by "Среднее", descending: b's 2
    // matches before a's 1.5.
    EXPECT_EQ(column(list, 0), (QStringList{"b", "a"}));
    const QStringList a = list.lines()[2].split(u'\t');
    ASSERT_EQ(a.size(), 20);
    EXPECT_EQ(a.mid(0, 12), (QStringList{"a", "2", "3", "1.500", "6.00", "3.00", "1", "0", "0", "1", "0", "0"}));
    EXPECT_FALSE(a[18].isEmpty());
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
    };
    for (const Case& c : cases) {
        const CliRun r = run(dir, QStringList{QStringLiteral("ratings")} + c.args);
        ASSERT_EQ(r.exitCode, 0) << c.args.join(u' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(column(r, 0), c.keys) << c.args.join(u' ').toStdString();
    }
    EXPECT_EQ(run(dir, {QStringLiteral("ratings"), QStringLiteral("--sort"), QStringLiteral("20")}).exitCode, 2);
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
