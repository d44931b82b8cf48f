/*
 * Carries out the comb-list commands: generating, loading, saving, pasting, deleting, filtering
 * and undoing. Each command that changes the list runs inside the workspace's busy state, copies
 * the list to the undo copy through backup first, and ends with refresh. Alongside the list it
 * keeps the applied filters and, after a script run, the filters from before that run. Undo
 * restores that saved filter list whole; otherwise it drops only the last filter.
 */
#include "shell/CombCommands.h"

#include <QFileInfo>

#include "core/Error.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "stats/StatTable.h"
#include "stats/TCustomStat.h"
#include "views/ViewFilterValues.h"
#include "workbench/CombClipboard.h"
#include "workbench/CombFile.h"
#include "workbench/CombGeneration.h"
#include "workbench/CombRemoval.h"
#include "workbench/CombSearch.h"
#include "workbench/CombTexts.h"
#include "workbench/FilterCore.h"

namespace zircon {

CombCommands::CombCommands(Workspace& ws) : m_ws(ws) {}

void CombCommands::refresh()
{
    // Panel 3 shows the list's count; the refresher, when one is set, updates whatever else shows
    // the list.
    m_ws.host().setStatusText(3, combsCountText(m_bench.list().count()));
    if (m_refresher)
        m_refresher();
}

void CombCommands::backup()
{
    m_bench.BackupCombs();
    // A new undo copy covers only this step, so the filters saved by a script run no longer match
    // it.
    m_filtersBeforeRun.reset();
}

void CombCommands::clearUndo()
{
    m_bench.ClearUndo();
    m_filtersBeforeRun.reset();
}

void CombCommands::failed(const QString& operationMessage, const QString& reason)
{
    // The operation's message wins, and the reason is shown only when that message is empty.
    m_ws.host().showMessage(MessageKind::Error, operationMessage.isEmpty() ? reason : operationMessage);
}

bool CombCommands::generate(uint8_t mode, const QString& parameter)
{
    CombsReadResult result;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), generateCombsStatusText());
        try {
            result = GenerateCombs(m_bench.list(), mode, parameter);
        } catch (const std::exception& e) {
            failed(generateCombsErrorText(errorText(e)), {});
            // Refreshes even on failure, so the panel shows the list as it now stands.
            refresh();
            return false;
        }
        // A new list makes the old filters and the undo copy meaningless, so both are dropped.
        m_filters.clear();
        clearUndo();
    }
    // Refused combinations are reported as a warning after the busy state ends, and the command
    // still succeeds.
    if (result.refused > 0)
        m_ws.host().showMessage(MessageKind::Warning, combsRefusedText(parameter, result));
    refresh();
    return true;
}

bool CombCommands::storeGenerationSettings(uint8_t mode, const QString& parameter)
{
    TStatList& list = m_ws.statList();
    list.GenerateMode = mode;
    // A longer parameter is cut to its first 255 characters before it is stored.
    list.GenerateParams = parameter.left(255);
    try {
        // The ini file is rewritten through the settings' update; a write failure is shown and
        // returns false.
        m_ws.settings().update([&](IniFile& ini) { list.SaveGenerateSettings(ini); });
    } catch (const std::exception& e) {
        failed(errorText(e), {});
        return false;
    }
    return true;
}

bool CombCommands::openFile(const QString& path)
{
    CombsReadResult result;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), loadCombsStatusText(QFileInfo(path).fileName()));
        try {
            // The file is read whole before the list is touched, so a file
            // that cannot be read leaves the list, its undo copy and the
            // applied filters as they were.
            result = LoadCombsFile(path, m_bench.list());
        } catch (const std::exception& e) {
            failed(combsReadErrorText(path, errorText(e)), {});
            return false;
        }
        clearUndo();
        m_filters.clear();
    }
    if (result.refused > 0)
        m_ws.host().showMessage(MessageKind::Warning, combsRefusedText(path, result));
    refresh();
    return true;
}

// Saving leaves the list unchanged, so no refresh follows.
bool CombCommands::saveFile(const QString& path)
{
    BusyScope busy(m_ws.busyState(), m_ws.host(), saveCombsStatusText(QFileInfo(path).fileName()));
    try {
        SaveCombsFile(path, m_bench.list());
    } catch (const std::exception& e) {
        failed(combsWriteErrorText(path, errorText(e)), {});
        return false;
    }
    return true;
}

