// The command-line program under what a careless user or a crashing machine
// does to the data directory: two writers at once, damaged files, values and
// numbers out of every range, killed writes, settings changed by hand.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/file.h>
#include <unistd.h>

#include "core/AtomicFile.h"
#include "core/DrawRecord.h"
#include "core/ExclusiveFile.h"
#include "core/Types.h"
#include "stakes/StakeRecord.h"
#include "support/CliRun.h"
#include "support/DrawFixtures.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::CliRun;
using zircon::test::TempDir;

namespace {

// The names of the draw archive and the stakes file inside the data directory; the tests seed,
// damage and compare these files byte for byte.
const QString kArchive = QStringLiteral("Zircon_5x69.ldr");
const QString kStakes = QStringLiteral("Zircon_5x69.lsk");

// Passes the temporary directory and the command words to runCli, so each test states only its
// arguments.
CliRun run(const TempDir& dir, const QStringList& args)
{
    return zircon::test::runCli(dir, args);
}

// CSV lines of draws first..last, each with its own numbers.
QByteArray csvDraws(int first, int last)
{
    QByteArray out;
    for (int n = first; n <= last; ++n) {
        // b = n % 60 keeps every number in 1..64. For example, n = 61 gives b = 1 and the numbers
        // 2;3;4;5;6, while n = 59 gives 60..64. Neighbouring draws therefore differ, and draws 60
        // apart repeat their numbers.
        const int b = n % 60;
        out += QByteArray::number(n) + ";01/02/2020;" + QByteArray::number(b + 1) + ';' + QByteArray::number(b + 2)
               + ';' + QByteArray::number(b + 3) + ';' + QByteArray::number(b + 4) + ';'
               + QByteArray::number(b + 5) + ";1\r\n";
    }
    return out;
}

std::set<int> archiveNumbers(const TempDir& dir)
{
    const QByteArray bytes = dir.read(kArchive);
    std::set<int> numbers;
    // Reads the archive in whole records of kDrawRecordSize bytes, so a partial tail is not read.
    // A record that fails to decode fails the test, but its number is still inserted. The set
    // holds each draw number once.
    for (qsizetype at = 0; at + kDrawRecordSize <= bytes.size(); at += kDrawRecordSize) {
        TDraw d;
        EXPECT_TRUE(decodeDraw(bytes.constData() + at, d));
        numbers.insert(d.number);
    }
    return numbers;
}

// The exclusive-access message the command line must print when another process holds the data
// directory. It is matched as a substring of standard error.
QString exclusiveText()
{
    return QStringLiteral("Невозможно получить монопольный доступ");
}

}  // namespace

// Two imports start against the same directory at once. This is repeated for 15 rounds so the two
// processes meet at different moments.
TEST(CliDataSafety, TwoImportsAtOnceLoseNothing)
{
    TempDir dir;
    dir.write(QStringLiteral("a.csv"), csvDraws(1, 400));
    dir.write(QStringLiteral("b.csv"), csvDraws(401, 800));
    for (int round = 0; round < 15; ++round) {
        // Each round starts with no archive, so the expected set below describes only this round's
        // imports.
        QFile::remove(dir.file(kArchive));
        QProcess a;
        QProcess b;
        const QString cli = QStringLiteral(ZIRCON_CLI_PATH);
        a.start(cli, {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("draws"), QStringLiteral("import"),
                      dir.file(QStringLiteral("a.csv"))});
        b.start(cli, {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("draws"), QStringLiteral("import"),
                      dir.file(QStringLiteral("b.csv"))});
        // Each process gets up to 60 s; a hang aborts the test instead of reading half-done
        // output.
        ASSERT_TRUE(a.waitForFinished(60000));
        ASSERT_TRUE(b.waitForFinished(60000));
        // Each import either added all of its draws or was refused at once
        // with the second copy's message: never a success that vanished.
        std::set<int> expected;
        // Process a imported a.csv with draws 1..400, and b imported b.csv with draws 401..800.
        for (auto [p, first] : {std::pair<QProcess*, int>{&a, 1}, std::pair<QProcess*, int>{&b, 401}}) {
            const QString err = QString::fromUtf8(p->readAllStandardError());
            // Exit code 0 means all 400 of that file's draws must be in the archive. Any other
            // exit code must come with the exclusive-access message.
            if (p->exitCode() == 0) {
                for (int n = first; n < first + 400; ++n)
                    expected.insert(n);
            } else {
                EXPECT_TRUE(err.contains(exclusiveText())) << err.toStdString();
            }
        }
        // If both imports were refused, nothing was written, and the test treats that as a
        // failure.
        EXPECT_FALSE(expected.empty()) << "one of the two always gets the hold";
        // The archive must hold exactly the union of the successful imports. A refused import adds
        // nothing, and a successful one loses nothing to the other.
        EXPECT_EQ(archiveNumbers(dir), expected) << "round " << round;
    }
}

