/*
 * Binds the stake commands to the session's stake store and to the combination and stake tabs.
 * addTo registers each action with its key, condition and handler, and menuOrder lists the same
 * names in menu order. Single stakes are prepared by the store, edited in the stake dialog and
 * added manually. Bulk stakes share one multi-stake entry, applied to the selected combinations or
 * to all of them. Each of the three toggles flips a flag in MainFormKeys, passes it to the store
 * where the store has a setter, and saves it to the form state.
 */
#include "ui/stakes/StakesCommands.h"

#include <QDialog>
#include <QTableView>

#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "shell/StakeCommands.h"
#include "shell/Workspace.h"
#include "ui/combs/CombsTab.h"
#include "ui/main/ActionSet.h"
#include "ui/stakes/StakesTab.h"
#include "ui/stakes/TFormMulti.h"
#include "ui/stakes/TFormStake.h"
#include "ui/stakes/TFormStakeFilter.h"
#include "ui/widgets/DialogRunner.h"

namespace zircon {

StakesCommands::StakesCommands(Workspace& workspace, CombsTab& combs, StakesTab& stakes, MainFormKeys& keys,
                               QWidget* dialogParent)
    : m_ws(workspace), m_combs(combs), m_stakes(stakes), m_keys(keys), m_parent(dialogParent)
{
}

// Each name must match one registered in addTo; "-" marks a separator between groups.
QStringList StakesCommands::menuOrder()
{
    return {QStringLiteral("StakeAdd"),        QStringLiteral("StakeAddRandom"), QStringLiteral("StakeAddSelected"),
            QStringLiteral("StakeAddAll"),     QStringLiteral("-"),              QStringLiteral("StakeDel"),
            QStringLiteral("StakeFilter"),     QStringLiteral("StakeClear"),     QStringLiteral("-"),
            QStringLiteral("StakesCheckManual"), QStringLiteral("-"),            QStringLiteral("StakesScroll"),
            QStringLiteral("LogStakes"),       QStringLiteral("LogStakesDelete"), QStringLiteral("StakesCheckLine"),
            QStringLiteral("-"),               QStringLiteral("StakesXlsExport")};
}

void StakesCommands::addTo(ActionSet& actions)
{
    StakeCommands& s = m_ws.stakes();
    // Conditions shared by several commands: a stake file is open; it is open and the combination
    // list has entries; it has records. They are lambdas, so they read the state at the moment
    // they are called rather than at registration.
    auto open = [&s] { return s.isOpen(); };
    auto listHas = [this, &s] { return s.isOpen() && !m_ws.combs().list().empty(); };
    auto records = [&s] { return s.hasRecords(); };
    // Alt+F4 closes the window and Ctrl+Alt+F4 switches the console before
    // the program sees them: the two bulk stakes take Shift+F4 and
    // Ctrl+Shift+F4 beside the other stake keys. Deleting a stake is a key
    // of the grid, as deleting combinations is of their list.
    actions.add({"StakeAdd", ZT("Сделать ставку"),
                 ZT("Сделать ставку на выделенную комбинацию списка (то же делает двойной щелчок по ней)"),
                 QKeySequence(Qt::Key_F4), open, [this] { add(); }, {}, kOpensDialog});
    actions.add({"StakeAddRandom", ZT("Сделать случайную ставку"),
                 ZT("Сделать ставку на случайно выбранную комбинацию списка"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                 listHas, [this] { addRandom(); }, {}, kOpensDialog});
    actions.add({"StakeAddSelected", ZT("Сделать ставки для выделенных комбинаций"),
                 ZT("Сделать по ставке на каждую выделенную комбинацию списка"), QKeySequence(Qt::SHIFT | Qt::Key_F4),
                 [this, &s] { return s.isOpen() && m_combs.hasSelection(); }, [this] { addSelected(); }, {},
                 kOpensDialog});
    actions.add({"StakeAddAll", ZT("Сделать ставки для всех комбинаций"),
                 ZT("Сделать по ставке на каждую комбинацию списка"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F4),
                 listHas, [this] { addAll(); }, {}, kOpensDialog});
    // Enabled only while the grid has a record selection; the same selectedRecordRows pair later
    // gives the bounds that deleteSelected passes to the store.
    actions.add({"StakeDel", ZT("Удалить ставку"), ZT("Удалить выделенные ставки из файла ставок"),
                 QKeySequence(Qt::CTRL | Qt::Key_Delete),
                 [this, &s] { return s.hasRecords() && m_stakes.selectedRecordRows().has_value(); },
                 [this] { deleteSelected(); }, {}, false, m_stakes.grid()});
    actions.add({"StakeFilter", ZT("Удалить по условию"),
                 ZT("Удалить проверенные ставки по условию на количество совпадений"),
                 QKeySequence(Qt::ALT | Qt::Key_D), records, [this] { deleteByCondition(); }, {}, kOpensDialog});
    actions.add({"StakeClear", ZT("Удалить все ставки"), ZT("Удалить все ставки из файла ставок"),
                 QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Delete), records, [this] { clear(); }, {}});
    actions.add({"StakesCheckManual", ZT("Проверить ставки"), ZT("Выполнить проверку ставок по архиву тиражей"),
                 QKeySequence(Qt::CTRL | Qt::Key_F5), records, [this] { checkManual(); }, {}});
    // Flip, apply, then store: the store's setter and the saved form state always receive the new
    // value, and the last function reports it back as the checked state.
    actions.add({"StakesScroll", ZT("Прокручивать список при добавлении"),
                 ZT("Прокручивать список ставок при добавлении новой ставки"), QKeySequence(), {},
                 [this, &s] {
                     m_keys.stakesScrollEnabled = !m_keys.stakesScrollEnabled;
                     s.setScrollEnabled(m_keys.stakesScrollEnabled);
                     storeMainFormToggle(m_ws.formState(), mainform::kStakesScrollEnabled, m_keys.stakesScrollEnabled);
                 },
                 [this] { return m_keys.stakesScrollEnabled; }});
    actions.add({"LogStakes", ZT("Журналы ставок"), ZT("Создавать текстовые файлы журналов ставок"), QKeySequence(),
                 {},
                 [this, &s] {
                     m_keys.stakesLogEnabled = !m_keys.stakesLogEnabled;
                     s.setLogEnabled(m_keys.stakesLogEnabled);
                     storeMainFormToggle(m_ws.formState(), mainform::kStakesLogEnabled, m_keys.stakesLogEnabled);
                 },
                 [this] { return m_keys.stakesLogEnabled; }});
    actions.add({"LogStakesDelete", ZT("Удалить журналы ставок"), ZT("Удалить имеющиеся файлы журналов ставок"),
                 QKeySequence(), {}, [&s] { s.deleteLogs(); }, {}});
    // Unlike the two toggles above, this one only records the flag and saves it; nothing is set in
    // the stake store.
    actions.add({"StakesCheckLine", ZT("Проверять ставки после каждой строки сценария"),
                 ZT("Проверять ставки по архиву тиражей после выполнения каждой строки сценария"), QKeySequence(), {},
                 [this] {
                     m_keys.stakesCheckOnLine = !m_keys.stakesCheckOnLine;
                     storeMainFormToggle(m_ws.formState(), mainform::kStakesCheckOnLine, m_keys.stakesCheckOnLine);
                 },
                 [this] { return m_keys.stakesCheckOnLine; }});
}

void StakesCommands::addThroughDialog(const StakeRecord& prepared)
{
    TFormStake dialog(m_ws.host(), m_parent);
    // The prepared record is shown for editing; only on accept are the edited stake and the
    // dialog's draw count added, and a cancel adds nothing.
    dialog.setStake(prepared, 1);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    m_ws.stakes().addManual(dialog.stake(), dialog.drawsCount());
}

void StakesCommands::addForRow(int row)
{
    if (!m_ws.stakes().isOpen())
        return;
    const CombList& list = m_ws.combs().list();
    // An out-of-range row, including -1 when nothing is selected, gives prepareManual a null
    // combination instead of indexing past the end of the list.
    const bool valid = row >= 0 && static_cast<size_t>(row) < list.count();
    addThroughDialog(m_ws.stakes().prepareManual(valid ? &list[static_cast<size_t>(row)] : nullptr));
}

void StakesCommands::add()
{
    addForRow(m_combs.firstSelectedRow());
}

void StakesCommands::addRandom()
{
    // When prepareRandom gives no record, no dialog is opened.
    if (const std::optional<StakeRecord> prepared = m_ws.stakes().prepareRandom())
        addThroughDialog(*prepared);
}

void StakesCommands::addSelected()
{
    TFormMulti dialog(m_ws.host(), m_parent);
    dialog.setEntry(m_ws.stakes().prepareMulti());
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    std::vector<size_t> rows;
    // Negative rows are dropped before the conversion to size_t, where they would become huge
    // indices.
    for (int r : m_combs.selectedRows())
        if (r >= 0)
            rows.push_back(static_cast<size_t>(r));
    // The selection is cleared only when addSelected reports success, so a failed add leaves it as
    // it was.
    if (m_ws.stakes().addSelected(rows, dialog.entry()))
        m_combs.clearSelection();
}

void StakesCommands::addAll()
{
    TFormMulti dialog(m_ws.host(), m_parent);
    // The same entry dialog as addSelected, but the entry is applied to every combination of the
    // list.
    dialog.setEntry(m_ws.stakes().prepareMulti());
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    m_ws.stakes().addAll(dialog.entry());
}

void StakesCommands::deleteSelected()
{
    // Does nothing when no record is selected; the pair's first and second values are the bounds
    // passed to deleteRows.
    if (const auto rows = m_stakes.selectedRecordRows())
        m_ws.stakes().deleteRows(rows->first, rows->second);
}

void StakesCommands::deleteByCondition()
{
    TFormStakeFilter dialog(m_parent);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    // The condition comes from the filter dialog; a cancel deletes nothing.
    m_ws.stakes().deleteWhere(dialog.condition());
}

void StakesCommands::clear()
{
    m_ws.stakes().clear();
}

void StakesCommands::checkManual()
{
    // The on-demand check, independent of the per-line check flag kept in MainFormKeys.
    m_ws.stakes().checkManual();
}

}  // namespace zircon
