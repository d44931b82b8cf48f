#pragma once
// Keeping the downloaded systems on this computer (the folder, the file
// names and the lines are scripts/SystemLookup.h's): one file per number
// count, its modification time the system's created time, so a change in
// the catalogue shows as a different time and the system is fetched again.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zircon {

struct SystemRecord;

// The file of a catalogue system in `systemsDir` (made of the record's
// nums, block and id only; "" when any is out of range).
QString systemFilePath(const QString& systemsDir, const SystemRecord& record);

// Whether the system's local file exists.
bool systemDownloaded(const QString& systemsDir, const SystemRecord& record);

// Whether the local file still holds the catalogue's version: its
// modification time and the created time agree within two seconds, both
// taken as universal time (a file system's time is not the catalogue's
// time zone, and some keep only even seconds).
bool systemFileCurrent(const QString& systemsDir, const SystemRecord& record);

// Writes the lines (validated by the caller) as the system's file, CR LF
// after each, atomically; sets its times to the created time (now when
// unset) and removes the other local files of the same number count. Returns
// the names removed; throws Error on failure.
QStringList storeSystemFile(const QString& systemsDir, const SystemRecord& record, const QStringList& lines);

// Removes the system's local file; false when it could not be removed.
bool removeSystemFile(const QString& systemsDir, const SystemRecord& record);

}  // namespace zircon
