/*
 * Decides which directory holds the program's data and names every file in it. prepareDataDir
 * passes the real arguments, environment and program folder to chooseDataDir, which takes the
 * first rule that gives a path, and then ensureDataDir creates that path. DataPaths builds each
 * file name from the directory and the program name. chooseDataDir receives the environment and
 * the writability test as functions, so its choice can be checked without the process environment
 * or the disk.
 */
#include "core/DataDir.h"

#include "core/Error.h"
#include "core/InstalledData.h"
#include "core/Lottery.h"
#include "core/Tr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <unistd.h>

namespace zircon {
namespace {

constexpr QStringView kDataDirOption = u"--data-dir";

QString absoluteClean(const QString& path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// The directory named on the command line, or an empty string when none is.
QString dataDirArgument(const QStringList& args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // The option is matched ignoring case, and the next argument is taken as the directory
        // even when it starts with a dash.
        if (arg.compare(kDataDirOption, Qt::CaseInsensitive) == 0) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                throw Error(tr(ZT("Не указан каталог данных после ключа --data-dir")));
            return args[i + 1];
        }
        // Only the first "--data-dir" argument, in either form, is used; any later one is ignored.
        const QString withEq = kDataDirOption.toString() + u'=';
        if (arg.startsWith(withEq, Qt::CaseInsensitive)) {
            const QString dir = arg.mid(withEq.size());
            if (dir.isEmpty())
                throw Error(tr(ZT("Не указан каталог данных после ключа --data-dir")));
            return dir;
        }
    }
    return {};
}

}  // namespace

DataDirChoice chooseDataDir(const QStringList& args, const EnvLookup& env, const QString& programDir,
                            const WritableDirTest& isWritable)
{
    const QString fromArgs = dataDirArgument(args);
    if (!fromArgs.isEmpty())
        return {absoluteClean(fromArgs), DataDirSource::Argument};

    // A null lookup counts as an empty environment, so the later rules still apply.
    const QString fromEnv = env ? env("ZIRCON_DATA_DIR") : QString();
    if (!fromEnv.isEmpty())
        return {absoluteClean(fromEnv), DataDirSource::Environment};

    // An installed program's folder is the system's, writable or not (root).
    if (!programDir.isEmpty() && !isInstalledProgram(absoluteClean(programDir)) && isWritable
        && isWritable(absoluteClean(programDir)))
        return {absoluteClean(programDir), DataDirSource::ProgramDir};

    // A relative XDG_DATA_HOME is invalid by the base-directory rules and ignored.
    QString base = env ? env("XDG_DATA_HOME") : QString();
    // For example, an XDG_DATA_HOME of "data" is relative and is dropped; with HOME "/home/u" the
    // base becomes "/home/u/.local/share".
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        QString home = env ? env("HOME") : QString();
        if (home.isEmpty())
            home = QDir::homePath();
        base = home + QStringLiteral("/.local/share");
    }
    return {QDir::cleanPath(base + u'/' + QString::fromLatin1(kProgramName)), DataDirSource::UserData};
}

bool isWritableDir(const QString& dir)
{
    const QFileInfo info(dir);
    // access with W_OK | X_OK requires both write and search permission, which creating a file
    // inside a directory needs.
    return info.isDir() && ::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK | X_OK) == 0;
}

void ensureDataDir(const QString& dir)
{
    const QFileInfo info(dir);
    if (info.isDir())
        return;
    // A path that exists but is not a directory is refused rather than replaced.
    if (info.exists() || !QDir().mkpath(dir))
        throw Error(tr(ZT("Не удалось создать каталог данных \"%1\"")).arg(dir));
}

QString prepareDataDir(const QStringList& args)
{
    // An unset variable gives an empty string, which chooseDataDir treats the same as no value.
    const auto env = [](const char* name) { return QString::fromLocal8Bit(std::getenv(name)); };
    const DataDirChoice choice = chooseDataDir(args, env, QCoreApplication::applicationDirPath(), isWritableDir);
    ensureDataDir(choice.path);
    return choice.path;
}

DataPaths::DataPaths(const QString& dataDir) : dir(QDir::cleanPath(dataDir))
{
    // Every file shares one base of directory plus program name and differs only by its extension.
    const QString base = dir + u'/' + QString::fromLatin1(kProgramName);
    ini = base + QStringLiteral(".ini");
    frm = base + QStringLiteral(".frm");
    archive = base + QStringLiteral(".ldr");
    stakes = base + QStringLiteral(".lsk");
    ratings = base + QStringLiteral(".lrt");
    ratingsJournal = base + QStringLiteral(".lrj");
    regulars = base + QStringLiteral(".ltb");
    script = base + QStringLiteral(".lss");
    favourites = base + QStringLiteral(".flt");
    startListCache = base + QStringLiteral(".~buff");
    prefetchDir = dir + QStringLiteral("/Prefetchs");
}

QString DataPaths::prefetchFile(const QString& statCode) const
{
    // For statistic code "A1" this gives <dir>/Prefetchs/<program name>_A1.dfc.
    return prefetchDir + u'/' + QString::fromLatin1(kProgramName) + u'_' + statCode + QStringLiteral(".dfc");
}

}  // namespace zircon
