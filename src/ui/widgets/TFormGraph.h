#pragma once
// The chart window "График": a chart that fills the window under a panel
// with the box that shows or hides the value marks, and the lines the core
// states about the chart beneath it. It keeps its place and size.
#include <QDialog>

#include "core/ChartData.h"

class QCheckBox;
class QLabel;

namespace zircon {

class ChartWidget;
class IniStore;

class TFormGraph : public QDialog {
    Q_OBJECT
public:
    explicit TFormGraph(IniStore* formState, QWidget* parent = nullptr);
    ~TFormGraph() override;

    void setData(const ChartData& data);
    ChartWidget* chart() const { return m_chart; }
    QCheckBox* showMarksBox() const { return m_showMarks; }

    // Shows `data` modally under `caption`.
    static void showChart(const ChartData& data, const QString& caption, IniStore* formState,
                          QWidget* parent = nullptr);

private:
    IniStore* m_formState = nullptr;
    ChartWidget* m_chart = nullptr;
    QCheckBox* m_showMarks = nullptr;
    QLabel* m_notes = nullptr;
};

}  // namespace zircon
