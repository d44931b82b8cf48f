#pragma once
// The commands of the "Сценарий" category: opening, saving and appending
// script files, adding, cloning, editing, deleting and moving lines, and the
// forecast and test runs with their stop and the run log switch. They work on
// the working script and the script list's selection; the main window only
// puts them in its menu and the list's pop-up menu.
#include <QStringList>

#include <functional>

class QWidget;

namespace zircon {

class ActionSet;
class ScriptTab;
class StatisticsTab;
class Workspace;
struct MainFormKeys;
struct ScriptRunOptions;
struct ScriptRunResult;

class ScriptCommands {
public:
    // `sortedDraws` reads the draws tab's sorted-numbers switch, which the
    // engine's tables follow as the statistics tab's do.
    ScriptCommands(Workspace& workspace, ScriptTab& tab, StatisticsTab& stats, MainFormKeys& keys,
                   std::function<bool()> sortedDraws, QWidget* dialogParent);

    void addTo(ActionSet& actions);
    static QStringList menuOrder();

    // Whether the script page is the one shown, and how to show it: a
    // forecast started from another page shows the script first and asks
    // before it replaces the working list.
    void setScriptPage(std::function<bool()> shown, std::function<void()> show);
    // "Выполнить прогноз по сценарию? ..." for a working list of `count`.
    static QString forecastQuestionText(size_t count);

    // The focused selected row holds a step line (a separator is neither
    // edited nor cloned).
    bool stepLineSelected() const;
    bool canMoveUp() const;
    bool canMoveDown() const;

    void open();
    void save();
    void add();
    void addSeparator();
    void load();
    void clone();
    void edit();
    void deleteSelected();
    void deleteAll();
    void moveUp();
    void moveDown();
    void runForecast();
    void runTest();
    void stop();
    void toggleLog();

private:
    ScriptRunOptions runOptions() const;
    void afterRun(const ScriptRunResult& result);
    // The line editor on `text`; the edited text, or nothing when cancelled.
    bool editLine(const QString& title, QString* text);
    void appendAndShow(const QString& text);
    bool idle() const;

    Workspace& m_ws;
    ScriptTab& m_tab;
    StatisticsTab& m_stats;
    MainFormKeys& m_keys;
    std::function<bool()> m_sortedDraws;
    std::function<bool()> m_pageShown;
    std::function<void()> m_showPage;
    QWidget* m_parent;
};

}  // namespace zircon
