#pragma once
// The combination list of one working session and every operation on it that
// is not about a widget: generation, files, clipboard text, removals, undo and
// the filter steps, each with its busy state, progress and messages. The
// combination tab and the statistics tab bind to it; the command-line program
// and the tests use it directly.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "workbench/AppliedFilters.h"
#include "workbench/CombWorkbench.h"

namespace zircon {

class StatTable;
struct ViewFilterValues;
class Workspace;

class CombCommands {
public:
    explicit CombCommands(Workspace& ws);

    CombWorkbench& workbench() { return m_bench; }
    const CombList& list() const { return m_bench.list(); }
    const AppliedFilters& appliedFilters() const { return m_filters; }
    bool canUndo() const { return m_bench.canUndo(); }

    // Room for the full set in the list and the undo copy (start-up).
    void reserveFullSet() { m_bench.reserveFullSet(); }

    // Views of the list refresh after every change.
    void setListRefresher(std::function<void()> refresher) { m_refresher = std::move(refresher); }

    // Builds the list from a generation mode and parameter ("CombsGen", and
    // the start-up list from the stored settings). Clears the applied filters
    // and the undo copy. A failed mode 4 read keeps the previous list.
    bool generate(uint8_t mode, const QString& parameter);
    // Stores the generation settings as the defaults.
    bool storeGenerationSettings(uint8_t mode, const QString& parameter);

    // "CombsOpen": the previous list stays when the file cannot be read.
    bool openFile(const QString& path);
    // "CombsSave".
    bool saveFile(const QString& path);
    // "CombsUndo": the undo copy back, and the last applied-filters row off.
    bool undo();
    // "CombsDelSelected": rows of the list in any order.
    bool deleteSelected(const std::vector<int>& rows);
    // "CombsDelExists": the combinations equal to one of the n newest visible draws.
    bool removeDrawCombs(int n);
    // "CombsCopy": the text the clipboard gets.
    QString copyText(const std::vector<int>& rows) const;
    // "CombsPaste": the previous list stays when a line does not read.
    bool paste(const QString& text);
    // "CombsCheckNums" and "CombsFindInDraws": the information texts.
    QString uniqueNumbersMessage() const;
    QString findInDrawsMessage(int row) const;

    // "StatFilter_Include" / "StatFilter_Exclude": keeps or deletes the
    // combinations that have the values of the selected table rows. The
    // table's method is `methodIndex` of the registry, computed with the
    // sorted switch `sorted`. Returns whether the list changed.
    bool filterByTableRows(int methodIndex, const StatTable& table, const std::vector<int>& rows, bool deleteMode,
                           bool sorted);

    // "CardFilter_Include" / "CardFilter_Exclude" and the other views' keep
    // and delete: keeps or deletes the combinations holding any of the
    // numbers, recorded with the view's tab caption as the source. A
    // selection without a value is refused before the undo copy is taken,
    // so the previous step stays undoable. Returns whether the list changed.
    bool filterByNumbers(const ViewFilterValues& values, bool deleteMode, const QString& source, bool sorted);

    // The list a script run left: its combinations and the filter steps of
    // the last variant. Nothing is left to undo.
    void takeScriptList(const TComb* combs, size_t count, AppliedFilters filters);
    // After a forecast run: the list and applied filters it replaced become
    // the undo step, so "CombsUndo" brings the user's list back whole. An
    // empty `before` leaves nothing to undo.
    void keepUndoOfRun(const std::vector<TComb>& before, AppliedFilters beforeFilters);

private:
    // Every step that takes or drops the undo copy goes through these, so
    // the filters a run replaced are forgotten with the copy they belong to.
    void backup();
    void clearUndo();

    void refresh();
    void failed(const QString& operationMessage, const QString& reason);

    Workspace& m_ws;
    CombWorkbench m_bench;
    AppliedFilters m_filters;
    // The applied filters a forecast replaced, given back by its undo.
    std::optional<AppliedFilters> m_filtersBeforeRun;
    std::function<void()> m_refresher;
};

}  // namespace zircon
