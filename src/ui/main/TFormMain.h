#pragma once
// The main window: a frame of menus, the status bar and the two page
// controls, binding the one Workspace to its widgets. It runs the creation
// sequence when it is built and the start-up timer once shortly after, and
// stores its state when it is closed. Each page is its own widget class; the
// commands come from one table of actions.
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

#include "core/Languages.h"
#include "core/MainFormKeys.h"

class QMenu;
class QSplitter;
class QTabWidget;

namespace zircon {

class ActionSet;
class CardCommands;
class CardTab;
class DrawInfoCommands;
class LayoutCommands;
class LayoutTab;
class CombsCommands;
class CombsTab;
class DrawDownloadCommands;
class UpdateCommands;
class DrawGraphsTab;
class ExportCommands;
class DrawsCommands;
class DrawsTab;
class OnlineScriptsCommands;
class SystemsCommands;
class SystemsTab;
class OnlineScriptsPane;
class QtHost;
class QuestionBar;
class RatingsCommands;
class RatingsTab;
class ScriptCommands;
class ScriptTab;
class RegularsCommands;
class RegularsTab;
class StakesCommands;
class StakesTab;
class StartUp;
class StatisticsTab;
class WeekTab;
class Workspace;
class WrappingTabs;


class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    struct StartOptions {
        QString dataDir;                     // the chosen data directory, absolute
        QStringList arguments;               // the command line after the program name
        int language = kBaseLanguage;        // the interface language already switched to
        QString languageError;               // what that switch has to report; "" for nothing
        QString programPath;                 // where language modules are found; "" for this program
    };
    // Starts a process: program, arguments, working directory; returns
    // whether it started, with the reason in *error otherwise.
    using ProcessStarter =
        std::function<bool(const QString& program, const QStringList& args, const QString& dir, QString* error)>;

    explicit TFormMain(StartOptions options, QWidget* parent = nullptr);
    ~TFormMain() override;

    Workspace& workspace() { return *m_ws; }
    QtHost& host() { return *m_host; }
    ActionSet& actions() { return *m_actions; }
    DrawsTab* drawsTab() const { return m_drawsTab; }
    StatisticsTab* statisticsTab() const { return m_statsTab; }
    CombsTab* combsTab() const { return m_combsTab; }
    DrawDownloadCommands* downloadCommands() const { return m_downloadCommands.get(); }
    UpdateCommands* updateCommands() const { return m_updateCommands.get(); }
    // How this copy of the program is updated: by itself, or (its folder not
    // writable, a packaged install) by the system that installed it.
    QString selfUpdateNote() const;
    ExportCommands* exportCommands() const { return m_exportCommands.get(); }
    StakesTab* stakesTab() const { return m_stakesTab; }
    ScriptTab* scriptTab() const { return m_scriptTab; }
    DrawGraphsTab* graphsTab() const { return m_graphsTab; }
    WeekTab* weekTab() const { return m_weekTab; }
    RatingsTab* ratingsTab() const { return m_ratingsTab; }
    OnlineScriptsPane* onlineScriptsPane() const { return m_onlinePane; }
    OnlineScriptsCommands* onlineScriptsCommands() const { return m_onlineCommands.get(); }
    SystemsTab* systemsTab() const { return m_systemsTab; }
    SystemsCommands* systemsCommands() const { return m_systemsCommands.get(); }
    RatingsCommands* ratingsCommands() const { return m_ratingsCommands.get(); }
    CardTab* cardTab() const { return m_cardTab; }
    LayoutTab* layoutTab() const { return m_layoutTab; }
    RegularsTab* regularsTab() const { return m_regularsTab; }
    // The strip in which the start asks whether to update the draws.
    QuestionBar* questionBar() const { return m_questionBar; }
    QTabWidget* leftPages() const { return m_leftPages; }
    QTabWidget* rightPages() const { return m_rightPages; }
    WrappingTabs* rightPagesBox() const { return m_rightPagesBox; }
    const MainFormKeys& keys() const { return m_keys; }
    const QString& helpFile() const { return m_helpFile; }
    int language() const { return m_language; }
    // Stores `lcid` as the interface language and restarts in it; the
    // current language, or one without its module, changes nothing.
    void chooseLanguage(int lcid);
    QMenu* languageMenu() const { return m_languageMenu; }

    // Runs the start-up timer's work at once when it has not run yet (the
    // timer itself fires 100 ms after creation).
    void runStartupNow();
    bool startupDone() const;

