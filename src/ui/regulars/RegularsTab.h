#pragma once
// The "Регуляры" page of the right page control: the regulars list
// `lvTables` over the session's regulars, in creation order (never sorted),
// with its pop-up menu of the regular commands.
#include <QWidget>

#include <vector>

class QAction;

namespace zircon {

class TRSortListView;
class RegularsModel;
class Workspace;

class RegularsTab : public QWidget {
    Q_OBJECT
public:
    explicit RegularsTab(Workspace& workspace, QWidget* parent = nullptr);

    TRSortListView* list() const { return m_list; }
    RegularsModel* model() const { return m_model; }
    void setPopupActions(const QList<QAction*>& actions);

    // After every change, load and save of the regulars.
    void refresh();

    // The regulars of the selected rows, ascending.
    std::vector<int> selectedRows() const;
    // The regular of the focused row, or -1.
    int focusedRow() const;

private:
    RegularsModel* m_model = nullptr;
    TRSortListView* m_list = nullptr;
};

}  // namespace zircon