TEST(CliDataSafety, WritersAreRefusedWhileTheDataDirectoryIsHeldAndReadersRead)
{
    TempDir dir;
    QFile::copy(zircon::test::testDataPath("Zircon_5x69.ldr"), dir.file(kArchive));
    dir.write(QStringLiteral("a.csv"), csvDraws(5000, 5001));
    const QByteArray archive = dir.read(kArchive);
    // Holding the stakes file open stands for the hold. It stays open until the test ends, so
    // every command below runs while it is held.
    ExclusiveFile window;  // what a running window holds
    ASSERT_TRUE(window.open(dir.file(kStakes)));
    // Commands that must be refused while the hold exists. They include an export and a download
    // from an unreachable local address, so the exclusive-access message has to appear instead of
    // a connection error.
    const QStringList writers[] = {
        {QStringLiteral("draws"), QStringLiteral("import"), dir.file(QStringLiteral("a.csv"))},
        {QStringLiteral("draws"), QStringLiteral("export"), dir.file(QStringLiteral("here.csv"))},
        {QStringLiteral("prefetch"), QStringLiteral("SUMS")},
        {QStringLiteral("stat"), QStringLiteral("SUMS"), QStringLiteral("--norms")},
        {QStringLiteral("combs"), QStringLiteral("generate"), QStringLiteral("--out"), dir.file(QStringLiteral("x.lcv"))},
        {QStringLiteral("stakes"), QStringLiteral("check")},
        {QStringLiteral("download"), QStringLiteral("--service"), QStringLiteral("https://127.0.0.1:1")},
    };
    for (const QStringList& args : writers) {
        const CliRun r = run(dir, args);
        EXPECT_NE(r.exitCode, 0) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(exclusiveText())) << args.join(u' ').toStdString() << r.err.toStdString();
        // It names the data directory, not some folder of another system.
        EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(dir.path()))) << r.err.toStdString();
    }
    // After all refusals, the archive is byte-identical and neither output file was created.
    EXPECT_EQ(dir.read(kArchive), archive);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("x.lcv"))));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("here.csv"))));

    // This output lies outside the data directory, under the system temp folder. Its name carries
    // the process id so concurrent test runs do not share it.
    const QString elsewhere = QDir::temp().filePath(QStringLiteral("zircon-held-%1.lcv").arg(::getpid()));
    const QStringList readers[] = {
        {QStringLiteral("draws")},
        {QStringLiteral("stat"), QStringLiteral("SUMS")},
        {QStringLiteral("stakes"), QStringLiteral("list")},
        {QStringLiteral("combs"), QStringLiteral("generate"), QStringLiteral("--mode"), QStringLiteral("1"),
         QStringLiteral("--param"), QStringLiteral("1;2;3;4;5;6"), QStringLiteral("--out"), elsewhere},
    };
    // Each reader must succeed while the hold is still open.
    for (const QStringList& args : readers) {
        const CliRun r = run(dir, args);
        EXPECT_EQ(r.exitCode, 0) << args.join(u' ').toStdString() << r.err.toStdString();
    }
    // The file is outside TempDir, so the test removes it itself.
    QFile::remove(elsewhere);
}

