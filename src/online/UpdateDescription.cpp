#include "online/UpdateDescription.h"

#include <QRegularExpression>

#include "core/Error.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/Tr.h"

namespace zircon {

namespace {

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
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name.contains(QChar(0)))
        return false;
    return true;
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
    d.global = readLists(ini, QString::fromLatin1(kGlobalOptionsSection));
    d.own = readLists(ini, programName);
    return d;
}

}  // namespace zircon
