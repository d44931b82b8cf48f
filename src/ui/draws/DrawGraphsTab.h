#pragma once
// The page "Графики" of the right page control: the graph type chooser
// `cbDrawsGraphType` (the statistics with a graph, filled with the
// statistics chooser), the graph length `edDrawsGraphLen`, "Обновить", the
// box "Отображать метки на графике" and the chart `crtDrawsGraph` of the
// chosen statistic over the window with its average and most frequent
// value. It owns the draw-graphs view and shows what that holds.
#include <QStringList>
#include <QWidget>

#include <memory>

#include "shell/DrawGraphsView.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace zircon {

class ActionSet;
class ChartWidget;
class StatisticsTab;
class Workspace;

class DrawGraphsTab : public QWidget {
    Q_OBJECT
public:
    DrawGraphsTab(Workspace& workspace, StatisticsTab& statistics, QTabWidget* pages);
    ~DrawGraphsTab() override;

    DrawGraphsView& view() { return *m_view; }
    QComboBox* typeChooser() const { return m_type; }
    QSpinBox* lengthEdit() const { return m_length; }
    QCheckBox* marksBox() const { return m_marks; }
    ChartWidget* chart() const { return m_chart; }

    // Adds TabGraps and DrawsGraphDraw; the latter also in the chart's pop-up menu.
    void addTo(ActionSet& actions);

    // "TabGraphs": shown or hidden in its page control.
    bool tabShown() const;
    void setTabShown(bool shown);
    // The refresh-all-views step: built again only while its page is shown.
    void refresh(bool force);

    // "DrawsGraphLen" as read at start-up.
    void setGraphLength(int length);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillChooser();
    void typeChanged(int index);
    void rebuild(bool force);
    void toggleTab();

    Workspace& m_ws;
    StatisticsTab& m_statistics;
    QTabWidget* m_pages;
    std::unique_ptr<DrawGraphsView> m_view;
    QComboBox* m_type = nullptr;
    QSpinBox* m_length = nullptr;
    QToolButton* m_draw = nullptr;
    QCheckBox* m_marks = nullptr;
    ChartWidget* m_chart = nullptr;
    bool m_filling = false;
};

}  // namespace zircon