TEST(CliDataSafety, DamagedStakeRecordsAreToldAndSkippedByEveryCommand)
{
    TempDir dir;
    // Three combinations of five numbers become three stake records.
    dir.write(QStringLiteral("in.lcv"), "1;2;3;4;5\r\n10;20;30;40;50\r\n11;21;31;41;51\r\n");
    ASSERT_EQ(run(dir, {QStringLiteral("stakes"), QStringLiteral("add"), QStringLiteral("--from"),
                        dir.file(QStringLiteral("in.lcv"))})
                  .exitCode,
              0);
    QByteArray bytes = dir.read(kStakes);
    ASSERT_EQ(bytes.size(), 3 * kStakeRecordSize);  // three stakes
    struct Case {
        const char* what;
        int record;  // 0-based
        int offset;  // byte within the record
        char value;
    };
    // Each case sets one byte of one record to a value the program must reject.
    const Case cases[] = {
        {"the version byte of the first record", 0, 0, 9},
        {"a number of the second record", 1, 20, 99},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy of the sound bytes, so damage from one case never carries
        // into the next.
        QByteArray damaged = bytes;
        damaged[c.record * kStakeRecordSize + c.offset] = c.value;
        dir.write(kStakes, damaged);

        const CliRun list = run(dir, {QStringLiteral("stakes"), QStringLiteral("list")});
        EXPECT_EQ(list.exitCode, 0) << c.what << list.err.toStdString();
        // The message counts records from 1, so record 0 is reported as № 1 and record 1 as № 2.
        EXPECT_TRUE(list.err.contains(QStringLiteral("Запись № %1 файла ставок повреждена!").arg(c.record + 1)))
            << c.what << list.err.toStdString();
        // The damaged stake is skipped, and the two sound ones are still listed under the header.
        EXPECT_EQ(list.lines().size(), 1 + 2) << c.what << ": the header and the two sound stakes";
        EXPECT_EQ(dir.read(kStakes), damaged) << c.what << ": a read changes nothing";

        // check also succeeds. It neither rewrites the file nor sets it aside as a ".unknown-1"
        // copy.
        const CliRun check = run(dir, {QStringLiteral("stakes"), QStringLiteral("check")});
        EXPECT_EQ(check.exitCode, 0) << c.what << check.err.toStdString();
        EXPECT_EQ(dir.read(kStakes), damaged) << c.what << ": never set aside for one record";
        EXPECT_FALSE(QFileInfo::exists(dir.file(kStakes + QStringLiteral(".unknown-1")))) << c.what;
    }
}

TEST(CliDataSafety, FilterValuesMustNameRowsAndTheListMustHoldCombinations)
{
    TempDir dir;
    QFile::copy(zircon::test::testDataPath("Zircon_5x69.ldr"), dir.file(kArchive));
    dir.write(QStringLiteral("in.lcv"), "1;2;3;4;5\r\n2;3;4;5;7\r\n");
    dir.write(QStringLiteral("empty.lcv"), "");
    // Runs the EVEN filter in delete mode on the given input. The output is always out.lcv in the
    // directory.
    const auto filter = [&](const QString& values, const QString& in) {
        return run(dir, {QStringLiteral("filter"), QStringLiteral("EVEN"), QStringLiteral("--values"), values,
                         QStringLiteral("--delete"), QStringLiteral("--in"), dir.file(in), QStringLiteral("--out"),
                         dir.file(QStringLiteral("out.lcv"))});
    };
    struct Case {
        const char* values;
        const char* named;  // what the message must name
    };
    // For each bad value, the message must name exactly the bad part. In "2:3;7:7" only "7:7" is
    // named because 2:3 is accepted. In "x; 2:3 ;y" the bad pieces are named together as "x; y".
    const Case bad[] = {{"2-3", "2-3"}, {"2:3;7:7", "7:7"}, {"x; 2:3 ;y", "x; y"}};
    for (const Case& c : bad) {
        const CliRun r = filter(QString::fromUtf8(c.values), QStringLiteral("in.lcv"));
        EXPECT_NE(r.exitCode, 0) << c.values;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.named))) << c.values << r.err.toStdString();
        // A refused filter writes no output. This works because the one successful run comes last.
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("out.lcv")))) << c.values;
    }
    // ";" names no value at all; any message counts.
    const CliRun none = filter(QStringLiteral(";"), QStringLiteral("in.lcv"));
    EXPECT_NE(none.exitCode, 0);
    EXPECT_FALSE(none.err.trimmed().isEmpty());

    // An empty input file is refused with a message containing the stem "пуст".
    const CliRun empty = filter(QStringLiteral("2:3"), QStringLiteral("empty.lcv"));
    EXPECT_NE(empty.exitCode, 0);
    EXPECT_TRUE(empty.err.contains(QStringLiteral("пуст"))) << empty.err.toStdString();

    const CliRun good = filter(QStringLiteral("2:3"), QStringLiteral("in.lcv"));
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
}

