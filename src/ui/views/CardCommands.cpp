/*
 * Registers the card page's six commands in an ActionSet and carries them out against the card
 * tab, the tab widget holding it, the main form's stored flags and the combinations list. Each
 * toggle flips a MainFormKeys field, writes it to the form state with storeMainFormToggle and then
 * applies it, so the in-memory flag, the stored flag and the screen change together. The two
 * filters turn the selected card rectangle into filter values for the combinations list. applyKeys
 * replays the stored flags onto the page.
 */
#include "ui/views/CardCommands.h"

#include <QTabWidget>
#include <QTableView>

#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "ui/export/ExportCommands.h"
#include "ui/main/ActionSet.h"
#include "ui/views/CardTab.h"

namespace zircon {

CardCommands::CardCommands(Workspace& workspace, CardTab& tab, QTabWidget& pages, MainFormKeys& keys,
                           ExportCommands& exports, std::function<bool()> sortedDraws)
    : m_ws(workspace), m_tab(tab), m_pages(pages), m_keys(keys), m_exports(exports), m_sorted(std::move(sortedDraws))
{
}

// These ids must match the names given to actions.add in addTo.
QStringList CardCommands::menuOrder()
{
    return {QStringLiteral("TabCard"), QStringLiteral("ViewColorCard"), QStringLiteral("ViewColorCardSequences")};
}

QStringList CardCommands::pageOrder()
{
    // "-" stands for a separator between the filters and the export.
    return {QStringLiteral("CardFilter_Include"), QStringLiteral("CardFilter_Exclude"), QStringLiteral("-"),
            QStringLiteral("CardXlsExport")};
}

void CardCommands::addTo(ActionSet& actions)
{
    // The check state is read from the tab widget, not from m_keys.tabCard, so it follows what is
    // actually shown.
    actions.add({"TabCard", ZT("Вкладка \"Карта\""), ZT("Скрыть / показать вкладку \"Карта тиражей\""), QKeySequence(),
                 {}, [this] { setTabVisible(!tabVisible()); }, [this] { return tabVisible(); }});
    // Enabled only while the page is shown. The flag is flipped first, then stored, and then the
    // new colour options are pushed to the model.
    actions.add({"ViewColorCard", ZT("Выделять каналы в карте тиражей"), ZT("Выделять цветами каналы в карте тиражей"),
                 QKeySequence(), [this] { return tabVisible(); },
                 [this] {
                     m_keys.colorCard = !m_keys.colorCard;
                     storeMainFormToggle(m_ws.formState(), mainform::kColorCard, m_keys.colorCard);
                     applyColours();
                 },
                 [this] { return m_keys.colorCard; }});
    actions.add({"ViewColorCardSequences", ZT("Выделять последовательности в карте тиражей"),
                 ZT("Выделять цветами последовательности в карте тиражей"), QKeySequence(),
                 [this] { return tabVisible(); },
                 [this] {
                     m_keys.colorCardSequences = !m_keys.colorCardSequences;
                     storeMainFormToggle(m_ws.formState(), mainform::kColorCardSequences, m_keys.colorCardSequences);
                     applyColours();
                 },
                 [this] { return m_keys.colorCardSequences; }});
    // Both filters share filterEnabled and differ only in deleteMode.
    actions.add({"CardFilter_Include", ZT("Оставить выделенные"),
                 ZT("В списке комбинаций оставить комбинации с выделенными значениями"), QKeySequence(),
                 [this] { return filterEnabled(); }, [this] { filter(false); }, {}});
    // The hint keeps its two blanks before "значениями".
    actions.add({"CardFilter_Exclude", ZT("Удалить выделенные"),
                 ZT("Из списка комбинаций удалить комбинации с выделенными  значениями"), QKeySequence(),
                 [this] { return filterEnabled(); }, [this] { filter(true); }, {}});
    // Enabled only when the model has more than two columns; the grid is exported under the name
    // "sgCard".
    actions.add({"CardXlsExport", ZT("Экспорт карты тиражей в Microsoft Excel"),
                 ZT("Экспорт карты тиражей в Microsoft Excel"), QKeySequence(),
                 [this] { return tabVisible() && m_tab.model()->columnCount() > 2; },
                 [this] { m_exports.exportView(m_tab.grid(), QStringLiteral("sgCard"), zircon::tr("Карта"), true); }, {},
                 kOpensDialog});
}

void CardCommands::applyKeys()
{
    applyColours();
    // The tab's index is looked up on each call rather than kept.
    m_pages.setTabVisible(m_pages.indexOf(&m_tab), m_keys.tabCard);
}

void CardCommands::applyColours()
{
    m_tab.model()->setOptions({m_keys.colorCard, m_keys.colorCardSequences});
}

bool CardCommands::tabVisible() const
{
    return m_pages.isTabVisible(m_pages.indexOf(&m_tab));
}

void CardCommands::setTabVisible(bool visible)
{
    // Updates the flag and its stored copy before the tab widget, so all three agree.
    m_keys.tabCard = visible;
    storeMainFormToggle(m_ws.formState(), mainform::kTabCard, visible);
    m_pages.setTabVisible(m_pages.indexOf(&m_tab), visible);
    // Showing the page switches to it and forces a rebuild, so the card is current at once.
    if (visible) {
        m_pages.setCurrentWidget(&m_tab);
        m_tab.rebuild(true);
    }
}

bool CardCommands::filterEnabled() const
{
    // A hidden page or an empty combination list disables both filters before any selection is
    // examined.
    if (!tabVisible() || m_ws.combs().list().empty())
        return false;
    const std::optional<CellRect> rect = m_tab.selectedRect();
    // The columns of the selected rectangle must pass CardModel::filterableColumns.
    return rect && CardModel::filterableColumns(rect->left, rect->right);
}

void CardCommands::filter(bool deleteMode)
{
    const std::optional<CellRect> rect = m_tab.selectedRect();
    // With no selection, empty filter values are passed. An unset sortedDraws callback counts as
    // false.
    m_ws.combs().filterByNumbers(rect ? m_tab.model()->card().filterValues(*rect) : ViewFilterValues{}, deleteMode,
                                 zircon::tr("Карта"), m_sorted && m_sorted());
}

}  // namespace zircon
