#pragma once
// "Количество повторов в зависимости от тиража": the repeats analysis over
// the whole archive. The window length and the look-back depth, "Рассчитать",
// the list `lvRepeats` of the rows and below it the chart of the counts per
// k against the draw number. It keeps its lengths, the chart's height, its
// place and its list's columns in the form-state file under "TFormRepeats".
#include <QDialog>

#include <memory>

class QSpinBox;
class QSplitter;
class QPushButton;

namespace zircon {

class ActionSet;
class ChartWidget;
class RepeatsModel;
class TRSortListView;
class Workspace;

class TFormRepeats : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDefaultLength = 100;
    static constexpr int kDefaultHeight = 131;

    explicit TFormRepeats(Workspace& workspace, QWidget* parent = nullptr);
    ~TFormRepeats() override;

    // Runs the analysis with the fields' values and shows its rows and chart.
    void calculate();

    QSpinBox* lengthEdit() const { return m_length; }
    QSpinBox* depthEdit() const { return m_depth; }
    TRSortListView* list() const { return m_list; }
    RepeatsModel* model() const { return m_model; }
    ChartWidget* chart() const { return m_chart; }

    // "AnalyzeRepeats": the dialog with one analysis made before it shows.
    static void run(Workspace& workspace, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void storeState();

    Workspace& m_ws;
    std::unique_ptr<ActionSet> m_actions;
    QSpinBox* m_length = nullptr;
    QSpinBox* m_depth = nullptr;
    QPushButton* m_calc = nullptr;
    TRSortListView* m_list = nullptr;
    RepeatsModel* m_model = nullptr;
    ChartWidget* m_chart = nullptr;
    QSplitter* m_splitter = nullptr;
    int m_chartHeight = kDefaultHeight;
};

}  // namespace zircon
