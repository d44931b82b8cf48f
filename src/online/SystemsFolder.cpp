/*
 * Maps a catalogue record to its file in the systems folder and keeps that file's modification
 * time equal to the record's created time, which systemFileCurrent compares. Every function goes
 * through systemFilePath, so a record whose nums, block or id is out of range has no file: it
 * counts as not downloaded, as current and as removed, while storing it throws.
 */
#include "online/SystemsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "online/SystemsCatalogue.h"
#include "scripts/SystemLookup.h"

namespace zircon {

namespace {

// Example: a file time of 100 s and a created time of 102 s agree; 103 s would not.
constexpr qint64 kTimeToleranceSeconds = 2;

bool nameable(const SystemRecord& r)
{
    // These bounds decide whether a record has a file name at all; a negative id or block is
    // refused here.
    return r.nums >= kSystemMinNumbers && r.nums <= kSystemMaxNumbers && r.block >= 0 &&
           r.block <= kSystemMaxBlock && r.id >= 0 && r.id <= 99999999;
}

}  // namespace

QString systemFilePath(const QString& systemsDir, const SystemRecord& record)
{
    if (!nameable(record))
        return {};
    return QDir(systemsDir).filePath(systemFileName(record.nums, record.block, record.id));
}

bool systemDownloaded(const QString& systemsDir, const SystemRecord& record)
{
    const QString path = systemFilePath(systemsDir, record);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool systemFileCurrent(const QString& systemsDir, const SystemRecord& record)
{
    const QString path = systemFilePath(systemsDir, record);
    // With no file name or no created time there is nothing to compare, so the system is not
    // fetched again.
    if (path.isEmpty() || !record.created.isValid())
        return true;
    const QFileInfo info(path);
    // A missing file also counts as current; systemDownloaded is the check for whether it is
    // there.
    if (!info.isFile())
        return true;
    const qint64 fileTime = info.lastModified().toSecsSinceEpoch();
    return std::abs(fileTime - record.created.toSecsSinceEpoch()) <= kTimeToleranceSeconds;
}

QStringList storeSystemFile(const QString& systemsDir, const SystemRecord& record, const QStringList& lines)
{
    const QString path = systemFilePath(systemsDir, record);
    if (path.isEmpty())
        throw Error(fmt(tr("Недопустимые параметры системы #%d (чисел %d, блок %d)!"), record.id, record.nums,
                        record.block));
    QDir dir(systemsDir);
    if (!dir.mkpath(QStringLiteral(".")))
        throw Error(fmt(tr("Не удалось создать папку \"%s\"!"), QDir::toNativeSeparators(systemsDir)));
    QByteArray text;
    for (const QString& line : lines)
        text += line.toLatin1() + "\r\n";
    writeFileAtomically(path, text);
    // A record with no created time is stamped with the current UTC time.
    const QDateTime when = record.created.isValid() ? record.created : QDateTime::currentDateTimeUtc();
    {
        QFile file(path);
        // A file system that cannot keep the time only makes the next list
        // fetch the system again.
        if (file.open(QIODevice::ReadWrite)) {
            file.setFileTime(when, QFileDevice::FileModificationTime);
            // Neither setFileTime result is checked, and a failed open skips both; the file stays
            // written either way.
            file.setFileTime(when, QFileDevice::FileBirthTime);
        }
    }
    QStringList removed;
    const QString own = QFileInfo(path).fileName();
    // The others are removed only after the new file is written, so a failed removal throws with
    // the new file already in place.
    for (const QString& other :
         dir.entryList({fmt(QStringLiteral("%d-%.2d-*_*.dat"), kSystemLength, record.nums)}, QDir::Files)) {
        if (other == own)
            continue;
        if (!QFile::remove(dir.filePath(other)))
            throw Error(fmt(tr("Не удалось удалить файл \"%s\"!"), QDir::toNativeSeparators(dir.filePath(other))));
        removed.append(other);
    }
    return removed;
}

bool removeSystemFile(const QString& systemsDir, const SystemRecord& record)
{
    const QString path = systemFilePath(systemsDir, record);
    // True when there is no file name or no file, so removing what was never stored succeeds.
    return path.isEmpty() || !QFileInfo::exists(path) || QFile::remove(path);
}

}  // namespace zircon