bool CombCommands::undo()
{
    if (!m_bench.canUndo())
        return false;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), restoreCombsStatusText());
        m_bench.RestoreCombs();
        // After a script run, the whole filter list from before the run comes back; after a single
        // step, only the last filter goes.
        if (m_filtersBeforeRun) {
            m_filters = std::move(*m_filtersBeforeRun);
            m_filtersBeforeRun.reset();
        } else {
            m_filters.removeLast();
        }
    }
    refresh();
    return true;
}

bool CombCommands::deleteSelected(const std::vector<int>& rows)
{
    // A command with nothing to delete is refused before backup, so the previous undo copy
    // survives.
    if (rows.empty() || m_bench.list().empty())
        return false;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), backupCombsStatusText());
        backup();
        m_ws.host().setStatusText(kProgressPanel, deleteSelectedStatusText());
        deleteSelectedCombs(m_bench.undo(), m_bench.list(), rows);
        // The filter entry records how many rows went and how many combinations remain.
        m_filters.add(tr("Выделенные комбинации"), QString::number(rows.size()), m_bench.list().count(),
                      FilterMark::Delete);
    }
    refresh();
    return true;
}

bool CombCommands::removeDrawCombs(int n)
{
    if (n <= 0 || m_bench.list().empty() || m_ws.archive().empty())
        return false;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), backupCombsStatusText());
        backup();
        m_ws.host().setStatusText(kProgressPanel, removeDrawsStatusText(n));
        // Each progress report rewrites the panel with the percentage of done over total, then
        // lets the host handle events.
        RemoveDrawCombs(m_bench.undo(), m_bench.list(), m_ws.archive(), n, [&](size_t done, size_t total) {
            m_ws.host().setStatusText(kProgressPanel, removeDrawsProgressText(n, progressPercent(done, total)));
            m_ws.host().processEvents();
        });
        m_filters.add(tr("Последние тиражи"), QString::number(n), m_bench.list().count(), FilterMark::Delete);
    }
    refresh();
    return true;
}

QString CombCommands::copyText(const std::vector<int>& rows) const
{
    return combsClipboardText(m_bench.list(), rows);
}

bool CombCommands::paste(const QString& text)
{
    ClipboardCombs parsed;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), pleaseWaitStatusText());
        // The whole text is parsed under the busy state, bounded by the list's capacity, before
        // the list is touched.
        parsed = parseClipboardCombs(text, m_bench.list().capacity());
    }
    if (parsed.lines == 0)
        return false;
    if (!parsed.ok()) {
        // Nothing was replaced: the list keeps what it held.
        failed(parsed.error, {});
        return false;
    }
    m_bench.list().assign(parsed.combs.data(), parsed.combs.size());
    m_filters.clear();
    clearUndo();
    refresh();
    return true;
}

QString CombCommands::uniqueNumbersMessage() const
{
    return uniqueNumbersText(UniqueNumberCount(m_bench.list()));
}

QString CombCommands::findInDrawsMessage(int row) const
{
    // A row outside the list gives an empty message.
    if (row < 0 || static_cast<size_t>(row) >= m_bench.list().count())
        return {};
    return findInDrawsText(findCombInDraws(m_ws.archive(), m_bench.list()[static_cast<size_t>(row)]));
}

