/*
 * Tests StakesFile over an ExclusiveFile hold. The start-up check keeps sound files, drops a torn
 * tail, and sets a file of unknown format aside under a numbered name. A read-only look changes
 * nothing. Rewrites go through a temporary file with the steps "temp-written", "renamed" and
 * "held". A step probe that tries a second open shows the lock is held at each step. Failures
 * while creating, reading, renaming or flushing leave the old bytes in place. Reads from the end,
 * buffered appends, the exists index, clear, a closed file, the temporary path and permission
 * carry-over are also covered.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "core/Error.h"
#include "core/ExclusiveFile.h"
#include "stakes/StakeDeleting.h"
#include "stakes/StakesFile.h"
#include "stakes/StakesTestSupport.h"

using namespace zircon;
using zircon::test::encodeAll;
using zircon::test::OpenStakes;
using zircon::test::plainStake;

namespace {

std::vector<StakeRecord> threeStakes()
{
    return {plainStake(1200, {1, 2, 3, 4, 5}), StakeRecord::separator(), plainStake(1201, {6, 7, 8, 9, 10})};
}

// Runs f and returns the text of the zircon Error it throws, or an empty string if it throws none.
// Other exception types propagate to the test.
QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.text();
    }
    return {};
}

}  // namespace

TEST(StakesFile, StartUpKeepsASoundFileAsItIs)
{
    const QByteArray content = encodeAll(threeStakes());
    OpenStakes s(content);
    EXPECT_EQ(s.report().records, 3);
    EXPECT_TRUE(s.report().warning().isEmpty());
    EXPECT_EQ(s.bytes(), content);
    EXPECT_EQ(s.file().count(), 3);
    EXPECT_EQ(s.records(), threeStakes());
}

TEST(StakesFile, StartUpOfAMissingFileGivesAnEmptyOne)
{
    OpenStakes s;
    EXPECT_EQ(s.report().records, 0);
    EXPECT_TRUE(s.report().warning().isEmpty());
    EXPECT_FALSE(s.file().hasRecords());
    EXPECT_TRUE(QFileInfo::exists(s.path()));
}

// Each tail is shorter than a record, so only it may be cut. Two records plus 311 bytes leaves 311
// torn bytes, and no whole records plus 100 bytes leaves an empty file.
TEST(StakesFile, StartUpDropsOnlyATornTail)
{
    struct Case {
        int wholeRecords;
        int tailBytes;
    };
    // 313 bytes: one record and a stray byte; a lone partial first record.
    const Case cases[] = {{1, 1}, {3, 5}, {2, 311}, {0, 100}};
    for (const Case& c : cases) {
        std::vector<StakeRecord> records = threeStakes();
        records.resize(static_cast<size_t>(c.wholeRecords));
        const QByteArray whole = encodeAll(records);
        // The tail is the first tailBytes of a fully encoded stake, as a partly written append
        // would leave.
        QByteArray content = whole + encodeStake(plainStake(1300, {11, 12, 13, 14, 15})).left(c.tailBytes);
        if (c.wholeRecords == 0)
            content[0] = static_cast<char>(kStakeRecordVersion);
        OpenStakes s(content);
        EXPECT_EQ(s.report().records, c.wholeRecords) << c.tailBytes;
        EXPECT_EQ(s.report().tornTailBytes, c.tailBytes);
        EXPECT_TRUE(s.report().movedAsideTo.isEmpty());
        EXPECT_TRUE(s.report().warning().contains(QString::number(c.tailBytes)));
        // Only the tail is cut. The whole records before it must stay byte for byte, and the
        // report must carry the byte count in its warning.
        EXPECT_EQ(s.bytes(), whole) << "the whole records stay byte for byte";
        EXPECT_EQ(s.file().count(), c.wholeRecords);
        EXPECT_TRUE(s.secondOpenerRefused());
    }
}

// Three contents are tried: records all in an older version, plain text, and older records plus
// one stray byte. A file named .unknown-1 already exists, so the set-aside copy must go to
// .unknown-2 and leave the earlier one alone. The probe tries a second open at each step, so all
// three refusals show the lock was never let go.
TEST(StakesFile, StartUpMovesAFileOfUnknownFormatAsideAndKeepsTheLock)
{
    QByteArray old = encodeAll(threeStakes());
    for (int i = 0; i < 3; ++i)
        old[i * kStakeRecordSize] = 1;  // an older record format throughout
    const QByteArray odd = QByteArray("not a stakes file at all");
    for (const QByteArray& content : {old, odd, old + "x"}) {
        std::vector<QString> stepsRefused;
        test::TempDir dir;
        const QString path = dir.file(QStringLiteral("Zircon_5x69.lsk"));
        dir.write(QStringLiteral("Zircon_5x69.lsk"), content);
        dir.write(QStringLiteral("Zircon_5x69.lsk.unknown-1"), "an earlier one");
        ExclusiveFile hold;
        ASSERT_TRUE(hold.open(path));
        StakesFile file(hold);
        file.setStepProbe([&](const char* step) {
            ExclusiveFile other;
            if (!other.open(path))
                stepsRefused.push_back(QString::fromLatin1(step));
        });
        const StakesStartupReport report = file.checkAtStartUp();
        EXPECT_EQ(stepsRefused, (std::vector<QString>{"temp-written", "renamed", "held"}));
        EXPECT_EQ(report.movedAsideTo, dir.file(QStringLiteral("Zircon_5x69.lsk.unknown-2")));
        EXPECT_TRUE(report.warning().contains(report.movedAsideTo));
        EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.lsk.unknown-2")), content) << "never truncated";
        EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.lsk.unknown-1")), QByteArray("an earlier one"));
        // The name now holds a new empty file, and that file is the one held. The append below
        // lands under the name.
        EXPECT_EQ(QFileInfo(path).size(), 0);
        EXPECT_FALSE(QFileInfo::exists(file.tempPath()));
        ExclusiveFile other;
        EXPECT_FALSE(other.open(path));

        // The new file is the one held: what is appended lands under the name.
        file.append(plainStake(5, {1, 2, 3, 4, 5}));
        file.flush();
        EXPECT_EQ(QFileInfo(path).size(), kStakeRecordSize);
    }
}

// 200 records alternate stake and separator. The fourth case spoils 2 of every 5 records (80 of
// 200) and the file stays. The fifth case spoils 3 of every 4 (150) and the file is set aside.
// Damage alone decides only when it reaches that scale.
TEST(StakesFile, DamagedRecordsNeverSetTheFileAside)
{
    // Records of a sound file with some damaged: the file as a whole decides,
    // so they stay where they are and the readers skip them.
    std::vector<StakeRecord> records;
    for (int i = 0; i < 200; ++i)
        records.push_back(i % 2 ? StakeRecord::separator() : plainStake(1000 + i, {1, 2, 3, 4, static_cast<uint8_t>(5 + i % 60)}));
    const QByteArray sound = encodeAll(records);
    struct Case {
        std::vector<int> damaged;  // records whose version byte is spoiled
        bool kept;
    };
    const Case cases[] = {
        {{0}, true},
        {{0, 1}, true},
        {{0, 50, 100, 150, 199}, true},
        {[] { std::vector<int> v; for (int i = 0; i < 200; ++i) if (i % 5 < 2) v.push_back(i); return v; }(), true},
        {[] { std::vector<int> v; for (int i = 0; i < 200; ++i) if (i % 4) v.push_back(i); return v; }(), false},
    };
    for (const Case& c : cases) {
        QByteArray content = sound;
        for (int i : c.damaged)
            content[i * kStakeRecordSize] = 7;
        OpenStakes s(content);
        EXPECT_EQ(s.report().movedAsideTo.isEmpty(), c.kept) << c.damaged.size();
        if (!c.kept)
            continue;
        EXPECT_EQ(s.bytes(), content) << "nothing rewritten";
        EXPECT_EQ(s.file().count(), 200);
        EXPECT_THROW(s.file().read(c.damaged.front()), Error);
        // Picks the first undamaged record to read: index 2 when records 0 and 1 are both spoiled,
        // otherwise index 1.
        const int next = c.damaged.size() > 1 && c.damaged[1] == 1 ? 2 : 1;
        EXPECT_EQ(s.file().read(next), records[static_cast<size_t>(next)]);
    }

    // A file of two records, one damaged: half of it is sound, so it stays.
    QByteArray two = encodeAll({plainStake(5, {1, 2, 3, 4, 5}), plainStake(6, {1, 2, 3, 4, 6})});
    two[0] = 9;
    OpenStakes s(two);
    EXPECT_TRUE(s.report().movedAsideTo.isEmpty());
    EXPECT_EQ(s.bytes(), two);
}

// checkAtStartUp(false) is a read-only check. A file of unknown format raises an Error instead of
// being set aside. A torn tail is tolerated and only the three whole records count. In every case
// the file and the directory stay exactly as they were.
TEST(StakesFile, ReadOnlyLookChangesNothing)
{
    const QByteArray whole = encodeAll(threeStakes());
    QByteArray foreign = whole;
    for (int i = 0; i < 3; ++i)
        foreign[i * kStakeRecordSize] = 1;
    struct Case {
        QByteArray content;
        bool refused;
        int records;
    };
    const Case cases[] = {
        {whole, false, 3},
        {whole + encodeStake(plainStake(7, {1, 2, 3, 4, 5})).left(40), false, 3},  // an append under way
        {foreign, true, 0},
        {QByteArray("not a stakes file at all"), true, 0},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        dir.write(QStringLiteral("Zircon_5x69.lsk"), c.content);
        ExclusiveFile look;
        ASSERT_TRUE(look.openForReading(dir.file(QStringLiteral("Zircon_5x69.lsk"))));
        StakesFile file(look);
        const QString error = errorOf([&] { file.checkAtStartUp(false); });
        EXPECT_EQ(!error.isEmpty(), c.refused) << error.toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.lsk")), c.content);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "nothing set aside";
        if (!c.refused) {
            EXPECT_EQ(file.count(), c.records);
            // read(2) is the third record, which lies before the torn tail and is still readable.
            EXPECT_EQ(file.read(2), threeStakes()[2]);
            // A look is no hold: a writer may still take the file.
            ExclusiveFile writer;
            EXPECT_TRUE(writer.open(dir.file(QStringLiteral("Zircon_5x69.lsk"))));
        }
    }
}

// Deleting row 2 removes the separator through a full rewrite. The probe checks the lock at each
// step. At the first step it also checks that the old file under the name is still intact.
TEST(StakesFile, SecondOpenerIsRefusedAtEveryStepOfARewrite)
{
    OpenStakes s(encodeAll(threeStakes()));
    const QByteArray before = s.bytes();
    EXPECT_TRUE(s.secondOpenerRefused());
    std::vector<QString> steps;
    s.file().setStepProbe([&](const char* step) {
        steps.push_back(QString::fromLatin1(step));
        EXPECT_TRUE(s.secondOpenerRefused()) << step;
        if (steps.size() == 1) {
            EXPECT_EQ(s.bytes(), before) << "the old file is whole until the rename";
        }
    });
    EXPECT_EQ(deleteStakeRows(s.file(), 2, 2), 1);
    EXPECT_EQ(steps, (std::vector<QString>{"temp-written", "renamed", "held"}));
    EXPECT_TRUE(s.secondOpenerRefused()) << "right after the rewrite";
    EXPECT_EQ(s.bytes(), encodeAll({threeStakes()[0], threeStakes()[2]}));
    EXPECT_FALSE(QFileInfo::exists(s.file().tempPath()));

    // Appends after the rewrite go to the new file under the name.
    s.file().append(plainStake(1300, {1, 2, 3, 4, 6}));
    s.file().flush();
    // Two records stayed after the deletion and one was appended, so the new file holds three.
    EXPECT_EQ(s.bytes().size(), 3 * kStakeRecordSize);
    EXPECT_TRUE(s.secondOpenerRefused());

    // Once let go, the file can be taken: the refusals above were the lock.
    s.hold().close();
    EXPECT_FALSE(s.secondOpenerRefused());
}

// Renaming the held file keeps its lock and content under another name. The non-empty directory
// then put in its place makes the rename of the temporary file fail.
TEST(StakesFile, FailedRenameLeavesTheOldFileByteIdenticalAndHeld)
{
    OpenStakes s(encodeAll(threeStakes()));
    const QByteArray before = s.bytes();
    // The held file is moved to another name (it keeps its content and the
    // lock), and a directory with something in it takes its name, so the
    // temporary file cannot be renamed onto it.
    const QString moved = s.path() + QStringLiteral(".held");
    ASSERT_TRUE(QFile::rename(s.path(), moved));
    ASSERT_TRUE(QDir().mkpath(s.path() + QStringLiteral("/inner")));

    const QString error = errorOf([&] { deleteStakeRows(s.file(), 1, 1); });
    // The error must be the rename/remove failure message. The held bytes stay the same, the
    // temporary file is removed, and the records read back as before.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Ошибка переименования / удаления временного файла ставок")))
        << error.toStdString();
    QFile heldFile(moved);
    ASSERT_TRUE(heldFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(heldFile.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(s.file().tempPath()));
    EXPECT_EQ(s.records(), threeStakes());
    ExclusiveFile other;
    EXPECT_FALSE(other.open(moved)) << "the lock was never let go";

    // With the name free again the same deletion goes through.
    ASSERT_TRUE(QDir(s.path()).removeRecursively());
    ASSERT_TRUE(QFile::rename(moved, s.path()));
    // With the name restored, the same deletion works and leaves the separator and stake 1201.
    EXPECT_EQ(deleteStakeRows(s.file(), 1, 1), 1);
    EXPECT_EQ(s.records(), (std::vector<StakeRecord>{threeStakes()[1], threeStakes()[2]}));
}

// A non-empty directory at the temporary path stops the temporary file from being created. The
// rewrite throws, and the file, its count and the lock stay as they were.
TEST(StakesFile, TemporaryFileThatCannotBeCreatedLeavesTheFileAlone)
{
    OpenStakes s(encodeAll(threeStakes()));
    const QByteArray before = s.bytes();
    ASSERT_TRUE(QDir().mkpath(s.file().tempPath() + QStringLiteral("/inner")));
    EXPECT_THROW(deleteStakeRows(s.file(), 1, 3), Error);
    EXPECT_EQ(s.bytes(), before);
    EXPECT_EQ(s.file().count(), 3);
    EXPECT_TRUE(s.secondOpenerRefused());
}

// count() was 3 before the file is shrunk to two records. Reading the third record during the
// rewrite must then throw instead of writing a blank record, and the file and the temporary path
// stay untouched.
TEST(StakesFile, ReadFailureAbortsTheRewriteInsteadOfCopyingZeros)
{
    OpenStakes s(encodeAll(threeStakes()));
    EXPECT_EQ(s.file().count(), 3);
    // The file loses its last record behind the program's back: reading it
    // now fails, and nothing may be made up in its place.
    ASSERT_TRUE(QFile::resize(s.path(), 2 * kStakeRecordSize));
    const QByteArray before = s.bytes();
    EXPECT_THROW(deleteStakeRows(s.file(), 1, 1), Error);
    EXPECT_EQ(s.bytes(), before);
    EXPECT_FALSE(QFileInfo::exists(s.file().tempPath()));
}

// With the second argument true, negative indices count from the end, so -1 is the last record and
// -2 the one before. -4 lies before the first record, and 0 from the end is refused. From the
// start, index 3 is past the three records and gives the not-found text.
TEST(StakesFile, ReadsFromStartAndFromEnd)
{
    OpenStakes s(encodeAll(threeStakes()));
    EXPECT_EQ(s.file().read(0), threeStakes()[0]);
    EXPECT_EQ(s.file().read(-1, true), threeStakes()[2]);
    EXPECT_EQ(s.file().read(-2, true), threeStakes()[1]);
    const QString error = errorOf([&] { s.file().read(3); });
    EXPECT_EQ(error, QStringLiteral("Запись со индексом 3 в файле данных не найдена!"));
    EXPECT_THROW(s.file().read(-4, true), Error);
    EXPECT_THROW(s.file().read(0, true), Error);
}

// The last record has been read before each write, so every check below fails if append or
// writeBlock leave a stale copy behind.
TEST(StakesFile, AnyWriteRefreshesWhatReadsSee)
{
    OpenStakes s(encodeAll(threeStakes()));
    EXPECT_EQ(s.file().read(-1, true), threeStakes()[2]);  // the last record is cached now
    const StakeRecord added = plainStake(1400, {20, 21, 22, 23, 24});
    s.file().append(added);
    EXPECT_EQ(s.file().count(), 4);
    EXPECT_EQ(s.file().read(-1, true), added);
    // endsWithStake follows the kind of the last record: true after a stake, false after a
    // separator.
    EXPECT_TRUE(s.file().endsWithStake());
    s.file().append(StakeRecord::separator());
    EXPECT_FALSE(s.file().endsWithStake());
    EXPECT_EQ(s.file().read(-1, true), StakeRecord::separator());

    StakeRecord changed = threeStakes()[0];
    changed.checked = true;
    changed.matched.count = 0;
    s.file().writeBlock(0, encodeStake(changed));
    EXPECT_EQ(s.file().read(0), changed);
}

// Appends are counted at once but nothing reaches the disk until flush. After flush, ten records
// are on disk and readable, and the last one is draw 109.
TEST(StakesFile, AppendsAreBufferedUntilFlushed)
{
    OpenStakes s;
    for (int i = 0; i < 10; ++i)
        s.file().append(plainStake(100 + i, {1, 2, 3, 4, 5}));
    EXPECT_EQ(s.file().count(), 10);
    EXPECT_EQ(s.bytes().size(), 0);
    s.file().flush();
    EXPECT_EQ(s.bytes().size(), 10 * kStakeRecordSize);
    EXPECT_EQ(s.file().read(9).drawNumber, 109);
}

// numbers.count 9 is more than the eight slots of nums. append must throw before the record is
// buffered, so both count and the flushed size stay 0.
TEST(StakesFile, RecordThatWouldNotReadBackIsNotAppended)
{
    OpenStakes s;
    StakeRecord bad = plainStake(100, {1, 2, 3, 4, 5});
    bad.numbers.count = 9;
    EXPECT_THROW(s.file().append(bad), Error);
    EXPECT_EQ(s.file().count(), 0);
    s.file().flush();
    EXPECT_EQ(s.bytes().size(), 0);
}

// The size limit of four records plus 100 bytes lets a flush of three more records stop partway
// through. SIGXFSZ is ignored so that the write fails instead of ending the process.
TEST(StakesFile, FailedFlushLeavesNoTornRecord)
{
    OpenStakes s(encodeAll(threeStakes()));
    // A file size limit makes the write stop part of the way through.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4 * kStakeRecordSize + 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int i = 0; i < 3; ++i)
        s.file().append(plainStake(2000 + i, {1, 2, 3, 4, 5}));
    EXPECT_THROW(s.file().flush(), Error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    // After the failed flush the file holds exactly the three original records and none of the
    // buffered ones is counted.
    EXPECT_EQ(s.bytes(), encodeAll(threeStakes()));
    EXPECT_EQ(s.file().count(), 3);
}

// exists matches a draw number together with the set of numbers, in any order. Another draw, one
// different number, a subset of four, or a number raised by 128 all fail. A separator's -1 and an
// empty set are never stakes.
TEST(StakesFile, ExistsComparesDrawAndNumberSetThroughTheIndex)
{
    OpenStakes s(encodeAll(threeStakes()));
    TShema numbers;
    numbers.count = 5;
    numbers.nums = {5, 4, 3, 2, 1, 0, 0, 0};
    EXPECT_TRUE(s.file().exists(1200, numbers)) << "any order";
    EXPECT_FALSE(s.file().exists(1201, numbers)) << "another draw";
    numbers.nums[0] = 6;
    EXPECT_FALSE(s.file().exists(1200, numbers)) << "another number";
    TShema four = numbers;
    four.count = 4;
    four.nums = {1, 2, 3, 4, 0, 0, 0, 0};
    EXPECT_FALSE(s.file().exists(1200, four)) << "a subset is not the same set";
    TShema outside = numbers;
    outside.nums = {1, 2, 3, 4, 5 + 128, 0, 0, 0};
    EXPECT_FALSE(s.file().exists(1200, outside));
    EXPECT_FALSE(s.file().exists(-1, TShema{})) << "separators are not stakes";

    // Kept current through appends, rewrites and clearing.
    s.file().append(plainStake(1500, {10, 20, 30, 40, 50}));
    TShema added;
    added.count = 5;
    added.nums = {50, 40, 30, 20, 10, 0, 0, 0};
    EXPECT_TRUE(s.file().exists(1500, added));
    // Deleting row 1 removes stake 1200. The index must drop it but keep 1500, and after clear
    // both are gone.
    EXPECT_EQ(deleteStakeRows(s.file(), 1, 1), 1);
    numbers.nums = {1, 2, 3, 4, 5, 0, 0, 0};
    EXPECT_FALSE(s.file().exists(1200, numbers));
    EXPECT_TRUE(s.file().exists(1500, added));
    s.file().clear();
    EXPECT_FALSE(s.file().exists(1500, added));
}

// Byte kStakeRecordSize + 1 is the separator's kind, set to 9, and the third record's version byte
// is set to 7. Three of the five records stay sound, so the file is not set aside.
TEST(StakesFile, ExistsSkipsADamagedRecord)
{
    std::vector<StakeRecord> records = threeStakes();
    records.push_back(plainStake(1202, {11, 12, 13, 14, 15}));
    records.push_back(StakeRecord::separator());
    QByteArray content = encodeAll(records);
    content[kStakeRecordSize + 1] = 9;  // the separator's kind: no such kind
    content[2 * kStakeRecordSize] = 7;  // the second stake's version
    OpenStakes s(content);
    ASSERT_TRUE(s.report().movedAsideTo.isEmpty());
    TShema numbers;
    numbers.count = 5;
    numbers.nums = {1, 2, 3, 4, 5, 0, 0, 0};
    EXPECT_TRUE(s.file().exists(1200, numbers)) << "the sound stake is still found";
    numbers.nums = {6, 7, 8, 9, 10, 0, 0, 0};
    EXPECT_FALSE(s.file().exists(1201, numbers)) << "a damaged record names no stake";
    // The damage message numbers records from 1, so index 1 is reported as № 2.
    EXPECT_EQ(errorOf([&] { s.file().read(1); }), QStringLiteral("Запись № 2 файла ставок повреждена!"));
    EXPECT_EQ(s.file().read(0), threeStakes()[0]);
}

// clear drops the buffered append as well as the records on disk, and it keeps the lock on the now
// empty file.
TEST(StakesFile, ClearEmptiesTheHeldFile)
{
    OpenStakes s(encodeAll(threeStakes()));
    s.file().append(plainStake(1, {1, 2, 3, 4, 5}));
    s.file().clear();
    EXPECT_EQ(s.file().count(), 0);
    EXPECT_EQ(s.bytes().size(), 0);
    EXPECT_FALSE(s.file().endsWithStake());
    EXPECT_TRUE(s.secondOpenerRefused());
}

// The ExclusiveFile behind this StakesFile was never opened. Every operation, the start-up check
// included, must throw instead of acting on no file.
TEST(StakesFile, OperationsOnAFileNotOpenAreRefused)
{
    ExclusiveFile closed;
    StakesFile file(closed);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(errorOf([&] { file.count(); }), QStringLiteral("Файл ставок не открыт!"));
    EXPECT_THROW(file.read(0), Error);
    EXPECT_THROW(file.append(StakeRecord::separator()), Error);
    EXPECT_THROW(file.exists(1, TShema{}), Error);
    EXPECT_THROW(file.rewrite([](int, const char*) { return true; }), Error);
    EXPECT_THROW(file.clear(), Error);
    EXPECT_THROW(file.checkAtStartUp(), Error);
}

TEST(StakesFile, TemporaryFileSitsBesideTheStakesFile)
{
    OpenStakes s;
    // The temporary file takes the stakes file's base name with the .~tmp suffix in the same
    // directory.
    EXPECT_EQ(s.file().tempPath(), s.dir().file(QStringLiteral("Zircon_5x69.~tmp")));
}

TEST(StakesFile, RewriteKeepsThePermissionsOfTheFile)
{
    OpenStakes s(encodeAll(threeStakes()));
    const QByteArray name = QFile::encodeName(s.path());
    // The mode 0600 set here must carry over to the new file once the rewrite renames it onto the
    // name.
    ASSERT_EQ(::chmod(name.constData(), 0600), 0);
    EXPECT_EQ(deleteStakeRows(s.file(), 1, 1), 1);
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}
