#pragma once
// The page "Неделя" of the right page control: the window length `edWeekLen`
// with "Обновить", the heat grid `sgWeek` of each number's draws per day of
// the week, and below it the chart `crtWeek` of the selected cell's row or
// column. It owns the week view (the counts in the core) and shows what that
// holds; its commands are added to the window's command table.
#include <QStringList>
#include <QWidget>

#include <memory>

#include "shell/WeekView.h"

class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;

namespace zircon {

class ActionSet;
class ChartWidget;
class StoredPaneHeight;
class WeekGridModel;
class Workspace;

class WeekTab : public QWidget {
    Q_OBJECT
public:
    WeekTab(Workspace& workspace, QTabWidget* pages);
    ~WeekTab() override;

    WeekView& view() { return *m_view; }
    QTableView* grid() const { return m_grid; }
    WeekGridModel* model() const { return m_model; }
    ChartWidget* chart() const { return m_chart; }
    QSpinBox* lengthEdit() const { return m_length; }

    // Adds TabWeek, WeekStatCalc, ViewWeekChartMode, ViewWeekChartType,
    // WeekFilter_Include and WeekFilter_Exclude, and puts them in the
    // grid's pop-up menu.
    void addTo(ActionSet& actions);
    static QStringList menuOrder();

    // "TabWeek": shown or hidden in its page control.
    bool tabShown() const;
    void setTabShown(bool shown);
    // The refresh-all-views step: the grid is counted again only while its
    // page is the one shown; a forced refresh meanwhile waits for the page.
    void refresh(bool force);

    // "WeekLen", "WeekHeight", "WeekChartMode", "WeekChartType" as read at start-up.
    void setWindowLength(int length);
    void setChartHeight(int height);
    int chartHeight() const;

    // The selection's leftmost and rightmost number columns, as grid columns
    // (the numbers themselves); none without a selection.
    bool selectedColumns(int& left, int& right) const;

private:
    void rebuild(bool force);
    void redrawChart();
    void toggleTab();
    void lengthEntered();

    Workspace& m_ws;
    QTabWidget* m_pages;
    std::unique_ptr<WeekView> m_view;
    QSpinBox* m_length = nullptr;
    QToolButton* m_calc = nullptr;
    QTableView* m_grid = nullptr;
    WeekGridModel* m_model = nullptr;
    ChartWidget* m_chart = nullptr;
    QSplitter* m_splitter = nullptr;
    StoredPaneHeight* m_chartHeight = nullptr;
};

}  // namespace zircon
