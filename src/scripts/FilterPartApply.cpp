#include "scripts/FilterPartApply.h"

#include <QStringList>

#include <cstring>

#include "core/Format.h"
#include "core/Tr.h"
#include "stats/SelectionModes.h"
#include "stats/StatTable.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"
#include "workbench/FilterCore.h"

namespace zircon {

namespace {

int cellInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

double cellReal(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

// Whether the stop rule ends the walk before `row` (the walk's steps so far,
// the list's length now).
bool stopRuleFires(const TFilterPart& part, const StatTable& table, int row, int steps, size_t listCount)
{
    switch (part.stopRule) {
    case StopSC:
        return !part.multiSelect && listCount <= static_cast<size_t>(std::max(0, part.stopValue));
    case StopST:
        return steps >= part.stopValue;
    case StopSV: {
        const int count = cellInt(table.cell(row, StatTable::ColCount));
        return part.bottomUp ? count >= part.stopValue : count <= part.stopValue;
    }
    case StopSP: {
        const double percent = cellReal(table.cell(row, StatTable::ColCountPercent));
        return part.bottomUp ? percent >= part.stopValue : percent <= part.stopValue;
    }
    default:  // SF never ends the walk; SZ ends it after an undone application
        return false;
    }
}

}  // namespace

QString statRowLogText(const StatTable& table, int row)
{
    const auto& c = table.cells(row);
    return fmt(tr("< [%s] кол-во: %s (%s %%), отклонение: %s (%s %%), глубина: %s (%s %%), вес: %s >"),
               c[StatTable::ColValue], c[StatTable::ColCount], c[StatTable::ColCountPercent],
               c[StatTable::ColDeviation], c[StatTable::ColDeviationPercent], c[StatTable::ColDepth],
               c[StatTable::ColDepthPercent], c[StatTable::ColWeight]);
}

FilterPartOutcome applyFilterPart(const TFilterPart& part, const StatTable& table, const std::vector<int>& order,
                                  TCustomStat& stat, const TComb* in, size_t inCount, CombList& out,
                                  CombList& scratch, AppliedFilters& filters, const FilterPartRun& run)
{
    const TStatList& list = *run.list;
    const bool logging = static_cast<bool>(run.log);
    auto log = [&](const QString& line) {
        if (logging)
            run.log(line);
    };
    auto stopped = [&] { return run.stopRequested && run.stopRequested(); };
    const QString source = list.DisplayName(part.method, true);

    FilterPartOutcome outcome;
    // Row by row works on `out` from the start; all at once writes it in one
    // pass from the input, so the copy would be wasted there.
    if (!part.multiSelect)
        out.assign(in, inCount);
    auto giveUp = [&] {
        out.assign(in, inCount);
        outcome.stopped = true;
        outcome.count = inCount;
        return outcome;
    };

    ValueFilterPass pass;
    pass.end = run.windowEnd;
    pass.sorted = run.sorted;
    pass.deleteMode = !part.keep;
    pass.progress = [&](size_t, size_t) { return !stopped(); };
    const QString modeLine = part.keep ? tr("Оставляем выделенные значения...") : tr("Удаляем выделенные значения...");

    // Applies the rows to `from` (the undo copy) into `out`; false when
    // stopped (`out` then holds `from` again).
    auto apply = [&](const std::vector<int>& rows, const TComb* from, size_t fromCount) {
        QStringList values;
        for (int r : rows)
            values.append(table.valueText(r));
        const ValueFilterResult r =
            ApplyValueFilter(stat, table.selectedItems(rows), source, values.join(QStringLiteral("; ")), from,
                             fromCount, out.data(), filters, pass);
        out.setCount(r.kept);
        return r.completed;
    };
    auto undo = [&](const TComb* from, size_t fromCount) {
        log(tr("{UNDO} Откат изменений..."));
        out.assign(from, fromCount);
        filters.addUndo(fromCount);
    };

    const SelectionCondition condition(part.condition, part.conditionValue, stat);
    const int rows = static_cast<int>(order.size());
    std::vector<int> selected;
    int steps = 0;
    for (int k = 0; k < rows; ++k) {
        if (stopped())
            return giveUp();
        const int row = order[static_cast<size_t>(part.bottomUp ? rows - 1 - k : k)];
        if (stopRuleFires(part, table, row, steps, out.count()))
            break;
        const bool meets = condition.matches(table, row);
        if (part.multiSelect) {
            if (meets) {
                selected.push_back(row);
                if (logging)
                    log(fmt(tr("Шаг %.3d. Выделение строки: %s"), steps + 1, statRowLogText(table, row)));
            }
            ++steps;
            continue;
        }
        if (!meets)
            continue;
        if (logging)
            log(fmt(tr("Шаг %.3d. Выделение строки: %s"), steps + 1, statRowLogText(table, row)));
        log(modeLine);
        scratch.copyFrom(out);
        if (!apply({row}, scratch.data(), scratch.count()))
            return giveUp();
        log(fmt(tr("Количество комбинаций в списке: %d"), static_cast<int64_t>(out.count())));
        if (!out.empty()) {
            ++steps;
        } else {
            undo(scratch.data(), scratch.count());
            if (part.stopRule == StopSZ)
                break;
        }
    }
    if (part.multiSelect) {
        if (stopped())
            return giveUp();
        log(modeLine);
        // Without a selected row the list stays as it is: keeping "no value"
        // would empty it only to be undone.
        if (selected.empty())
            out.assign(in, inCount);
        else if (!apply(selected, in, inCount))
            return giveUp();
        log(fmt(tr("Количество комбинаций в списке: %d"), static_cast<int64_t>(out.count())));
        if (out.empty())
            undo(in, inCount);
    }
    outcome.count = out.count();
    return outcome;
}

}  // namespace zircon
