/*
 * Reads and writes files made of fixed-size records. The `partial` flag connects the two
 * functions: a read that stopped midway sets it, and a later write refuses to run while it is set,
 * so records that could not be read are not overwritten.
 */
#include "core/FixedRecordFile.h"

#include <QFileInfo>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Format.h"

namespace zircon {

void readFixedRecords(const QString& path, qsizetype recordSize, bool& partial,
                      const std::function<void(const char* record, int64_t number)>& take,
                      const QString& shortTailMessage)
{
    if (!QFileInfo::exists(path))
        return;
    try {
        const QByteArray data = readWholeFile(path);
        // Records before a short tail are still handed over. For 50 bytes of 24-byte records,
        // records 1 and 2 are taken and then the 2-byte tail is reported.
        const qsizetype whole = data.size() / recordSize;
        for (qsizetype i = 0; i < whole; ++i)
            take(data.constData() + i * recordSize, static_cast<int64_t>(i + 1));
        if (data.size() % recordSize != 0)
            throw Error(fmt(shortTailMessage, static_cast<int64_t>(data.size() % recordSize)));
    } catch (...) {
        // Only ever set here, never cleared, so one failed read blocks every later write that gets
        // the same flag.
        partial = true;
        throw;
    }
}

void writeFixedRecords(const QString& path, const QByteArray& content, bool partial, const QString& refusal)
{
    if (partial)
        throw Error(refusal);
    writeFileAtomically(path, content);
}

}  // namespace zircon
