/*
 * Prepares an update description for signing. For each program section that names a package, it
 * takes the package's size and SHA-256 from the publisher's folder, then replaces the text-digest
 * section with the digests of the matching update texts. pin parses the bytes once, edits a copy,
 * and writes it in the original's form. It then reparses the result to confirm that every other
 * value survived. namesPackage is the quick test of whether some bytes are such a description at
 * all.
 */
#include "online/UpdatePinning.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>

#include "core/Error.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/Tr.h"
#include "online/UpdateDescription.h"

namespace zircon {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// Only http and https count as addresses, in either case. Anything else is taken as a file path by
// localPackage.
bool isUrl(const QString& source)
{
    return source.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
           || source.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

// The program sections: all but the shared options and the text digests.
QStringList programSections(const IniFile& ini)
{
    QStringList out;
    // Compared without case, so "globaloptions" is not taken for a program section.
    for (const QString& name : ini.sectionNames())
        if (name.compare(QLatin1String(kGlobalOptionsSection), Qt::CaseInsensitive) != 0
            && name.compare(QLatin1String(kTextDigestsSection), Qt::CaseInsensitive) != 0)
            out << name;
    return out;
}

// The update texts of a version, as the program looks for them:
// "UpdDescr_<abbreviation or locale>_<VerId>.txt" and "UpdDescr_<VerId>.txt".
QStringList updateTexts(const QString& folder, const QString& verId)
{
    const QRegularExpression name(QStringLiteral("^UpdDescr_([A-Za-z]+_|[0-9]+_)?")
                                  + QRegularExpression::escape(verId) + QStringLiteral("\\.txt$"));
    QStringList out;
    for (const QFileInfo& fi : QDir(QDir(folder).filePath(QStringLiteral("UpdDescr"))).entryInfoList(QDir::Files))
        if (name.match(fi.fileName()).hasMatch())
            out << fi.absoluteFilePath();
    return out;
}

}  // namespace

QString UpdatePinning::localPackage(const QString& downloadUrl, const QString& folder)
{
    // For an address, only the file name of its path is kept and placed in the folder. A relative
    // path is resolved against the folder, and an absolute one is returned unchanged.
    if (isUrl(downloadUrl))
        return QDir(folder).filePath(QUrl(downloadUrl).fileName());
    return QDir(folder).absoluteFilePath(downloadUrl);
}

bool UpdatePinning::namesPackage(const QByteArray& description)
{
    // Bytes holding a NUL are not treated as text, so they are never parsed.
    if (description.contains('\0'))
        return false;
    const IniFile ini = IniFile::parse(description);
    for (const QString& section : programSections(ini))
        if (!ini.readString(section, u"DownloadUrl").trimmed().isEmpty())
            return true;
    return false;
}

QByteArray UpdatePinning::pin(const QByteArray& description, const QString& folder, QStringList* written)
{
    const IniFile original = IniFile::parse(description);
    // The edits go to a copy, so the untouched original remains to check the written result
    // against.
    IniFile ini = original;
    QMap<QString, QString> texts;
    QStringList lines;
    for (const QString& section : programSections(ini)) {
        const QString url = ini.readString(section, u"DownloadUrl").trimmed();
        if (url.isEmpty())
            continue;
        const QString package = localPackage(url, folder);
        const QFileInfo fi(package);
        if (!fi.isFile())
            throw Error(fmt(tr("Пакет \"%s\" раздела \"%s\" описания обновления не найден."), package, section));
        const QString size = QString::number(fi.size());
        const QString digest = sha256OfFile(package);
        ini.writeString(section, u"DownloadSize", size);
        ini.writeString(section, u"ChecksumSHA256", digest);
        lines << QStringLiteral("[%1] DownloadSize=%2").arg(section, size)
              << QStringLiteral("[%1] ChecksumSHA256=%2").arg(section, digest);
        // Texts are found by this section's VerId. They are keyed by file name in a map, so
        // sections sharing a version add each text once, and the section is written sorted by
        // name.
        const QString verId = ini.readString(section, u"VerId").trimmed();
        if (!verId.isEmpty())
            for (const QString& text : updateTexts(folder, verId))
                texts.insert(QFileInfo(text).fileName(), sha256OfFile(text));
    }
    const QString textSection = QString::fromLatin1(kTextDigestsSection);
    // Erased first, so digests of texts no longer present do not stay vouched for.
    ini.eraseSection(textSection);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        ini.writeString(textSection, it.key(), it.value());
        lines << QStringLiteral("[%1] %2=%3").arg(textSection, it.key(), it.value());
    }

    // A description in UTF-8 (with its mark) stays UTF-8; any other is
    // written as the program's ini files are.
    const QByteArray out = description.startsWith(kUtf8Bom) ? QByteArray(kUtf8Bom) + ini.toText().toUtf8()
                                                            : ini.serialize();
    // Read back so that any value the chosen form fails to reproduce is caught before signing.
    // Each original value, except the two rewritten keys and the digest section, must come back
    // the same.
    const IniFile back = IniFile::parse(out);
    for (const QString& section : original.sectionNames()) {
        if (section.compare(textSection, Qt::CaseInsensitive) == 0)
            continue;
        for (const QString& key : original.keys(section)) {
            if (key.compare(u"DownloadSize", Qt::CaseInsensitive) == 0
                || key.compare(u"ChecksumSHA256", Qt::CaseInsensitive) == 0)
                continue;
            if (back.value(section, key) != original.value(section, key))
                throw Error(fmt(tr("Значение \"%s\" раздела \"%s\" описания обновления не сохраняется при записи: "
                                   "запишите описание в UTF-8 с меткой порядка байтов."),
                                key, section));
        }
    }
    // Filled only on success, so a throw leaves the caller's list as it was.
    if (written)
        *written = lines;
    return out;
}

}  // namespace zircon
