#pragma once
// The "Рейтинг" page of the right page control: the list `lvRatings` over
// the rating, in the rating's own order. A click on a heading asks the rating
// to sort itself (which saves it); the list only marks the column.
#include <QWidget>

#include <functional>
#include <vector>

class QAction;

namespace zircon {

class RatingsModel;
class TRSortListView;
class Workspace;

class RatingsTab : public QWidget {
    Q_OBJECT
public:
    explicit RatingsTab(Workspace& workspace, QWidget* parent = nullptr);

    TRSortListView* list() const { return m_list; }
    RatingsModel* model() const { return m_model; }
    void setPopupActions(const QList<QAction*>& actions);
    // A double click on a row.
    void setRowActivatedHook(std::function<void()> hook) { m_rowActivated = std::move(hook); }

    // After every sort, save and recompute: the rows, the sort mark and the
    // "Рейтинг: %d" panel.
    void refresh();
    // The rating rows selected, in list order.
    std::vector<int> selectedRows() const;
    // Status text of the rating panel.
    QString panelText() const;

private:
    Workspace& m_ws;
    RatingsModel* m_model = nullptr;
    TRSortListView* m_list = nullptr;
    std::function<void()> m_rowActivated;
};

}  // namespace zircon
