// One 24-byte record of the draw archive: what decodes is a draw of this
// lottery, and it encodes back to the bytes it came from (the reserved bytes
// and the date's padding aside).
#include <cstring>

#include "core/DrawRecord.h"
#include "core/Lottery.h"
#include "fuzz/FuzzCheck.h"

using namespace zircon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size != kDrawRecordSize)
        return 0;
    const auto* record = reinterpret_cast<const char*>(data);
    TDraw draw;
    if (!decodeDraw(record, draw))
        return 0;
    for (uint8_t n : draw.nums)
        FUZZ_CHECK(n <= kMainMax);
    FUZZ_CHECK(draw.extra <= kExtraMax);
    FUZZ_CHECK(draw.dateLen <= draw.dateChars.size());

    QByteArray encoded;
    encodeDraw(draw, encoded);
    FUZZ_CHECK(encoded.size() == kDrawRecordSize);
    // Number, numbers, extra, date length and the date's characters.
    const int meaningful = 11 + draw.dateLen;
    FUZZ_CHECK(std::memcmp(encoded.constData(), record, static_cast<size_t>(meaningful)) == 0);
    for (int i = meaningful; i < kDrawRecordSize; ++i)
        FUZZ_CHECK(encoded[i] == 0);

    TDraw again;
    FUZZ_CHECK(decodeDraw(encoded.constData(), again));
    FUZZ_CHECK(again == draw);
    return 0;
}
