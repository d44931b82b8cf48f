/*
 * Tests Workspace against a TempDir and a FakeHost, which records status panels, messages and busy
 * changes and replays canned answers to questions. Each test builds a Workspace over dir.path()
 * with that host and, where it needs the draws, calls loadArchive before any other operation. It
 * then checks both the in-memory archive and the bytes on disk. The fixture's seed writes an
 * encoded archive under the file name the Workspace reads, and archiveBytes reads it back, so a
 * test can compare the file with encodeArchive of the current draws and so prove that each change
 * was saved at once.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "support/DrawFixtures.h"
#include "core/DrawArchive.h"
#include "core/DrawRecord.h"
#include "shell/Workspace.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::FakeHost;
using zircon::test::TempDir;

using zircon::test::makeDraw;

namespace {

class WorkspaceTest : public ::testing::Test {
protected:
    // Overwrites the archive file with encodeArchive output; it must run before the Workspace's
    // loadArchive for the draws to be seen.
    void seed(const TDrawsArray& draws) { dir.write(QStringLiteral("Zircon_5x69.ldr"), encodeArchive(draws)); }
    QByteArray archiveBytes() const { return dir.read(QStringLiteral("Zircon_5x69.ldr")); }

    TempDir dir;
    // Collects what the Workspace shows: panels by index, messages with their kind, busy toggles,
    // and the answers queue used for Question replies.
    FakeHost host;
};

}  // namespace

TEST_F(WorkspaceTest, LoadsTheSampleAndFillsTheStatusPanels)
{
    // Puts the sample archive into the directory; the test expects 1241 draws from it.
    dir.copyArchive();
    Workspace ws(dir.path(), host);
    int refreshes = 0;
    // Adding the bool counts only forced refreshes (true adds 1, false adds 0), so exactly one
    // forced refresh is expected from the load.
    ws.setDrawsListRefresher([&](bool force) { refreshes += force; });
    EXPECT_TRUE(ws.loadArchive());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(host.panels[0], QStringLiteral("Архив тиражей: 1241"));
    EXPECT_EQ(host.panels[1], QStringLiteral("Следующий тираж: 1242"));
    EXPECT_EQ(host.panels[2], QString());
    EXPECT_EQ(host.panels[6], QString());  // cleared after the load
    // Busy is switched on and off exactly once around the load.
    EXPECT_EQ(host.busyChanges, (std::vector<bool>{true, false}));

    // Offset 2: the third-newest draw is current, panel 2 shows the second-newest.
    EXPECT_TRUE(ws.setDrawsOffset(2));
    // Worked case: with newest draw 1241, offset 2 makes 1239 current, so the next-draw panel
    // reads 1240.
    EXPECT_EQ(host.panels[1], QStringLiteral("Следующий тираж: 1240"));
    EXPECT_EQ(host.panels[2], QStringLiteral("8;23;25;40;53"));
}

TEST_F(WorkspaceTest, EmptyArchivePanels)
{
    // Nothing is seeded, so the directory holds no archive file.
    Workspace ws(dir.path(), host);
    EXPECT_TRUE(ws.loadArchive());
    EXPECT_TRUE(host.messages.empty());  // a missing file is no error
    EXPECT_EQ(host.panels[0], QStringLiteral("Архив тиражей: 0"));
    // With zero draws the next draw number starts at 1.
    EXPECT_EQ(host.panels[1], QStringLiteral("Следующий тираж: 1"));
    EXPECT_EQ(host.panels[2], QString());
}

TEST_F(WorkspaceTest, DamagedArchiveIsReportedAndNeverSavedOver)
{
    QByteArray bytes = encodeArchive({makeDraw(1, {1, 2, 3, 4, 5}), makeDraw(2, {1, 2, 3, 4, 5})});
    // The first record stays intact, so the load can keep it while reporting the second.
    bytes[kDrawRecordSize + 9] = char(77);  // second record: extra number 77
    dir.write(QStringLiteral("Zircon_5x69.ldr"), bytes);
    Workspace ws(dir.path(), host);
    EXPECT_FALSE(ws.loadArchive());
    ASSERT_EQ(host.count(MessageKind::Error), 1);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("Ошибка чтения файла тиражей!\r\r")));
    // loadArchive returns false yet the record decoded before the damage stays in memory.
    EXPECT_EQ(ws.archive().count(), 1);

    // After a damaged load the Workspace refuses to save: addDraw fails with a write error, the
    // file keeps its original bytes and the new draw is not kept in memory either.
    EXPECT_FALSE(ws.addDraw(makeDraw(3, {6, 7, 8, 9, 10})));
    EXPECT_TRUE(host.messages.back().text.startsWith(QStringLiteral("Ошибка записи в файл тиражей!\r\r")));
    EXPECT_EQ(archiveBytes(), bytes);
    EXPECT_EQ(ws.archive().count(), 1);
}

TEST_F(WorkspaceTest, TornTailIsAWarningAndTheRecordsStay)
{
    QByteArray bytes = encodeArchive({makeDraw(1, {1, 2, 3, 4, 5})});
    // Three trailing bytes, fewer than a record, make a torn tail rather than a damaged record.
    bytes.append("xyz");
    dir.write(QStringLiteral("Zircon_5x69.ldr"), bytes);
    Workspace ws(dir.path(), host);
    // A torn tail still loads: one Warning, true, and the whole record before it kept.
    EXPECT_TRUE(ws.loadArchive());
    EXPECT_EQ(host.count(MessageKind::Warning), 1);
    EXPECT_EQ(ws.archive().count(), 1);
}

TEST_F(WorkspaceTest, AddReplaceAndDeleteSaveAtOnce)
{
    seed({makeDraw(1, {1, 2, 3, 4, 5}), makeDraw(2, {6, 7, 8, 9, 10})});
    Workspace ws(dir.path(), host);
    int viewRefreshes = 0;
    // A view refresher counts forced refreshes the same way as the draws-list refresher above.
    ws.addViewRefresher([&](bool force) { viewRefreshes += force; });
    ASSERT_TRUE(ws.loadArchive());

    ASSERT_TRUE(ws.addDraw(makeDraw(3, {11, 12, 13, 14, 15}, 7, "02/02/2020")));
    // Each saved change triggers one forced view refresh.
    EXPECT_EQ(viewRefreshes, 1);
    EXPECT_EQ(archiveBytes(), encodeArchive(ws.archive().draws()));
    EXPECT_EQ(ws.archive().count(), 3);

    // replaceDraw addresses the draw by its row index, not by its draw number.
    ASSERT_TRUE(ws.replaceDraw(0, makeDraw(100, {21, 22, 23, 24, 25})));
    EXPECT_EQ(ws.archive().draws()[0].number, 100);
    EXPECT_EQ(archiveBytes(), encodeArchive(ws.archive().draws()));
    // Row 7 is past the three rows; it fails with exactly one Error message and changes nothing.
    EXPECT_FALSE(ws.replaceDraw(7, makeDraw(1, {1, 2, 3, 4, 5})));
    EXPECT_EQ(host.count(MessageKind::Error), 1);
}

TEST_F(WorkspaceTest, DeleteAsksAndRemovesExactlyTheSelectedRecords)
{
    // Three draws share number 5; the user selects the newest two rows.
    seed({makeDraw(5, {1, 2, 3, 4, 5}), makeDraw(5, {6, 7, 8, 9, 10}), makeDraw(5, {11, 12, 13, 14, 15}),
          makeDraw(6, {16, 17, 18, 19, 20})});
    Workspace ws(dir.path(), host);
    ASSERT_TRUE(ws.loadArchive());

    // The queued answer replies to the next Question; false declines, so nothing is removed.
    host.answers = {false};
    EXPECT_FALSE(ws.deleteDrawRows({1, 2}));
    ASSERT_EQ(host.count(MessageKind::Question), 1);
    EXPECT_EQ(host.messages.back().text,
              QStringLiteral("Удалить все выделенные записи (всего будет удалено 2 записи(ей))?"));
    // The question defaults to No, so a stray confirmation does not delete.
    EXPECT_TRUE(host.messages.back().defaultNo);
    EXPECT_EQ(ws.archive().count(), 4);

    host.answers = {true};
    // Worked case: removing rows 1 and 2 of [5(1..5), 5(6..10), 5(11..15), 6] leaves the first
    // draw 5, whose numbers start at 1, and draw 6, proving rows are removed by position although
    // three share number 5.
    EXPECT_TRUE(ws.deleteDrawRows({1, 2}));
    ASSERT_EQ(ws.archive().count(), 2);
    EXPECT_EQ(ws.archive().draws()[0].nums[0], 1);
    EXPECT_EQ(ws.archive().draws()[1].number, 6);
    EXPECT_EQ(archiveBytes(), encodeArchive(ws.archive().draws()));

    host.answers = {true};
    EXPECT_TRUE(ws.deleteDrawRows({0}));
    // A single selected row gets the shorter question text.
    EXPECT_EQ(host.messages.back().text, QStringLiteral("Удалить выделенную запись?"));
    EXPECT_EQ(ws.archive().count(), 1);
}

TEST_F(WorkspaceTest, ImportTellsAddedAndSkipped)
{
    seed({makeDraw(1, {1, 2, 3, 4, 5})});
    // Each line reads number; quoted date; five numbers; extra number. Draw 1 is already in the
    // archive; the test expects one line added and two skipped.
    dir.write(QStringLiteral("in.csv"), "1;\"01/01/2020\";1;2;3;4;5;1\r\n2;\"01/04/2020\";6;7;8;9;10;2\r\n"
                                        "3;\"01/08/2020\";6;7;8;9;99;2\r\n");
    Workspace ws(dir.path(), host);
    ASSERT_TRUE(ws.loadArchive());
    auto r = ws.importDrawsCsv(dir.file(QStringLiteral("in.csv")));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->added, 1);
    EXPECT_EQ(r->skipped, 2);
    EXPECT_EQ(ws.archive().count(), 2);
    ASSERT_EQ(host.count(MessageKind::Information), 1);
    // Only a loose check that the information message carries the added count.
    EXPECT_TRUE(host.messages.back().text.contains(QStringLiteral("1")));
    EXPECT_EQ(archiveBytes(), encodeArchive(ws.archive().draws()));

    // An unreadable file appends nothing.
    EXPECT_FALSE(ws.importDrawsCsv(dir.file(QStringLiteral("missing.csv"))));
    EXPECT_EQ(ws.archive().count(), 2);
}

TEST_F(WorkspaceTest, ExportWritesTheArchive)
{
    seed({makeDraw(1, {1, 2, 3, 4, 5}, 3, "05/06/2021")});
    Workspace ws(dir.path(), host);
    ASSERT_TRUE(ws.loadArchive());
    // The result holds the number of draws written.
    auto n = ws.exportDrawsCsv(dir.file(QStringLiteral("out.csv")));
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 1);
    // Export writes number; quoted date; five numbers; extra number, each line ending in CRLF.
    EXPECT_EQ(dir.read(QStringLiteral("out.csv")), QByteArray("1;\"05/06/2021\";1;2;3;4;5;3\r\n"));
    // The progress panel names the file without its directory.
    EXPECT_EQ(host.panels[kProgressPanel], QStringLiteral("Экспорт завершен: тиражей записано 1 в файл \"out.csv\""));
    // A path through missing directories fails with one Error on the host.
    EXPECT_FALSE(ws.exportDrawsCsv(dir.file(QStringLiteral("no/such/dir/out.csv"))));
    EXPECT_EQ(host.count(MessageKind::Error), 1);
}

TEST_F(WorkspaceTest, SecondWorkspaceCannotTakeTheStakesFile)
{
    Workspace first(dir.path(), host);
    // The first Workspace keeps the stakes file open, which blocks others.
    ASSERT_TRUE(first.openStakesFile());
    FakeHost otherHost;
    // The second Workspace gets its own host, so its error can be told apart from the first's.
    Workspace second(dir.path(), otherHost);
    EXPECT_FALSE(second.openStakesFile());
    ASSERT_EQ(otherHost.count(MessageKind::Error), 1);
    EXPECT_TRUE(otherHost.messages[0].text.startsWith(
        QStringLiteral("Невозможно получить монопольный доступ к файлам данных!")));
    EXPECT_TRUE(first.stakesFile().isOpen());
    // The first workspace keeps the file and its host receives no message.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(WorkspaceTest, NoViewRefreshWhileAScriptRuns)
{
    Workspace ws(dir.path(), host);
    int refreshes = 0;
    ws.addViewRefresher([&](bool) { ++refreshes; });
    // While a script runs, refreshAllViews reaches no refresher, not even a forced one.
    ws.setScriptRunning(true);
    ws.refreshAllViews(true);
    EXPECT_EQ(refreshes, 0);
    ws.setScriptRunning(false);
    // Once the script ends, even a non-forced refresh reaches this refresher, which counts every
    // call.
    ws.refreshAllViews(false);
    EXPECT_EQ(refreshes, 1);
}
