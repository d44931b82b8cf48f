// One 312-byte record of the stakes file: a refused record leaves the
// caller's record untouched, an accepted one holds only numbers of the
// lottery, and it encodes to a record that decodes to the same stake.
#include <set>

#include "core/Lottery.h"
#include "fuzz/FuzzCheck.h"
#include "stakes/StakeRecord.h"

using namespace zircon;

namespace {

void checkShemaNumbers(const TShema& shema)
{
    for (int i = 0; i < shema.count; ++i) {
        const uint8_t n = shema.nums[static_cast<size_t>(i)];
        FUZZ_CHECK(n >= 1 && n <= kMainMax);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size != kStakeRecordSize)
        return 0;
    StakeRecord record;
    record.drawNumber = 4242;
    record.setCommentBytes(QByteArrayLiteral("untouched"));
    const StakeRecord before = record;
    if (!decodeStake(reinterpret_cast<const char*>(data), record)) {
        FUZZ_CHECK(record == before);
        return 0;
    }
    FUZZ_CHECK(static_cast<uint8_t>(record.kind) <= static_cast<uint8_t>(StakeKind::System));
    FUZZ_CHECK(record.listSize >= 0);
    FUZZ_CHECK(record.numbers.count >= 0 && record.numbers.count <= kMaxShemaNumbers);
    checkShemaNumbers(record.numbers);
    std::set<int> distinct(record.numbers.nums.begin(), record.numbers.nums.begin() + record.numbers.count);
    FUZZ_CHECK(static_cast<int>(distinct.size()) == record.numbers.count);
    FUZZ_CHECK(record.matched.count >= -1 && record.matched.count <= record.numbers.count);
    checkShemaNumbers(record.matched);
    for (uint8_t n : record.drawNumbers.n)
        FUZZ_CHECK(n <= kMainMax);
    FUZZ_CHECK(record.comment().size() <= kStakeCommentMax);
    stakeProblem(record);

    const QByteArray encoded = encodeStake(record);
    FUZZ_CHECK(encoded.size() == kStakeRecordSize);
    StakeRecord again;
    FUZZ_CHECK(decodeStake(encoded.constData(), again));
    FUZZ_CHECK(again == record);
    return 0;
}
