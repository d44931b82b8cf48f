// zircon-sign as a publisher runs it: a key pair, signatures beside the
// files, and the program accepting exactly what was signed with that key.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "core/IniFile.h"
#include "online/UpdateDescription.h"
#include "online/UpdatePublisher.h"
#include "online/UpdateSignature.h"
#include "support/TempDir.h"

using namespace zircon;
using namespace zircon::test;

namespace {

// Starts the built zircon-sign at ZIRCON_SIGN_PATH with the given arguments and returns its exit
// code. When out is given it receives standard output followed by standard error as one string, so
// a test can look for a word without knowing which stream carries it.
int runSign(const QStringList& args, QString* out = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(ZIRCON_SIGN_PATH), args);
    // Waits at most sixty seconds. A signer that hangs records a failure here, and the function
    // still reads the output and returns.
    EXPECT_TRUE(p.waitForFinished(60000));
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode();
}

}  // namespace

// Checks the whole round through the tool's exit codes: 0 for success, 1 for a refused or failed
// operation, 2 for bad arguments. keygen writes a private and a public key file. sign writes a
// ".sig" beside each file it is given. The library's verify must then accept those signatures with
// the public key.
TEST(ZirconSign, SignsWhatTheProgramThenAccepts)
{
    TempDir dir;
    const QString key = dir.file(QStringLiteral("publisher.key"));
    const QString pub = dir.file(QStringLiteral("publisher.pub"));
    ASSERT_EQ(runSign({QStringLiteral("keygen"), key, pub}), 0);
    // Masking the private key's permissions with the four group and other read/write bits must
    // leave an empty set, so only the owner can read or write it.
    EXPECT_EQ(QFileInfo(key).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());
    // An existing key is never overwritten.
    const QByteArray keyBytes = dir.read(QStringLiteral("publisher.key"));
    // A second keygen onto the same paths exits 1, and the bytes read before must be unchanged.
    EXPECT_EQ(runSign({QStringLiteral("keygen"), key, pub}), 1);
    EXPECT_EQ(dir.read(QStringLiteral("publisher.key")), keyBytes);

    dir.write(QStringLiteral("Kalyx_AU.cfg"), "[Zircon_5x69]\r\nVerId=1.0.0.2\r\n");
    dir.write(QStringLiteral("package.upd"), "#!/bin/sh\n");
    ASSERT_EQ(runSign({QStringLiteral("sign"), key, dir.file(QStringLiteral("Kalyx_AU.cfg")),
                       dir.file(QStringLiteral("package.upd"))}),
              0);
    // The public key is read back at its fixed size, so each signature is checked by the library
    // and not only by the tool.
    const QByteArray publicKey = UpdateSignature::readKeyFile(pub, UpdateSignature::kPublicKeySize);
    for (const char* name : {"Kalyx_AU.cfg", "package.upd"}) {
        SCOPED_TRACE(name);
        // Each ".sig" file is text. fromText turns it back into a signature of kSignatureSize
        // bytes.
        const QByteArray signature = UpdateSignature::fromText(
            dir.read(QString::fromLatin1(name) + QStringLiteral(".sig")), UpdateSignature::kSignatureSize,
            QStringLiteral("sig"));
        EXPECT_TRUE(UpdateSignature::verify(dir.read(QString::fromLatin1(name)), signature, publicKey));
    }
    // The tool's own verify takes the public key and one file, and exits 0 while that file is as
    // signed.
    EXPECT_EQ(runSign({QStringLiteral("verify"), pub, dir.file(QStringLiteral("package.upd"))}), 0);

    // A file changed after signing fails the check.
    dir.write(QStringLiteral("package.upd"), "#!/bin/sh\nrm -rf ~\n");
    QString out;
    // Once the package is rewritten, verify exits 1 and says "BAD".
    EXPECT_EQ(runSign({QStringLiteral("verify"), pub, dir.file(QStringLiteral("package.upd"))}, &out), 1);
    EXPECT_TRUE(out.contains(QStringLiteral("BAD")));
    // Bad arguments print the usage.
    EXPECT_EQ(runSign({QStringLiteral("sign")}, &out), 2);
    EXPECT_TRUE(out.contains(QStringLiteral("usage")));
}

