/*
 * Reads the stakes file from `from` in blocks of 4096 records and hands each record that decodes
 * to visit, counting the ones that do not.
 */
#include "stakes/StakeScan.h"

#include <algorithm>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "stakes/StakeRecord.h"
#include "stakes/StakesFile.h"

namespace zircon {

int scanStakes(StakesFile& file, const std::function<void(const StakeRecord&)>& visit, int from)
{
    int damaged = 0;
    const int records = file.count();
    constexpr int kBlock = 4096;
    for (int first = std::max(0, from); first < records; first += kBlock) {
        const int n = std::min(kBlock, records - first);
        const QByteArray block = file.readBlock(first, n);
        // A block shorter than n records stops the scan, naming its first record 1-based.
        if (block.size() != qsizetype{n} * kStakeRecordSize)
            throw Error(fmt(tr("Файл ставок прочитан не полностью (запись %d)."), first + 1));
        for (int i = 0; i < n; ++i) {
            StakeRecord r;
            if (!decodeStake(block.constData() + qsizetype{i} * kStakeRecordSize, r)) {
                ++damaged;
                continue;
            }
            visit(r);
        }
    }
    return damaged;
}

}  // namespace zircon
