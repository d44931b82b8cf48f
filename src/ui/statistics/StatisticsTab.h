#pragma once
// The page "Статистика" of the right page control: the method chooser
// `cbDrawsStatType`, the window length `edDrawsStatLen` with the button
// "Обновить", the statistics list `lvDrawsStat` and below it the chart
// `crtDrawsStat`. It owns the statistics view (the driver in the core) and
// shows what that holds; the chart's series are computed there.
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "shell/StatisticsView.h"

class QAction;
class QChart;
class QChartView;
class QScatterSeries;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QSplitter;
class QToolButton;

namespace zircon {

class ActionSet;
class StatTableModel;
class StoredPaneHeight;
class TRSortListView;
class Workspace;

class StatisticsTab : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsTab(Workspace& workspace, QWidget* parent = nullptr);
    ~StatisticsTab() override;

    StatisticsView& view() { return *m_view; }
    const StatisticsView& view() const { return *m_view; }
    QComboBox* typeChooser() const { return m_type; }
    // The search field beside the chooser: a code or words of a name, Enter
    // chooses the first method found.
    QLineEdit* findEdit() const { return m_find; }
    // The chooser shows the entries under the titles of their statistic
    // groups: the row of an entry, and the entry of a row (-1 for a title).
    int chooserRow(int entry) const;
    int entryAt(int row) const;
    QSpinBox* lengthEdit() const { return m_length; }
    TRSortListView* list() const { return m_list; }
    StatTableModel* model() const { return m_model; }
    QChartView* chartView() const { return m_chartView; }
    QSplitter* splitter() const { return m_splitter; }

    // Adds DrawsStatCalc, DrawsStatePrefetchsEnabled, DrawsStatShowTotalLine,
    // StatFilter_Include, StatFilter_Exclude, FiltersManager, FiltersReset and
    // FiltersInfo, and puts them in the list's pop-up menu and on the buttons.
    void addTo(ActionSet& actions);
    // The names of the commands in menu order; "-" stands for a separator.
    static QStringList menuOrder();

    // `DrawsStatLen`: shown in the field and used by the next computation.
    void setWindowLength(int length);
    // `DrawsStatHeight`: the chart's height, applied once the page has its size.
    void setChartHeight(int height);
    int chartHeight() const;

    // "Норма", "Отклонение" and "Откл-ие в %": 80 wide while prefetching is
    // on, hidden while it is off.
    void showNormColumns(bool shown);
    static constexpr int kNormColumnWidth = 80;

    // The chooser and the field wait while the system is busy: each stays
    // usable only when it has the focus, so the keys go on where the user
    // put them; a method chosen or a computation asked for meanwhile is
    // taken when the work ends (the latest wins).
    void setBusy(bool busy);

    // Chooses the method with this code in the chooser (the table follows
    // at the next computation); false when the chooser has none.
    bool chooseMethod(const QString& code);

    // The table rows of the list's selection, ascending.
    std::vector<int> selectedRows() const;

signals:
    // The choosers were filled again from the registry (the graph-type
    // chooser of the draw graphs with them).
    void choosersFilled();

private:
    void fillChooser();
    // FiltersManager and FiltersReset.
    void manageFavourites();
    void resetFavourites();
    void findEntered();
    void chooserChanged(int index);
    void showChosenInTip();
    void lengthEntered();
    void tableChanged();
    void rebuildChart();
    void markSelection();
    void thinAxisLabels(bool force);

    Workspace& m_ws;
    std::unique_ptr<StatisticsView> m_view;
    QComboBox* m_type = nullptr;
    QLineEdit* m_find = nullptr;
    QSpinBox* m_length = nullptr;
    QToolButton* m_calc = nullptr;
    QToolButton* m_favourites = nullptr;  // "Избранное": FiltersManager
    QToolButton* m_info = nullptr;        // "Описание статистики": FiltersInfo
    TRSortListView* m_list = nullptr;
    StatTableModel* m_model = nullptr;
    QChartView* m_chartView = nullptr;
    QChart* m_chart = nullptr;
    QScatterSeries* m_selectionMarks = nullptr;  // the selected rows' points, owned by the chart
    QSplitter* m_splitter = nullptr;
    StoredPaneHeight* m_chartHeight = nullptr;
    int m_labelStep = 0;            // every n-th value is labelled
    bool m_filling = false;
    std::optional<int> m_pendingChoice;  // chooser entry picked while busy
    bool m_pendingCompute = false;       // Enter pressed in the field while busy
};

}  // namespace zircon
