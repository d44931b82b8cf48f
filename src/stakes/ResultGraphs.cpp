/*
 * Turns the stakes file and rating rows into chart series. Each builder either scans the file
 * through scanStakes or walks the given rows, and gathers what it needs. It orders the points by
 * draw number where draws are involved and fills a ChartData through addPoint, one named series
 * per line.
 */
#include "stakes/ResultGraphs.h"

#include <algorithm>

#include "core/Error.h"
#include "core/Format.h"
#include "core/TextCodec.h"
#include "core/Tr.h"
#include "stakes/Ratings.h"
#include "stakes/StakeRecord.h"
#include "stakes/StakeScan.h"

namespace zircon {
namespace {

constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGrey = 0x808080;
// Profits are held in 1/10000 units, so dividing by this gives whole units.
constexpr double kUnits = 10000.0;

// Also thrown when ratedStakesChart gets no key.
QString tooFewDrawsText()
{
    return zircon::tr(
        "Для построения графиков необходимо, чтобы в выделенном диапазоне данных было более одного тиража!");
}

}  // namespace

void ProfitByDraw::add(int32_t drawNumber, TCurrency amount)
{
    // Stakes come in runs of one draw, so the last draw met is the likely one.
    for (auto it = m_draws.rbegin(); it != m_draws.rend(); ++it) {
        if (it->drawNumber == drawNumber) {
            it->profit += amount;
            return;
        }
    }
    m_draws.push_back({drawNumber, amount});
}

ChartData stakesProfitByDrawChart(StakesFile& file)
{
    ProfitByDraw perDraw;
    scanStakes(file, [&](const StakeRecord& r) {
        // Separators and negative draw numbers carry no stake for a draw and are left out; every
        // other stake counts, checked or not.
        if (r.drawNumber >= 0 && !r.isSeparator())
            perDraw.add(r.drawNumber, r.profit);
    });
    std::vector<DrawProfit> draws = perDraw.draws();
    // By draw, so the lines and the running total follow the draws.
    std::stable_sort(draws.begin(), draws.end(),
                     [](const DrawProfit& a, const DrawProfit& b) { return a.drawNumber < b.drawNumber; });
    if (draws.empty())
        throw Error(zircon::tr("В файле ставок нет ни одной ставки: графикам не по чему строиться!"));
    TCurrency total = 0;
    for (const DrawProfit& d : draws)
        total += d.profit;
    // The mean is per draw, not per stake: 20000 for draw 101 and -10000 for draw 102 give a flat
    // mean of 0.5 and running totals of 2 then 1.
    const double mean = double(total) / double(draws.size()) / kUnits;
    ChartData chart;
    TCurrency cumulative = 0;
    for (const DrawProfit& d : draws) {
        cumulative += d.profit;
        chart.addPoint(d.drawNumber, zircon::tr("Суммарный профит ставок по тиражу"), double(d.profit) / kUnits, true,
                       true, kGreen);
        chart.addPoint(d.drawNumber, zircon::tr("Среднее значение"), mean, false, false, kBlue);
        chart.addPoint(d.drawNumber, zircon::tr("Накопленное значение"), double(cumulative) / kUnits, true, true, kRed);
    }
    return chart;
}

ChartData ratedStakesChart(StakesFile& file, const QStringList& keys, RatedStakesValue value)
{
    if (keys.isEmpty())
        throw Error(tooFewDrawsText());
    struct Rated {
        int32_t draw;
        int matches;
        TCurrency profit;
        QString comment;
    };
    std::vector<Rated> rated;
    scanStakes(file, [&](const StakeRecord& r) {
        // Only checked stakes with a draw number above zero and a known match count are rated.
        if (r.checked && r.drawNumber > 0 && r.matches() >= 0)
            rated.push_back({r.drawNumber, r.matches(), r.profit, r.comment()});
    });
    // The stakes of the last 100 runs of one draw number, counted from the end.
    size_t start = rated.size();
    int draws = 0;
    // Counts runs of equal draw numbers from the end and stops at the start of one run past the
    // limit: with a limit of 2 and draws 5, 5, 6, 7, 7, start stops at index 2, keeping 6, 7, 7.
    while (start > 0) {
        const bool newRun = start == rated.size() || rated[start - 1].draw != rated[start].draw;
        if (newRun) {
            if (draws == kRatedStakesDraws)
                break;
            ++draws;
        }
        --start;
    }
    // Runs are counted before the keys filter, so this checks draws with checked stakes, not
    // stakes matching a key.
    if (draws < 2)
        throw Error(tooFewDrawsText());
    std::vector<Rated> shown;
    for (size_t i = start; i < rated.size(); ++i) {
        const Rated& r = rated[i];
        const bool wanted = std::any_of(keys.begin(), keys.end(), [&](const QString& key) {
            return key.compare(r.comment, Qt::CaseInsensitive) == 0;
        });
        if (wanted)
            shown.push_back(r);
    }
    // A line joins its points by draw: stakes entered late for an earlier
    // draw must not draw a stroke back across the chart.
    std::stable_sort(shown.begin(), shown.end(), [](const Rated& a, const Rated& b) { return a.draw < b.draw; });
    ChartData chart;
    for (const Rated& r : shown) {
        // Matches are plotted as they are; profit is brought to whole units.
        const double y = value == RatedStakesValue::Matches ? double(r.matches) : double(r.profit) / kUnits;
        chart.addPoint(r.draw, r.comment, y, true, true, 0);
    }
    return chart;
}

ChartData ratingsOverlapChart(const std::vector<RatingRow>& rows)
{
    // The largest stake count among the rows scales the expected distribution, so it compares with
    // the fullest row.
    uint32_t most = 0;
    for (const RatingRow& row : rows)
        most = std::max(most, row.stakes);
    ChartData chart;
    for (int i = 0; i < kRatingHitSlots; ++i)
        chart.addPoint(i, zircon::tr("Нормальные значения"), matchProbability(i) * most, true, false, kGrey);
    for (const RatingRow& row : rows) {
        const QString key = fromCp1251(row.key);
        for (int i = 0; i < kRatingHitSlots; ++i)
            chart.addPoint(i, key, row.hits[size_t(i)], true, false, 0);
        // Rows with no stakes still get a series but no note.
        if (row.stakes > 0)
            chart.notes.append(fmt(zircon::tr("%s: Z = %s, p(3+) = %s (ставок: %d)"), key,
                                   ratingCellText(row, RatingColZ, 1), ratingCellText(row, RatingColP3, 1),
                                   int(row.stakes)));
    }
    return chart;
}

}  // namespace zircon
