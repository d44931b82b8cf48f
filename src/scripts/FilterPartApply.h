#pragma once
// One filter of a variant applied without the user: walk the statistics
// table in its sorted order (top-down or bottom-up), end the walk by the
// part's stop rule, select the rows that meet its condition, and keep or
// delete the combinations with the selected values: all selected rows at
// once ("M") or row by row ("S"), an application that would empty the list
// being undone.
//
// The input list is never written: the result goes to `out`, so the script
// engine can keep the list before the part and share it between variants.
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

#include "core/Types.h"
#include "scripts/FilterVariants.h"
#include "workbench/AppliedFilters.h"
#include "workbench/CombList.h"

namespace zircon {

class StatTable;
class TCustomStat;
class TStatList;

struct FilterPartRun {
    const TStatList* list = nullptr;
    int windowEnd = -1;       // the current draw, the end of every filter's window
    bool sorted = false;      // the draws' "sorted numbers" switch
    // Polled between units of work (rows, filter blocks); true ends the part.
    std::function<bool()> stopRequested;
    // A log line; empty when the log is off (no line is then even composed).
    std::function<void(const QString&)> log;
};

struct FilterPartOutcome {
    bool stopped = false;  // a stop was requested: `out` holds the input
    size_t count = 0;      // combinations in `out`
};

// "< [%s] кол-во: %s (%s %%), отклонение: %s (%s %%), глубина: %s (%s %%),
// вес: %s >" of a table row.
QString statRowLogText(const StatTable& table, int row);

// Applies `part` (active, method known) to in[0..inCount) into `out` (room
// for inCount), with `table` computed for the part and `order` its rows
// sorted by the part's sort column, descending. `scratch` (room for inCount)
// is the undo copy of row-by-row applications. The applied filters get a
// row for every application and the undo row for every undone one. Errors
// (a list item that is not a number) are thrown, `out` then unspecified.
FilterPartOutcome applyFilterPart(const TFilterPart& part, const StatTable& table, const std::vector<int>& order,
                                  TCustomStat& stat, const TComb* in, size_t inCount, CombList& out,
                                  CombList& scratch, AppliedFilters& filters, const FilterPartRun& run);

}  // namespace zircon
