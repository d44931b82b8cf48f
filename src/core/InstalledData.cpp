/*
 * Locates the read-only data an installation ships and seeds a user's archive from it.
 * installedDataDir derives the share folder from the program's folder, and isInstalledProgram
 * tests whether that folder exists. sourceDataDir answers only for a program inside the build
 * tree. sampleArchivePath tries the installed folder before the source one, and seedSampleArchive
 * copies the found sample into a data directory that has no archive yet.
 */
#include "core/InstalledData.h"

#include <QDir>
#include <QFileInfo>

#include "core/AtomicFile.h"
#include "core/Lottery.h"

namespace zircon {

QString installedDataDir(const QString& programDir)
{
    // cleanPath resolves the "..": "/opt/z/bin" gives "/opt/share/zircon-5x69".
    return QDir::cleanPath(programDir + QStringLiteral("/../share/zircon-5x69"));
}

bool isInstalledProgram(const QString& programDir)
{
    // An empty program folder is never an installation, whatever the derived path would name.
    return !programDir.isEmpty() && QFileInfo(installedDataDir(programDir)).isDir();
}

QString sourceDataDir(const QString& programDir)
{
#if defined(ZIRCON_SOURCE_DATA_DIR) && defined(ZIRCON_BUILD_TREE_DIR)
    // The trailing "/" on both sides keeps a sibling such as "build2" from passing as inside
    // "build".
    const QString buildTree = QDir::cleanPath(QStringLiteral(ZIRCON_BUILD_TREE_DIR)) + u'/';
    // The program folder is made absolute and cleaned first, so a relative path or one with ".."
    // compares on the same footing.
    if (!programDir.isEmpty() && (QDir::cleanPath(QDir(programDir).absolutePath()) + u'/').startsWith(buildTree))
        return QStringLiteral(ZIRCON_SOURCE_DATA_DIR);
#else
    Q_UNUSED(programDir);
#endif
    return {};
}

QString sampleArchivePath(const QString& programDir)
{
    const QString name = QString::fromLatin1(kProgramName) + QStringLiteral(".ldr");
    // The installed copy is listed first, so it wins over the source tree's when both exist.
    QStringList candidates{QDir(installedDataDir(programDir)).filePath(name)};
    if (const QString source = sourceDataDir(programDir); !source.isEmpty())
        candidates << QDir(source).filePath(name);
    for (const QString& c : candidates)
        if (QFileInfo(c).isFile())
            return c;
    return {};
}

bool seedSampleArchive(const QString& archive, const QString& sample)
{
    // With no sample, or with an archive already there, nothing is written and the result is
    // false.
    if (sample.isEmpty() || QFileInfo::exists(archive))
        return false;
    writeFileAtomically(archive, readWholeFile(sample));
    return true;
}

}  // namespace zircon
