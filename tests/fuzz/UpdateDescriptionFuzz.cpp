// The update description as it comes from the update host: either refused
// with a message, or every value the installation relies on is safe (plain
// file names, a version of digits and dots, checksums and a size of their
// form), and the values read back the same when written into a description
// again.
#include <QRegularExpression>

#include "core/Error.h"
#include "core/IniFile.h"
#include "fuzz/FuzzCheck.h"
#include "online/UpdateDescription.h"

using namespace zircon;

namespace {

// The section name and running version passed to every read; the round trip below writes under the
// same section, so the second read looks where the first did.
const QString kProgram = QStringLiteral("Zircon_5x69");
const QString kRunning = QStringLiteral("2.4.1.200");

// The pattern is compiled afresh on each call, and every pattern used here is anchored with ^ and
// $, so a match has to cover the whole text.
bool matches(const char* pattern, const QString& text)
{
    return QRegularExpression(QString::fromLatin1(pattern)).match(text).hasMatch();
}

// An entry passes only if plainFileName accepts it, it has no leading or trailing whitespace, and
// it holds no ';', the separator writeLists joins with; an entry holding one would come back as
// two entries.
void checkNames(const QStringList& names)
{
    for (const QString& name : names)
        FUZZ_CHECK(plainFileName(name) && name == name.trimmed() && !name.contains(u';'));
}

// Each of the four lists goes under its own key joined with ';', so an empty list writes an empty
// value; the round trip then requires read to split these back into the same lists.
void writeLists(IniFile& ini, const QString& section, const UpdateLists& lists)
{
    ini.writeString(section, u"DeleteBefore", lists.deleteBefore.join(u';'));
    ini.writeString(section, u"DeleteAfter", lists.deleteAfter.join(u';'));
    ini.writeString(section, u"ExecBefore", lists.execBefore.join(u';'));
    ini.writeString(section, u"ExecAfter", lists.execAfter.join(u';'));
}

// The four lists are compared in order, so a read that reorders or drops entries fails the round
// trip.
bool sameLists(const UpdateLists& a, const UpdateLists& b)
{
    return a.deleteBefore == b.deleteBefore && a.deleteAfter == b.deleteAfter && a.execBefore == b.execBefore
           && a.execAfter == b.execAfter;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Any bytes are parsed into an ini; a refused description must carry a non-empty message, and
    // the run ends there.
    const IniFile ini = IniFile::parse(fuzz::bytesOf(data, size));
    UpdateDescription d;
    try {
        d = UpdateDescription::read(ini, kProgram, kRunning);
    } catch (const Error& e) {
        FUZZ_CHECK(!e.text().isEmpty());
        return 0;
    }
    FUZZ_CHECK(matches("^[0-9]+(\\.[0-9]+)*$", d.verId));
    // A plain original file name is required only when there is a download URL.
    if (!d.downloadUrl.isEmpty())
        FUZZ_CHECK(plainFileName(d.originalFileName));
    // CRC32 may use either case of hex digit, while SHA-256 here and in the text digests must be
    // lowercase.
    FUZZ_CHECK(d.checksumCrc32.isEmpty() || matches("^[0-9A-Fa-f]{8}$", d.checksumCrc32));
    FUZZ_CHECK(d.sha256.isEmpty() || matches("^[0-9a-f]{64}$", d.sha256));
    FUZZ_CHECK(d.downloadSize >= 0);
    for (auto it = d.textDigests.cbegin(); it != d.textDigests.cend(); ++it)
        FUZZ_CHECK(plainFileName(it.key()) && matches("^[0-9a-f]{64}$", it.value()));
    checkNames(d.deleteBefore());
    checkNames(d.deleteAfter());
    checkNames(d.execBefore());
    checkNames(d.execAfter());
    // Whenever an update is reported, buildNumber of its version exceeds that of the running one
    // and it has a URL to fetch.
    if (updateAvailable(kRunning, d))
        FUZZ_CHECK(buildNumber(d.verId) > buildNumber(kRunning) && !d.downloadUrl.isEmpty());

    // Written into a fresh description, the values read back the same.
    IniFile again;
    again.writeString(kProgram, u"VerId", d.verId);
    again.writeString(kProgram, u"Description", d.description);
    again.writeString(kProgram, u"DownloadUrl", d.downloadUrl);
    again.writeString(kProgram, u"OriginalFileName", d.originalFileName);
    again.writeString(kProgram, u"ChecksumCRC32", d.checksumCrc32);
    again.writeString(kProgram, u"ChecksumSHA256", d.sha256);
    // A size of 0 is written as an empty value, so the check below also requires an empty
    // DownloadSize to read back as 0.
    again.writeString(kProgram, u"DownloadSize", d.downloadSize > 0 ? QString::number(d.downloadSize) : QString());
    writeLists(again, kProgram, d.own);
    // The global lists go under the shared options section and not the program's, so own and
    // global are checked apart.
    writeLists(again, QString::fromLatin1(kGlobalOptionsSection), d.global);
    for (auto it = d.textDigests.cbegin(); it != d.textDigests.cend(); ++it)
        again.writeString(QString::fromLatin1(kTextDigestsSection), it.key(), it.value());
    // The round trip goes through toText and parseText as well as read, so the text writer and
    // reader must keep every value too.
    const UpdateDescription back = UpdateDescription::read(IniFile::parseText(again.toText()), kProgram, kRunning);
    FUZZ_CHECK(back.verId == d.verId && back.description == d.description && back.downloadUrl == d.downloadUrl);
    FUZZ_CHECK(back.originalFileName == d.originalFileName && back.checksumCrc32 == d.checksumCrc32);
    FUZZ_CHECK(back.sha256 == d.sha256 && back.downloadSize == d.downloadSize && back.textDigests == d.textDigests);
    FUZZ_CHECK(sameLists(back.own, d.own) && sameLists(back.global, d.global));
    return 0;
}
