// One 296-byte row of the rating file "Zircon_5x69.lrt" (a shorter input is
// padded with zero bytes): a refused row leaves the caller's row untouched;
// an accepted one has a key of at most 255 bytes and hits that add up to its
// stakes and matched sum, and it encodes to the bytes read (but for the
// unused bytes of the key, written as zeros) and reads back the same.
#include <cstring>

#include "fuzz/FuzzCheck.h"
#include "stakes/RatingRecord.h"

using namespace zircon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(kRatingRecordSize))
        return 0;
    QByteArray record(kRatingRecordSize, '\0');
    std::memcpy(record.data(), data, size);
    RatingRow row;
    row.key = QByteArrayLiteral("untouched");
    row.stakes = 7;
    row.hits[1] = 7;
    row.matched = 7;
    const RatingRow before = row;
    if (!decodeRating(record.constData(), row)) {
        FUZZ_CHECK(row == before);
        return 0;
    }
    FUZZ_CHECK(row.key.size() <= kRatingKeyMax);
    FUZZ_CHECK(row.key.size() == static_cast<uint8_t>(record[0]));
    uint64_t stakes = 0;
    uint64_t matched = 0;
    for (size_t i = 0; i < row.hits.size(); ++i) {
        stakes += row.hits[i];
        matched += uint64_t{row.hits[i]} * i;
    }
    FUZZ_CHECK(stakes == row.stakes && matched == row.matched);

    QByteArray encoded;
    encodeRating(row, encoded);
    FUZZ_CHECK(encoded.size() == kRatingRecordSize);
    const qsizetype keyEnd = 1 + row.key.size();
    FUZZ_CHECK(encoded.left(keyEnd) == record.left(keyEnd));
    FUZZ_CHECK(encoded.mid(1 + kRatingKeyMax) == record.mid(1 + kRatingKeyMax));
    FUZZ_CHECK(encoded.mid(keyEnd, 1 + kRatingKeyMax - keyEnd).count('\0') == 1 + kRatingKeyMax - keyEnd);
    RatingRow again;
    FUZZ_CHECK(decodeRating(encoded.constData(), again));
    FUZZ_CHECK(again == row);
    return 0;
}
