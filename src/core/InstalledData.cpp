#include "core/InstalledData.h"

#include <QDir>
#include <QFileInfo>

#include "core/AtomicFile.h"
#include "core/Lottery.h"

namespace zircon {

QString installedDataDir(const QString& programDir)
{
    return QDir::cleanPath(programDir + QStringLiteral("/../share/zircon-5x69"));
}

bool isInstalledProgram(const QString& programDir)
{
    return !programDir.isEmpty() && QFileInfo(installedDataDir(programDir)).isDir();
}

QString sampleArchivePath(const QString& programDir)
{
    const QString name = QString::fromLatin1(kProgramName) + QStringLiteral(".ldr");
    QStringList candidates{QDir(installedDataDir(programDir)).filePath(name)};
#if defined(ZIRCON_SOURCE_DATA_DIR) && defined(ZIRCON_BUILD_TREE_DIR)
    // Only a program run inside the build tree takes the source tree's.
    const QString buildTree = QDir::cleanPath(QStringLiteral(ZIRCON_BUILD_TREE_DIR)) + u'/';
    if ((QDir::cleanPath(QDir(programDir).absolutePath()) + u'/').startsWith(buildTree))
        candidates << QDir(QStringLiteral(ZIRCON_SOURCE_DATA_DIR)).filePath(name);
#endif
    for (const QString& c : candidates)
        if (QFileInfo(c).isFile())
            return c;
    return {};
}

bool seedSampleArchive(const QString& archive, const QString& sample)
{
    if (sample.isEmpty() || QFileInfo::exists(archive))
        return false;
    writeFileAtomically(archive, readWholeFile(sample));
    return true;
}

}  // namespace zircon
