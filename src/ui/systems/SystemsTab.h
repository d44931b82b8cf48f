#pragma once
// The page "Системы": the sortable list `lvSystems` of the systems catalogue
// with its pop-up menu; a double click opens the selected system.
#include <QWidget>

#include <functional>
#include <vector>

namespace zircon {

class SystemsModel;
class TRSortListView;
struct SystemRow;

class SystemsTab : public QWidget {
    Q_OBJECT
public:
    explicit SystemsTab(QWidget* parent = nullptr);

    TRSortListView* list() const { return m_list; }
    SystemsModel* model() const { return m_model; }

    // The rows selected (placeholder excluded) and the focused one.
    std::vector<const SystemRow*> selectedRows() const;
    const SystemRow* currentRow() const;
    void selectId(int id);
    void deselectId(int id);

    void setRowActivatedHook(std::function<void()> hook) { m_rowActivated = std::move(hook); }
    void setPopupActions(const QList<QAction*>& actions);

private:
    SystemsModel* m_model = nullptr;
    TRSortListView* m_list = nullptr;
    std::function<void()> m_rowActivated;
};

}  // namespace zircon
