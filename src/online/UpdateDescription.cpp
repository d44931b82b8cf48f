/*
 * Reads and checks an update description from an ini file, and provides the helpers its rules use:
 * splitting ";"-lists, the plain-file-name test, SHA-256 as text or over bytes and files, and
 * build numbers. UpdateDescription::read takes the program's section and rejects with Error any
 * value that is unsafe as a file name, checksum or size. It fills both UpdateLists through
 * readLists. updateAvailable then compares the running version with the described one by build
 * number alone.
 */
#include "online/UpdateDescription.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include "core/Error.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/Tr.h"

namespace zircon {

namespace {

// Reads the four ";"-lists of one section. One name that is not plain throws for the whole
// description, naming its list and section, rather than being skipped.
UpdateLists readLists(const IniFile& ini, const QString& section)
{
    UpdateLists lists;
    const struct {
        const char16_t* key;
        QStringList* list;
    } keys[] = {{u"DeleteBefore", &lists.deleteBefore},
                {u"DeleteAfter", &lists.deleteAfter},
                {u"ExecBefore", &lists.execBefore},
                {u"ExecAfter", &lists.execAfter}};
    for (const auto& k : keys) {
        *k.list = splitNameList(ini.readString(section, QStringView(k.key)));
        for (const QString& name : *k.list)
            if (!plainFileName(name))
                throw Error(fmt(tr("Недопустимое имя файла \"%s\" в списке \"%s\" раздела \"%s\" описания обновления."),
                                name, QString::fromUtf16(k.key), section));
    }
    return lists;
}

}  // namespace

QStringList splitNameList(const QString& text)
{
    QStringList names;
    for (const QString& part : text.split(u';')) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

bool plainFileName(const QString& name)
{
    if (name.isEmpty() || name == u'.' || name == QStringLiteral(".."))
        return false;
    // Either slash would leave the folder, ":" would name a drive, and a NUL character is never
    // part of a file name.
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name.contains(QChar(0)))
        return false;
    return true;
}

bool sha256Text(const QString& text)
{
    // Anchored at both ends, so a longer text that holds 64 hex digits does not pass.
    static const QRegularExpression hex64(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    return hex64.match(text).hasMatch();
}

QString sha256Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString sha256OfFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(fmt(tr("Ошибка чтения файла \"%s\": %s"), path, f.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray chunk;
    // Reads 64 KiB (1 << 16 bytes) at a time. read returns an empty array both at the end and on
    // failure, so the error is checked after the loop.
    while (!(chunk = f.read(1 << 16)).isEmpty())
        hash.addData(chunk);
    if (f.error() != QFileDevice::NoError)
        throw Error(fmt(tr("Ошибка чтения файла \"%s\": %s"), path, f.errorString()));
    return QString::fromLatin1(hash.result().toHex());
}

long long buildNumber(const QString& version)
{
    static const QRegularExpression separators(QStringLiteral("[,\\-._]"));
    const QStringList parts = version.split(separators);
    if (parts.size() < 4)
        return 0;
    bool ok = false;
    const long long n = parts[3].trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

bool updateAvailable(const QString& runningVersion, const UpdateDescription& d)
{
    return buildNumber(runningVersion) < buildNumber(d.verId) && !d.downloadUrl.isEmpty();
}

UpdateDescription UpdateDescription::read(const IniFile& ini, const QString& programName, const QString& runningVersion)
{
    UpdateDescription d;
    d.verId = ini.readString(programName, u"VerId", runningVersion).trimmed();
    static const QRegularExpression versionText(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    if (!versionText.match(d.verId).hasMatch())
        throw Error(fmt(tr("Недопустимый номер версии \"%s\" в описании обновления."), d.verId));
    d.description = ini.readString(programName, u"Description");
    d.downloadUrl = ini.readString(programName, u"DownloadUrl").trimmed();
    d.originalFileName = ini.readString(programName, u"OriginalFileName").trimmed();
    d.checksumCrc32 = ini.readString(programName, u"ChecksumCRC32").trimmed();
    if (!d.downloadUrl.isEmpty() && !plainFileName(d.originalFileName))
        throw Error(fmt(tr("Недопустимое имя файла \"%s\" в описании обновления."), d.originalFileName));
    static const QRegularExpression hex8(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    if (!d.checksumCrc32.isEmpty() && !hex8.match(d.checksumCrc32).hasMatch())
        throw Error(fmt(tr("Недопустимая контрольная сумма \"%s\" в описании обновления."), d.checksumCrc32));
    // Lowered before the check so the stored digest compares directly with sha256Of, which yields
    // lower case.
    d.sha256 = ini.readString(programName, u"ChecksumSHA256").trimmed().toLower();
    if (!d.sha256.isEmpty() && !sha256Text(d.sha256))
        throw Error(fmt(tr("Недопустимая контрольная сумма \"%s\" в описании обновления."), d.sha256));
    const QString size = ini.readString(programName, u"DownloadSize").trimmed();
    if (!size.isEmpty()) {
        // At most 18 digits keeps toLongLong from overflowing. "0" matches the pattern but is
        // refused by the <= 0 test.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
        if (!digits.match(size).hasMatch() || (d.downloadSize = size.toLongLong()) <= 0)
            throw Error(fmt(tr("Недопустимый размер пакета \"%s\" в описании обновления."), size));
    }
    const QString texts = QString::fromLatin1(kTextDigestsSection);
    for (const QString& name : ini.keys(texts)) {
        const QString digest = ini.readString(texts, name).trimmed();
        // Bad entries are dropped silently here, unlike the list names. A name already present
        // keeps its first digest.
        if (plainFileName(name) && sha256Text(digest) && !d.textDigests.contains(name))
            d.textDigests.insert(name, digest.toLower());
    }
    d.global = readLists(ini, QString::fromLatin1(kGlobalOptionsSection));
    d.own = readLists(ini, programName);
    return d;
}

}  // namespace zircon
