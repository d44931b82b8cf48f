/*
 * Tests ScriptLog, which appends stamped lines to a text file. Banners and rules are 94
 * characters: a title, then the fill character to the full width. The file name and each line's
 * "[date time]: " prefix come from the log's clock, which setClock replaces so the tests get fixed
 * times. start and startIn only choose the path; each write appends prefix, text and CRLF in UTF-8
 * at once and returns whether it reached the file. Before start and after finish, write returns
 * false without counting a lost line; after a failed write the log switches off, keeps the first
 * failure text and counts every lost line until the next start clears both.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

#include "scripts/ScriptLog.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::TempDir;

namespace {

// The width every banner and rule must have.
constexpr int kBannerWidth = 94;

QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    // A local time with no time zone given, so the expected names and stamps hold wherever the
    // test runs.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A clock that moves one second on with every reading.
std::function<QDateTime()> tickingClock(QDateTime from)
{
    // Held by shared_ptr so every copy of the returned function moves the same time on.
    auto next = std::make_shared<QDateTime>(std::move(from));
    return [next] {
        // The time read is returned before the step, so the first reading is exactly from.
        const QDateTime t = *next;
        *next = next->addSecs(1);
        return t;
    };
}

QString repeated(QChar c, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += c;
    return s;
}

TEST(ScriptLogBanners, EachFillsTheLineWidthAfterItsTitle)
{
    struct Case {
        QString banner;
        QString title;
        QChar fill;
    };
    const Case cases[] = {
        {ScriptLog::startBanner(), QStringLiteral("### ЗАПУСК СЦЕНАРИЯ "), u'#'},
        {ScriptLog::endBanner(), QStringLiteral("### ЗАВЕРШЕНИЕ СЦЕНАРИЯ "), u'#'},
        {ScriptLog::stopBanner(), QStringLiteral("### ВЫПОЛНЕНИЕ СЦЕНАРИЯ ПРЕРВАНО "), u'#'},
        {ScriptLog::offsetBanner(0), QStringLiteral("=== Выполнение сценария для смещения 000000 "), u'='},
        {ScriptLog::offsetBanner(42), QStringLiteral("=== Выполнение сценария для смещения 000042 "), u'='},
        {ScriptLog::offsetBanner(123456), QStringLiteral("=== Выполнение сценария для смещения 123456 "), u'='},
        {ScriptLog::equalsRule(), QString(), u'='},
        {ScriptLog::dashRule(), QString(), u'-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner.toStdString());
        EXPECT_EQ(c.banner.size(), kBannerWidth);
        // The title is followed by fill up to the width; offsetBanner pads its number to six
        // digits, so 42 gives 000042.
        EXPECT_EQ(c.banner, c.title + repeated(c.fill, kBannerWidth - static_cast<int>(c.title.size())));
    }
}

TEST(ScriptLogNames, FileNameAndStampUseTheLocalTimeInTwoDigitFields)
{
    const QDateTime t = at(2024, 3, 5, 7, 8, 9);
    // Each field has two digits, so March 5 at 7:08:09 gives 03-05 and 07-08-09.
    EXPECT_EQ(ScriptLog::fileNameFor(t), QStringLiteral("ScriptLog_2024-03-05-07-08-09.txt"));
    EXPECT_EQ(ScriptLog::linePrefix(t), QStringLiteral("[2024-03-05 07:08:09]: "));
    const QDateTime late = at(1999, 12, 31, 23, 59, 58);
    EXPECT_EQ(ScriptLog::fileNameFor(late), QStringLiteral("ScriptLog_1999-12-31-23-59-58.txt"));
    EXPECT_EQ(ScriptLog::linePrefix(late), QStringLiteral("[1999-12-31 23:59:58]: "));
}

TEST(ScriptLogWriting, EveryLineIsStampedEndedByCrLfInUtf8AndOnTheDiskAtOnce)
{
    TempDir dir;
    ScriptLog log;
    log.setClock(tickingClock(at(2024, 1, 2, 3, 4, 5)));
    log.start(dir.file(QStringLiteral("run.txt")));
    EXPECT_TRUE(log.enabled());
    // The file appears only with the first write.
    EXPECT_FALSE(QFile::exists(log.path())) << "starting writes nothing";

    ASSERT_TRUE(log.write(QStringLiteral("первая")));
    const QByteArray first = QByteArrayLiteral("[2024-01-02 03:04:05]: ") + QStringLiteral("первая").toUtf8() +
                             QByteArrayLiteral("\r\n");
    EXPECT_EQ(dir.read(QStringLiteral("run.txt")), first);

    // An empty text still gets its stamp and CRLF; each write reads the clock once, so the three
    // lines carry seconds 05, 06 and 07.
    ASSERT_TRUE(log.write(QString()));
    ASSERT_TRUE(log.write(ScriptLog::startBanner()));
    const QByteArray all = first + QByteArrayLiteral("[2024-01-02 03:04:06]: \r\n") +
                           QByteArrayLiteral("[2024-01-02 03:04:07]: ") + ScriptLog::startBanner().toUtf8() +
                           QByteArrayLiteral("\r\n");
    EXPECT_EQ(dir.read(QStringLiteral("run.txt")), all);
    EXPECT_TRUE(log.failure().isEmpty());
    EXPECT_EQ(log.linesLost(), 0);
}

TEST(ScriptLogWriting, AnExistingFileIsAppendedTo)
{
    TempDir dir;
    dir.write(QStringLiteral("run.txt"), QByteArrayLiteral("earlier\r\n"));
    ScriptLog log;
    // A fixed clock, since the stamp alone is checked.
    log.setClock([] { return at(2024, 6, 7, 8, 9, 10); });
    log.start(dir.file(QStringLiteral("run.txt")));
    ASSERT_TRUE(log.write(QStringLiteral("x")));
    EXPECT_EQ(dir.read(QStringLiteral("run.txt")), QByteArrayLiteral("earlier\r\n[2024-06-07 08:09:10]: x\r\n"));
}

TEST(ScriptLogWriting, StartingInAFolderNamesTheFileByTheClock)
{
    TempDir dir;
    ScriptLog log;
    log.setClock([] { return at(2023, 11, 30, 22, 1, 2); });
    // startIn reads the clock for the file name; with the clock fixed, the first line carries the
    // same second as the name.
    log.startIn(dir.path());
    EXPECT_EQ(log.path(), QDir(dir.path()).filePath(QStringLiteral("ScriptLog_2023-11-30-22-01-02.txt")));
    ASSERT_TRUE(log.write(QStringLiteral("a")));
    EXPECT_EQ(dir.read(QStringLiteral("ScriptLog_2023-11-30-22-01-02.txt")),
              QByteArrayLiteral("[2023-11-30 22:01:02]: a\r\n"));
}

TEST(ScriptLogWriting, NothingIsWrittenBeforeTheStartOrAfterTheFinish)
{
    TempDir dir;
    ScriptLog log;
    EXPECT_FALSE(log.enabled());
    // A write before start returns false but is no lost line.
    EXPECT_FALSE(log.write(QStringLiteral("too early")));
    EXPECT_EQ(log.linesLost(), 0);

    log.start(dir.file(QStringLiteral("run.txt")));
    ASSERT_TRUE(log.write(QStringLiteral("a")));
    const QByteArray before = dir.read(QStringLiteral("run.txt"));
    log.finish();
    EXPECT_FALSE(log.enabled());
    EXPECT_FALSE(log.write(QStringLiteral("too late")));
    EXPECT_EQ(dir.read(QStringLiteral("run.txt")), before);
    // finish keeps the path.
    EXPECT_EQ(log.path(), dir.file(QStringLiteral("run.txt")));
    EXPECT_EQ(log.linesLost(), 0) << "a finished log loses nothing";
    EXPECT_TRUE(log.failure().isEmpty());
}

TEST(ScriptLogFailure, TheFirstFailedWriteSwitchesTheLogOffAndLaterLinesAreCounted)
{
    TempDir dir;
    // The folder is made so the second path names a directory, which cannot be opened as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString paths[] = {
        dir.file(QStringLiteral("missing/run.txt")),  // inside a folder that does not exist
        dir.file(QStringLiteral("folder")),           // a folder in place of the file
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // The same open the log makes, done here only to get the system's error text that the
        // failure message must quote.
        QFile probe(path);
        ASSERT_FALSE(probe.open(QIODevice::WriteOnly | QIODevice::Append));
        const QString expected = QStringLiteral("Ошибка записи журнала: ") + probe.errorString() + u'!';

        ScriptLog log;
        log.start(path);
        EXPECT_FALSE(log.write(QStringLiteral("one")));
        EXPECT_FALSE(log.enabled());
        EXPECT_EQ(log.failure(), expected);
        // The failed write is itself the first lost line.
        EXPECT_EQ(log.linesLost(), 1);
        EXPECT_FALSE(log.write(QStringLiteral("two")));
        EXPECT_FALSE(log.write(QString()));
        // Every write after the failure, the empty one included, adds one.
        EXPECT_EQ(log.linesLost(), 3);
        EXPECT_EQ(log.failure(), expected) << "the first failure is the one kept";

        // The next run starts clean and writes again.
        log.start(dir.file(QStringLiteral("good.txt")));
        // start clears the failure text and the lost-line count.
        EXPECT_TRUE(log.failure().isEmpty());
        EXPECT_EQ(log.linesLost(), 0);
        EXPECT_TRUE(log.write(QStringLiteral("ok")));
        EXPECT_TRUE(dir.read(QStringLiteral("good.txt")).endsWith(QByteArrayLiteral("]: ok\r\n")));
        // Removed so the next path's check sees only that run's lines.
        QFile::remove(dir.file(QStringLiteral("good.txt")));
    }
}

}  // namespace
