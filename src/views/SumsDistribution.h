#pragma once
// The distribution of the sums of the five main numbers: over every possible
// combination (the theoretical one) and over the draws of the archive (the
// actual one), with the three bands of sums where the theoretical one is
// densest.
//
// The theoretical counts come from a small dynamic program (how many ways to
// pick c distinct numbers of 1..n that add up to s), not from walking the
// 11,238,513 combinations.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "core/ChartData.h"
#include "core/Types.h"

namespace zircon {

struct SumCount {
    int sum = 0;
    int64_t count = 0;

    friend bool operator==(const SumCount&, const SumCount&) = default;
};

struct SumBand {
    int64_t level = 0;  // the count a sum's theoretical count must reach
    int low = 0;        // the first sum from the start reaching the level (0: none)
    int high = 0;       // the first sum from the end reaching the level (0: none)

    friend bool operator==(const SumBand&, const SumBand&) = default;
};

struct SumsDistribution {
    std::vector<SumCount> theoretical;  // sums 15..335, ascending
    std::vector<SumCount> actual;       // the sums that occur in the archive, ascending
    std::array<SumBand, 3> bands{};     // the levels 1/3, 1/2 and 2/3 of the theoretical range
    int64_t maxTheoretical = 0;
    int64_t minTheoretical = 0;
    int64_t maxActual = 0;              // 0 for an empty archive

    // The factor that puts the theoretical peak at the height of the actual
    // one: maxActual / maxTheoretical.
    double scale() const;
    // The actual count of a sum, 0 when no draw has it.
    int64_t actualCount(int sum) const;
};

// Counts over every combination of five distinct numbers of 1..69, by sum.
std::vector<SumCount> theoreticalSums();
// Counts over the draws, by the sum of their five main numbers.
std::vector<SumCount> actualSums(const TDrawsArray& draws);
// Both and the bands.
SumsDistribution computeSumsDistribution(const TDrawsArray& draws);

// The band of a level over the theoretical distribution (sorted by sum): the
// low bound scans the first (length div 2) + 1 entries from the start, the
// high bound from the end down to entry (length div 2).
SumBand sumBand(const std::vector<SumCount>& theoretical, int64_t level);

// The captions of the tool's series.
QString actualSumsTitle();       // "Фактическое распределение сумм (по тиражам)"
QString theoreticalSumsTitle();  // "Теоретическое распределение сумм (по комбинациям)"
// "Диапазон %d (от %s и выше по оси Y) - суммы %d-%d" for band i = 0, 1, 2.
QString sumBandTitle(int i, const SumBand& band);

// The graph window's chart, filled through its add-point: the actual
// distribution in red with points and marks; for each theoretical entry its
// count scaled by scale() in maroon, then the three levels scaled alike in
// green, blue and magenta, without points or marks. The three band titles
// are also the chart's notes.
ChartData sumsChart(const SumsDistribution& d);

}  // namespace zircon
