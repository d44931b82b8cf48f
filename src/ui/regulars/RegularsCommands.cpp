/*
 * Wires the regulars commands into the action set and carries each one out. Visibility is one flag
 * kept in four places: MainFormKeys, the stored form state, the session's RegularCommands and the
 * page's presence in the page control. The selection comes from two lists: the combinations list
 * feeds creation, and the regulars list feeds delete, stake and test. Each dialog step returns
 * early on cancel, so nothing in the session changes unless the dialog is accepted.
 */
#include "ui/regulars/RegularsCommands.h"

#include <QDialog>
#include <QTabWidget>

#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "ui/combs/CombsTab.h"
#include "ui/main/ActionSet.h"
#include "ui/regulars/RegularsTab.h"
#include "ui/regulars/TFormTable.h"
#include "ui/scripts/TFormTestCnt.h"
#include "ui/stakes/TFormStake.h"
#include "ui/widgets/DialogRunner.h"

namespace zircon {

RegularsCommands::RegularsCommands(Workspace& workspace, CombsTab& combs, RegularsTab& tab, QTabWidget& pages,
                               MainFormKeys& keys, QWidget* dialogParent)
    : m_ws(workspace), m_combs(combs), m_tab(tab), m_pages(pages), m_keys(keys), m_parent(dialogParent)
{
}

QStringList RegularsCommands::menuOrder()
{
    return {QStringLiteral("TablesAdd"),      QStringLiteral("TablesDel"),       QStringLiteral("-"),
            QStringLiteral("TablesStakeAdd"), QStringLiteral("TablesStakeTest"), QStringLiteral("-"),
            QStringLiteral("TabTables")};
}

void RegularsCommands::addTo(ActionSet& actions)
{
    // Used as the enabled test for TabTables and as the enabled condition of TablesAdd. For
    // TabTables it sits in the checked-state slot, so the menu item shows whether the tab is
    // visible.
    auto shown = [this] { return tabShown(); };
    actions.add({"TabTables", ZT("Вкладка \"Регуляры\""), ZT("Скрыть / показать вкладку \"Регулярные ставки\""),
                 QKeySequence(), {}, [this] { toggleTab(); }, shown});
    actions.add({"TablesAdd", ZT("Добавить регулярную ставку"), ZT("Добавить регулярную табличную ставку"),
                 QKeySequence(), shown, [this] { add(); }, {}, kOpensDialog});
    // Delete needs the visible tab and at least one selected regular.
    actions.add({"TablesDel", ZT("Удалить регулярную ставку"), ZT("Удалить выделенные регулярные табличные ставки"),
                 QKeySequence(), [this] { return tabShown() && !m_tab.selectedRows().empty(); },
                 [this] { deleteSelected(); }, {}});
    // A stake needs an open stakes file and a focused row; focusedRow returns -1 when there is
    // none.
    actions.add({"TablesStakeAdd", ZT("Сделать ставку по регуляру"), ZT("Создать ставку по выделенному регуляру"),
                 QKeySequence(),
                 [this] { return tabShown() && m_ws.stakes().isOpen() && m_tab.focusedRow() >= 0; },
                 [this] { stakeAdd(); }, {}, kOpensDialog});
    // The test needs an open stakes file and a selection. It works on all selected rows, not only
    // the focused one.
    actions.add({"TablesStakeTest", ZT("Тест регуляров"), ZT("Тестирование регулярных ставок"), QKeySequence(),
                 [this] { return tabShown() && m_ws.stakes().isOpen() && !m_tab.selectedRows().empty(); },
                 [this] { stakeTest(); }, {}, kOpensDialog});
}

bool RegularsCommands::tabShown() const
{
    return m_ws.regularCommands().shown();
}

void RegularsCommands::applyStoredVisibility()
{
    // The session flag is set before the page, so tabShown already agrees with the page when it
    // appears.
    m_ws.regularCommands().setShown(m_keys.tabTables);
    showPage(m_keys.tabTables);
}

void RegularsCommands::showPage(bool shown)
{
    const int at = m_pages.indexOf(&m_tab);
    // The index check makes both branches idempotent: showing a page already present, or hiding
    // one already absent, does nothing.
    if (shown && at < 0)
        m_pages.addTab(&m_tab, tr("Регуляры"));
    else if (!shown && at >= 0)
        m_pages.removeTab(at);
}

void RegularsCommands::toggleTab()
{
    // The flipped value goes to the keys, the stored form state, the session and the page, in that
    // order. Only a shown tab then loads the regulars and comes to the front.
    const bool shown = !tabShown();
    m_keys.tabTables = shown;
    storeMainFormToggle(m_ws.formState(), mainform::kTabTables, shown);
    m_ws.regularCommands().setShown(shown);
    showPage(shown);
    if (!shown)
        return;
    m_ws.regularCommands().load();
    m_pages.setCurrentWidget(&m_tab);
}

void RegularsCommands::add()
{
    const CombList& list = m_ws.combs().list();
    std::vector<ListedComb> selected;
    // Rows outside the list are skipped. Each kept comb is paired with its 1-based number, so row
    // 0 becomes 1.
    for (int row : m_combs.selectedRows())
        if (row >= 0 && static_cast<size_t>(row) < list.count())
            selected.push_back({static_cast<size_t>(row) + 1, list[static_cast<size_t>(row)]});
    TFormTable dialog(m_ws.host(), m_ws.regulars(), m_parent);
    dialog.setDraft(prepareRegularDraft(selected), selected);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    m_ws.regularCommands().create(dialog.draft(), selected);
}

void RegularsCommands::deleteSelected()
{
    m_ws.regularCommands().remove(m_tab.selectedRows());
}

void RegularsCommands::stakeAdd()
{
    // When the session cannot prepare a stake for the focused row, no dialog opens.
    const std::optional<RegularStakeDraft> draft = m_ws.regularCommands().prepareStake(m_tab.focusedRow());
    if (!draft)
        return;
    TFormStake dialog(m_ws.host(), m_parent);
    // The dialog starts from the draft's stake with a draws count of 1. The count the user leaves
    // is passed on to commitStake.
    dialog.setStake(draft->stake, 1);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    m_ws.regularCommands().commitStake(*draft, dialog.stake(), dialog.drawsCount());
}

void RegularsCommands::stakeTest()
{
    RegularCommands& tables = m_ws.regularCommands();
    const std::vector<int> rows = m_tab.selectedRows();
    // With no test count available, an error is shown and the count dialog is never opened.
    if (tables.maxTestCount() < 1) {
        m_ws.host().showMessage(MessageKind::Error, tr("Для теста нужно не менее двух тиражей в архиве!"));
        return;
    }
    const int count = TFormTestCnt::askCount(tables.maxTestCount(), m_parent);
    // A count of zero or less, as from a cancelled dialog, runs no test.
    if (count <= 0)
        return;
    tables.test(rows, count);
}

}  // namespace zircon
