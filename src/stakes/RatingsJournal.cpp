/*
 * Keeps a one-line journal: the magic word, the first record the rating file may lack, and the
 * rating file's size and CRC in hex. write stamps the rating file's current fingerprint. read
 * parses the line, and applies compares it with the fingerprint as it stands now. replay counts,
 * into a copy of the rating, the checked stakes from the mark on.
 */
#include "stakes/RatingsJournal.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include "core/AtomicFile.h"
#include "core/Crc32.h"
#include "stakes/Ratings.h"
#include "stakes/StakeRecord.h"
#include "stakes/StakeScan.h"
#include "stakes/StakesFile.h"

namespace zircon {
namespace {

constexpr char kMagic[] = "ZRJ1";

}  // namespace

RatingsJournal::RatingsJournal(QString journalPath, QString ratingsPath)
    : m_path(std::move(journalPath)), m_ratingsPath(std::move(ratingsPath))
{
}

// A missing rating file keeps size -1 and CRC 0. Otherwise the whole file is read to checksum it.
RatingsJournalMark RatingsJournal::fingerprint() const
{
    RatingsJournalMark mark;
    if (!QFileInfo::exists(m_ratingsPath))
        return mark;
    const QByteArray content = readWholeFile(m_ratingsPath);
    mark.ratingsSize = content.size();
    mark.ratingsCrc = Crc32::of(content);
    return mark;
}

void RatingsJournal::write(int firstRecord) const
{
    RatingsJournalMark mark = fingerprint();
    mark.firstRecord = firstRecord;
    // For example "ZRJ1 12 4096 1a2b3c4d" followed by CR LF. The CRC is written in hex without
    // leading zeros, which read's base-16 parse accepts.
    const QByteArray line = QByteArray(kMagic) + ' ' + QByteArray::number(mark.firstRecord) + ' '
        + QByteArray::number(static_cast<qlonglong>(mark.ratingsSize)) + ' '
        + QByteArray::number(mark.ratingsCrc, 16) + "\r\n";
    writeFileAtomically(m_path, line);
}

std::optional<RatingsJournalMark> RatingsJournal::read() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reads at most 256 bytes, and trimmed drops the CR LF. Any count of space-separated words
    // other than four rejects the journal.
    const QList<QByteArray> words = file.read(256).trimmed().split(' ');
    if (words.size() != 4 || words[0] != kMagic)
        return std::nullopt;
    RatingsJournalMark mark;
    bool ok[3] = {false, false, false};
    mark.firstRecord = words[1].toInt(&ok[0]);
    mark.ratingsSize = words[2].toLongLong(&ok[1]);
    mark.ratingsCrc = words[3].toUInt(&ok[2], 16);
    // A size of -1 is allowed because it records a rating file that did not exist when written.
    if (!ok[0] || !ok[1] || !ok[2] || mark.firstRecord < 0 || mark.ratingsSize < -1)
        return std::nullopt;
    return mark;
}

bool RatingsJournal::applies(const RatingsJournalMark& mark) const
{
    const RatingsJournalMark now = fingerprint();
    // When the file is missing now, a size of -1 on both sides matches with no CRC check. An
    // existing file must match in both size and CRC.
    return now.ratingsSize == mark.ratingsSize && (now.ratingsSize < 0 || now.ratingsCrc == mark.ratingsCrc);
}

int RatingsJournal::replay(Ratings& ratings, StakesFile& stakes) const
{
    const std::optional<RatingsJournalMark> mark = read();
    // A stakes file shorter than the mark cannot hold the records the mark speaks of, so nothing
    // is replayed.
    if (!mark || !applies(*mark) || stakes.count() < mark->firstRecord)
        return -1;
    // Counted into a copy first: a stakes file that fails part-way changes nothing.
    Ratings counted = ratings;
    int added = 0;
    scanStakes(
        stakes,
        [&](const StakeRecord& r) {
            // Only drawn, checked stakes count, and addCheckedStake may still refuse one; added
            // counts only those taken.
            if (r.drawNumber >= 0 && r.checked && counted.addCheckedStake(r))
                ++added;
        },
        mark->firstRecord);
    // Reached only once the scan has finished.
    ratings = std::move(counted);
    return added;
}

void RatingsJournal::remove() const { QFile::remove(m_path); }

bool RatingsJournal::exists() const { return QFileInfo::exists(m_path); }

}  // namespace zircon
