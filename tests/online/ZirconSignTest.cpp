// zircon-sign as a publisher runs it: a key pair, signatures beside the
// files, and the program accepting exactly what was signed with that key.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "online/UpdatePublisher.h"
#include "online/UpdateSignature.h"
#include "support/TempDir.h"

using namespace zircon;
using namespace zircon::test;

namespace {

int runSign(const QStringList& args, QString* out = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(ZIRCON_SIGN_PATH), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode();
}

}  // namespace

TEST(ZirconSign, SignsWhatTheProgramThenAccepts)
{
    TempDir dir;
    const QString key = dir.file(QStringLiteral("publisher.key"));
    const QString pub = dir.file(QStringLiteral("publisher.pub"));
    ASSERT_EQ(runSign({QStringLiteral("keygen"), key, pub}), 0);
    EXPECT_EQ(QFileInfo(key).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());
    // An existing key is never overwritten.
    const QByteArray keyBytes = dir.read(QStringLiteral("publisher.key"));
    EXPECT_EQ(runSign({QStringLiteral("keygen"), key, pub}), 1);
    EXPECT_EQ(dir.read(QStringLiteral("publisher.key")), keyBytes);

    dir.write(QStringLiteral("Kalyx_AU.cfg"), "[Zircon_5x69]\r\nVerId=1.0.0.2\r\n");
    dir.write(QStringLiteral("package.upd"), "#!/bin/sh\n");
    ASSERT_EQ(runSign({QStringLiteral("sign"), key, dir.file(QStringLiteral("Kalyx_AU.cfg")),
                       dir.file(QStringLiteral("package.upd"))}),
              0);
    const QByteArray publicKey = UpdateSignature::readKeyFile(pub, UpdateSignature::kPublicKeySize);
    for (const char* name : {"Kalyx_AU.cfg", "package.upd"}) {
        SCOPED_TRACE(name);
        const QByteArray signature = UpdateSignature::fromText(
            dir.read(QString::fromLatin1(name) + QStringLiteral(".sig")), UpdateSignature::kSignatureSize,
            QStringLiteral("sig"));
        EXPECT_TRUE(UpdateSignature::verify(dir.read(QString::fromLatin1(name)), signature, publicKey));
    }
    EXPECT_EQ(runSign({QStringLiteral("verify"), pub, dir.file(QStringLiteral("package.upd"))}), 0);

    // A file changed after signing fails the check.
    dir.write(QStringLiteral("package.upd"), "#!/bin/sh\nrm -rf ~\n");
    QString out;
    EXPECT_EQ(runSign({QStringLiteral("verify"), pub, dir.file(QStringLiteral("package.upd"))}, &out), 1);
    EXPECT_TRUE(out.contains(QStringLiteral("BAD")));
    // Bad arguments print the usage.
    EXPECT_EQ(runSign({QStringLiteral("sign")}, &out), 2);
    EXPECT_TRUE(out.contains(QStringLiteral("usage")));
}
