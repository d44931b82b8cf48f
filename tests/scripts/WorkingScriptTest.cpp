/*
 * Tests WorkingScript through a Workspace on a temporary data folder, with a FakeHost that records
 * every message. The script is loaded first; each accepted change rewrites the whole file at once,
 * through a temporary file renamed over the old one. The first change takes the data-folder hold,
 * and a change is refused while another workspace holds it. After a failed load, every change is
 * refused and the file is left untouched until a later load succeeds. Lines are stored with CRLF
 * endings, and lines that read badly are kept byte for byte.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

#include "shell/Workspace.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::FakeHost;
using zircon::test::TempDir;

namespace {

const QString kScriptName = QStringLiteral("Zircon_5x69.lss");
// A well-formed step line with eight bars; tests add text after the last bar, and it travels with
// the line.
const QString kStep = QStringLiteral("FULL:0#RAND| | | | | | | |");

class WorkingScriptTest : public ::testing::Test {
protected:
    WorkingScript& script() { return ws.script(); }
    QByteArray onDisk() const { return dir.read(kScriptName); }
    // Only Error-kind messages count, so warnings cannot satisfy these checks.
    bool errorShown(const char* words) const
    {
        for (const auto& m : host.messages)
            if (m.kind == MessageKind::Error && m.text.contains(QString::fromUtf8(words)))
                return true;
        return false;
    }
    // Leftover files matching the temporary-name pattern, hidden ones included, so each test can
    // check that rewrites clean up after themselves.
    QStringList tempFiles() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("*.zircon-tmp-*")}, QDir::Files | QDir::Hidden);
    }

    TempDir dir;
    FakeHost host;
    // Declared after dir and host because members are initialised in declaration order, and the
    // workspace uses both.
    Workspace ws{dir.path(), host};
};

TEST_F(WorkingScriptTest, AMissingFileIsAnEmptyScriptAndStaysUnwrittenUntilAChange)
{
    EXPECT_TRUE(script().load());
    EXPECT_EQ(script().count(), 0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(QFile::exists(dir.file(kScriptName)));
    // The line-count status text for an empty script.
    EXPECT_EQ(script().linesStatusText(), QStringLiteral("Строк: 0"));
}

TEST_F(WorkingScriptTest, EveryChangeIsOnDiskUnderTheHoldAndSurvivesTheSession)
{
    ASSERT_TRUE(script().load());
    // Loading alone does not take the hold; the first change does.
    EXPECT_FALSE(ws.holdsDataDir());
    // append returns the new line's index, and -1 when refused.
    EXPECT_EQ(script().append(kStep + QStringLiteral("один")), 0);
    EXPECT_TRUE(ws.holdsDataDir());
    // The text after the bar is stored as exactly these bytes, not as the string's UTF-8 form, and
    // each line ends with CRLF.
    EXPECT_EQ(onDisk(), QByteArray("FULL:0#RAND| | | | | | | |\xEE\xE4\xE8\xED\r\n"));
    EXPECT_TRUE(script().appendSeparator());
    EXPECT_EQ(script().append(QStringLiteral("CURR:0#NONE| | | | | | | |")), 2);
    EXPECT_TRUE(script().moveUp(2));
    EXPECT_TRUE(script().setLine(0, kStep));
    EXPECT_EQ(onDisk(), QByteArray("FULL:0#RAND| | | | | | | |\r\nCURR:0#NONE| | | | | | | |\r\n\r\n"));
    EXPECT_TRUE(script().moveDown(0));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(tempFiles().isEmpty());

    ws.closeStakesFile();
    FakeHost host2;
    Workspace again(dir.path(), host2);
    // The new workspace, with its own host, reads the file fresh, so the expected order proves
    // that the last move was saved.
    ASSERT_TRUE(again.script().load());
    EXPECT_EQ(again.script().script().lines(),
              (QStringList{QStringLiteral("CURR:0#NONE| | | | | | | |"), kStep, QString()}));
}

TEST_F(WorkingScriptTest, ARewriteReplacesTheFileRatherThanWritingIntoIt)
{
    ASSERT_TRUE(script().load());
    ASSERT_GE(script().append(kStep), 0);
    const QByteArray before = onDisk();
    // A second name of the old file keeps its content only when the new
    // content went to a new file renamed over it.
    const QString link = dir.file(QStringLiteral("old.lss"));
    // A hard link to the current file. Writing in place would change old.lss too; only a rename
    // over the name leaves the link on the old contents.
    ASSERT_EQ(::link(QFile::encodeName(dir.file(kScriptName)).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_GE(script().append(kStep), 0);
    EXPECT_EQ(dir.read(QStringLiteral("old.lss")), before);
    // Each append adds the same CRLF-terminated line, so the file holds that line twice.
    EXPECT_EQ(onDisk(), before + before);
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(WorkingScriptTest, AnotherHolderOfTheDataDirectoryLeavesTheScriptAsItWas)
{
    dir.write(kScriptName, "A| | | | | | | |\r\n");
    FakeHost otherHost;
    Workspace other(dir.path(), otherHost);
    // The other workspace takes the hold first, so every change here must be refused.
    ASSERT_TRUE(other.holdDataDir());

    ASSERT_TRUE(script().load());
    EXPECT_EQ(script().append(kStep), -1);
    EXPECT_FALSE(script().clear());
    EXPECT_TRUE(errorShown("монопольный доступ"));
    // Neither memory nor disk changes after the refusals.
    EXPECT_EQ(script().script().lines(), QStringList{QStringLiteral("A| | | | | | | |")});
    EXPECT_EQ(onDisk(), QByteArray("A| | | | | | | |\r\n"));
}

TEST_F(WorkingScriptTest, AFailedWriteLeavesTheScriptInMemoryAsItWas)
{
    ASSERT_TRUE(script().load());
    ASSERT_GE(script().append(kStep), 0);
    // A directory in the file's place cannot be replaced by a file.
    ASSERT_TRUE(QFile::remove(dir.file(kScriptName)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(kScriptName));
    // Renaming over a directory fails, so the write fails and the appended line is dropped from
    // memory, leaving the count at 1.
    EXPECT_EQ(script().append(kStep), -1);
    EXPECT_TRUE(errorShown("Ошибка записи в файл \""));
    EXPECT_EQ(script().count(), 1);
    EXPECT_TRUE(tempFiles().isEmpty());
}

struct DamagedCase {
    const char* name;
    // A directory in the file's place is used when bytes is empty.
    QByteArray bytes;  // empty: a directory stands in the file's place
};

class WorkingScriptDamagedTest : public WorkingScriptTest, public ::testing::WithParamInterface<DamagedCase> {};

// A working script that could not be read is never written over: every
// change is refused until it reads, the file keeps every byte.
TEST_P(WorkingScriptDamagedTest, IsNeverSavedBackOverTheFile)
{
    const QByteArray& bytes = GetParam().bytes;
    if (bytes.isEmpty())
        ASSERT_TRUE(QDir(dir.path()).mkdir(kScriptName));
    else
        dir.write(kScriptName, bytes);
    EXPECT_FALSE(script().load());
    EXPECT_TRUE(script().loadFailed());
    EXPECT_TRUE(errorShown("Ошибка чтения файла \""));
    EXPECT_EQ(script().count(), 0);

    // good.lsc exists, so the refusals below come from the failed load, not from a missing file.
    dir.write(QStringLiteral("good.lsc"), "B| | | | | | | |\r\n");
    EXPECT_EQ(script().append(kStep), -1);
    EXPECT_FALSE(script().appendSeparator());
    EXPECT_FALSE(script().clear());
    EXPECT_FALSE(script().openFile(dir.file(QStringLiteral("good.lsc"))));
    EXPECT_FALSE(script().appendFile(dir.file(QStringLiteral("good.lsc"))));
    EXPECT_EQ(script().count(), 0);
    // Only the file case has bytes to compare.
    if (!bytes.isEmpty()) {
        EXPECT_EQ(onDisk(), bytes);
    }
    EXPECT_TRUE(tempFiles().isEmpty());

    // Once the file reads, changes are written again.
    if (bytes.isEmpty())
        ASSERT_TRUE(QDir(dir.path()).rmdir(kScriptName));
    else
        dir.write(kScriptName, "A| | | | | | | |\r\n");
    EXPECT_TRUE(script().load());
    EXPECT_GE(script().append(kStep), 0);
    // Directory case: after rmdir the file is missing, loads empty, and the append makes 1. File
    // case: the "A" line plus the append make 2.
    EXPECT_EQ(script().count(), bytes.isEmpty() ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkingScriptDamagedTest,
                         ::testing::Values(DamagedCase{"ZeroBytes", QByteArray("A| | | |\r\n\0\0\x07\xFF", 14)},
                                           DamagedCase{"Directory", QByteArray()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkingScriptTest, LinesThatReadBadlyAreLoadedNamedAndWrittenBackUnchanged)
{
    // The second line reads badly, yet the load still succeeds with both lines.
    const QByteArray bytes = "FULL:0#RAND| | | | | | | |ok\r\nEXCL:2#LAST||||||||note\r\n";
    dir.write(kScriptName, bytes);
    EXPECT_TRUE(script().load());
    EXPECT_EQ(script().count(), 2);
    ASSERT_EQ(host.count(MessageKind::Warning), 1);
    // The warning names the bad line by its 1-based number.
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("Строки сценария 2 "))) << host.messages[0].text.toStdString();
    ASSERT_GE(script().append(kStep), 0);
    // The bad line is written back unchanged, ahead of the new one.
    EXPECT_EQ(onDisk(), bytes + kStep.toLatin1() + "\r\n");
}

TEST_F(WorkingScriptTest, DeletesSelectedLinesInAnyOrderAndRefusesABadIndexWhole)
{
    dir.write(kScriptName, "a\r\nb\r\nc\r\nd\r\ne\r\n");
    ASSERT_TRUE(script().load());
    EXPECT_FALSE(script().removeLines({1, 7}));
    EXPECT_TRUE(errorShown("Запись со индексом 7 в файле данных не найдена!"));
    EXPECT_EQ(script().count(), 5);
    EXPECT_EQ(onDisk(), QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\n"));
    // Order and duplicates do not matter: {3, 1, 3} removes b and d exactly once.
    EXPECT_TRUE(script().removeLines({3, 1, 3}));
    EXPECT_EQ(script().script().lines(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("e")}));
    EXPECT_EQ(onDisk(), QByteArray("a\r\nc\r\ne\r\n"));
    // Moving the first line up or the last line down is refused and triggers no write.
    EXPECT_FALSE(script().moveUp(0));
    EXPECT_FALSE(script().moveDown(2));
    EXPECT_EQ(onDisk(), QByteArray("a\r\nc\r\ne\r\n"));
}

TEST_F(WorkingScriptTest, OpeningAndAppendingFilesFollowTheSeparatorRule)
{
    dir.write(kScriptName, "a\r\n");
    // The LF ending and missing final newline become CRLF when appended, and a blank separator
    // line goes in before the new lines.
    dir.write(QStringLiteral("x.lsc"), "x\ny");
    // The length 2 keeps the NUL byte; a file with it is refused by openFile.
    dir.write(QStringLiteral("bad.lsc"), QByteArray("x\0", 2));
    ASSERT_TRUE(script().load());
    EXPECT_TRUE(script().appendFile(dir.file(QStringLiteral("x.lsc"))));
    EXPECT_EQ(onDisk(), QByteArray("a\r\n\r\nx\r\ny\r\n"));
    EXPECT_FALSE(script().openFile(dir.file(QStringLiteral("bad.lsc"))));
    EXPECT_FALSE(script().openFile(dir.file(QStringLiteral("missing.lsc"))));
    EXPECT_EQ(onDisk(), QByteArray("a\r\n\r\nx\r\ny\r\n"));
    EXPECT_TRUE(script().openFile(dir.file(QStringLiteral("x.lsc"))));
    // openFile replaces the whole script with the file's lines.
    EXPECT_EQ(onDisk(), QByteArray("x\r\ny\r\n"));
    EXPECT_TRUE(script().saveToFile(dir.file(QStringLiteral("copy.lsc"))));
    EXPECT_EQ(dir.read(QStringLiteral("copy.lsc")), QByteArray("x\r\ny\r\n"));
}

}  // namespace
