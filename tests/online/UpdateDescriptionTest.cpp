// The update description's rules: the build number, the lists and what is
// refused as unsafe; the CRC-32 and the signatures it relies on.
#include <gtest/gtest.h>

#include "core/Crc32.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "online/UpdateDescription.h"
#include "online/UpdateSignature.h"

using namespace zircon;

namespace {

UpdateDescription readDescription(const char* text)
{
    return UpdateDescription::read(IniFile::parse(QByteArray(text)), QStringLiteral("Zircon_5x69"),
                                   QStringLiteral("2.4.1.200"));
}

}  // namespace

TEST(UpdateVersion, OnlyTheFourthPartCounts)
{
    const struct {
        const char* running;
        const char* published;
        const char* url;
        bool update;
    } cases[] = {
        {"2.4.1.200", "2.4.2.199", "x.upd", false}, {"2.4.1.200", "2.4.1.201", "x.upd", true},
        {"2.4.1.200", "2.4.1.200", "x.upd", false}, {"2.4.1.200", "2.4.1.201", "", false},
        {"2,4,1,200", "2-4-1-201", "x.upd", true},  {"2_4_1_200", "2.4.1", "x.upd", false},
        {"1.0.0", "1.0.0.1", "x.upd", true},        {"9.9.9.9", "0.0.0.10", "x.upd", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.running) + " -> " + c.published);
        UpdateDescription d;
        d.verId = QString::fromLatin1(c.published);
        d.downloadUrl = QString::fromLatin1(c.url);
        EXPECT_EQ(updateAvailable(QString::fromLatin1(c.running), d), c.update);
    }
}

TEST(UpdateDescription, ReadsBothSectionsGlobalNamesFirst)
{
    // The section is found whatever its letter case. GlobalOptions lists come before the program's
    // own. Items split on ";" are trimmed, and empty ones are dropped.
    const UpdateDescription d = readDescription(
        "[zircon_5x69]\r\nVerId=2.4.1.201\r\nDescription=Fixes\r\nDownloadUrl=https://h/p.upd\r\n"
        "OriginalFileName=setup.sh\r\nChecksumCRC32=cbf43926\r\nExecBefore=own.sh\r\nDeleteAfter= a.txt ;; b.txt \r\n"
        "[GlobalOptions]\r\nExecBefore=g1.sh;g2.sh\r\nDeleteAfter=c.txt\r\n");
    EXPECT_EQ(d.verId, QStringLiteral("2.4.1.201"));
    EXPECT_EQ(d.description, QStringLiteral("Fixes"));
    EXPECT_EQ(d.originalFileName, QStringLiteral("setup.sh"));
    EXPECT_EQ(d.execBefore(), (QStringList{"g1.sh", "g2.sh", "own.sh"}));
    EXPECT_EQ(d.deleteAfter(), (QStringList{"c.txt", "a.txt", "b.txt"}));
    EXPECT_TRUE(d.execAfter().isEmpty());
    // Without "VerId" the running version stands: no update.
    EXPECT_EQ(readDescription("[Zircon_5x69]\r\nDownloadUrl=x\r\nOriginalFileName=s\r\n").verId,
              QStringLiteral("2.4.1.200"));
}

TEST(UpdateDescription, UnsafeValuesAreRefused)
{
    // Each text must make read throw. The cases are: version text that is not plain digits and
    // dots; list or file names with "..", a leading slash, a backslash or a drive prefix; an empty
    // OriginalFileName beside a DownloadUrl; a CRC that is not eight hex digits; a SHA-256 that is
    // not 64 hex digits; a size that is zero, negative, not a number or too large.
    const char* refused[] = {
        "[Zircon_5x69]\r\nVerId=2.4.1.201/../x\r\n",
        "[Zircon_5x69]\r\nVerId=2.4.1.201 \"x\"\r\n",
        "[Zircon_5x69]\r\nVerId=v2\r\n",
        "[Zircon_5x69]\r\nDeleteBefore=../x\r\n",
        "[Zircon_5x69]\r\nDeleteAfter=/etc/passwd\r\n",
        "[Zircon_5x69]\r\nExecBefore=a\\b.exe\r\n",
        "[Zircon_5x69]\r\nExecAfter=C:evil.exe\r\n",
        "[GlobalOptions]\r\nDeleteBefore=ok.txt;..\r\n",
        "[Zircon_5x69]\r\nDownloadUrl=x\r\nOriginalFileName=../s.sh\r\n",
        "[Zircon_5x69]\r\nDownloadUrl=x\r\nOriginalFileName=\r\n",
        "[Zircon_5x69]\r\nChecksumCRC32=12345\r\n",
        "[Zircon_5x69]\r\nChecksumSHA256=abc\r\n",
        "[Zircon_5x69]\r\nChecksumSHA256=e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b85g\r\n",
        "[Zircon_5x69]\r\nDownloadSize=0\r\n",
        "[Zircon_5x69]\r\nDownloadSize=-5\r\n",
        "[Zircon_5x69]\r\nDownloadSize=12 kB\r\n",
        "[Zircon_5x69]\r\nDownloadSize=99999999999999999999\r\n",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_THROW(readDescription(text), Error);
    }
}

