// zircon-sign: makes the publisher's key pair and the detached signatures
// (FILE.sig) the program demands of an update description. Before an update
// description is signed, the size and SHA-256 of the package it names and of
// its update texts are written into it (UpdatePinning), so the one signature
// covers them all.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "online/UpdatePinning.h"
#include "online/UpdateSignature.h"

using namespace zircon;

namespace {

// Printed to stderr after a usage error and to stdout for --help.
const char* const kUsage =
    "usage:\n"
    "  zircon-sign keygen PRIVATE_KEY_FILE PUBLIC_KEY_FILE\n"
    "      makes a key pair; the private key file is readable by its owner only,\n"
    "      the public key (one line of Base64) is what the program is built with\n"
    "      (cmake -DZIRCON_UPDATE_PUBLIC_KEY=...)\n"
    "  zircon-sign sign PRIVATE_KEY_FILE FILE...\n"
    "      writes FILE.sig beside each FILE; an update description (Kalyx_AU.cfg)\n"
    "      that names a package first gets DownloadSize and ChecksumSHA256 of the\n"
    "      package (found beside it by the last part of DownloadUrl) and the\n"
    "      section UpdDescrSHA256 with the digests of its texts (UpdDescr/), so\n"
    "      sign it after the package and the texts are final\n"
    "  zircon-sign verify PUBLIC_KEY_FILE FILE...\n"
    "      checks FILE.sig of each FILE\n"
    "  zircon-sign --version | --help\n";

void print(FILE* to, const QString& text)
{
    std::fputs(text.toUtf8().constData(), to);
    std::fputc('\n', to);
}

int keygen(const QStringList& args)
{
    // A return of 2 means the arguments were wrong; main then prints the usage.
    if (args.size() != 2)
        return 2;
    // NewOnly below also refuses a file that appears between this check and the open.
    if (QFileInfo::exists(args[0])) {
        print(stderr, QStringLiteral("%1 exists; a key is never overwritten").arg(args[0]));
        return 1;
    }
    const UpdateKeyPair pair = UpdateSignature::generateKeyPair();
    QFile key(args[0]);
    // The permissions are restricted before any key bytes are written. If any step fails, the
    // file's error is reported and the result is 1.
    if (!key.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !key.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || key.write(UpdateSignature::toText(pair.privateKey)) < 0 || !key.flush()) {
        print(stderr, QStringLiteral("%1: %2").arg(args[0], key.errorString()));
        return 1;
    }
    // The public key is written only once the private key is stored. It is also printed as Base64,
    // the form the build option takes.
    writeFileAtomically(args[1], UpdateSignature::toText(pair.publicKey));
    print(stdout, QString::fromLatin1(pair.publicKey.toBase64()));
    return 0;
}

int sign(const QStringList& args)
{
    if (args.size() < 2)
        return 2;
    // The key is read once and checked against the private key size, then used for every file.
    const QByteArray key = UpdateSignature::readKeyFile(args[0], UpdateSignature::kPrivateKeySize);
    for (qsizetype i = 1; i < args.size(); ++i) {
        QByteArray bytes = readWholeFile(args[i]);
        if (UpdatePinning::namesPackage(bytes)) {
            QStringList written;
            const QByteArray pinned = UpdatePinning::pin(bytes, QFileInfo(args[i]).absolutePath(), &written);
            // The file is rewritten only when pinning changed its bytes. The signature is then
            // made over the pinned bytes, so it matches what is on disk.
            if (pinned != bytes)
                writeFileAtomically(args[i], pinned);
            bytes = pinned;
            for (const QString& line : written)
                print(stdout, args[i] + QStringLiteral(": ") + line);
        }
        const QByteArray signature = UpdateSignature::sign(bytes, key);
        writeFileAtomically(args[i] + QString::fromLatin1(kSignatureSuffix), UpdateSignature::toText(signature));
        print(stdout, args[i] + QString::fromLatin1(kSignatureSuffix));
    }
    return 0;
}

int verify(const QStringList& args)
{
    if (args.size() < 2)
        return 2;
    const QByteArray key = UpdateSignature::readKeyFile(args[0], UpdateSignature::kPublicKeySize);
    int bad = 0;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString sigFile = args[i] + QString::fromLatin1(kSignatureSuffix);
        const QByteArray signature =
            UpdateSignature::fromText(readWholeFile(sigFile), UpdateSignature::kSignatureSize, sigFile);
        const bool good = UpdateSignature::verify(readWholeFile(args[i]), signature, key);
        print(good ? stdout : stderr, args[i] + (good ? QStringLiteral(": good") : QStringLiteral(": BAD")));
        // A bad signature doesn't stop the loop, so every file is reported; a missing file or .sig
        // throws, and main turns that into exit code 1.
        bad += good ? 0 : 1;
    }
    return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The first argument is the program's own path.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const QString command = args.takeFirst();
    if (command == QStringLiteral("--version")) {
        std::printf("zircon-sign %s\n", ZIRCON_VERSION);
        return 0;
    }
    if (command == QStringLiteral("--help") || command == QStringLiteral("-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // An unknown command leaves rc at 2, so it gets the usage text like a wrong argument count
    // does.
    int rc = 2;
    try {
        if (command == QStringLiteral("keygen"))
            rc = keygen(args);
        else if (command == QStringLiteral("sign"))
            rc = sign(args);
        else if (command == QStringLiteral("verify"))
            rc = verify(args);
    } catch (const Error& e) {
        // Any Error from a command ends the run with its text and code 1, without the usage text.
        print(stderr, e.text());
        return 1;
    }
    if (rc == 2)
        std::fputs(kUsage, stderr);
    return rc;
}
