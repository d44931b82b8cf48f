/*
 * Compares each of the newest draws with the draws before it, groups the earlier draws by how many
 * main numbers they share, and turns those groups into chart series. drawMask turns each draw into
 * a bit mask once, and DrawMask::shared counts the common numbers of a pair with two ANDs.
 * analyzeRepeats walks the draws from the newest back, appending one row per draw and count, and
 * reports progress after each draw so the caller can stop it. repeatsChart reads maxMatches to
 * decide how many series to build, then places each row on the series of its count.
 */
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
    // Reserves about five characters per entry, a capacity hint only; longer numbers still append
    // correctly.
    text.reserve(static_cast<qsizetype>(earlier.size()) * 5);
    for (size_t i = 0; i < earlier.size(); ++i) {
        if (i > 0)
            text += u' ';
        text += QString::number(earlier[i]);
    }
    return text;
}

int DrawMask::shared(const DrawMask& other) const
{
    // Each number sets exactly one bit, so the bits common to both masks are the shared numbers:
    // {3, 10, 66} against {10, 66, 70} gives 1 in low (bit 9) plus 1 in high (bit 1), 2 in all.
    return std::popcount(low & other.low) + std::popcount(high & other.high);
}

DrawMask drawMask(const TDraw& draw)
{
    DrawMask mask;
    for (uint8_t n : draw.nums) {
        // Zero and numbers above kMainMax set no bit; n = 1 is bit 0 of low and n = 65 bit 0 of
        // high.
        if (n >= 1 && n <= 64)
            mask.low |= uint64_t{1} << (n - 1);
        else if (n > 64 && n <= kMainMax)
            mask.high |= uint64_t{1} << (n - 65);
    }
    return mask;
}

RepeatsResult analyzeRepeats(const TDrawsArray& draws, int length, int depth, const RepeatsProgress& progress)
{
    RepeatsResult result;
    // Returns an empty result that still reads as completed, with analysed 0.
    if (draws.empty() || length < 1 || depth < 1)
        return result;
    std::vector<DrawMask> masks(draws.size());
    std::transform(draws.begin(), draws.end(), masks.begin(), drawMask);
    const int newest = static_cast<int>(draws.size()) - 1;
    // With 100 draws and length 10, newest is 99, oldest 90 and total 10; a length of 500 clamps
    // oldest to 0, giving a total of 100.
    const int oldest = std::max(0, newest - length + 1);
    const int total = newest - oldest + 1;
    for (int p = newest; p >= oldest; --p) {
        // The row of each k for this draw, by its position in the list; -1
        // until k is first met.
        std::array<int, kMainCount + 1> rowOf;
        // Reset for each analysed draw, so rows never merge across draws.
        rowOf.fill(-1);
        const DrawMask mp = masks[static_cast<size_t>(p)];
        const int drawNumber = draws[static_cast<size_t>(p)].number;
        // With depth 3 and p = 10, q runs 9, 8, 7; with p = 1 only q = 0 is compared.
        const int stop = std::max(0, p - depth);
        for (int q = p - 1; q >= stop; --q) {
            const int k = mp.shared(masks[static_cast<size_t>(q)]);
            // A pair with nothing in common adds no row, so maxMatches stays 0 when no pair shares
            // a number.
            if (k == 0)
                continue;
            result.maxMatches = std::max(result.maxMatches, k);
            int& row = rowOf[static_cast<size_t>(k)];
            // The first earlier draw with this k opens a row and records its index; later ones
            // with the same k join that row, and because q descends, each list runs newest first.
            if (row < 0) {
                row = static_cast<int>(result.rows.size());
                result.rows.push_back({drawNumber, k, {}});
            }
            result.rows[static_cast<size_t>(row)].earlier.push_back(draws[static_cast<size_t>(q)].number);
        }
        ++result.analysed;
        // Called after the increment, so done runs from 1 to total; a false return keeps the rows
        // of the draws already analysed.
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

ChartData repeatsChart(const RepeatsResult& result)
{
    // Line and marker outline for each k: dark enough on white, apart
    // from each other.
    static constexpr std::array<std::array<uint32_t, 2>, kMainCount> kColours{{
        {0x1F77B4, 0x0B3C5D},  // 1: blue, outlined navy
        {0xD62728, 0x7F0000},  // 2: red, outlined maroon
        {0x2CA02C, 0x145214},  // 3: green, outlined dark green
        {0x9467BD, 0x4B2C6B},  // 4: purple, outlined dark purple
        {0xFF7F0E, 0x8C4A00},  // 5: orange, outlined brown
    }};
    ChartData chart;
    chart.xTitle = tr("Тираж");
    chart.yTitle = tr("Кол-во повторов");
    // Capped at kMainCount so the palette index k - 1 stays in range.
    const int kmax = std::min(result.maxMatches, kMainCount);
    for (int k = 1; k <= kmax; ++k) {
        ChartSeries s;
        s.title = repeatsSeriesTitle(k);
        s.colour = kColours[static_cast<size_t>(k - 1)][0];
        s.markerOutline = kColours[static_cast<size_t>(k - 1)][1];
        s.lineWidth = 2;
        s.markerSize = 2;
        chart.series.push_back(std::move(s));
    }
    // Rows run newest first, so walking them backwards puts each series' points from oldest to
    // newest; index matches - 1 exists because matches is at most kmax.
    for (auto row = result.rows.rbegin(); row != result.rows.rend(); ++row)
        if (row->matches >= 1 && row->matches <= kmax)
            chart.series[static_cast<size_t>(row->matches - 1)].points.push_back(
                {double(row->draw), double(row->count()), QString::number(row->draw)});
    return chart;
}

}  // namespace zircon
