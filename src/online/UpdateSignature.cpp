/*
 * Wraps libsodium's Ed25519 detached signatures: key generation, signing and verification, each
 * preceded by library initialisation. It also provides the one-line Base64 forms used for key and
 * signature files. The public key built into the program comes from a compile-time definition and
 * is accepted only at the exact key size.
 */
#include "online/UpdateSignature.h"

#include <sodium.h>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"

#ifndef ZIRCON_UPDATE_PUBLIC_KEY
#define ZIRCON_UPDATE_PUBLIC_KEY ""
#endif

// The class fixes these sizes itself. This check ties them to libsodium's, since the calls read
// and write that many bytes through raw pointers.
static_assert(crypto_sign_PUBLICKEYBYTES == 32 && crypto_sign_SECRETKEYBYTES == 64 && crypto_sign_BYTES == 64);

namespace zircon {

namespace {

void ensureSodium()
{
    // sodium_init returns 0 on the first call and 1 on later ones, so calling it before every
    // operation is cheap. Only a negative result is a failure.
    if (sodium_init() < 0)
        throw Error(tr("Не удалось инициализировать библиотеку криптографии."));
}

const unsigned char* bytes(const QByteArray& a)
{
    return reinterpret_cast<const unsigned char*>(a.constData());
}

}  // namespace

QByteArray UpdateSignature::builtInPublicKey()
{
    const QByteArray text(ZIRCON_UPDATE_PUBLIC_KEY);
    const QByteArray key = QByteArray::fromBase64(text.trimmed());
    // Anything that does not decode to exactly 32 bytes is returned empty, and verify then refuses
    // it by its size.
    return key.size() == kPublicKeySize ? key : QByteArray();
}

UpdateKeyPair UpdateSignature::generateKeyPair()
{
    ensureSodium();
    UpdateKeyPair pair;
    pair.publicKey.resize(kPublicKeySize);
    pair.privateKey.resize(kPrivateKeySize);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.privateKey.data()));
    return pair;
}

QByteArray UpdateSignature::sign(const QByteArray& data, const QByteArray& privateKey)
{
    ensureSodium();
    if (privateKey.size() != kPrivateKeySize)
        throw Error(tr("Неверный закрытый ключ подписи."));
    // No length output is requested, since an Ed25519 signature is always 64 bytes.
    QByteArray signature(kSignatureSize, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, bytes(data),
                         static_cast<unsigned long long>(data.size()), bytes(privateKey));
    return signature;
}

bool UpdateSignature::verify(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey)
{
    ensureSodium();
    // Checked before the call because libsodium reads fixed lengths through these pointers.
    if (signature.size() != kSignatureSize || publicKey.size() != kPublicKeySize)
        return false;
    return crypto_sign_verify_detached(bytes(signature), bytes(data), static_cast<unsigned long long>(data.size()),
                                       bytes(publicKey))
           == 0;
}

QByteArray UpdateSignature::toText(const QByteArray& bytes)
{
    return bytes.toBase64() + "\n";
}

QByteArray UpdateSignature::fromText(const QByteArray& text, qsizetype size, const QString& what)
{
    // Surrounding whitespace, including the newline that toText appends, is trimmed. An invalid
    // Base64 character aborts decoding instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != size)
        throw Error(fmt(tr("Файл \"%s\" не содержит ключа или подписи нужного вида."), what));
    return decoded.decoded;
}

QByteArray UpdateSignature::readKeyFile(const QString& path, qsizetype size)
{
    return fromText(readWholeFile(path), size, path);
}

}  // namespace zircon
