/*
 * Turns a survival report into chart data. Each variant with passes becomes a point at its mean
 * list share and its survival share, and its Holm-adjusted p-value against the report's level
 * decides which of two series it joins. A grey y = x line and a 95% band show where chance alone
 * would put a point. The band comes from exact binomial quantiles at 41 evenly spaced x values,
 * for the largest pass count among the rows. The report's summary sentences become the chart's
 * notes.
 */
#include "scripts/SurvivalChart.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/Lottery.h"
#include "core/Tr.h"
#include "scripts/SurvivalReport.h"

namespace zircon {

namespace {

constexpr int kBandSteps = 40;  // points along the band's edges

// The smallest k with P(X <= k) >= q for X binomial (n, p), by the terms of
// the distribution summed in order (each from its logarithm, so thousands of
// passes neither overflow nor underflow).
int binomialQuantile(int n, double p, double q)
{
    // A chance of 0 puts the whole count at 0 and a chance of 1 at n; the logarithms below would
    // be infinite there.
    if (p <= 0.0)
        return 0;
    if (p >= 1.0)
        return n;
    const double logP = std::log(p);
    const double logQ = std::log1p(-p);
    const double logN = std::lgamma(n + 1.0);
    double cumulative = 0.0;
    // The loop stops before k = n: if the first n terms sum to less than q, the quantile can only
    // be n.
    for (int k = 0; k < n; ++k) {
        cumulative += std::exp(logN - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) + k * logP + (n - k) * logQ);
        if (cumulative >= q)
            return k;
    }
    return n;
}

QString pointLabel(const SurvivalRow& row)
{
    return fmt(tr("Строка %d, вариант %d: %s"), row.line, row.variant, row.text);
}

}  // namespace

std::pair<double, double> chanceBand(int passes, double chance)
{
    if (passes <= 0)
        return {0.0, 0.0};
    // For 100 passes at chance 0.5, the quantiles are 40 and 60, so the band is 0.40 to 0.60.
    const double n = passes;
    return {binomialQuantile(passes, chance, 0.025) / n, binomialQuantile(passes, chance, 0.975) / n};
}

ChartData survivalChart(const SurvivalReport& report)
{
    ChartData chart;
    chart.xTitle = tr("Средняя доля полного набора в списке");
    chart.yTitle = tr("Доля проходов, в которых тираж сохранился");
    const std::vector<SurvivalRow>& rows = report.rows();
    const SurvivalFigures figures = report.figures();
    const std::vector<double>& adjusted = figures.adjusted;
    int passes = 0;
    double xMax = 0.0;
    for (const SurvivalRow& row : rows) {
        // The band is drawn for the largest pass count among the rows.
        passes = std::max(passes, row.passes);
        if (row.passes > 0)
            xMax = std::max(xMax, row.sizeSum / row.passes / static_cast<double>(kFullSetSize));
    }
    // A little room right of the rightmost point, and never an empty range.
    xMax = std::min(1.0, xMax > 0.0 ? xMax * 1.05 : 1e-6);

    ChartSeries line;
    line.title = tr("Случайно: y = x");
    line.colour = 0x808080;
    line.points = {{0.0, 0.0, {}}, {xMax, xMax, {}}};
    ChartSeries low;
    low.title = fmt(tr("95%% случайных (%d проходов)"), passes);
    low.colour = 0xB0B0B0;
    low.lineWidth = 1;
    // The upper edge copies the lower edge's title, colour and width but stays out of the legend,
    // so the band shows as one entry.
    ChartSeries high = low;
    high.inLegend = false;
    for (int i = 0; i <= kBandSteps; ++i) {
        const double x = xMax * i / kBandSteps;
        const auto [lo, hi] = chanceBand(passes, x);
        low.points.push_back({x, lo, {}});
        high.points.push_back({x, hi, {}});
    }
    ChartSeries variants;
    variants.title = tr("Варианты");
    variants.kind = ChartSeries::Kind::Points;
    variants.colour = 0x1F77B4;
    variants.markerSize = 8;
    ChartSeries better = variants;
    better.title = tr("Лучше случайного");
    better.colour = 0x2CA02C;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SurvivalRow& row = rows[i];
        if (row.passes == 0)
            continue;
        const ChartPoint point{row.sizeSum / row.passes / static_cast<double>(kFullSetSize),
                               static_cast<double>(row.survived) / row.passes, pointLabel(row)};
        (adjusted[i] < report.level() ? better : variants).points.push_back(point);
    }
    // The order must match the SurvivalChartSeries indexes.
    chart.series = {line, low, high, variants, better};
    chart.xRange = std::make_pair(0.0, xMax);
    chart.yRange = std::make_pair(0.0, 1.0);
    chart.notes = report.summary(figures);
    return chart;
}

}  // namespace zircon
