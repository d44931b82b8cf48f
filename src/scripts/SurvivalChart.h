#pragma once
// The survival report as a picture, for users who would rather look than
// read: one point per variant at x = the mean share of the full set its list
// kept and y = the share of passes in which the draw that came survived. By
// chance alone a point lies near the line y = x, inside the band where 95% of
// the shares of that many passes fall; the points that beat chance after the
// correction for the number of variants are drawn in a colour of their own,
// and each point's label names its variant.
#include <utility>

#include "core/ChartData.h"

namespace zircon {

class SurvivalReport;

// The shares between which a binomial count of `passes` trials of chance
// `chance` falls with 95% (its 2.5% and 97.5% quantiles, divided by passes).
std::pair<double, double> chanceBand(int passes, double chance);

// The chart's series, in drawing order: the chance line, the band's two
// edges, the variants, the variants better than chance after the correction.
ChartData survivalChart(const SurvivalReport& report);

// Series indexes of survivalChart's data.
enum SurvivalChartSeries : int {
    SurvivalChanceLine = 0,
    SurvivalBandLow = 1,
    SurvivalBandHigh = 2,
    SurvivalVariants = 3,
    SurvivalBetterVariants = 4,
};

}  // namespace zircon
