#pragma once
// The commands of the "Карта" page: showing the page, its two colour
// options, keeping or deleting the combinations with the numbers of the
// selected cells, and the spreadsheet export of the card.
#include <QStringList>

#include <functional>

class QTabWidget;

namespace zircon {

class ActionSet;
class CardTab;
class ExportCommands;
class Workspace;
struct MainFormKeys;

class CardCommands {
public:
    CardCommands(Workspace& workspace, CardTab& tab, QTabWidget& pages, MainFormKeys& keys, ExportCommands& exports,
                 std::function<bool()> sortedDraws);

    // TabCard, ViewColorCard, ViewColorCardSequences, CardFilter_Include,
    // CardFilter_Exclude, CardXlsExport.
    void addTo(ActionSet& actions);
    // The "Вид" menu: the page and its options; the filters and the export
    // stand on the page's own toolbar and pop-up menu.
    static QStringList menuOrder();
    // The page's toolbar and pop-up menu.
    static QStringList pageOrder();

    // The stored flags: the page's visibility and the colour options.
    void applyKeys();
    bool tabVisible() const;
    void setTabVisible(bool visible);
    bool filterEnabled() const;
    // Keep (false) or delete (true) the combinations with the selected numbers.
    void filter(bool deleteMode);

private:
    void applyColours();

    Workspace& m_ws;
    CardTab& m_tab;
    QTabWidget& m_pages;
    MainFormKeys& m_keys;
    ExportCommands& m_exports;
    std::function<bool()> m_sorted;
};

}  // namespace zircon
