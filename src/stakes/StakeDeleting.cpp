/*
 * Turns the deletion dialog's packed condition into a comparison on a checked stake's matches.
 * Removal goes through StakesFile::rewrite with a keep predicate: by 1-based position for a row
 * range, or by decoding each record and testing the condition.
 */
#include "stakes/StakeDeleting.h"

#include <algorithm>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"

namespace zircon {

QStringList stakeFilterOpTexts()
{
    return {tr("Равно [ = ]"), tr("Более [ > ]"), tr("Не менее [ >= ]"), tr("Менее [ < ]"), tr("Не более [ <= ]")};
}

std::optional<StakeFilterCondition> StakeFilterCondition::fromPacked(uint16_t packed)
{
    // Example: packed 0x0302 gives op 2 (NotLess) and value 3, so checked stakes with 3 or more
    // matches go; a low byte above 4 is refused.
    const int op = packed & 0xFF;
    if (op > static_cast<int>(StakeFilterOp::NotGreater))
        return std::nullopt;
    return StakeFilterCondition{static_cast<StakeFilterOp>(op), packed >> 8};
}

uint16_t StakeFilterCondition::packed() const
{
    // Only the low byte of value is kept, so fromPacked(packed()) gives back the same condition
    // for values 0..255.
    return static_cast<uint16_t>(static_cast<unsigned>(op) | (static_cast<unsigned>(value & 0xFF) << 8));
}

bool StakeFilterCondition::accepts(int matches) const
{
    switch (op) {
    case StakeFilterOp::Equal:
        return matches == value;
    case StakeFilterOp::Greater:
        return matches > value;
    case StakeFilterOp::NotLess:
        return matches >= value;
    case StakeFilterOp::Less:
        return matches < value;
    case StakeFilterOp::NotGreater:
        return matches <= value;
    }
    return false;
}

bool StakeFilterCondition::removes(const StakeRecord& record) const
{
    return record.checked && !record.isSeparator() && accepts(record.matches());
}

int deleteStakeRows(StakesFile& file, int first, int last)
{
    const int total = file.count();
    // Clamping to 1..count keeps only the part of the range inside the file; an empty range
    // returns 0 without rewriting.
    first = std::max(first, 1);
    last = std::min(last, total);
    if (first > last)
        return 0;
    // Positions alone decide, so the records are copied without decoding: a
    // damaged record can be removed this way too.
    return file.rewrite([first, last](int index, const char*) {
        // rewrite passes 0-based indices, so index 0 is position 1.
        const int position = index + 1;
        return position < first || position > last;
    });
}

int deleteStakesWhere(StakesFile& file, const StakeFilterCondition& condition)
{
    return file.rewrite([&condition](int, const char* raw) {
        StakeRecord record;
        // A record is kept when it fails to decode or the condition does not remove it.
        return !decodeStake(raw, record) || !condition.removes(record);
    });
}

}  // namespace zircon
