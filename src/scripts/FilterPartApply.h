#pragma once
// One filter of a variant applied without the user: walk the statistics
// table in its sorted order (top-down or bottom-up), end the walk by the
// part's stop rule, select the rows that meet its condition, and keep or
// delete the combinations with the selected values: all selected rows at
// once ("M") or row by row ("S"), an application that would empty the list
// being undone.
//
// The walk is written once; where the lists live is the caller's choice
// (PartLists): plain combination lists, or the script engine's position sets
// over a line's starting list. The input list is never written, so the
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

// The lists one part works on: its input (never written), the output it
// builds, and the undo copy of the row-by-row applications.
class PartLists {
public:
    virtual ~PartLists() = default;
    virtual size_t inputCount() const = 0;
    virtual size_t outputCount() const = 0;
    virtual void outputFromInput() = 0;  // output := input
    virtual void saveOutput() = 0;       // undo copy := output
    virtual void outputFromSaved() = 0;  // output := undo copy
    // output := the input (or, `fromSaved`, the undo copy) with the
    // combinations having one of the rows' values kept or deleted by the
    // part's mode; the applied filters get their row with the new count
    // (source, values). False when a stop was requested: the output then
    // holds its source again and no row is added. Errors are thrown.
    virtual bool apply(const std::vector<int>& rows, bool fromSaved, const QString& source,
                       const QString& values, AppliedFilters& filters) = 0;
};

struct FilterPartOutcome {
    bool stopped = false;  // a stop was requested: the output holds the input
    size_t count = 0;      // combinations in the output
};

// "< [%s] кол-во: %s (%s %%), отклонение: %s (%s %%), глубина: %s (%s %%),
// вес: %s >" of a table row.
QString statRowLogText(const StatTable& table, int row);

// Applies `part` (active, method known) through `lists`, with `table`
// computed for the part and `order` its rows sorted by the part's sort
// column, descending; `stat` reads the condition's values. The applied
// filters get a row for every application and the undo row for every undone
// one. Errors (a list item that is not a number) are thrown.
FilterPartOutcome applyFilterPart(const TFilterPart& part, const StatTable& table, const std::vector<int>& order,
                                  const TCustomStat& stat, PartLists& lists, AppliedFilters& filters,
                                  const FilterPartRun& run);

// The same over plain lists: in[0..inCount) into `out` (room for inCount),
// `scratch` (room for inCount) the undo copy; `stat` runs the filter passes.
FilterPartOutcome applyFilterPart(const TFilterPart& part, const StatTable& table, const std::vector<int>& order,
                                  TCustomStat& stat, const TComb* in, size_t inCount, CombList& out,
                                  CombList& scratch, AppliedFilters& filters, const FilterPartRun& run);

}  // namespace zircon