    // The program was told to end (exclusive access refused, restart wait
    // timed out, a batch switch finished, a restart started).
    bool programEnded() const { return m_ended; }
    // What ending the program does; by default the window closes and the
    // application's loop quits.
    void setProgramEnder(std::function<void()> ender) { m_ender = std::move(ender); }
    void setProcessStarter(ProcessStarter starter) { m_starter = std::move(starter); }

    // Starts a new copy with "restart" and this process's id (and the data
    // directory), in the program's directory, then ends this program. When
    // the copy cannot be started the reason is shown and this program runs on.
    bool restartProgram();

    // The idle-time refresh of the command states.
    void updateCommandStates();

    // The about box's text: title, "Версия программы:" line, program name.
    QString aboutText() const;

    // The command names of the main toolbar `tbMain`; "-" a separator.
    static QStringList mainToolBarOrder();

    // The window's caption without the version ("Анализ статистики лотереи \"Zircon\"").
    static QString applicationTitle();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Widgets and commands.
    void buildWidgets();
    void placeFirstWindow();
    void buildCommands();
    void buildMenus();
    void buildToolBar();
    void busyChanged(bool busy);
    void bindScript();
    void scriptRunningChanged(bool running);

    // The start reads and sets the window's parts as its steps say.
    friend class StartUp;

    // Looks for the help file once: at start, and so after a language
    // switch (which restarts the program); the command's test reads the
    // answer instead of the file system.
    void locateHelp();
    void fillLanguageMenu();
    QString programPath() const;

    // Hooks of subsystems that join later.
    void downloadDraws();
    bool drawDownloadAvailable() const;
    void recreatePrefetchFiles();
    void showNormColumns(bool shown);

    void showHelp();
    void showAbout();
    void editConfig();
    void editShredding();
    void editNetwork();
    void shutdown();
    void endProgram();
    void storeWindowState();

    StartOptions m_options;
    std::unique_ptr<QtHost> m_host;
    std::unique_ptr<Workspace> m_ws;
    std::unique_ptr<ActionSet> m_actions;
    std::unique_ptr<DrawsCommands> m_drawsCommands;
    std::unique_ptr<CombsCommands> m_combsCommands;
    std::unique_ptr<StakesCommands> m_stakesCommands;
    std::unique_ptr<ScriptCommands> m_scriptCommands;
    std::unique_ptr<RatingsCommands> m_ratingsCommands;
    std::unique_ptr<OnlineScriptsCommands> m_onlineCommands;
    std::unique_ptr<SystemsCommands> m_systemsCommands;
    std::unique_ptr<RegularsCommands> m_regularsCommands;
    std::unique_ptr<DrawDownloadCommands> m_downloadCommands;
    std::unique_ptr<UpdateCommands> m_updateCommands;
    std::unique_ptr<ExportCommands> m_exportCommands;
    std::unique_ptr<CardCommands> m_cardCommands;
    std::unique_ptr<LayoutCommands> m_layoutCommands;
    std::unique_ptr<DrawInfoCommands> m_drawInfoCommands;
    MainFormKeys m_keys;
    QSplitter* m_splitter = nullptr;
    QTabWidget* m_leftPages = nullptr;
    QTabWidget* m_rightPages = nullptr;
    WrappingTabs* m_rightPagesBox = nullptr;  // holds m_rightPages under its wrapping captions
    DrawsTab* m_drawsTab = nullptr;
    StatisticsTab* m_statsTab = nullptr;
    CombsTab* m_combsTab = nullptr;
    StakesTab* m_stakesTab = nullptr;
    ScriptTab* m_scriptTab = nullptr;
    DrawGraphsTab* m_graphsTab = nullptr;
    WeekTab* m_weekTab = nullptr;
    SystemsTab* m_systemsTab = nullptr;
    RatingsTab* m_ratingsTab = nullptr;
    OnlineScriptsPane* m_onlinePane = nullptr;
    CardTab* m_cardTab = nullptr;
    LayoutTab* m_layoutTab = nullptr;
    RegularsTab* m_regularsTab = nullptr;
    QuestionBar* m_questionBar = nullptr;
    std::unique_ptr<StartUp> m_startUp;
    QTimer m_startupTimer;
    QTimer m_idleTimer;
    QString m_helpFile;
    bool m_helpFileFound = false;
    QMenu* m_languageMenu = nullptr;
    int m_language = kBaseLanguage;
    bool m_ended = false;
    bool m_pendingClose = false;
    bool m_shutDown = false;
    bool m_stateRestored = false;  // the stored state was read: it may be written back
    std::function<void()> m_ender;
    ProcessStarter m_starter;
};

}  // namespace zircon
