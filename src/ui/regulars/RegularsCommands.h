#pragma once
// The commands of the "Регуляры" category: the tab's visibility, creating and
// deleting regulars, one stake and the replay over past draws. They work on
// the session's regulars, read the combination list's selection and the
// regulars list's, open the dialogs, and show or hide the tab in the right
// page control; the main window only puts them in its menu and the list's
// pop-up menu.
#include <QStringList>

class QTabWidget;
class QWidget;

namespace zircon {

class ActionSet;
class CombsTab;
class RegularsTab;
class Workspace;
struct MainFormKeys;

class RegularsCommands {
public:
    RegularsCommands(Workspace& workspace, CombsTab& combs, RegularsTab& tab, QTabWidget& pages, MainFormKeys& keys,
                   QWidget* dialogParent);

    void addTo(ActionSet& actions);
    static QStringList menuOrder();

    // The stored visibility at start-up: the page is there or not, and the
    // regulars are read later, with the other data files.
    void applyStoredVisibility();
    bool tabShown() const;

    void toggleTab();
    void add();
    void deleteSelected();
    void stakeAdd();
    void stakeTest();

private:
    void showPage(bool shown);

    Workspace& m_ws;
    CombsTab& m_combs;
    RegularsTab& m_tab;
    QTabWidget& m_pages;
    MainFormKeys& m_keys;
    QWidget* m_parent;
};

}  // namespace zircon
