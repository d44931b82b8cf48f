#include "views/RepeatsAnalysis.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>

#include "core/Format.h"
#include "core/Lottery.h"
#include "core/Tr.h"

namespace zircon {

QString RepeatsRow::earlierText() const
{
    QString text;
    text.reserve(static_cast<qsizetype>(earlier.size()) * 5);
    for (size_t i = 0; i < earlier.size(); ++i) {
        if (i > 0)
            text += u' ';
        text += QString::number(earlier[i]);
    }
    return text;
}

uint64_t drawMask(const TDraw& draw)
{
    uint64_t mask = 0;
    for (uint8_t n : draw.nums)
        if (n >= 1 && n <= kMainMax)
            mask |= uint64_t{1} << (n - 1);
    return mask;
}

RepeatsResult analyzeRepeats(const TDrawsArray& draws, int length, int depth, const RepeatsProgress& progress)
{
    RepeatsResult result;
    if (draws.empty() || length < 1 || depth < 1)
        return result;
    std::vector<uint64_t> masks(draws.size());
    std::transform(draws.begin(), draws.end(), masks.begin(), drawMask);
    const int newest = static_cast<int>(draws.size()) - 1;
    const int oldest = std::max(0, newest - length + 1);
    const int total = newest - oldest + 1;
    for (int p = newest; p >= oldest; --p) {
        // The row of each k for this draw, by its position in the list; -1
        // until k is first met.
        std::array<int, kMainCount + 1> rowOf;
        rowOf.fill(-1);
        const uint64_t mp = masks[static_cast<size_t>(p)];
        const int drawNumber = draws[static_cast<size_t>(p)].number;
        const int stop = std::max(0, p - depth);
        for (int q = p - 1; q >= stop; --q) {
            const int k = std::popcount(mp & masks[static_cast<size_t>(q)]);
            if (k == 0)
                continue;
            result.maxMatches = std::max(result.maxMatches, k);
            int& row = rowOf[static_cast<size_t>(k)];
            if (row < 0) {
                row = static_cast<int>(result.rows.size());
                result.rows.push_back({drawNumber, k, {}});
            }
            result.rows[static_cast<size_t>(row)].earlier.push_back(draws[static_cast<size_t>(q)].number);
        }
        ++result.analysed;
        if (progress && !progress(result.analysed, total)) {
            result.completed = false;
            break;
        }
    }
    return result;
}

QString repeatsSeriesTitle(int matches)
{
    return fmt(tr("Совпадений: %d"), static_cast<int64_t>(matches));
}

}  // namespace zircon
