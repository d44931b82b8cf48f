#pragma once
// One row of the rating "Zircon_5x69.lrt": how the checked stakes of one
// stake comment did. 296 bytes on disk, encoded and decoded field by field.
#include <QByteArray>

#include <array>
#include <cstdint>

#include "stats/ConfigData.h"

namespace zircon {

inline constexpr int kRatingRecordSize = 296;
inline constexpr int kRatingKeyMax = 255;
// Matches a stake can have with a draw's five main numbers: 0..5.
inline constexpr int kRatingHitSlots = 6;

struct RatingRow {
    QByteArray key;         // the stake comment in Windows-1251, at most 255 bytes
    uint32_t stakes = 0;    // checked stakes counted
    uint32_t matched = 0;   // the sum of their matches
    std::array<uint32_t, kRatingHitSlots> hits{};  // stakes by their number of matches
    TCurrency profit = 0;   // the sum of their profits

    friend bool operator==(const RatingRow&, const RatingRow&) = default;
};

// Appends the 296 bytes: the key as one length byte and 255 characters (zero
// padded), stakes, matched, the six hit counters and the profit. A longer key
// is cut to 255 bytes.
void encodeRating(const RatingRow& row, QByteArray& out);

// Decodes exactly kRatingRecordSize bytes. Refuses (returns false, `row`
// untouched) a record whose counters contradict each other: the hits must add
// up to the stakes and the matches they stand for to the matched sum, which
// is what every row the program writes satisfies.
bool decodeRating(const char* data, RatingRow& row);

}  // namespace zircon
