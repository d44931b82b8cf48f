/*
 * Registers the layout page's seven commands and carries them out against the layout tab, the tab
 * widget, the main form's stored keys and the combinations list. The visibility and gradient
 * toggles flip a MainFormKeys field, store it with storeMainFormToggle and apply it. The two calc
 * commands force a rebuild of the layout or of the comparison lists. The filters send the numbers
 * of the selected layout cells to the combinations list. applyKeys pushes the stored values into
 * the tab, and storeKeys reads the edited values back into the keys.
 */
#include "ui/views/LayoutCommands.h"

#include <QTabWidget>
#include <QTableView>

#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "ui/export/ExportCommands.h"
#include "ui/main/ActionSet.h"
#include "ui/views/LayoutTab.h"

namespace zircon {

LayoutCommands::LayoutCommands(Workspace& workspace, LayoutTab& tab, QTabWidget& pages, MainFormKeys& keys,
                               ExportCommands& exports, std::function<bool()> sortedDraws)
    : m_ws(workspace), m_tab(tab), m_pages(pages), m_keys(keys), m_exports(exports), m_sorted(std::move(sortedDraws))
{
}

QStringList LayoutCommands::menuOrder()
{
    // Ids must match those registered in addTo.
    return {QStringLiteral("TabLayout"), QStringLiteral("ViewShemaGradient")};
}

QStringList LayoutCommands::pageOrder()
{
    // "-" marks a separator. LayoutCmpCalc appears in neither this list nor menuOrder.
    return {QStringLiteral("LayoutCalc"),           QStringLiteral("ViewShemaGradient"),
            QStringLiteral("-"),                    QStringLiteral("LayoutFilter_Include"),
            QStringLiteral("LayoutFilter_Exclude"), QStringLiteral("-"),
            QStringLiteral("LayoutXlsExport")};
}

void LayoutCommands::addTo(ActionSet& actions)
{
    // Shared by both calc commands: a hidden page or an empty archive disables both.
    auto calcEnabled = [this] { return tabVisible() && !m_ws.archive().empty(); };
    actions.add({"TabLayout", ZT("Вкладка \"Схема\""), ZT("Скрыть / показать вкладку \"Схема выпадения номеров\""),
                 QKeySequence(), {}, [this] { setTabVisible(!tabVisible()); }, [this] { return tabVisible(); }});
    // Forcing rebuilds even when the draws and length key is unchanged.
    actions.add({"LayoutCalc", ZT("Обновить"), ZT("Пересчитать схему"), QKeySequence(), calcEnabled,
                 [this] { m_tab.rebuildLayout(true); }, {}});
    // Forcing rebuilds the comparison lists even when they are up to date.
    actions.add({"LayoutCmpCalc", ZT("Обновить"), ZT("Пересчитать таблицы сравнения"), QKeySequence(), calcEnabled,
                 [this] { m_tab.rebuildComparisons(true); }, {}});
    actions.add({"ViewShemaGradient", ZT("Градиентная раскраска схемы"),
                 ZT("Градиентная раскраска схемы выпадения номеров"), QKeySequence(), [this] { return tabVisible(); },
                 [this] {
                     // The flag is flipped, stored, and then applied straight to the model, which
                     // repaints only the backgrounds.
                     m_keys.layoutGradient = !m_keys.layoutGradient;
                     storeMainFormToggle(m_ws.formState(), mainform::kLayoutGradient, m_keys.layoutGradient);
                     m_tab.model()->setGradient(m_keys.layoutGradient);
                 },
                 [this] { return m_keys.layoutGradient; }});
    actions.add({"LayoutFilter_Include", ZT("Оставить выделенные"),
                 ZT("В списке комбинаций оставить комбинации с выделенными значениями"), QKeySequence(),
                 [this] { return filterEnabled(); }, [this] { filter(false); }, {}});
    // The hint keeps its two blanks before "значениями".
    actions.add({"LayoutFilter_Exclude", ZT("Удалить выделенные"),
                 ZT("Из списка комбинаций удалить комбинации с выделенными  значениями"), QKeySequence(),
                 [this] { return filterEnabled(); }, [this] { filter(true); }, {}});
    // Enabled only when the layout model has more than two columns; the grid is exported under the
    // name "sgLayout".
    actions.add({"LayoutXlsExport", ZT("Экспорт схемы в Microsoft Excel"), ZT("Экспорт схемы в Microsoft Excel"),
                 QKeySequence(), [this] { return tabVisible() && m_tab.model()->columnCount() > 2; },
                 [this] { m_exports.exportView(m_tab.grid(), QStringLiteral("sgLayout"), zircon::tr("Схема"), true); },
                 {}, kOpensDialog});
}

void LayoutCommands::applyKeys()
{
    m_tab.model()->setGradient(m_keys.layoutGradient);
    // Sets the length fields without rebuilding; the next refresh or calc picks up the new values.
    m_tab.setLengths(m_keys.layoutLen, m_keys.layoutCompareLen);
    m_tab.setCompareHeight(m_keys.layoutCompareHeight);
    // Visibility is applied last, after the tab holds the stored values.
    m_pages.setTabVisible(m_pages.indexOf(&m_tab), m_keys.tabLayout);
}

void LayoutCommands::storeKeys()
{
    // Reads back values the user may have edited. compareHeight falls back to the default height
    // when the lists pane has no height.
    m_keys.layoutLen = m_tab.length();
    m_keys.layoutCompareLen = m_tab.compareLengths();
    m_keys.layoutCompareHeight = m_tab.compareHeight();
}

bool LayoutCommands::tabVisible() const
{
    return m_pages.isTabVisible(m_pages.indexOf(&m_tab));
}

void LayoutCommands::setTabVisible(bool visible)
{
    m_keys.tabLayout = visible;
    storeMainFormToggle(m_ws.formState(), mainform::kTabLayout, visible);
    m_pages.setTabVisible(m_pages.indexOf(&m_tab), visible);
    // Showing the page switches to it and forces both the layout and the comparisons to rebuild.
    if (visible) {
        m_pages.setCurrentWidget(&m_tab);
        m_tab.rebuildLayout(true);
        m_tab.rebuildComparisons(true);
    }
}

bool LayoutCommands::filterEnabled() const
{
    // A hidden page or an empty combination list disables the filters before the selection is
    // examined.
    if (!tabVisible() || m_ws.combs().list().empty())
        return false;
    const std::optional<CellRect> rect = m_tab.selectedRect();
    return rect && LayoutModel::filterableColumns(rect->left, rect->right);
}

void LayoutCommands::filter(bool deleteMode)
{
    const std::optional<CellRect> rect = m_tab.selectedRect();
    // With no selection, empty filter values are passed. An unset sortedDraws callback counts as
    // false.
    m_ws.combs().filterByNumbers(rect ? m_tab.model()->layout().filterValues(*rect) : ViewFilterValues{}, deleteMode,
                                 zircon::tr("Схема"), m_sorted && m_sorted());
}

}  // namespace zircon