TEST(CliDataSafety, NumbersBeyondWhatTheProgramComputesWithAreRefused)
{
    struct Case {
        const char* what;
        QByteArray ini;
        QByteArray archive;
        QStringList args;
        const char* told;  // a part of the message on standard error
    };
    // topDraw carries draw number 2147483647, the largest int; fine is an ordinary draw numbered
    // 7.
    QByteArray topDraw;
    encodeDraw(zircon::test::makeDraw(2147483647, {1, 2, 3, 4, 5}), topDraw);
    QByteArray fine;
    encodeDraw(zircon::test::makeDraw(7, {1, 2, 3, 4, 5}), fine);
    // A formula of 300 characters under the SHREDDING section.
    const QByteArray longFormula = "[SHREDDING]\r\nFormula1=" + QByteArray(300, '1') + "\r\n";
    // Each case gets its own directory with its own settings and archive. The run must fail and
    // name, in its message, the value that was refused.
    const Case cases[] = {
        {"an offset past the archive", {}, fine, {"stat", "NUMS", "--offset", "2147483647"}, "Смещение"},
        {"a filter offset past the archive", {}, fine, {"filter", "NUMS", "--values", "1", "--keep", "--offset", "5",
                                                         "--in", "full", "--out", "o.lcv"}, "Смещение"},
        {"an offset beyond 32 bits", {}, fine, {"stat", "NUMS", "--offset", "99999999999"}, "--offset"},
        {"a draw number of 2^31-1 in the archive", {}, fine + topDraw, {"draws"}, "Запись 2"},
        {"a stake cost of 1e300", "[STAKES]\r\nCost=1e300\r\n", fine, {"stakes", "check"}, "Cost"},
        {"a prize of -1e300", "[STAKES]\r\nProfits=1\r\nProfit_0_Profit=-1e300\r\n", fine, {"stakes", "list"},
         "Profit_0_Profit"},
        {"a weight of 10^12", "[CDL]\r\nCount=1e12\r\n", fine, {"stat", "NUMS"}, "Count"},
        {"a formula of 300 characters", longFormula, fine, {"stat", "SHR1"}, "Formula1"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write(QStringLiteral("Zircon_5x69.ini"), c.ini);
        dir.write(kArchive, c.archive);
        QStringList args;
        // Only "o.lcv" is turned into a path inside the case's directory; every other argument
        // passes unchanged.
        for (const QString& a : c.args)
            args.append(a == QStringLiteral("o.lcv") ? dir.file(a) : a);
        const CliRun r = run(dir, args);
        EXPECT_NE(r.exitCode, 0) << c.what;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.told))) << c.what << ": " << r.err.toStdString();
        // A refused command leaves the archive byte for byte as seeded.
        EXPECT_EQ(dir.read(kArchive), c.archive) << c.what;
    }

    // A CSV line with such a number is skipped, the others are taken.
    TempDir dir;
    // Of the three lines, only 99999999 may remain. That means 100000000 is already refused, along
    // with 2147483647.
    dir.write(QStringLiteral("in.csv"), "2147483647;01/02/2020;1;2;3;4;5;1\r\n100000000;01/02/2020;1;2;3;4;5;1\r\n"
                                        "99999999;01/02/2020;1;2;3;4;5;1\r\n");
    const CliRun import = run(dir, {QStringLiteral("draws"), QStringLiteral("import"), dir.file(QStringLiteral("in.csv"))});
    EXPECT_EQ(import.exitCode, 0) << import.err.toStdString();
    EXPECT_EQ(archiveNumbers(dir), (std::set<int>{99999999}));
    // Listing the archive built from the surviving line must succeed.
    const CliRun list = run(dir, {QStringLiteral("draws")});
    EXPECT_EQ(list.exitCode, 0);
}

