/*
 * Implements Holm's adjustment over a family of p-values, with a check for a usable significance
 * level and the verdict text built on them.
 */
#include "core/HolmAdjustment.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/Tr.h"

namespace zircon {

std::vector<double> holmAdjusted(const std::vector<double>& pValues)
{
    const size_t m = pValues.size();
    std::vector<double> p(m);
    for (size_t i = 0; i < m; ++i)
        p[i] = std::isnan(pValues[i]) ? 1.0 : std::clamp(pValues[i], 0.0, 1.0);
    std::vector<size_t> order(m);
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorting indices keeps each result at its input position; the stable sort leaves ties in
    // input order.
    std::stable_sort(order.begin(), order.end(), [&p](size_t a, size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(m, 1.0);
    double running = 0.0;
    for (size_t rank = 0; rank < m; ++rank) {
        const size_t i = order[rank];
        // The running maximum keeps adjusted values non-decreasing in rank. For p = [0.01, 0.04,
        // 0.03]: ranks give 3×0.01 = 0.03, 2×0.03 = 0.06, then max(0.06, 1×0.04) = 0.06, so the
        // result is [0.03, 0.06, 0.06].
        running = std::max(running, std::min(1.0, static_cast<double>(m - rank) * p[i]));
        adjusted[i] = running;
    }
    return adjusted;
}

bool validSignificanceLevel(double level)
{
    return level > 0.0 && level < 1.0;
}

QString chanceVerdict(double pValue, double level)
{
    // A NaN p-value compares false, so it gets the negative verdict.
    return pValue < level ? tr("лучше случайного") : tr("не лучше случайного");
}

}  // namespace zircon
