/*
 * Drives the "tables"/"regulars" commands of the CLI over a copy of the real draw archive. It adds
 * regulars from a fixed start, from the newest draw or from a combination file, lists them,
 * replays them with "tables test", and checks the stakes and ratings the replay leaves. Helpers
 * wrap the CLI call, parse the "tables list" rows, parse the "draws" listing into
 * number-and-five-ball records, and sort a combination into the semicolon form the CLI prints. The
 * tests read the regulars file's bytes before refused commands and compare them afterwards, so a
 * refusal must leave the file untouched. The expected replay rows are computed here from the
 * archive itself.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <array>

#include "support/CliRun.h"
#include "support/TempDir.h"

using zircon::test::CliRun;
using zircon::test::TempDir;
using zircon::test::testDataPath;

namespace {

CliRun run(const TempDir& dir, const QStringList& args)
{
    return zircon::test::runCli(dir, args);
}

// A data directory with the real archive and a stake cost of 2.
void realArchive(const TempDir& dir)
{
    const QString to = dir.copyArchive();
    dir.write(QStringLiteral("Zircon_5x69.ini"), "[STAKES]\r\nCost=2\r\nProfits=0\r\n");
}

// The two prepends run in reverse order, so the arguments read "tables add" followed by the given
// options.
CliRun add(const TempDir& dir, QStringList options)
{
    options.prepend(QStringLiteral("add"));
    options.prepend(QStringLiteral("tables"));
    return run(dir, options);
}

// The rows of "tables list" after its captions.
QStringList listed(const TempDir& dir)
{
    // Also asserts the exit code and the caption row, so every caller checks both. lines.mid(1)
    // then drops the captions, leaving one row per regular in file order.
    const CliRun r = run(dir, {QStringLiteral("tables"), QStringLiteral("list")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = r.lines();
    EXPECT_EQ(lines.value(0), QStringLiteral("Комментарий\tСтартовая комбинация\tШаг\tТекущая комбинация\tСтавок"));
    return lines.mid(1);
}

struct Draw {
    int number = 0;
    std::array<int, 5> nums{};
};

// The draws as "zircon-cli draws" lists them, newest first.
std::vector<Draw> draws(const TempDir& dir)
{
    const CliRun r = run(dir, {QStringLiteral("draws")});
    EXPECT_EQ(r.exitCode, 0);
    std::vector<Draw> all;
    const QStringList lines = r.lines();
    // Parses each row after the caption: cell 0 is the draw number and cells 1 to 5 are the balls.
    // A missing or non-numeric cell becomes 0 through value() and toInt().
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'\t');
        Draw d;
        d.number = cells.value(0).toInt();
        for (int j = 0; j < 5; ++j)
            d.nums[static_cast<size_t>(j)] = cells.value(j + 1).toInt();
        all.push_back(d);
    }
    return all;
}

QString joined(std::array<int, 5> nums)
{
    // Sorts the copy taken by value into the ascending order the CLI prints, e.g. {69,65,67,66,68}
    // becomes "65;66;67;68;69".
    std::sort(nums.begin(), nums.end());
    QStringList parts;
    for (int n : nums)
        parts << QString::number(n);
    return parts.join(u';');
}

}  // namespace

TEST(CliTables, TestReplaysConstantAndDrawRegularsOverTheRealArchive)
{
    TempDir dir;
    realArchive(dir);
    ASSERT_EQ(add(dir, {QStringLiteral("--comment"), QStringLiteral("Ряд"), QStringLiteral("--start"),
                        QStringLiteral("69;65;67;66;68")})
                  .exitCode,
              0);
    // With --last-draw and step -5 the regular starts from the newest draw, so its start and
    // current columns stay empty until a replay.
    const CliRun fromDraw = add(dir, {QStringLiteral("--comment"), QStringLiteral("С тиража"), QStringLiteral("--step"),
                                      QStringLiteral("-5"), QStringLiteral("--last-draw")});
    ASSERT_EQ(fromDraw.exitCode, 0) << fromDraw.err.toStdString();
    // The fixed start is stored sorted and the default step is 1. Neither regular has a stake yet.
    EXPECT_EQ(listed(dir), (QStringList{QStringLiteral("Ряд\t65;66;67;68;69\t1\t65;66;67;68;69\t0"),
                                        QStringLiteral("С тиража\t\t-5\t\t0")}));

    // Replays the 3 newest offsets. Each of the two regulars stakes once per offset, giving 6
    // stakes.
    const CliRun test = run(dir, {QStringLiteral("tables"), QStringLiteral("test"), QStringLiteral("3")});
    ASSERT_EQ(test.exitCode, 0) << test.err.toStdString();
    const std::vector<Draw> archive = draws(dir);
    // At least 4 draws are needed because v reaches 3 and reads archive[3] and archive[2].
    ASSERT_GE(archive.size(), 4u);
    // Offset v: the walk's next step, and the newest visible draw (row v)
    // moved 5 back around the ring, for the draw after it (row v - 1),
    // checked against that draw at once.
    const QStringList walk{QStringLiteral("1;66;67;68;69"), QStringLiteral("1;2;67;68;69"),
                           QStringLiteral("1;2;3;68;69")};
    QStringList expected;
    // v runs 3, 2, 1, so rows come oldest draw first. The walk adds 1 to each ball and wraps 70 to
    // 1, e.g. 65;66;67;68;69 gives 66,67,68,69,1, sorted as 1;66;67;68;69, and the next step gives
    // 1;2;67;68;69.
    for (int v = 3; v >= 1; --v) {
        const Draw& base = archive[static_cast<size_t>(v)];
        const Draw& next = archive[static_cast<size_t>(v - 1)];
        std::array<int, 5> shifted{};
        for (size_t i = 0; i < 5; ++i)
            shifted[i] = base.nums[i] - 5 <= 0 ? base.nums[i] - 5 + 69 : base.nums[i] - 5;
        // Counts the numbers of the combination that appear among the staked draw's five balls.
        auto matches = [&](const QString& numbers) {
            int m = 0;
            for (const QString& n : numbers.split(u';'))
                m += std::count(next.nums.begin(), next.nums.end(), n.toInt()) > 0;
            return m;
        };
        const QString number = QString::number(base.number + 1);
        // The staked draw is the base draw plus one, and this check confirms the archive has no
        // gap there.
        EXPECT_EQ(next.number, base.number + 1);
        const QString w = walk[3 - v];
        // Each row is draw number, combination, matches and comment. For every draw the constant
        // regular's row comes before the draw regular's.
        expected << number + u'\t' + w + u'\t' + QString::number(matches(w)) + QStringLiteral("\tРяд");
        const QString s = joined(shifted);
        expected << number + u'\t' + s + u'\t' + QString::number(matches(s)) + QStringLiteral("\tС тиража");
    }
    const QStringList lines = test.lines();
    ASSERT_GE(lines.size(), 7);
    // lines[0] is the caption, so the six replay rows follow it directly.
    EXPECT_EQ(lines.mid(1, 6), expected);
    EXPECT_TRUE(lines.contains(QStringLiteral("Ставок: 6")));
    // Each regular walked three steps, and the file keeps it.
    const QStringList after = listed(dir);
    ASSERT_EQ(after.size(), 2);
    // After three steps of 1 the current combination is 1;2;3;68;69, with 3 stakes.
    EXPECT_EQ(after[0], QStringLiteral("Ряд\t65;66;67;68;69\t1\t1;2;3;68;69\t3"));
    // The draw regular's current combination is its last shifted one, the second cell of
    // expected[5].
    EXPECT_TRUE(after[1].endsWith(u'\t' + expected[5].split(u'\t')[1] + QStringLiteral("\t3"))) << after[1].toStdString();

    // The stakes are regular ones, checked, and the rating counted them.
    const CliRun stakes = run(dir, {QStringLiteral("stakes"), QStringLiteral("list")});
    // A caption plus the six stakes.
    EXPECT_EQ(stakes.lines().size(), 7);
    EXPECT_TRUE(stakes.lines().value(1).startsWith(QStringLiteral("Регуляр\t")));
    const CliRun ratings = run(dir, {QStringLiteral("ratings"), QStringLiteral("--sort"), QStringLiteral("0")});
    ASSERT_EQ(ratings.lines().size(), 3) << ratings.out.toStdString();
    // Sorted ascending by the comment column, "Ряд" comes before "С тиража", and each shows 3
    // stakes.
    EXPECT_TRUE(ratings.lines()[1].startsWith(QStringLiteral("Ряд\t3\t")));
    EXPECT_TRUE(ratings.lines()[2].startsWith(QStringLiteral("С тиража\t3\t")));

    // Only the rows named replay; a row or a count out of range moves nothing.
    const CliRun one = run(dir, {QStringLiteral("tables"), QStringLiteral("test"), QStringLiteral("1"), QStringLiteral("1")});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    EXPECT_TRUE(one.lines().contains(QStringLiteral("Ставок: 1")));
    EXPECT_TRUE(listed(dir)[0].endsWith(QStringLiteral("\t1;2;3;4;69\t4")));
    // These bytes are saved so the refused commands below can be shown to change nothing.
    const QByteArray tables = dir.read(QStringLiteral("Zircon_5x69.ltb"));
    // Row 3 does not exist among two regulars, which is a usage error with exit code 2.
    EXPECT_EQ(run(dir, {QStringLiteral("tables"), QStringLiteral("test"), QStringLiteral("1"), QStringLiteral("3")})
                  .exitCode,
              2);
    // A test count as large as the number of listed draws is out of range, giving exit 1 and the
    // range message.
    const CliRun tooMany = run(dir, {QStringLiteral("tables"), QStringLiteral("test"),
                                     QString::number(archive.size())});
    EXPECT_EQ(tooMany.exitCode, 1);
    EXPECT_TRUE(tooMany.err.contains(QStringLiteral("Количество тестов должно быть от 1 до"))) << tooMany.err.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.ltb")), tables);
}

TEST(CliTables, OneRegularPerCombinationOfAFileAndTakenCommentsAreRefused)
{
    TempDir dir;
    realArchive(dir);
    dir.write(QStringLiteral("three.lcv"), "5;4;3;2;1\r\n10;11;12;13;14\r\n20;21;22;23;24\r\n");
    ASSERT_EQ(add(dir, {QStringLiteral("--comment"), QStringLiteral("Набор (2)"), QStringLiteral("--start"),
                        QStringLiteral("1;2;3;4;5")})
                  .exitCode,
              0);
    const QByteArray before = dir.read(QStringLiteral("Zircon_5x69.ltb"));
    // "Набор (2)" would be made again for the second combination.
    const CliRun taken = add(dir, {QStringLiteral("--comment"), QStringLiteral("Набор"), QStringLiteral("--from"),
                                   dir.file(QStringLiteral("three.lcv"))});
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_TRUE(taken.err.contains(QStringLiteral("Набор (2)"))) << taken.err.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.ltb")), before);

    const CliRun made = add(dir, {QStringLiteral("--comment"), QStringLiteral("Ряд"), QStringLiteral("--step"),
                                  QStringLiteral("2"), QStringLiteral("--from"), dir.file(QStringLiteral("three.lcv"))});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // Each combination from the file becomes its own regular, numbered in file order, with the
    // given step. The first start, given as 5;4;3;2;1, is stored sorted.
    EXPECT_EQ(listed(dir), (QStringList{QStringLiteral("Набор (2)\t1;2;3;4;5\t1\t1;2;3;4;5\t0"),
                                        QStringLiteral("Ряд (1)\t1;2;3;4;5\t2\t1;2;3;4;5\t0"),
                                        QStringLiteral("Ряд (2)\t10;11;12;13;14\t2\t10;11;12;13;14\t0"),
                                        QStringLiteral("Ряд (3)\t20;21;22;23;24\t2\t20;21;22;23;24\t0")}));

    // The dialog's checks: letter case makes another comment; the same
    // comment, a bad start or a missing one is refused.
    EXPECT_EQ(add(dir, {QStringLiteral("--comment"), QStringLiteral("набор (2)"), QStringLiteral("--start"),
                        QStringLiteral("1;2;3;4;6")})
                  .exitCode,
              0);
    // Each option set must fail with a nonzero exit and its message: a taken comment, a repeated
    // ball, a ball above 69 written with commas, no start at all, a blank comment, and a step of
    // 70.
    struct Refused {
        QStringList options;
        const char* message;
    } const refused[] = {
        {{QStringLiteral("--comment"), QStringLiteral("Набор (2)"), QStringLiteral("--start"), QStringLiteral("1;2;3;4;7")},
         "Запись с таким комментарией уже присутствует в списке!"},
        {{QStringLiteral("--comment"), QStringLiteral("x"), QStringLiteral("--start"), QStringLiteral("5;5;10;20;30")},
         "Введена некорректная комбинация!"},
        {{QStringLiteral("--comment"), QStringLiteral("x"), QStringLiteral("--start"), QStringLiteral("1,2,3,4,70")},
         "Введена некорректная комбинация!"},
        {{QStringLiteral("--comment"), QStringLiteral("x")}, "Введена некорректная комбинация!"},
        {{QStringLiteral("--comment"), QStringLiteral(" "), QStringLiteral("--last-draw")},
         "Необходимо ввести комментарий!"},
        {{QStringLiteral("--comment"), QStringLiteral("x"), QStringLiteral("--last-draw"), QStringLiteral("--step"),
          QStringLiteral("70")},
         "Шаг должен быть от -69 до 69"},
    };
    // Read after the accepted lower-case add, so only the refusals are measured against it.
    const QByteArray kept = dir.read(QStringLiteral("Zircon_5x69.ltb"));
    for (const Refused& r : refused) {
        const CliRun result = add(dir, r.options);
        EXPECT_NE(result.exitCode, 0) << r.message;
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(r.message))) << result.err.toStdString();
    }
    EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.ltb")), kept);
}

TEST(CliTables, ADamagedFileListsWhatReadsAndIsNeverWrittenOver)
{
    TempDir dir;
    realArchive(dir);
    ASSERT_EQ(add(dir, {QStringLiteral("--comment"), QStringLiteral("a"), QStringLiteral("--start"),
                        QStringLiteral("1;2;3;4;5")})
                  .exitCode,
              0);
    QByteArray file = dir.read(QStringLiteral("Zircon_5x69.ltb"));
    // One regular makes a 276-byte file. Appending an altered copy gives a file of two records,
    // the second one damaged.
    ASSERT_EQ(file.size(), 276);
    QByteArray second = file;
    second[1] = 'b';
    second[268] = 100;  // a step no regular has
    file += second;
    dir.write(QStringLiteral("Zircon_5x69.ltb"), file);

    const CliRun list = run(dir, {QStringLiteral("tables"), QStringLiteral("list")});
    // The listing prints the readable first record (caption plus one row), exits 1, and names
    // record 2 and its step of 100.
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_EQ(list.lines().size(), 2);
    EXPECT_TRUE(list.err.contains(QStringLiteral("Запись №2"))) << list.err.toStdString();
    EXPECT_TRUE(list.err.contains(QStringLiteral("шаг 100"))) << list.err.toStdString();

    // Neither add nor test writes over the damaged file. Both exit 1 and the bytes stay the same.
    EXPECT_EQ(add(dir, {QStringLiteral("--comment"), QStringLiteral("c"), QStringLiteral("--last-draw")}).exitCode, 1);
    EXPECT_EQ(run(dir, {QStringLiteral("tables"), QStringLiteral("test"), QStringLiteral("2")}).exitCode, 1);
    EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.ltb")), file);
}

namespace {

// "tables" is the older word for the regulars' group: the commands and their
// help answer to both words alike.
TEST(CliRegulars, TablesIsTheRegularsUnderTheirOlderWord)
{
    TempDir dir;
    realArchive(dir);
    const CliRun added = run(dir, {QStringLiteral("regulars"), QStringLiteral("add"), QStringLiteral("--comment"),
                                   QStringLiteral("walk"), QStringLiteral("--step"), QStringLiteral("1"),
                                   QStringLiteral("--start"), QStringLiteral("1;2;3;4;5")});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    struct Pair {
        QStringList regulars;
        QStringList tables;
    };
    const Pair pairs[] = {
        {{QStringLiteral("regulars"), QStringLiteral("list")}, {QStringLiteral("tables"), QStringLiteral("list")}},
        {{QStringLiteral("help"), QStringLiteral("regulars")}, {QStringLiteral("help"), QStringLiteral("tables")}},
        {{QStringLiteral("regulars"), QStringLiteral("test"), QStringLiteral("--help")},
         {QStringLiteral("tables"), QStringLiteral("test"), QStringLiteral("--help")}},
    };
    // Each pair must print the same non-empty output under both words, and the "regulars" form
    // must succeed.
    for (const Pair& p : pairs) {
        const CliRun a = run(dir, p.regulars);
        const CliRun b = run(dir, p.tables);
        EXPECT_EQ(a.exitCode, 0) << p.regulars.join(u' ').toStdString() << ": " << a.err.toStdString();
        EXPECT_FALSE(a.out.isEmpty());
        EXPECT_EQ(a.out, b.out) << p.tables.join(u' ').toStdString();
    }
    // The regular added through "regulars add" appears in the listing.
    EXPECT_TRUE(run(dir, {QStringLiteral("regulars"), QStringLiteral("list")}).out.contains(QStringLiteral("walk")));
}

}  // namespace
