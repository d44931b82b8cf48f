// One 276-byte regular of the tables file "Zircon_5x69.ltb" (a shorter input
// is padded with zero bytes): a refused record leaves the caller's record
// untouched and says why; an accepted one keeps its step, stakes and
// numbers in their ranges, and it encodes to a record that reads back the
// same, byte for byte what was read but for the unused comment bytes and
// the spare byte, written as zeros.
#include <cstring>

#include "fuzz/FuzzCheck.h"
#include "stakes/RegularRecord.h"

using namespace zircon;

namespace {

constexpr qsizetype kCommentEnd = 1 + kRegularCommentMax;
// The base-from-draw byte and the two combinations follow the comment; then
// the spare byte.
constexpr qsizetype kSpareAt = kCommentEnd + 1 + 2 * kMainCount;

bool allZero(const QByteArray& bytes)
{
    return bytes.count('\0') == bytes.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(kRegularRecordSize))
        return 0;
    QByteArray bytes(kRegularRecordSize, '\0');
    std::memcpy(bytes.data(), data, size);
    RegularRecord record;
    record.setComment(QStringLiteral("untouched"));
    record.start = TComb{{1, 2, 3, 4, 5}};
    record.current = record.start;
    const RegularRecord before = record;
    QString fault;
    if (!decodeRegular(bytes.constData(), record, &fault)) {
        FUZZ_CHECK(record == before);
        FUZZ_CHECK(!fault.isEmpty());
        return 0;
    }
    FUZZ_CHECK(record.comment.size() <= kRegularCommentMax);
    FUZZ_CHECK(record.step >= -kRegularStepMax && record.step <= kRegularStepMax);
    FUZZ_CHECK(record.stakes >= 0);
    for (const TComb& comb : {record.start, record.current})
        FUZZ_CHECK(isRegularComb(comb) || (record.baseFromDraw && isZeroComb(comb)));

    QByteArray encoded;
    encodeRegular(record, encoded);
    FUZZ_CHECK(encoded.size() == kRegularRecordSize);
    RegularRecord again;
    FUZZ_CHECK(decodeRegular(encoded.constData(), again));
    FUZZ_CHECK(encoded.mid(kCommentEnd) == bytes.left(kSpareAt).mid(kCommentEnd) + '\0' + bytes.mid(kSpareAt + 1));
    // A byte the code page leaves undefined reads as U+FFFD, which it cannot
    // write back; such a comment is compared no further.
    if (record.comment.contains(QChar::ReplacementCharacter)) {
        FUZZ_CHECK(again.comment.size() == record.comment.size());
        again.comment = record.comment;
    } else {
        const qsizetype commentEnd = 1 + static_cast<uint8_t>(bytes[0]);
        FUZZ_CHECK(encoded.left(commentEnd) == bytes.left(commentEnd));
        FUZZ_CHECK(allZero(encoded.mid(commentEnd, kCommentEnd - commentEnd)));
    }
    FUZZ_CHECK(again == record);
    return 0;
}