TEST(CliDataSafety, AKilledWritesTemporaryFileGoesAtTheNextStart)
{
    TempDir dir;
    // A real write killed half-way: the full set written as text takes long
    // enough to be caught with its temporary file on the disk.
    QProcess writer;
    writer.start(QStringLiteral(ZIRCON_CLI_PATH), {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("combs"),
                                                   QStringLiteral("generate"), QStringLiteral("--out"),
                                                   dir.file(QStringLiteral("full.lcv"))});
    ASSERT_TRUE(writer.waitForStarted());
    // Matches the temporary file the writer creates beside full.lcv: the target name,
    // kTempFileMark, and any suffix.
    const QStringList pattern{QStringLiteral("full.lcv") + QLatin1String(kTempFileMark) + QStringLiteral("*")};
    QElapsedTimer waited;
    waited.start();
    // Polls every 2 ms until that file appears, the writer exits, or 60 s pass.
    while (QDir(dir.path()).entryList(pattern, QDir::Files).isEmpty() && waited.elapsed() < 60000
           && writer.state() == QProcess::Running)
        QThread::msleep(2);
    // If the writer already finished, there is nothing left to kill, and the test cannot go on.
    ASSERT_EQ(writer.state(), QProcess::Running) << "the write ended before it could be killed";
    ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
    writer.waitForFinished();
    // Exactly one temporary file is left, and the target itself never appeared.
    ASSERT_EQ(QDir(dir.path()).entryList(pattern, QDir::Files).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("full.lcv"))));

    // A write under way in another process (its temporary file held) is left
    // alone; one nobody holds is a crash's leftover.
    const QString live = dir.file(kArchive + QLatin1String(kTempFileMark) + QStringLiteral("Ab3dE9"));
    // A second marked file that no process holds.
    dir.write(kArchive + QLatin1String(kTempFileMark) + QStringLiteral("zzzzzz"), "left by a crash");
    QProcess other;
    // The flock utility opens or creates the live file and holds an exclusive lock on it while
    // sleep runs.
    other.start(QStringLiteral("flock"), {live, QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    // A non-blocking exclusive flock that fails means another process holds the file. If the file
    // cannot be opened, it counts as not held. Closing the descriptor releases any lock this check
    // took.
    const auto heldElsewhere = [&] {
        const int fd = ::open(QFile::encodeName(live).constData(), O_RDONLY);
        const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0)
            ::close(fd);
        return held;
    };
    waited.restart();
    // start() returns before flock has taken its lock, so the test waits up to 30 s for it.
    while (!heldElsewhere() && waited.elapsed() < 30000)
        QThread::msleep(5);
    ASSERT_TRUE(heldElsewhere());

    // Any start of the program cleans up; stakes check is used here.
    const CliRun next = run(dir, {QStringLiteral("stakes"), QStringLiteral("check")});
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    // Both unheld leftovers must be removed, and only the held one remains.
    EXPECT_TRUE(QDir(dir.path()).entryList(pattern, QDir::Files).isEmpty()) << "the killed write's file is gone";
    EXPECT_FALSE(QFileInfo::exists(dir.file(kArchive + QLatin1String(kTempFileMark) + QStringLiteral("zzzzzz"))));
    EXPECT_TRUE(QFileInfo::exists(live)) << "a live writer's file stays";
    // Ends the flock process so its lock and the sleep do not outlive the test.
    other.kill();
    other.waitForFinished();
}

TEST(CliDataSafety, APrefetchFileBuiltUnderOtherSettingsIsBuiltAgain)
{
    TempDir dir;
    const auto prefetch = [&](const char* code) {
        return run(dir, {QStringLiteral("prefetch"), QString::fromLatin1(code)});
    };
    const QString chn = dir.file(QStringLiteral("Prefetchs/Zircon_5x69_CHNC.dfc"));
    dir.write(QStringLiteral("Zircon_5x69.ini"), "[GLOBAL]\r\nChannelSize=10\r\n");
    ASSERT_EQ(prefetch("CHNC").exitCode, 0);
    ASSERT_EQ(prefetch("NUMS").exitCode, 0);
    const QByteArray underTen = dir.read(QStringLiteral("Prefetchs/Zircon_5x69_CHNC.dfc"));
    const QByteArray nums = dir.read(QStringLiteral("Prefetchs/Zircon_5x69_NUMS.dfc"));
    // A second run with unchanged settings rebuilds nothing.
    EXPECT_EQ(prefetch("CHNC").out.trimmed(), QStringLiteral("Создано файлов: 0, оставлено без изменений: 1"));

    // The settings changed by hand, not through the dialog.
    dir.write(QStringLiteral("Zircon_5x69.ini"), "[GLOBAL]\r\nChannelSize=3\r\n");
    const CliRun again = prefetch("CHNC");
    // Editing ChannelSize from 10 to 3 makes the CHNC file stale, so it is rebuilt with different
    // bytes.
    EXPECT_EQ(again.out.trimmed(), QStringLiteral("Создано файлов: 1, оставлено без изменений: 0"));
    EXPECT_NE(dir.read(QStringLiteral("Prefetchs/Zircon_5x69_CHNC.dfc")), underTen);
    EXPECT_EQ(prefetch("NUMS").out.trimmed(), QStringLiteral("Создано файлов: 0, оставлено без изменений: 1"))
        << "a method that no setting touches keeps its file";
    EXPECT_EQ(dir.read(QStringLiteral("Prefetchs/Zircon_5x69_NUMS.dfc")), nums);

    // The table's norms come from a current file too, built when stale.
    dir.write(QStringLiteral("Zircon_5x69.ini"), "[GLOBAL]\r\nChannelSize=10\r\n");
    const CliRun stat = run(dir, {QStringLiteral("stat"), QStringLiteral("CHNC"), QStringLiteral("--norms")});
    EXPECT_EQ(stat.exitCode, 0) << stat.err.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("Prefetchs/Zircon_5x69_CHNC.dfc")), underTen);
    EXPECT_TRUE(QFileInfo::exists(chn));
}

