/*
 * Builds two sum distributions and turns them into one chart: the theoretical one over every
 * main-number combination, found by counting rather than by enumerating, and the actual one over
 * the archive's draws. It also finds three bands of sums where the theoretical count reaches a
 * level. computeSumsDistribution calls both builders, takes the minimum and maximum theoretical
 * counts and derives three levels, which sumBand turns into low and high sums. sumsChart
 * multiplies the theoretical curve and the level lines by scale() so they reach the actual curve's
 * height. actualCount depends on actual being sorted by sum.
 */
#include "views/SumsDistribution.h"

#include <algorithm>
#include <map>

#include "core/Format.h"
#include "core/Lottery.h"
#include "core/Tr.h"

namespace zircon {

std::vector<SumCount> theoreticalSums()
{
    // ways[c][s]: sets of c distinct numbers taken from those seen so far
    // that add up to s. Each number joins once, counting c downwards so it
    // is not used twice.
    std::array<std::array<int64_t, kMaxSum + 1>, kMainCount + 1> ways{};
    // The empty set is the one way to reach sum 0 and seeds every later count.
    ways[0][0] = 1;
    // The s loop stops at n so that s - n never goes below 0. Trace: after n = 1, ways[1][1] = 1;
    // then n = 2 adds ways[2][3] = 1 (the set {1, 2}) and ways[1][2] = 1.
    for (int n = 1; n <= kMainMax; ++n)
        for (int c = kMainCount; c >= 1; --c)
            for (int s = kMaxSum; s >= n; --s)
                ways[static_cast<size_t>(c)][static_cast<size_t>(s)] +=
                    ways[static_cast<size_t>(c - 1)][static_cast<size_t>(s - n)];
    std::vector<SumCount> sums;
    sums.reserve(kMaxSum - kMinSum + 1);
    // Only sums kMinSum..kMaxSum are reported, in ascending order.
    for (int s = kMinSum; s <= kMaxSum; ++s)
        sums.push_back({s, ways[kMainCount][static_cast<size_t>(s)]});
    return sums;
}

std::vector<SumCount> actualSums(const TDrawsArray& draws)
{
    // The map counts repeated sums and keeps them ordered, so the vector comes out ascending,
    // which the lower_bound in actualCount needs.
    std::map<int, int64_t> counts;
    for (const TDraw& d : draws)
        ++counts[d.sum()];
    std::vector<SumCount> sums;
    sums.reserve(counts.size());
    for (const auto& [sum, count] : counts)
        sums.push_back({sum, count});
    return sums;
}

SumBand sumBand(const std::vector<SumCount>& theoretical, int64_t level)
{
    SumBand band;
    band.level = level;
    const size_t n = theoretical.size();
    // With no entries the band keeps its level, and low and high stay 0.
    if (n == 0)
        return band;
    // With 7 entries half is 3: the low scan covers indexes 0..3 and the high scan covers 6 down
    // to 3. A bound that no entry reaches stays 0.
    const size_t half = n / 2;
    for (size_t i = 0; i <= half && i < n; ++i)
        if (theoretical[i].count >= level) {
            band.low = theoretical[i].sum;
            break;
        }
    // Post-decrement starts the scan at n - 1 and ends it at half, inclusive.
    for (size_t i = n; i-- > half;)
        if (theoretical[i].count >= level) {
            band.high = theoretical[i].sum;
            break;
        }
    return band;
}

SumsDistribution computeSumsDistribution(const TDrawsArray& draws)
{
    SumsDistribution d;
    d.theoretical = theoreticalSums();
    d.actual = actualSums(draws);
    const auto [minIt, maxIt] = std::minmax_element(
        d.theoretical.begin(), d.theoretical.end(), [](const SumCount& a, const SumCount& b) { return a.count < b.count; });
    d.minTheoretical = minIt->count;
    d.maxTheoretical = maxIt->count;
    for (const SumCount& a : d.actual)
        d.maxActual = std::max(d.maxActual, a.count);
    // The levels at a third, a half and two thirds of the range, truncated
    // after the exact division; all terms are positive.
    const int64_t span = d.maxTheoretical - d.minTheoretical + 1;
    // With min 1 and max 100, span is 100 and the levels are 34, 51 and 67.
    const std::array<int64_t, 3> levels{d.minTheoretical + span / 3, d.minTheoretical + span / 2,
                                        d.minTheoretical + 2 * span / 3};
    for (size_t i = 0; i < levels.size(); ++i)
        d.bands[i] = sumBand(d.theoretical, levels[i]);
    return d;
}

double SumsDistribution::scale() const
{
    // The guard avoids division by zero. An empty archive gives maxActual 0, so the scale is 0 and
    // the theoretical lines lie flat at zero.
    return maxTheoretical > 0 ? static_cast<double>(maxActual) / static_cast<double>(maxTheoretical) : 0.0;
}

int64_t SumsDistribution::actualCount(int sum) const
{
    // Binary search over the ascending sums; a sum that is absent yields 0.
    const auto it = std::lower_bound(actual.begin(), actual.end(), sum,
                                     [](const SumCount& a, int s) { return a.sum < s; });
    return it != actual.end() && it->sum == sum ? it->count : 0;
}

QString actualSumsTitle()
{
    return tr("Фактическое распределение сумм (по тиражам)");
}

QString theoreticalSumsTitle()
{
    return tr("Теоретическое распределение сумм (по комбинациям)");
}

QString sumBandTitle(int i, const SumBand& band)
{
    static const char* const kLevelNames[] = {"1/3", "1/2", "2/3"};
    // Clamping keeps the index inside kLevelNames; an i outside 0..2 takes the nearest label and
    // band number.
    const int at = std::clamp(i, 0, 2);
    return fmt(tr("Диапазон %d (от %s и выше по оси Y) - суммы %d-%d"), static_cast<int64_t>(at + 1),
               QString::fromLatin1(kLevelNames[at]), static_cast<int64_t>(band.low), static_cast<int64_t>(band.high));
}

ChartData sumsChart(const SumsDistribution& d)
{
    // One colour per band, in the order of bands.
    static constexpr std::array<uint32_t, 3> kBandColours{0x008000, 0x0000FF, 0xFF00FF};
    ChartData chart;
    chart.xTitle = tr("Сумма");
    chart.yTitle = tr("Количество");
    for (const SumCount& a : d.actual)
        chart.addPoint(a.sum, actualSumsTitle(), double(a.count), true, true, 0xFF0000);
    const double scale = d.scale();
    std::array<QString, 3> bandTitles;
    for (size_t i = 0; i < bandTitles.size(); ++i) {
        bandTitles[i] = sumBandTitle(static_cast<int>(i), d.bands[i]);
        // The legend may cut the long titles; the bands stay readable below.
        chart.notes.append(bandTitles[i]);
    }
    for (const SumCount& t : d.theoretical) {
        // The theoretical and band series share the same sums on x; each band series is a flat
        // line because its level is constant.
        chart.addPoint(t.sum, theoreticalSumsTitle(), double(t.count) * scale, false, false, 0x800000);
        for (size_t i = 0; i < bandTitles.size(); ++i)
            chart.addPoint(t.sum, bandTitles[i], double(d.bands[i].level) * scale, false, false, kBandColours[i]);
    }
    return chart;
}

}  // namespace zircon
