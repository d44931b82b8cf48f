#pragma once
// "Сведения о тираже" (DrawsInfo) and "Сведения о комбинации" (CombsInfo):
// the details dialog of the first selected draw or combination.
#include <QStringList>

#include <functional>

class QWidget;

namespace zircon {

class ActionSet;
class CombsTab;
class DrawsTab;
class Workspace;

class DrawInfoCommands {
public:
    DrawInfoCommands(Workspace& workspace, DrawsTab& draws, CombsTab& combs, std::function<bool()> sortedDraws,
                     QWidget* dialogParent);

    void addTo(ActionSet& actions);
    // The draws list row's details (also a double click on the row).
    void showDraw(int row);
    void showComb(int row);

private:
    Workspace& m_ws;
    DrawsTab& m_draws;
    CombsTab& m_combs;
    std::function<bool()> m_sorted;
    QWidget* m_parent;
};

}  // namespace zircon