TEST(CliDataSafety, EveryCommandEndsWithAnAnswerOnDamagedFiles)
{
    // Every data file damaged at once: each command ends by itself, with a
    // message whenever it fails, never by a signal.
    std::mt19937 random(11);
    const auto junk = [&](int size) {
        // Uninitialized storage is used here because every byte is overwritten in the loop.
        QByteArray bytes(size, Qt::Uninitialized);
        for (char& c : bytes)
            c = static_cast<char>(random() & 0xFF);
        return bytes;
    };
    TempDir dir;
    // Every data file the commands read, including the settings, formulas, filters and a prefetch
    // file, gets random bytes.
    dir.write(kArchive, junk(24 * 7 + 5));
    dir.write(kStakes, junk(312 * 3 + 17));
    dir.write(QStringLiteral("Zircon_5x69.ini"), junk(300));
    dir.write(QStringLiteral("Zircon_5x69.frm"), junk(200));
    dir.write(QStringLiteral("Zircon_5x69.flt"), junk(100));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Prefetchs")));
    dir.write(QStringLiteral("Prefetchs/Zircon_5x69_NUMS.dfc"), junk(12 * 9 + 3));
    dir.write(QStringLiteral("bad.lcv"), junk(400));
    dir.write(QStringLiteral("bad.csv"), junk(400));
    const QString lcv = dir.file(QStringLiteral("bad.lcv"));
    const QStringList commands[] = {
        {QStringLiteral("draws")},
        {QStringLiteral("draws"), QStringLiteral("export"), dir.file(QStringLiteral("out.csv"))},
        {QStringLiteral("draws"), QStringLiteral("import"), dir.file(QStringLiteral("bad.csv"))},
        {QStringLiteral("methods")},
        {QStringLiteral("stat"), QStringLiteral("NUMS"), QStringLiteral("--norms")},
        {QStringLiteral("prefetch"), QStringLiteral("NUMS")},
        {QStringLiteral("combs"), QStringLiteral("generate"), QStringLiteral("--mode"), QStringLiteral("4"),
         QStringLiteral("--param"), lcv, QStringLiteral("--out"), dir.file(QStringLiteral("gen.lcv"))},
        {QStringLiteral("filter"), QStringLiteral("NUMS"), QStringLiteral("--values"), QStringLiteral("1"),
         QStringLiteral("--keep"), QStringLiteral("--in"), lcv, QStringLiteral("--out"), dir.file(QStringLiteral("f.lcv"))},
        {QStringLiteral("stakes"), QStringLiteral("list")},
        {QStringLiteral("stakes"), QStringLiteral("add"), QStringLiteral("--from"), lcv},
        {QStringLiteral("stakes"), QStringLiteral("check")},
    };
    for (const QStringList& args : commands) {
        QProcess p;
        // Run through QProcess directly, so that exit status and signals can be checked.
        p.start(QStringLiteral(ZIRCON_CLI_PATH), QStringList{QStringLiteral("--data-dir"), dir.path()} + args);
        // Each command gets 120 s; a hang fails the test.
        ASSERT_TRUE(p.waitForFinished(120000)) << args.join(u' ').toStdString();
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // NormalExit rules out an end by a signal such as a crash.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << args.join(u' ').toStdString() << err.toStdString();
        // Only the codes 0, 1 and 2 are accepted, and any failure must print something on standard
        // error.
        EXPECT_TRUE(p.exitCode() >= 0 && p.exitCode() <= 2) << args.join(u' ').toStdString();
        if (p.exitCode() != 0) {
            EXPECT_FALSE(err.trimmed().isEmpty()) << args.join(u' ').toStdString() << " failed without a word";
        }
    }
}
