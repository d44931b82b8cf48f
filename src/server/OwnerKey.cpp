/*
 * Derives the hex keys that stand for an owner or an installation. Each key is a SHA-256 over a
 * fixed label, the server's salt and the identifier, plus the folded e-mail for owners, so the two
 * kinds of key never share a value.
 */
#include "server/OwnerKey.h"

#include <QString>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace zircon::server {

namespace {

template <class Parts>
std::string digestOf(const Parts& parts)
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx || EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(ctx);
        throw std::runtime_error("sha256");
    }
    // Each part goes in as its decimal length, a colon and then its bytes: {"ab","c"} hashes
    // "2:ab1:c", while {"a","bc"} hashes "1:a2:bc".
    for (const std::string_view part : parts) {
        const std::string length = std::to_string(part.size()) + ':';
        EVP_DigestUpdate(ctx, length.data(), length.size());
        EVP_DigestUpdate(ctx, part.data(), part.size());
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(ctx, md, &size);
    EVP_MD_CTX_free(ctx);
    // Two lowercase hex digits per byte, high nibble first, so SHA-256 gives 64 characters.
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

std::string digest(std::initializer_list<std::string_view> parts)
{
    return digestOf(parts);
}

}  // namespace

std::string partsDigest(const std::vector<std::string>& parts)
{
    return digestOf(parts);
}

std::string foldedMail(std::string_view mail)
{
    // Leading and trailing whitespace is also dropped before case folding, so " A@B " and "a@b"
    // give one key.
    return QString::fromUtf8(mail.data(), static_cast<qsizetype>(mail.size())).trimmed().toCaseFolded().toStdString();
}

std::string ownerKey(std::string_view salt, std::string_view hwdid, std::string_view mail)
{
    return digest({"owner", salt, hwdid, foldedMail(mail)});
}

std::string installationKey(std::string_view salt, std::string_view hwdid)
{
    return digest({"installation", salt, hwdid});
}

std::string randomBytes(int count)
{
    std::string bytes(static_cast<size_t>(count), '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
        throw std::runtime_error("random bytes");
    return bytes;
}

}  // namespace zircon::server
