#pragma once
// Ed25519 signatures of the update description. It may come through public
// proxies and the package it names is run on this machine, so neither a
// checksum nor the transport is trusted: only a detached signature by the
// maker's key, whose public half is compiled into the program. The package
// and the update texts are bound to it by the size and SHA-256 the signed
// description names (UpdateDescription), which also ties the package to its
// version: a signature of the package alone would let an older signed
// package pass under the new name.
//
// Files are one line of Base64: a public key (32 bytes), a private key
// (64 bytes, as libsodium keeps it) and a signature (64 bytes) placed beside
// the signed file under its name plus ".sig".
#include <QByteArray>
#include <QString>

namespace zircon {

inline constexpr char kSignatureSuffix[] = ".sig";

struct UpdateKeyPair {
    QByteArray publicKey;   // 32 bytes
    QByteArray privateKey;  // 64 bytes
};

class UpdateSignature {
public:
    // The maker's public key the program was built with (empty when the build
    // names none: then nothing verifies and every update is refused).
    static QByteArray builtInPublicKey();

    static UpdateKeyPair generateKeyPair();
    // Throws Error when the key is not a private key.
    static QByteArray sign(const QByteArray& data, const QByteArray& privateKey);
    // False for a key or a signature of the wrong size as well.
    static bool verify(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);

    // The one-line Base64 file forms; reading throws Error with `what` named
    // when the text is not Base64 of `size` bytes.
    static QByteArray toText(const QByteArray& bytes);
    static QByteArray fromText(const QByteArray& text, qsizetype size, const QString& what);
    static QByteArray readKeyFile(const QString& path, qsizetype size);

    static constexpr qsizetype kPublicKeySize = 32;
    static constexpr qsizetype kPrivateKeySize = 64;
    static constexpr qsizetype kSignatureSize = 64;
};

}  // namespace zircon
