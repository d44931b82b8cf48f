#pragma once
// The commands of the "Схема" page: showing the page, rebuilding the layout
// and the comparison lists, the gradient option, keeping or deleting the
// combinations with the numbers of the selected cells, and the spreadsheet
// export of the layout.
#include <QStringList>

#include <functional>

class QTabWidget;

namespace zircon {

class ActionSet;
class ExportCommands;
class LayoutTab;
class Workspace;
struct MainFormKeys;

class LayoutCommands {
public:
    LayoutCommands(Workspace& workspace, LayoutTab& tab, QTabWidget& pages, MainFormKeys& keys, ExportCommands& exports,
                   std::function<bool()> sortedDraws);

    // TabLayout, LayoutCalc, LayoutCmpCalc, ViewShemaGradient,
    // LayoutFilter_Include, LayoutFilter_Exclude, LayoutXlsExport.
    void addTo(ActionSet& actions);
    // The "Вид" menu: the page and its option.
    static QStringList menuOrder();
    // The page's toolbar and pop-up menu.
    static QStringList pageOrder();

    // The stored flags and window lengths; and the lengths and the pane's
    // height taken back into the keys for the shutdown.
    void applyKeys();
    void storeKeys();
    bool tabVisible() const;
    void setTabVisible(bool visible);
    bool filterEnabled() const;
    void filter(bool deleteMode);

private:
    Workspace& m_ws;
    LayoutTab& m_tab;
    QTabWidget& m_pages;
    MainFormKeys& m_keys;
    ExportCommands& m_exports;
    std::function<bool()> m_sorted;
};

}  // namespace zircon
