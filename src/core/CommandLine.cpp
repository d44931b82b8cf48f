/*
 * Reads the program's switches from an argument list, builds and parses the restart hand-over
 * pair, and picks the document to open. Each function reads only the list it is given and keeps no
 * state between calls.
 */
#include "core/CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace zircon {
namespace {

constexpr QStringView kRestartPidPrefix = u"--restart-pid=";

bool switchMatches(QStringView arg, QStringView name)
{
    for (QStringView prefix : {QStringView(), QStringView(u"-"), QStringView(u"--"), QStringView(u"/"),
                               QStringView(u"\\")}) {
        // The length check means the text after the prefix must be exactly the name, so
        // "-restarts" does not select "restart"; the empty prefix lets a bare name match.
        if (arg.size() == prefix.size() + name.size() && arg.startsWith(prefix)
            && arg.mid(prefix.size()).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

bool hasSwitch(const QStringList& args, QStringView name)
{
    if (name.isEmpty())
        return false;
    for (const QString& arg : args) {
        if (switchMatches(arg, name))
            return true;
    }
    return false;
}

QStringList restartArguments(qint64 ownPid)
{
    return {kSwitchRestart.toString(), kRestartPidPrefix.toString() + QString::number(ownPid)};
}

qint64 restartPid(const QStringList& args)
{
    for (const QString& arg : args) {
        // Only the first "--restart-pid=" argument counts: the function returns on it even when
        // its number does not read, and a later one is never looked at.
        if (!arg.startsWith(kRestartPidPrefix, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const qint64 pid = QStringView(arg).mid(kRestartPidPrefix.size()).toLongLong(&ok, 10);
        return ok && pid > 0 ? pid : 0;
    }
    return 0;
}

QString documentArgument(const QStringList& args)
{
    QString document;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // The value after "--data-dir" is stepped over, so a data folder whose name ends in ".lsc"
        // is not taken for the document.
        if (args[i] == QStringLiteral("--data-dir")) {
            ++i;
            continue;
        }
        const QString suffix = QFileInfo(args[i]).suffix();
        if (suffix.compare(QStringLiteral("lsc"), Qt::CaseInsensitive) == 0
            || suffix.compare(QStringLiteral("lcv"), Qt::CaseInsensitive) == 0)
            document = args[i];
    }
    return document.isEmpty() ? QString() : QDir::cleanPath(QDir::current().absoluteFilePath(document));
}

}  // namespace zircon
