// zircon-cli update check: what would be installed from a published folder,
// or why not; nothing is installed.
#include <gtest/gtest.h>

#include <QDir>

#include "online/SelfUpdate.h"
#include "online/UpdateDescription.h"
#include "online/UpdatePublisher.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

using namespace zircon;
using namespace zircon::test;

namespace {

// Shared setup: a data folder, a program folder and an updates folder that the UpdatePublisher
// writes into as a published folder.
class CliUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // UpdDescr holds per-version description text, which PrintsWhatWouldBeInstalled later
        // expects in the output.
        QDir(updates.path()).mkpath(QStringLiteral("UpdDescr"));
        publisher.folder = updates.path();
        // The program folder starts with one file, and the first test checks that it is still the
        // only file and is unchanged.
        writeBytes(program.file(QStringLiteral("Zircon_5x69")), "old program");
        // check passes this file as --public-key, so only signatures from publisher.key are
        // accepted.
        writeBytes(updates.file(QStringLiteral("key.pub")), UpdateSignature::toText(publisher.key.publicKey));
        // One build newer than this program.
        const QStringList parts = programFileVersion().split(u'.');
        // Keeps the first three dot parts of the version and appends buildNumber plus one; with
        // parts 1.2.3 and a build number of 40 this gives 1.2.3.41.
        newVersion = QStringList(parts.mid(0, 3) + QStringList{QString::number(buildNumber(programFileVersion()) + 1)})
                         .join(u'.');
    }

    // The extra arguments go last, typically the --source pair from source() or nothing at all.
    CliRun check(const QStringList& extra = {})
    {
        return runCli(data, QStringList{QStringLiteral("update"), QStringLiteral("check"),
                                        QStringLiteral("--program-dir"), program.path(), QStringLiteral("--public-key"),
                                        updates.file(QStringLiteral("key.pub"))}
                                + extra);
    }
    QStringList source() const
    {
        return {QStringLiteral("--source"), publisher.path(QStringLiteral("Kalyx_AU.cfg"))};
    }

    TempDir data;
    TempDir program;
    TempDir updates;
    UpdatePublisher publisher;
    QString newVersion;
};

}  // namespace

TEST_F(CliUpdateTest, PrintsWhatWouldBeInstalled)
{
    writeBytes(updates.file(QStringLiteral("UpdDescr/UpdDescr_%1.txt").arg(newVersion)), "Faster checks");
    publisher.package(QStringLiteral("p.upd"), "printf 'new' > Zircon_5x69\n");
    // The second describe argument adds a DeleteBefore line, which must appear in the printed list
    // of files removed before installing.
    publisher.describe(QStringLiteral("VerId=%1\r\nDownloadUrl=%2\r\nOriginalFileName=s.sh\r\nExecAfter=a.sh\r\n")
                           .arg(newVersion, publisher.path(QStringLiteral("p.upd"))),
                       QStringLiteral("DeleteBefore=old.dll\r\n"));

    const CliRun run = check(source());

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Новая версия программы: ") + newVersion)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Текущая версия программы: ") + programFileVersion()));
    EXPECT_TRUE(run.out.contains(publisher.path(QStringLiteral("p.upd"))));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Удаляются до установки: old.dll")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Запускаются после установки: a.sh")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Faster checks")));
    // Nothing is installed and nothing is left behind.
    EXPECT_EQ(folderFiles(program.path()), (QMap<QString, QByteArray>{{QStringLiteral("Zircon_5x69"), "old program"}}));
}

TEST_F(CliUpdateTest, SaysWhyNothingWouldBeInstalled)
{
    // A key pair that does not match key.pub.
    const UpdateKeyPair stranger = UpdateSignature::generateKeyPair();
    // All cases share one fixture and run in order, and each publish step runs just before its
    // check.
    const struct {
        const char* name;
        std::function<void()> publish;
        QStringList args;
        int exitCode;
        const char* says;
    } cases[] = {
        {"no newer build", [&] { publisher.describe(QStringLiteral("VerId=%1\r\n").arg(programFileVersion())); },
         source(), 0, "Обновлений не найдено!"},
        {"signed by a stranger",
         [&] {
             publisher.describe(QStringLiteral("VerId=%1\r\nDownloadUrl=x\r\nOriginalFileName=s\r\n").arg(newVersion));
             // The configuration is signed with the stranger's key, so the check must reject the
             // signature.
             publisher.sign(QStringLiteral("Kalyx_AU.cfg"), stranger);
         },
         source(), 1, "Неверная подпись"},
        {"a name leading out of the folder",
         [&] {
             // A DeleteAfter name containing ../ would reach outside the program folder and must
             // be refused.
             publisher.describe(QStringLiteral("VerId=%1\r\nDownloadUrl=x\r\nOriginalFileName=s\r\n"
                                               "DeleteAfter=../../home\r\n")
                                    .arg(newVersion));
         },
         source(), 1, "Недопустимое имя файла"},
        {"a package not named by size and digest",
         [&] {
             publisher.package(QStringLiteral("p.upd"), "printf 'old' > Zircon_5x69\n");
             // describeUnpinned leaves the package unnamed by size and digest, so the refusal must
             // mention SHA-256.
             publisher.describeUnpinned(QStringLiteral("VerId=%1\r\nDownloadUrl=%2\r\nOriginalFileName=s\r\n")
                                            .arg(newVersion, publisher.path(QStringLiteral("p.upd"))));
         },
         source(), 1, "SHA-256"},
        {"no source set", [] {}, {}, 0, "UpdateService"},
    };
    // For every case, nothing may be offered as a new version and no SelfUpdates.inf may appear;
    // the last case passes no --source and still exits 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.publish();
        const CliRun run = check(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // The reason may go to either stream, so both streams are searched together.
        EXPECT_TRUE((run.out + run.err).contains(QString::fromUtf8(c.says))) << (run.out + run.err).toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("Новая версия программы")));
        EXPECT_FALSE(QFileInfo::exists(program.file(QStringLiteral("SelfUpdates.inf"))));
    }
}
