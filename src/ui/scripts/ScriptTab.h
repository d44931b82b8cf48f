#pragma once
// The "Сценарий" page of the right page control: the script list `lvScript`
// over the working script, the script status bar `sbScript` (lines, cycle,
// line, stakes and the engine's free text) and, after a test, the survival
// report of its filters with its chart and a button that copies it.
#include <QWidget>

#include "core/ChartData.h"

#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStatusBar;

namespace zircon {

class ChartWidget;
class ScriptModel;
class TRSortListView;
class Workspace;
struct ScriptPanels;

class ScriptTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanelCount = 5;

    explicit ScriptTab(Workspace& workspace, QWidget* parent = nullptr);

    TRSortListView* list() const { return m_list; }
    ScriptModel* model() const { return m_model; }
    QStatusBar* statusBar() const { return m_status; }
    // Panel 1..5 of `sbScript`.
    QString panelText(int panel) const;
    void setPopupActions(const QList<QAction*>& actions);
    // A double click on a row (the window runs "ScriptEdit" when it may).
    void setRowActivatedHook(std::function<void()> hook) { m_rowActivated = std::move(hook); }

    // After every change and load of the working script: the rows and the
    // "Строк: %d" panel.
    void refresh();
    // The engine's panels 2 to 5.
    void showPanels(const ScriptPanels& panels);
    // The line the engine runs is the only one selected; -1 clears.
    void showRunningLine(int index);
    // The list takes no input while a script runs.
    void setRunning(bool running);

    // The line of the focused row when that row is selected, else -1.
    int focusedSelectedLine() const;
    // The lines of the selected rows, ascending.
    std::vector<int> selectedLines() const;
    // Makes this line the only one selected and focused, and shows it.
    void selectOnly(int line);
    void clearSelection();

    // The report of a test; an empty text hides the panel. The button
    // copies the text as given, its columns joined by tabs.
    // The report's text and its chart; an empty text hides both.
    void showSurvivalReport(const QString& text, const ChartData& chart = {});
    QString survivalReport() const;
    // What the panel shows: the columns aligned in a fixed font.
    QString shownSurvivalReport() const;
    QWidget* survivalPanel() const { return m_survival; }
    ChartWidget* survivalChart() const { return m_chart; }
    QPlainTextEdit* reportView() const;

    // The online catalogue's pane, under the list; its height in pixels.
    void addLibraryPane(QWidget* pane);
    void setLibraryPaneHeight(int height);
    int libraryPaneHeight() const;
    QPushButton* copyReportButton() const { return m_copyReport; }

private:
    Workspace& m_ws;
    ScriptModel* m_model = nullptr;
    TRSortListView* m_list = nullptr;
    QStatusBar* m_status = nullptr;
    std::array<QLabel*, kPanelCount> m_panels{};
    QWidget* m_survival = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_library = nullptr;
    QPlainTextEdit* m_report = nullptr;
    ChartWidget* m_chart = nullptr;
    QSplitter* m_reportSplitter = nullptr;  // the report's table beside its chart
    QPushButton* m_copyReport = nullptr;
    QString m_reportText;
    std::function<void()> m_rowActivated;
};

}  // namespace zircon