// sign is given only the description. It finds the package the description names in the same
// folder and writes that package's size and SHA-256 into the description. It also writes the
// digests of the update texts for the described version, then signs the rewritten bytes.
TEST(ZirconSign, PinsThePackageAndItsTextsIntoTheDescriptionItSigns)
{
    TempDir dir;
    const QString key = dir.file(QStringLiteral("publisher.key"));
    const QString pub = dir.file(QStringLiteral("publisher.pub"));
    ASSERT_EQ(runSign({QStringLiteral("keygen"), key, pub}), 0);
    // These are the bytes whose size and digest the pinned description must carry.
    const QByteArray package = "#!/bin/sh\nprintf 'new' > Zircon_5x69\n";
    dir.write(QStringLiteral("package.upd"), package);
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("UpdDescr")));
    dir.write(QStringLiteral("UpdDescr/UpdDescr_2.4.1.201.txt"), "notes");
    dir.write(QStringLiteral("UpdDescr/UpdDescr_ENU_2.4.1.201.txt"), "English notes");
    dir.write(QStringLiteral("UpdDescr/UpdDescr_1033_2.4.1.201.txt"), "Notes by locale");
    dir.write(QStringLiteral("UpdDescr/UpdDescr_2.4.1.200.txt"), "the last version's notes");
    dir.write(QStringLiteral("UpdDescr/UpdDescr_2.4.1.2010.txt"), "another version's notes");
    // UTF-8 with its mark, a comment, a text outside Windows-1251 and a stale size.
    dir.write(QStringLiteral("Kalyx_AU.cfg"),
              "\xEF\xBB\xBF; the publisher's note\r\n[Zircon_5x69]\r\nVerId=2.4.1.201\r\n"
              "Description=Исправления \xE2\x9C\x93\r\nDownloadUrl=https://updates.example/files/autoupdates/package.upd\r\n"
              "OriginalFileName=setup.sh\r\nDownloadSize=1\r\n[GlobalOptions]\r\nDeleteAfter=old.dll\r\n");

    QString out;
    // DownloadSize=1 is written stale on purpose; signing must replace it with the real size.
    ASSERT_EQ(runSign({QStringLiteral("sign"), key, dir.file(QStringLiteral("Kalyx_AU.cfg"))}, &out), 0)
        << out.toStdString();

    const QByteArray description = dir.read(QStringLiteral("Kalyx_AU.cfg"));
    // Pinning keeps the byte-order mark and the publisher's leading comment as they were.
    EXPECT_TRUE(description.startsWith("\xEF\xBB\xBF; the publisher's note"));
    const UpdateDescription d = UpdateDescription::read(IniFile::parse(description), QStringLiteral("Zircon_5x69"),
                                                        QStringLiteral("2.4.1.200"));
    EXPECT_EQ(d.downloadSize, package.size());
    EXPECT_EQ(d.sha256, sha256Of(package));
    // The check mark lies outside Windows-1251. It must come back intact, so the rewritten file is
    // still UTF-8.
    EXPECT_EQ(d.description, QStringLiteral("Исправления ✓"));
    EXPECT_EQ(d.deleteAfter(), QStringList{QStringLiteral("old.dll")});
    EXPECT_EQ(d.textDigests, (QMap<QString, QString>{
                                 {QStringLiteral("UpdDescr_2.4.1.201.txt"), sha256Of("notes")},
                                 {QStringLiteral("UpdDescr_ENU_2.4.1.201.txt"), sha256Of("English notes")},
                                 {QStringLiteral("UpdDescr_1033_2.4.1.201.txt"), sha256Of("Notes by locale")},
                             }));
    // The signature is of the description as pinned.
    const QByteArray signature =
        UpdateSignature::fromText(dir.read(QStringLiteral("Kalyx_AU.cfg.sig")), UpdateSignature::kSignatureSize,
                                  QStringLiteral("sig"));
    // The check uses the bytes now on disk, which shows the signature covers the pinned text and
    // not the file as first written.
    EXPECT_TRUE(UpdateSignature::verify(description, signature,
                                        UpdateSignature::readKeyFile(pub, UpdateSignature::kPublicKeySize)));

    // Signed again after the package changed, the description names the new one.
    const QByteArray changed = package + "# 2\n";
    dir.write(QStringLiteral("package.upd"), changed);
    // Signing again replaces the earlier pins. The size grows by the four bytes of "# 2\n", and
    // the digest follows the changed package.
    ASSERT_EQ(runSign({QStringLiteral("sign"), key, dir.file(QStringLiteral("Kalyx_AU.cfg"))}), 0);
    const UpdateDescription again = UpdateDescription::read(IniFile::parse(dir.read(QStringLiteral("Kalyx_AU.cfg"))),
                                                            QStringLiteral("Zircon_5x69"), QStringLiteral("2.4.1.200"));
    EXPECT_EQ(again.sha256, sha256Of(changed));
    EXPECT_EQ(again.downloadSize, changed.size());

    // A description whose package is not there is not signed.
    QFile::remove(dir.file(QStringLiteral("package.upd")));
    QFile::remove(dir.file(QStringLiteral("Kalyx_AU.cfg.sig")));
    // With the package gone, sign exits 1 and names the missing file. The old ".sig" was removed
    // beforehand, so the check that none exists sees only what this run wrote.
    EXPECT_EQ(runSign({QStringLiteral("sign"), key, dir.file(QStringLiteral("Kalyx_AU.cfg"))}, &out), 1);
    EXPECT_TRUE(out.contains(QStringLiteral("package.upd"))) << out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("Kalyx_AU.cfg.sig"))));
}
