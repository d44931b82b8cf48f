/*
 * Maps system records to file names in the Systems folder and back. A name is built from the
 * record's nums, block and id, and nameable() decides whether a record can have one at all; when
 * it can't, systemFilePath gives an empty path and each caller reads that in its own way (not
 * downloaded, current, an error, nothing to remove). storeSystemFile writes a file, stamps its
 * time and then purges the other files of the same count, which keeps one file per count for
 * system play. localSystems reads names back with a regular expression, and unlistedLocalSystems
 * filters that result against a catalogue list.
 */
#include "systems/SystemFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "systems/SystemLines.h"
#include "systems/SystemRecord.h"

namespace zircon {

namespace {

// The difference is taken in whole seconds in either direction: a created time of 100 with a file
// time of 102 is current, with 103 it is not.
constexpr qint64 kTimeToleranceSeconds = 2;

bool nameable(const SystemRecord& r)
{
    // Every accepted record gives a name that localSystems parses back: nums 6..69 fill the two
    // digits, block 0..4 is one digit, and an id up to 99999999 fits the eight digits its pattern
    // allows.
    return r.nums >= kSystemMinNumbers && r.nums <= kSystemMaxNumbers && r.block >= 0 &&
           r.block <= kSystemMaxBlock && r.id >= 0 && r.id <= 99999999;
}

QString systemFilePattern(int nums)
{
    // nums 6 gives "5-06-*_*.dat", which matches any block and id of that count; both the
    // newest-first listing and the purge after a store use it.
    return fmt(QStringLiteral("%d-%.2d-*_*.dat"), kSystemLength, nums);
}

}  // namespace

QString systemsDirectory(const QString& dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("Systems"));
}
QString systemFileName(int nums, int block, int id)
{
    // nums 12, block 3, id 42 gives "5-12-3_0042.dat"; an id above 9999 prints all its digits,
    // since the width is only a minimum.
    return fmt(QStringLiteral("%d-%.2d-%d_%.4d.dat"), kSystemLength, nums, block, id);
}
QStringList systemFilesNewestFirst(const QString& systemsDir, int nums)
{
    // The listing is sorted by name first, so the stable sort below leaves files with equal times
    // in name order.
    const QFileInfoList infos = QDir(systemsDir).entryInfoList({systemFilePattern(nums)}, QDir::Files, QDir::Name);
    std::vector<QFileInfo> sorted(infos.begin(), infos.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    QStringList names;
    for (const QFileInfo& info : sorted)
        names.append(info.fileName());
    return names;
}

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
    // An unknown created time or an absent file counts as current, so only an existing file whose
    // time disagrees is treated as stale.
    if (path.isEmpty() || !record.created.isValid())
        return true;
    const QFileInfo info(path);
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
    // mkpath on "." creates the folder and any missing parents and also succeeds when it already
    // exists.
    if (!dir.mkpath(QStringLiteral(".")))
        throw Error(fmt(tr("Не удалось создать папку \"%s\"!"), QDir::toNativeSeparators(systemsDir)));
    // The other files of this count are removed only after this write has returned.
    writeFileAtomically(path, systemFileText(lines));
    const QDateTime when = record.created.isValid() ? record.created : QDateTime::currentDateTimeUtc();
    {
        // The times are set after the write, because writing sets the modification time to now.
        // systemFileCurrent and the newest-first order both read this time, and the scope closes
        // the file before the folder is listed.
        QFile file(path);
        // A file system that cannot keep the time only makes the next list
        // fetch the system again.
        if (file.open(QIODevice::ReadWrite)) {
            file.setFileTime(when, QFileDevice::FileModificationTime);
            file.setFileTime(when, QFileDevice::FileBirthTime);
        }
    }
    QStringList removed;
    const QString own = QFileInfo(path).fileName();
    // The new file is skipped by name. If a removal fails, the error is thrown with the new file
    // already written and the earlier removals already done.
    for (const QString& other : dir.entryList({systemFilePattern(record.nums)}, QDir::Files)) {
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
    // Nothing to remove counts as success: an unnameable record or an absent file both give true.
    return path.isEmpty() || !QFileInfo::exists(path) || QFile::remove(path);
}

std::vector<SystemRecord> localSystems(const QString& systemsDir)
{
    // Case-insensitive, so "5-06-0_0001.DAT" is read as well; the id takes four to eight digits,
    // matching what systemFileName writes for ids the records allow.
    static const QRegularExpression name(QStringLiteral("^5-(\\d{2})-(\\d+)_(\\d{4,8})\\.dat$"),
                                         QRegularExpression::CaseInsensitiveOption);
    std::vector<SystemRecord> out;
    const QDir dir(systemsDir);
    // An empty path is refused here, because QDir treats it as the current directory.
    if (systemsDir.isEmpty() || !dir.exists())
        return out;
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = name.match(file.fileName());
        if (!m.hasMatch())
            continue;
        SystemRecord r;
        r.nums = m.captured(1).toInt();
        r.block = m.captured(2).toInt();
        r.id = m.captured(3).toInt();
        // The file time becomes the created time in UTC, the same form systemFileCurrent compares
        // against.
        r.created = file.lastModified().toUTC();
        QFile f(file.filePath());
        // An unreadable file leaves csize at 0. Lines are only counted when they are not blank;
        // they are not checked here.
        if (f.open(QIODevice::ReadOnly)) {
            int lines = 0;
            for (const QString& line : systemFileLines(f.readAll()))
                if (!line.trimmed().isEmpty())
                    ++lines;
            r.csize = lines;
        }
        r.title = r.id == 0 ? fmt(tr("Система для %d чисел, t = %d"), r.nums, r.block)
                            : fmt(tr("Система #%d для %d чисел"), r.id, r.nums);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<SystemRecord> unlistedLocalSystems(const QString& systemsDir, const std::vector<SystemRecord>& listed)
{
    std::vector<SystemRecord> out;
    for (SystemRecord& r : localSystems(systemsDir)) {
        const bool named = std::any_of(listed.begin(), listed.end(), [&r](const SystemRecord& l) {
            // Only ids above 0 match, so a wheel built here (id 0) is always reported as unlisted.
            return l.id > 0 && l.id == r.id && l.nums == r.nums && l.block == r.block;
        });
        if (!named)
            out.push_back(std::move(r));
    }
    return out;
}

QString localSystemOrigin(const SystemRecord& record)
{
    return record.id == 0 ? tr("Построена на компьютере") : tr("Загружена");
}

}  // namespace zircon