bool CombCommands::filterByTableRows(int methodIndex, const StatTable& table, const std::vector<int>& rows,
                                     bool deleteMode, bool sorted)
{
    // An empty selection, an empty list or a method index outside the registry returns false
    // before any backup is made.
    if (rows.empty() || m_bench.list().empty())
        return false;
    const TStatList& registry = m_ws.statList();
    if (methodIndex < 0 || methodIndex >= registry.Count())
        return false;
    const TStatDrawArray selection = table.selectedItems(rows);
    QStringList values;
    for (int row : rows)
        values.append(table.valueText(row));
    bool completed = false;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), backupCombsStatusText());
        backup();
        m_ws.host().setStatusText(kProgressPanel, tr("Фильтрация комбинаций..."));
        try {
            ProgressScope window(m_ws.progress(), tr("Фильтрация комбинаций..."), 100);
            std::unique_ptr<TCustomStat> stat = registry.CreateStat(methodIndex);
            ValueFilterPass pass;
            // Both filters stop at the same window end, which is worked out from the archive's
            // count and its draws offset.
            pass.end = filterWindowEnd(m_ws.archive().count(), m_ws.archive().drawsOffset());
            pass.sorted = sorted;
            pass.deleteMode = deleteMode;
            pass.progress = [&](size_t done, size_t total) {
                // Reports a percentage: 250 of 1000 done sets 25, and a zero total sets 100. A
                // stop request returns false, which ends the pass early.
                m_ws.progress().setPosition(total ? static_cast<int>(done * 100 / total) : 100);
                return !m_ws.progress().stopRequested();
            };
            // The pass reads the undo copy that backup has just made and takes the list's block as
            // its destination, together with the applied filters.
            const ValueFilterResult r =
                ApplyValueFilter(*stat, selection, registry.DisplayName(methodIndex, true), values.join(QStringLiteral("; ")),
                                 m_bench.undo().data(), m_bench.undo().count(), m_bench.list().data(), m_filters, pass);
            // Only the first r.kept combinations of the block count as the list from now on.
            m_bench.list().setCount(r.kept);
            completed = r.completed;
        } catch (const std::exception& e) {
            // The pass restored the list from the undo copy before it threw.
            m_bench.list().copyFrom(m_bench.undo());
            failed(errorText(e), {});
        }
    }
    refresh();
    // Also false when the pass was stopped or threw.
    return completed;
}

bool CombCommands::filterByNumbers(const ViewFilterValues& values, bool deleteMode, const QString& source,
                                   bool sorted)
{
    // Checked before the backup: a refused step must not overwrite the undo
    // copy of the step before it.
    if (values.empty()) {
        failed(noFilterValuesText(), {});
        return false;
    }
    if (m_bench.list().empty())
        return false;
    const TStatList& registry = m_ws.statList();
    // The numbers method is looked up by its code; without it the filter cannot run.
    const int nums = registry.FindCode(QStringLiteral("NUMS"));
    if (nums < 0)
        return false;
    TStatDrawArray selection;
    for (int v : values.values) {
        TStatDrawItem item;
        // Each value becomes a single-number key, so a selection of 3 and 17 gives two items.
        item.Key = TStatKey::k1(static_cast<uint16_t>(v));
        selection.append(item);
    }
    bool completed = false;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), backupCombsStatusText());
        backup();
        m_ws.host().setStatusText(kProgressPanel, tr("Фильтрация комбинаций..."));
        try {
            std::unique_ptr<TCustomStat> stat = registry.CreateStat(nums);
            // Unlike the table filter, this pass gets no progress window or stop callback.
            ValueFilterPass pass;
            pass.end = filterWindowEnd(m_ws.archive().count(), m_ws.archive().drawsOffset());
            pass.sorted = sorted;
            pass.deleteMode = deleteMode;
            const ValueFilterResult r =
                ApplyValueFilter(*stat, selection, source, values.description(), m_bench.undo().data(),
                                 m_bench.undo().count(), m_bench.list().data(), m_filters, pass);
            m_bench.list().setCount(r.kept);
            completed = r.completed;
        } catch (const std::exception& e) {
            m_bench.list().copyFrom(m_bench.undo());
            failed(errorText(e), {});
        }
    }
    refresh();
    return completed;
}

void CombCommands::takeScriptList(const TComb* combs, size_t count, AppliedFilters filters)
{
    // The list may hand back its own block (a line that left it as it was).
    if (combs != m_bench.list().data())
        m_bench.list().assign(combs, count);
    else
        m_bench.list().setCount(count);
    // A script result is a new starting point: the undo copy and its saved filters are dropped,
    // and the script's filters replace the current ones.
    clearUndo();
    m_filters = std::move(filters);
    refresh();
}

void CombCommands::keepUndoOfRun(const std::vector<TComb>& before, AppliedFilters beforeFilters)
{
    // An empty snapshot leaves the undo copy and the saved filters as they were.
    if (before.empty())
        return;
    m_bench.undo().assign(before.data(), before.size());
    // Kept so that undo restores the whole filter list from before the run, instead of dropping a
    // single filter.
    m_filtersBeforeRun = std::move(beforeFilters);
}

}  // namespace zircon
