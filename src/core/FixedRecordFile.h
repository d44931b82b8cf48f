#pragma once
// A data file of whole fixed-size records (the rating, the regular stakes):
// read record by record, and never rewritten after a read that stopped
// midway, so what could not be read is not lost by the next save.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace zircon {

// Hands each whole record of `path` to `take` (its bytes and its number from
// 1); a missing file holds none. Whatever stops the read (the file, a record
// `take` refuses by throwing, a short last record, reported with
// `shortTailMessage` and its size in bytes) sets `partial` and is thrown on.
void readFixedRecords(const QString& path, qsizetype recordSize, bool& partial,
                      const std::function<void(const char* record, int64_t number)>& take,
                      const QString& shortTailMessage);

// Writes `content` over `path` atomically, unless the records were read only
// in part: then `refusal` is thrown and the file stays as it is.
void writeFixedRecords(const QString& path, const QByteArray& content, bool partial, const QString& refusal);

}  // namespace zircon
