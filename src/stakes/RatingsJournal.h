#pragma once
// What a script run's rating holds beyond the rating file. A run counts the
// stakes it checks into the rating in memory and writes the rating file once,
// at its end; meanwhile this journal, written durably before the first stake
// is placed, says that the rating file as it then stood holds every checked
// stake of the stakes file before one record, and that whatever is checked
// from that record on belongs to the rating too. A run killed part-way thus
// loses nothing it counted: the next start counts the checked stakes beyond
// the mark again. The journal names the rating file by its size and
// checksum, so once the file is rewritten (the run's end) a journal left
// behind no longer applies and is only removed.
#include <QString>

#include <cstdint>
#include <optional>

namespace zircon {

class Ratings;
class StakesFile;

struct RatingsJournalMark {
    int firstRecord = 0;      // the stakes the rating file may lack begin here
    int64_t ratingsSize = -1;  // the rating file's size when written, -1 when it did not exist
    uint32_t ratingsCrc = 0;   // and its CRC-32
};

class RatingsJournal {
public:
    RatingsJournal(QString journalPath, QString ratingsPath);

    // Writes the mark for the rating file as it stands now, durably. Throws
    // Error with the system's reason.
    void write(int firstRecord) const;
    // The mark, when the journal exists and reads; nullopt otherwise.
    std::optional<RatingsJournalMark> read() const;
    // Whether the mark still speaks of the rating file as it stands.
    bool applies(const RatingsJournalMark& mark) const;
    // Counts into `ratings` the checked stakes from the mark on, when the
    // journal applies and the stakes file reaches the mark; returns how many
    // were counted, or -1 when nothing applied. A failure of the stakes file
    // is thrown and leaves `ratings` as it was.
    int replay(Ratings& ratings, StakesFile& stakes) const;
    // Removes the journal; a missing one is no failure.
    void remove() const;
    bool exists() const;

private:
    RatingsJournalMark fingerprint() const;

    QString m_path;
    QString m_ratingsPath;
};

}  // namespace zircon
