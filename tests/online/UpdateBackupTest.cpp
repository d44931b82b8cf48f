// An installation cut short (the program killed between two files) leaves
// its backup journal behind; the next check, or the next start, undoes it
// from the journal alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "online/SelfUpdate.h"
#include "online/UpdateBackup.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

using namespace zircon;

namespace {

// program is the temporary folder that backups and recovery act on, and host collects every
// message recovery shows.
class UpdateBackupTest : public ::testing::Test {
protected:
    // The backup and its journal live inside the program folder, in a subfolder named by
    // kBackupFolder.
    QString backupDir() const { return program.file(QString::fromLatin1(kBackupFolder)); }
    void write(const QString& name, const QByteArray& bytes) const { program.write(name, bytes); }
    QByteArray read(const QString& name) const { return program.read(name); }
    bool exists(const QString& name) const { return QFileInfo::exists(program.file(name)); }

    test::TempDir program;
    test::FakeHost host;
};

TEST_F(UpdateBackupTest, AnInstallationCutShortIsUndoneFromItsJournal)
{
    write(QStringLiteral("Zircon_5x69"), "old program");
    write(QStringLiteral("readme.txt"), "old readme");
    write(QStringLiteral("keep.txt"), "untouched");
    {
        // The scope ends without rollback or discard, so the UpdateBackup's destructor runs. The
        // test requires the journal to survive it.
        UpdateBackup backup(program.path(), backupDir());
        backup.setAside(QStringLiteral("Zircon_5x69"));
        write(QStringLiteral("Zircon_5x69"), "new program");
        // setAside on a file that does not exist yet records it as added, so recovery deletes the
        // new file instead of restoring an old one.
        backup.setAside(QStringLiteral("added.dll"));
        write(QStringLiteral("added.dll"), "new library");
        backup.remove(QStringLiteral("readme.txt"));
        // Killed here: neither rolled back nor discarded.
    }
    // A line written just before a move that never happened, and lines no
    // installation writes.
    QFile journal(QDir(backupDir()).filePath(QStringLiteral("journal.txt")));
    ASSERT_TRUE(journal.open(QIODevice::Append));
    // Recovery must leave keep.txt in place despite its "+" line. It must touch nothing outside
    // the program folder and pass over the line it cannot read.
    journal.write("+keep.txt\n-../outside.txt\n+sub/dir.txt\nnonsense\n");
    journal.close();

    // recoverInterruptedUpdate returns true when it found a journal to act on. On success it
    // restores every original, deletes added files and removes the backup folder, then reports one
    // warning.
    EXPECT_TRUE(recoverInterruptedUpdate(host, program.path()));
    EXPECT_EQ(read(QStringLiteral("Zircon_5x69")), QByteArray("old program"));
    EXPECT_EQ(read(QStringLiteral("readme.txt")), QByteArray("old readme"));
    EXPECT_EQ(read(QStringLiteral("keep.txt")), QByteArray("untouched"));
    EXPECT_FALSE(exists(QStringLiteral("added.dll")));
    EXPECT_FALSE(QFileInfo::exists(backupDir()));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(int(host.messages[0].kind), int(MessageKind::Warning));
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("прервана"))) << host.messages[0].text.toStdString();

    // Once undone, nothing more to do.
    host.messages.clear();
    // Because the backup folder is gone, a second call finds nothing: it returns false and shows
    // nothing.
    EXPECT_FALSE(recoverInterruptedUpdate(host, program.path()));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(UpdateBackupTest, AGoodInstallationIsNeverUndoneLater)
{
    write(QStringLiteral("Zircon_5x69"), "old program");
    UpdateBackup backup(program.path(), backupDir());
    backup.setAside(QStringLiteral("Zircon_5x69"));
    write(QStringLiteral("Zircon_5x69"), "new program");
    QString reason;
    // discard returns false and sets reason when it cannot finish. Once it succeeds, no journal is
    // left to undo.
    ASSERT_TRUE(backup.discard(&reason)) << reason.toStdString();

    EXPECT_FALSE(recoverInterruptedUpdate(host, program.path()));
    EXPECT_EQ(read(QStringLiteral("Zircon_5x69")), QByteArray("new program"));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(UpdateBackupTest, AnOriginalThatCannotGoBackKeepsTheJournalForTheNextAttempt)
{
    write(QStringLiteral("data.bin"), "old");
    {
        UpdateBackup backup(program.path(), backupDir());
        backup.setAside(QStringLiteral("data.bin"));
    }
    // Something now stands where the original goes back, and cannot be removed.
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("data.bin/inside")));

    // Recovery still returns true but reports an Error naming the file. It keeps the journal and
    // the three-byte saved copy, so a later call can retry.
    EXPECT_TRUE(recoverInterruptedUpdate(host, program.path()));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(int(host.messages[0].kind), int(MessageKind::Error));
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("data.bin"))) << host.messages[0].text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(backupDir()).filePath(QStringLiteral("journal.txt"))));
    EXPECT_EQ(QFile(QDir(backupDir()).filePath(QStringLiteral("data.bin"))).size(), 3);

    // The obstacle gone, the next attempt finishes the job.
    ASSERT_TRUE(QDir(program.file(QStringLiteral("data.bin"))).removeRecursively());
    host.messages.clear();
    EXPECT_TRUE(recoverInterruptedUpdate(host, program.path()));
    EXPECT_EQ(read(QStringLiteral("data.bin")), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(backupDir()));
}

TEST_F(UpdateBackupTest, AnOriginalNamedTwiceInADamagedJournalStillComesBack)
{
    // The journal is written by hand, with a "-" and then a "+" line for the same file. The "+"
    // line must not delete the original once it is restored.
    write(QStringLiteral("Zircon_5x69"), "new program");
    ASSERT_TRUE(QDir().mkpath(backupDir()));
    QFile saved(QDir(backupDir()).filePath(QStringLiteral("Zircon_5x69")));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write("old program");
    saved.close();
    QFile journal(QDir(backupDir()).filePath(QStringLiteral("journal.txt")));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("-Zircon_5x69\n+Zircon_5x69\n");
    journal.close();

    EXPECT_TRUE(recoverInterruptedUpdate(host, program.path()));

    EXPECT_EQ(read(QStringLiteral("Zircon_5x69")), QByteArray("old program"));
    EXPECT_FALSE(QFileInfo::exists(backupDir()));
}

}  // namespace
