/*
 * Applies one filter part without the user. The generic applyFilterPart walks the table rows in
 * the given order, tests the stop rule before each row and the condition on it, and filters
 * through the PartLists interface. In row-by-row mode each meeting row filters the current output,
 * after an undo copy is saved so an emptying application can be reverted. In all-at-once mode the
 * meeting rows are gathered and applied once from the input. ArrayPartLists implements PartLists
 * over plain combination arrays for the second overload.
 */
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

// A cell that is not an integer counts as 0.
int cellInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

double cellReal(const QString& text)
{
    // A comma decimal separator is accepted, so "12,5" reads as 12.5. Unreadable text gives 0.0.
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
        // Applies only in row-by-row mode, where the list shrinks between rows, and a negative
        // stop value counts as 0. With a stop value of 100 and 80 combinations left, the walk ends
        // before the next row.
        return !part.multiSelect && listCount <= static_cast<size_t>(std::max(0, part.stopValue));
    case StopST:
        // In row-by-row mode, steps count the applications that left combinations. In all-at-once
        // mode they count every visited row, so the same value ends the walk at different rows.
        return steps >= part.stopValue;
    case StopSV: {
        const int count = cellInt(table.cell(row, StatTable::ColCount));
        // Top-down, the walk ends at the first row whose count is at or below the stop value.
        // Bottom-up, it ends at the first row at or above it.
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

namespace {

// Plain combination lists: every application is a filter pass.
class ArrayPartLists final : public PartLists {
public:
    ArrayPartLists(const TFilterPart& part, TCustomStat& stat, const TComb* in, size_t inCount, CombList& out,
                   CombList& scratch, const FilterPartRun& run)
        : m_stat(stat), m_in(in), m_inCount(inCount), m_out(out), m_scratch(scratch), m_table(nullptr)
    {
        // Taken from the run and the part; deleting is the opposite of keeping.
        m_pass.end = run.windowEnd;
        m_pass.sorted = run.sorted;
        m_pass.deleteMode = !part.keep;
        // Captures `run` by reference, so the run must outlive this object. The overload below
        // creates both within one call.
        m_pass.progress = [&run](size_t, size_t) { return !(run.stopRequested && run.stopRequested()); };
    }
    // Must be called before apply, which reads the selected values through this table.
    void setTable(const StatTable& table) { m_table = &table; }

    size_t inputCount() const override { return m_inCount; }
    size_t outputCount() const override { return m_out.count(); }
    void outputFromInput() override { m_out.assign(m_in, m_inCount); }
    void saveOutput() override { m_scratch.copyFrom(m_out); }
    void outputFromSaved() override { m_out.copyFrom(m_scratch); }
    bool apply(const std::vector<int>& rows, bool fromSaved, const QString& source, const QString& values,
               AppliedFilters& filters) override
    {
        // In row-by-row mode the source is the undo copy, which holds the current output, so each
        // row filters what earlier rows left. Otherwise it is the untouched input.
        const TComb* from = fromSaved ? m_scratch.data() : m_in;
        const size_t count = fromSaved ? m_scratch.count() : m_inCount;
        const ValueFilterResult r = ApplyValueFilter(m_stat, m_table->selectedItems(rows), source, values, from, count,
                                                     m_out.data(), filters, m_pass);
        // The pass writes the kept combinations into the output's storage, which needs room for
        // the source's count. The count is then set to the number kept.
        m_out.setCount(r.kept);
        return r.completed;
    }

private:
    TCustomStat& m_stat;
    const TComb* m_in;
    size_t m_inCount;
    CombList& m_out;
    CombList& m_scratch;
    const StatTable* m_table;
    ValueFilterPass m_pass;
};

}  // namespace

FilterPartOutcome applyFilterPart(const TFilterPart& part, const StatTable& table, const std::vector<int>& order,
                                  const TCustomStat& stat, PartLists& lists, AppliedFilters& filters,
                                  const FilterPartRun& run)
{
    const TStatList& list = *run.list;
    const bool logging = static_cast<bool>(run.log);
    auto log = [&](const QString& line) {
        if (logging)
            run.log(line);
    };
    // Polled before each row and again before the all-at-once application.
    auto stopped = [&] { return run.stopRequested && run.stopRequested(); };
    const QString source = list.DisplayName(part.method, true);

    FilterPartOutcome outcome;
    // Row by row works on the output from the start; all at once writes it
    // in one application from the input, so the copy would be wasted there.
    if (!part.multiSelect)
        lists.outputFromInput();
    // On a stop the output is reset to the input, so the caller never sees a half-filtered list,
    // and the input's count is reported.
    auto giveUp = [&] {
        lists.outputFromInput();
        outcome.stopped = true;
        outcome.count = lists.inputCount();
        return outcome;
    };
    auto valuesText = [&](const std::vector<int>& rows) {
        QStringList values;
        for (int r : rows)
            values.append(table.valueText(r));
        return values.join(QStringLiteral("; "));
    };
    const QString modeLine = part.keep ? tr("Оставляем выделенные значения...") : tr("Удаляем выделенные значения...");
    // Restores the output that the emptying application started from, and records the undo row
    // with the restored count.
    auto undo = [&](bool fromSaved) {
        log(tr("{UNDO} Откат изменений..."));
        if (fromSaved)
            lists.outputFromSaved();
        else
            lists.outputFromInput();
        filters.addUndo(lists.outputCount());
    };

    const SelectionCondition condition(part.condition, part.conditionValue, stat);
    const int rows = static_cast<int>(order.size());
    std::vector<int> selected;
    int steps = 0;
    for (int k = 0; k < rows; ++k) {
        if (stopped())
            return giveUp();
        // Bottom-up reads `order` from its end: with 5 rows, k = 0 gives order[4].
        const int row = order[static_cast<size_t>(part.bottomUp ? rows - 1 - k : k)];
        if (stopRuleFires(part, table, row, steps, lists.outputCount()))
            break;
        const bool meets = condition.matches(table, row);
        if (part.multiSelect) {
            if (meets) {
                selected.push_back(row);
                // Checked here as well, so the row text is not even composed when the log is off.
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
        // Saved before every application, because apply starts from this copy and undo restores
        // it.
        lists.saveOutput();
        if (!lists.apply({row}, true, source, valuesText({row}), filters))
            return giveUp();
        log(fmt(tr("Количество комбинаций в списке: %d"), static_cast<int64_t>(lists.outputCount())));
        // Only an application that leaves combinations counts as a step. An emptying one is
        // undone, and under the rule SZ the walk then ends.
        if (lists.outputCount() > 0) {
            ++steps;
        } else {
            undo(true);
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
            lists.outputFromInput();
        else if (!lists.apply(selected, false, source, valuesText(selected), filters))
            return giveUp();
        log(fmt(tr("Количество комбинаций в списке: %d"), static_cast<int64_t>(lists.outputCount())));
        // All rows were applied in one pass from the input, so the undo returns to the input.
        if (lists.outputCount() == 0)
            undo(false);
    }
    outcome.count = lists.outputCount();
    return outcome;
}

FilterPartOutcome applyFilterPart(const TFilterPart& part, const StatTable& table, const std::vector<int>& order,
                                  TCustomStat& stat, const TComb* in, size_t inCount, CombList& out,
                                  CombList& scratch, AppliedFilters& filters, const FilterPartRun& run)
{
    // Wraps the caller's arrays. setTable must come before the walk, because apply reads values
    // through the table.
    ArrayPartLists lists(part, stat, in, inCount, out, scratch, run);
    lists.setTable(table);
    return applyFilterPart(part, table, order, stat, lists, filters, run);
}

}  // namespace zircon
