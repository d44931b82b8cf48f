#pragma once
// The pane "Online каталог сценариев" under the script list: the catalogue
// filter, the download button and the list `lvOnlineScripts` of the
// catalogue's scripts, sortable, with its pop-up menu (the ratings under
// "Оценить").
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace zircon {

class OnlineScriptsModel;
class TRSortListView;
struct CatalogueEntry;

class OnlineScriptsPane : public QWidget {
    Q_OBJECT
public:
    explicit OnlineScriptsPane(QWidget* parent = nullptr);

    TRSortListView* list() const { return m_list; }
    OnlineScriptsModel* model() const { return m_model; }
    QComboBox* filterBox() const { return m_filter; }

    // The filter's position 0..7 (sent as fltid = position - 1).
    int filterPosition() const;
    void setFilterPosition(int position);
    void setFilterChangedHook(std::function<void()> hook) { m_filterChanged = std::move(hook); }
    void setRowActivatedHook(std::function<void()> hook) { m_rowActivated = std::move(hook); }

    // The entry of the focused selected row, or nullptr.
    const CatalogueEntry* selectedEntry() const;
    // Makes the row of this id the selected one, when it is listed.
    void selectId(int id);

    // Why the list is empty (no address, no answer, nothing under this
    // filter), shown above it; an empty text hides the line.
    void setEmptyReason(const QString& text);
    QLabel* emptyReasonLabel() const { return m_reason; }

    void setDownloadAction(QAction* action);
    void setPopupActions(const QList<QAction*>& actions, const QList<QAction*>& rateActions);

private:
    OnlineScriptsModel* m_model = nullptr;
    TRSortListView* m_list = nullptr;
    QComboBox* m_filter = nullptr;
    QPushButton* m_download = nullptr;
    QLabel* m_reason = nullptr;
    std::function<void()> m_filterChanged;
    std::function<void()> m_rowActivated;
};

}  // namespace zircon
