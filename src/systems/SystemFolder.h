#pragma once
// The systems on this computer: the folder "Systems" of the data directory
// holds at most one file per number count, named "5-NN-B_IIII.dat"
// (combination length 5, the count of numbers in two digits, the block size
// and the catalogue id in four digits; id 0 for a wheel built here). A
// downloaded file's modification time is the system's created time in the
// catalogue, so a change there shows as a different time and the system is
// fetched again.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

#include "systems/SystemRecord.h"

namespace zircon {

// "<dataDir>/Systems".
QString systemsDirectory(const QString& dataDir);
// "%d-%.2d-%d_%.4d.dat" with 5, nums, block and id: 5-12-3_0042.dat.
QString systemFileName(int nums, int block, int id);

// The names of the files in `systemsDir` for `nums` numbers, newest
// (by modification time, then name order) first.
QStringList systemFilesNewestFirst(const QString& systemsDir, int nums);

// The file of a system in `systemsDir` (made of the record's nums, block and
// id only; "" when any is out of range).
QString systemFilePath(const QString& systemsDir, const SystemRecord& record);

// Whether the system's local file exists.
bool systemDownloaded(const QString& systemsDir, const SystemRecord& record);

// Whether the local file still holds the catalogue's version: its
// modification time and the created time agree within two seconds, both
// taken as universal time (a file system's time is not the catalogue's
// time zone, and some keep only even seconds).
bool systemFileCurrent(const QString& systemsDir, const SystemRecord& record);

// Writes the lines (validated by the caller) as the system's file, as
// systemFileText writes them, atomically; sets its times to the created time
// (now when unset) and removes the other local files of the same number
// count, since system play takes one file per count. Returns the names
// removed; throws Error on failure.
QStringList storeSystemFile(const QString& systemsDir, const SystemRecord& record, const QStringList& lines);

// Removes the system's local file; false when it could not be removed.
bool removeSystemFile(const QString& systemsDir, const SystemRecord& record);

// The system files on this computer, by name: a system built here (id 0)
// or one fetched from the catalogue. Each comes as a record made of its
// file: nums, block and id from the name, the count of its lines, the
// file's time as the created time; the title says where it came from.
// Files with other names are passed over; a missing folder gives none.
std::vector<SystemRecord> localSystems(const QString& systemsDir);

// The local systems a catalogue list does not name: a system built here,
// or one fetched before whose entry is not listed now (same id, count and
// block), in localSystems' order.
std::vector<SystemRecord> unlistedLocalSystems(const QString& systemsDir, const std::vector<SystemRecord>& listed);

// "Построена на компьютере" for id 0, else "Загружена".
QString localSystemOrigin(const SystemRecord& record);

}  // namespace zircon
