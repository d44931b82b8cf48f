/*
 * Writes one rating row as a fixed-size record and reads it back through RecordWriter and
 * RecordReader. Decoding fills a local row and recomputes the stake count and the match sum from
 * the six hit counters. It accepts the row only when both sums agree with the stored counters and
 * exactly kRatingRecordSize bytes were consumed, so a refused record leaves the caller's row as it
 * was.
 */
#include "stakes/RatingRecord.h"

#include <string>

#include "core/RecordCodec.h"

namespace zircon {

void encodeRating(const RatingRow& row, QByteArray& out)
{
    RecordWriter w(out);
    w.shortString(std::string_view(row.key.constData(), static_cast<size_t>(row.key.size())), kRatingKeyMax);
    w.u32(row.stakes);
    w.u32(row.matched);
    for (uint32_t h : row.hits)
        w.u32(h);
    w.i64(row.profit);
}

bool decodeRating(const char* data, RatingRow& row)
{
    RecordReader r(data, kRatingRecordSize);
    RatingRow out;
    const std::string key = r.shortString(kRatingKeyMax);
    out.key = QByteArray(key.data(), static_cast<qsizetype>(key.size()));
    out.stakes = r.u32();
    out.matched = r.u32();
    // Summed in 64 bits so that large hit counters cannot wrap and make a damaged record look
    // consistent; e.g. hits {0,2,1,0,0,0} need stakes 3 and matched 2·1+1·2 = 4.
    uint64_t stakes = 0;
    uint64_t matched = 0;
    for (int i = 0; i < kRatingHitSlots; ++i) {
        out.hits[static_cast<size_t>(i)] = r.u32();
        stakes += out.hits[static_cast<size_t>(i)];
        matched += uint64_t{out.hits[static_cast<size_t>(i)]} * static_cast<uint64_t>(i);
    }
    out.profit = r.i64();
    r.require(stakes == out.stakes && matched == out.matched);
    if (!r.ok() || r.position() != kRatingRecordSize)
        return false;
    row = std::move(out);
    return true;
}

}  // namespace zircon
