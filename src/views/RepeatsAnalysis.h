#pragma once
// The repeats analysis over the whole archive (the draws offset does not
// apply): for each of the newest `length` draws, how many earlier draws
// within `depth` share exactly k main numbers with it, and which.
//
// Each draw becomes a 69-bit mask of its main numbers once, and a pair of
// draws costs two ANDs and two population counts: the archive's 1,241 draws
// against a depth of 1,241 (770,000 pairs) take a few milliseconds.
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/ChartData.h"
#include "core/Types.h"

namespace zircon {

struct RepeatsRow {
    int draw = 0;              // "Тираж": the analysed draw's number
    int matches = 0;           // "Совпадений": k, 1..5
    std::vector<int> earlier;  // the earlier draws sharing exactly k numbers, newest first

    int count() const { return static_cast<int>(earlier.size()); }  // "Кол-во повторов"
    QString earlierText() const;                                      // "Список тиражей": blank-separated

    friend bool operator==(const RepeatsRow&, const RepeatsRow&) = default;
};

struct RepeatsResult {
    // Analysed draws from the newest down; within one draw each k in the
    // order it is first met walking back.
    std::vector<RepeatsRow> rows;
    int maxMatches = 0;      // the largest k of any compared pair (0 when none shares a number)
    int analysed = 0;        // draws analysed
    bool completed = true;   // false: stopped through the progress callback
};

// The main numbers of a draw as 69 bits: number n is bit n - 1 of `low`
// for 1..64 and bit n - 65 of `high` for 65..69. Numbers outside 1..69 are
// no number and set no bit; a number drawn twice counts once.
struct DrawMask {
    uint64_t low = 0;
    uint64_t high = 0;

    // How many numbers two draws share.
    int shared(const DrawMask& other) const;
    friend bool operator==(const DrawMask&, const DrawMask&) = default;
};
DrawMask drawMask(const TDraw& draw);

// Called after each analysed draw with the draws done so far; false stops.
using RepeatsProgress = std::function<bool(int done, int total)>;

// Analysed draws p from the newest down to max(0, newest - length + 1); each
// against q = p - 1 down to max(0, p - depth). Lengths and depths below 1
// analyse nothing.
RepeatsResult analyzeRepeats(const TDrawsArray& draws, int length, int depth, const RepeatsProgress& progress = {});

// The caption of the chart series of k: "Совпадений: %d".
QString repeatsSeriesTitle(int matches);

// The dialog's chart: for k = 1 .. maxMatches a line titled "Совпадений: k"
// with 2 x 2 markers, its colours from a fixed palette of colours that read
// on white and differ from each other; the rows walked from the last to the
// first add (draw, count) to the series of their k, so each line runs from
// the oldest analysed draw to the newest.
ChartData repeatsChart(const RepeatsResult& result);

}  // namespace zircon
