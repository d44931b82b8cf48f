/*
 * Runs zircon-cli in a temporary directory to check combs generate and filter against counts
 * worked out by hand, or by enumerating every five-number combination of 1..69 inside the test.
 * Each case checks the exit code, the printed count line and the number of CRLF lines in the
 * written file, so the printed count and the file must agree.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "support/CliRun.h"
#include "support/TempDir.h"

using zircon::test::TempDir;

namespace {

// Standard output is trimmed so that a count line compares exactly, whatever line ending follows
// it.
zircon::test::CliRun run(const TempDir& dir, const QStringList& args)
{
    auto r = zircon::test::runCli(dir, args);
    r.out = r.out.trimmed();
    return r;
}

int lineCount(const QByteArray& bytes)
{
    // Each combination is one line ending in CRLF, so counting CRLF pairs counts combinations; a
    // final line without CRLF would not be counted.
    return static_cast<int>(bytes.count("\r\n"));
}

}  // namespace

TEST(CliCombs, GeneratesTheDescribedCounts)
{
    TempDir dir;
    struct Case {
        const char* mode;
        const char* param;
        int count;
    } cases[] = {{"1", "1", 814385}, {"2", "1;2;3;4;5;6", 6}, {"2", "1;2;3;70", 0}};
    for (const Case& c : cases) {
        // Every case writes the same file name, so each run replaces the previous file before it
        // is counted.
        const QString out = dir.file(QStringLiteral("g.lcv"));
        zircon::test::CliRun r = run(dir, {QStringLiteral("combs"), QStringLiteral("generate"), QStringLiteral("--mode"),
                             QString::fromLatin1(c.mode), QStringLiteral("--param"), QString::fromLatin1(c.param),
                             QStringLiteral("--out"), out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("Комбинаций: %1").arg(c.count));
        EXPECT_EQ(lineCount(dir.read(QStringLiteral("g.lcv"))), c.count);
    }
    // An undeclared mode must fail; only the exit code is checked.
    EXPECT_NE(run(dir, {QStringLiteral("combs"), QStringLiteral("generate"), QStringLiteral("--mode"),
                        QStringLiteral("9"), QStringLiteral("--out"), dir.file(QStringLiteral("x.lcv"))})
                  .exitCode,
              0);
}

TEST(CliCombs, KeepAndDeleteSplitTheInput)
{
    TempDir dir;
    // The filter commands below compute over a window of draws, so the draw archive is copied in
    // first.
    dir.copyArchive();
    const QString in = dir.file(QStringLiteral("in.lcv"));
    ASSERT_EQ(run(dir, {QStringLiteral("combs"), QStringLiteral("generate"), QStringLiteral("--mode"),
                        QStringLiteral("1"), QStringLiteral("--param"), QStringLiteral("7"), QStringLiteral("--out"), in})
                  .exitCode,
              0);
    // The same method, values and window, differing only in --keep or --delete, so the two outputs
    // can be compared as halves of one split.
    auto filter = [&](const char* mode, const QString& out) {
        return run(dir, {QStringLiteral("filter"), QStringLiteral("EVEN"), QStringLiteral("--values"),
                         QStringLiteral("2:3;3:2"), QString::fromLatin1(mode), QStringLiteral("--window"),
                         QStringLiteral("100"), QStringLiteral("--in"), in, QStringLiteral("--out"), out});
    };
    zircon::test::CliRun keep = filter("--keep", dir.file(QStringLiteral("keep.lcv")));
    zircon::test::CliRun del = filter("--delete", dir.file(QStringLiteral("del.lcv")));
    ASSERT_EQ(keep.exitCode, 0) << keep.err.toStdString();
    ASSERT_EQ(del.exitCode, 0) << del.err.toStdString();
    const int kept = lineCount(dir.read(QStringLiteral("keep.lcv")));
    const int deleted = lineCount(dir.read(QStringLiteral("del.lcv")));
    // Keep and delete with the same values must split the input exactly: together they give back
    // the 814385 generated combinations.
    EXPECT_EQ(kept + deleted, 814385);
    // Combinations with 7 and two or three even numbers among the five: 7 is
    // odd, so the other four hold 2 or 3 of the 34 evens and the rest from the
    // 34 other odds: C(34,2)C(34,2) + C(34,3)C(34,1) = 314721 + 203456.
    EXPECT_EQ(kept, 518177);
    EXPECT_EQ(keep.out, QStringLiteral("Комбинаций: %1").arg(kept));

    // The full set as input and an unknown method.
    zircon::test::CliRun full = run(dir, {QStringLiteral("filter"), QStringLiteral("NUMS"), QStringLiteral("--values"),
                            QStringLiteral("1"), QStringLiteral("--keep"), QStringLiteral("--in"), QStringLiteral("full"),
                            QStringLiteral("--out"), dir.file(QStringLiteral("f.lcv"))});
    // The full set as input with NUMS value 1 is expected to give the same count as the
    // combinations holding one given number.
    EXPECT_EQ(full.out, QStringLiteral("Комбинаций: 814385"));
    // ROW11 is expected not to be a method code, so the command must fail before writing anything
    // useful.
    EXPECT_NE(run(dir, {QStringLiteral("filter"), QStringLiteral("ROW11"), QStringLiteral("--values"),
                        QStringLiteral("1"), QStringLiteral("--keep"), QStringLiteral("--in"), QStringLiteral("full"),
                        QStringLiteral("--out"), dir.file(QStringLiteral("f.lcv"))})
                  .exitCode,
              0);
}

// The full set goes straight to the file: the file holds exactly the
// combinations of the method's values, worked out here from the numbers.
TEST(CliCombs, TheFullSetFilteredStraightToTheFileHoldsWhatTheValuesPick)
{
    TempDir dir;
    dir.copyArchive();
    QByteArray sum175, notTwoEvens;
    int sumCount = 0;
    // The nested loops produce every C(69,5) combination in ascending order, the order the file's
    // lines are expected in, and build the exact expected bytes.
    for (int a = 1; a <= 65; ++a)
        for (int b = a + 1; b <= 66; ++b)
            for (int c = b + 1; c <= 67; ++c)
                for (int d = c + 1; d <= 68; ++d)
                    for (int e = d + 1; e <= 69; ++e) {
                        auto line = [&] {
                            return QStringLiteral("%1;%2;%3;%4;%5\r\n").arg(a).arg(b).arg(c).arg(d).arg(e).toLatin1();
                        };
                        if (a + b + c + d + e == 175) {
                            sum175 += line();
                            ++sumCount;
                        }
                        const int evens = (a % 2 == 0) + (b % 2 == 0) + (c % 2 == 0) + (d % 2 == 0) + (e % 2 == 0);
                        // Only combinations starting with 1, 2 or 3 are gathered, which keeps the
                        // expected text small; the rest of the file is checked only at its first
                        // line.
                        if (evens != 2 && a <= 3)
                            notTwoEvens += line();
                    }
    zircon::test::CliRun keep = run(dir, {QStringLiteral("filter"), QStringLiteral("SUMS"), QStringLiteral("--values"),
                                          QStringLiteral("175"), QStringLiteral("--keep"), QStringLiteral("--in"),
                                          QStringLiteral("full"), QStringLiteral("--out"), dir.file(QStringLiteral("s.lcv"))});
    ASSERT_EQ(keep.exitCode, 0) << keep.err.toStdString();
    EXPECT_EQ(keep.out, QStringLiteral("Комбинаций: %1").arg(sumCount));
    // Byte-for-byte equality: the order, the separators and every CRLF must match.
    EXPECT_TRUE(dir.read(QStringLiteral("s.lcv")) == sum175);

    // Deleting: the combinations with two even numbers go; the file's start
    // (those beginning with 1, 2 or 3) is compared line for line.
    zircon::test::CliRun del = run(dir, {QStringLiteral("filter"), QStringLiteral("EVEN"), QStringLiteral("--values"),
                                         QStringLiteral("2:3"), QStringLiteral("--delete"), QStringLiteral("--in"),
                                         QStringLiteral("full"), QStringLiteral("--out"), dir.file(QStringLiteral("e.lcv"))});
    ASSERT_EQ(del.exitCode, 0) << del.err.toStdString();
    const QByteArray e = dir.read(QStringLiteral("e.lcv"));
    EXPECT_TRUE(e.left(notTwoEvens.size()) == notTwoEvens);
    // The text right after the compared prefix must begin with 4. This shows the prefix ends
    // exactly where the combinations starting with 3 end, with nothing missing or extra at the
    // border.
    EXPECT_TRUE(e.mid(notTwoEvens.size()).startsWith("4;"));
    // C(69,5) less the C(34,2)C(35,3) combinations with two evens.
    EXPECT_EQ(del.out, QStringLiteral("Комбинаций: %1").arg(11238513 - 561 * 6545));

    // A file that cannot be written: the step's message, no file, failure.
    zircon::test::CliRun bad = run(dir, {QStringLiteral("filter"), QStringLiteral("SUMS"), QStringLiteral("--values"),
                                         QStringLiteral("175"), QStringLiteral("--keep"), QStringLiteral("--in"),
                                         QStringLiteral("full"), QStringLiteral("--out"),
                                         dir.file(QStringLiteral("no/such/s.lcv"))});
    // The directory no/such does not exist in the temporary directory, so the write fails, and no
    // count line may reach standard output.
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("Ошибка записи в файл"))) << bad.err.toStdString();
    EXPECT_TRUE(bad.out.isEmpty());
}