TEST(UpdateDescription, NamesThePackageAndTheTextsItVouchesFor)
{
    const UpdateDescription d = readDescription(
        "[Zircon_5x69]\r\nVerId=2.4.1.201\r\nDownloadUrl=https://h/p.upd\r\nOriginalFileName=s.sh\r\n"
        "DownloadSize=1048576\r\nChecksumSHA256=E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855\r\n"
        "[UpdDescrSHA256]\r\nUpdDescr_2.4.1.201.txt=ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\r\n"
        "UpdDescr_ENU_2.4.1.201.txt=short\r\n../UpdDescr_2.4.1.201.txt="
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\r\n");
    EXPECT_EQ(d.downloadSize, 1048576);
    // The digest is kept in lower case, so later comparisons need not care how the description
    // wrote it.
    EXPECT_EQ(d.sha256, QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    // packagePinned needs both DownloadSize and ChecksumSHA256; the two checks at the end show
    // that either one alone is not enough.
    EXPECT_TRUE(d.packagePinned());
    // An entry that is not a plain name with a digest vouches for nothing.
    EXPECT_EQ(d.textDigests,
              (QMap<QString, QString>{{QStringLiteral("UpdDescr_2.4.1.201.txt"),
                                       QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad")}}));
    // The kept digest is the well-known SHA-256 of "abc", which ties textDigests to sha256Of's
    // output form.
    EXPECT_EQ(sha256Of("abc"), d.textDigests.first());
    // Either key alone does not pin the package.
    EXPECT_FALSE(readDescription("[Zircon_5x69]\r\nDownloadSize=10\r\n").packagePinned());
    EXPECT_FALSE(
        readDescription("[Zircon_5x69]\r\nChecksumSHA256=e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\r\n")
            .packagePinned());
}

TEST(Crc32, StandardCheckValues)
{
    const struct {
        QByteArray data;
        const char* hex;
    } cases[] = {{"123456789", "CBF43926"},
                 {"", "00000000"},
                 {"a", "E8B7BE43"},
                 {"The quick brown fox jumps over the lazy dog", "414FA339"}};
    for (const auto& c : cases) {
        Crc32 crc;
        crc.add(c.data);
        EXPECT_EQ(crc.hex(), QString::fromLatin1(c.hex)) << c.data.constData();
    }
    // Fed piece by piece it is the same.
    Crc32 pieces;
    // add continues the running value, so data fed in pieces gives the same checksum as the whole.
    pieces.add(QByteArray("1234"));
    pieces.add(QByteArray("56789"));
    EXPECT_EQ(pieces.value(), 0xCBF43926u);
}

TEST(UpdateSignature, VerifiesOnlyTheSignedBytesWithTheRightKey)
{
    const UpdateKeyPair key = UpdateSignature::generateKeyPair();
    const UpdateKeyPair other = UpdateSignature::generateKeyPair();
    const QByteArray data = "[Zircon_5x69]\r\nVerId=1.0.0.2\r\n";
    const QByteArray sig = UpdateSignature::sign(data, key.privateKey);
    EXPECT_TRUE(UpdateSignature::verify(data, sig, key.publicKey));
    EXPECT_FALSE(UpdateSignature::verify(data + " ", sig, key.publicKey));
    EXPECT_FALSE(UpdateSignature::verify(data, sig, other.publicKey));
    // A signature cut to 63 bytes fails, as does an empty one; the signature size used throughout
    // is 64 bytes.
    EXPECT_FALSE(UpdateSignature::verify(data, sig.left(63), key.publicKey));
    EXPECT_FALSE(UpdateSignature::verify(data, QByteArray(), key.publicKey));
    // The text form reads back; text of another size does not.
    EXPECT_EQ(UpdateSignature::fromText(UpdateSignature::toText(sig), 64, QStringLiteral("s")), sig);
    // fromText checks the decoded size against the size it is asked for. A public key's text is
    // not 64 bytes, and "@@@@" with size 3 is refused too.
    EXPECT_THROW(UpdateSignature::fromText(UpdateSignature::toText(key.publicKey), 64, QStringLiteral("s")), Error);
    EXPECT_THROW(UpdateSignature::fromText("@@@@", 3, QStringLiteral("s")), Error);
    // The program is built with a key of the right size.
    EXPECT_EQ(UpdateSignature::builtInPublicKey().size(), UpdateSignature::kPublicKeySize);
}
