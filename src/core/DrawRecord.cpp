/*
 * Writes and reads the fixed 24-byte draw record through RecordWriter and RecordReader, field by
 * field in the same order, so the two functions must change together.
 */
#include "core/DrawRecord.h"

#include "core/RecordCodec.h"

namespace zircon {

void encodeDraw(const TDraw& draw, QByteArray& out)
{
    RecordWriter w(out);
    w.i32(draw.number);
    w.bytes(draw.nums.data(), kMainCount);
    w.u8(draw.extra);
    w.shortString(std::string_view(draw.dateChars.data(), draw.dateLen), 10);
    // Pads to kDrawRecordSize: 4 + 5 + 1 + 11 + 3 = 24.
    w.zeros(3);
}

bool decodeDraw(const char* data, TDraw& draw)
{
    RecordReader r(data, kDrawRecordSize);
    // Filled in a local copy, so a record that fails any check leaves the caller's `draw` as it
    // was.
    TDraw d;
    d.number = r.i32();
    r.require(d.number >= 0 && d.number <= kMaxDrawNumber);
    r.bytes(d.nums.data(), kMainCount);
    for (uint8_t n : d.nums)
        r.require(n <= kMainMax);
    d.extra = r.u8();
    r.require(d.extra <= kExtraMax);
    d.setDate(r.shortString(10));
    r.skip(3);
    // Every read and require above feeds the reader's state, and it is checked once here.
    if (!r.ok())
        return false;
    draw = d;
    return true;
}

}  // namespace zircon
