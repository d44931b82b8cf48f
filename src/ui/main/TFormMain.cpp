/*
 * Builds and runs the program's main window over one Workspace, which owns the data and is reached
 * by every page and command object. The constructor works in a fixed order. The pages come first.
 * The command objects then register their actions in one ActionSet. The menus, toolbar and pop-ups
 * come last and look those actions up by name. The workspace calls back into the pages through
 * refreshers installed here; each checks for null, because the destructor clears the page
 * pointers. Closing goes through closeEvent and shutdown, which save window state once and close
 * the data files; a restart ends the program through endProgram.
 */
#include "ui/main/TFormMain.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/CommandLine.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Lottery.h"
#include "core/NetworkSettings.h"
#include "core/NetworkSettings.h"
#include "core/NetworkSettings.h"
#include "core/Tr.h"
#include "core/WindowState.h"
#include "core/host/BusyState.h"
#include "online/SelfUpdate.h"
#include "shell/ArchiveTools.h"
#include "shell/LanguageModules.h"
#include "shell/MethodHelp.h"
#include "shell/StakeCommands.h"
#include "shell/Workspace.h"
#include "stats/StatClassInfo.h"
#include "ui/combs/CombsCommands.h"
#include "ui/combs/CombsListView.h"
#include "ui/combs/CombsModel.h"
#include "ui/combs/CombsTab.h"
#include "ui/draws/DrawDownloadCommands.h"
#include "ui/draws/DrawGraphsTab.h"
#include "ui/draws/DrawInfoCommands.h"
#include "ui/draws/DrawsCommands.h"
#include "ui/draws/DrawsModel.h"
#include "ui/draws/DrawsTab.h"
#include "ui/draws/TFormRepeats.h"
#include "ui/export/ExportCommands.h"
#include "ui/main/ActionSet.h"
#include "ui/main/CommandIcons.h"
#include "ui/main/MainFormListNames.h"
#include "ui/main/Mnemonics.h"
#include "ui/main/QtHost.h"
#include "ui/main/StartUp.h"
#include "ui/main/TFormConfig.h"
#include "ui/main/TFormFirstRun.h"
#include "ui/main/WindowStateStore.h"
#include "ui/network/TFormNetwork.h"
#include "ui/network/UpdateCommands.h"
#include "ui/ratings/RatingsCommands.h"
#include "ui/ratings/RatingsTab.h"
#include "ui/regulars/RegularsCommands.h"
#include "ui/regulars/RegularsTab.h"
#include "ui/scripts/OnlineScriptsCommands.h"
#include "ui/scripts/OnlineScriptsModel.h"
#include "ui/scripts/OnlineScriptsPane.h"
#include "ui/scripts/ScriptCommands.h"
#include "ui/scripts/ScriptTab.h"
#include "ui/stakes/StakesCommands.h"
#include "ui/stakes/StakesTab.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/statistics/TFormFilterHelp.h"
#include "ui/statistics/TFormShredding.h"
#include "ui/statistics/WeekTab.h"
#include "ui/systems/SystemsCommands.h"
#include "ui/systems/SystemsTab.h"
#include "ui/views/CardCommands.h"
#include "ui/views/CardTab.h"
#include "ui/views/LayoutCommands.h"
#include "ui/views/LayoutTab.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/ItemTips.h"
#include "ui/widgets/ListCopy.h"
#include "ui/widgets/QuestionBar.h"
#include "ui/widgets/TFormGraph.h"
#include "ui/widgets/TRSortListView.h"
#include "ui/widgets/WrappingTabs.h"

namespace zircon {

namespace {

// This is the single-shot delay of m_startupTimer, whose timeout runs the start-up work.
constexpr int kStartupDelayMs = 100;
// The idle timer ticks at this period, about five times a second, and re-evaluates every command's
// enabled state on each tick.
constexpr int kIdleUpdateMs = 200;


// Starts the program as an independent process in `dir` and returns true. On failure it returns
// false and, when `error` is given, writes QProcess's error text there.
bool startDetachedProcess(const QString& program, const QStringList& args, const QString& dir, QString* error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setWorkingDirectory(dir);
    if (process.startDetached())
        return true;
    if (error)
        *error = process.errorString();
    return false;
}

// True when the arguments name the data directory, either as a bare --data-dir followed by a value
// or as --data-dir=value. Case is ignored, so --DATA-DIR=x counts too.
bool dataDirGiven(const QStringList& args)
{
    for (const QString& a : args)
        if (a.compare(QStringLiteral("--data-dir"), Qt::CaseInsensitive) == 0
            || a.startsWith(QStringLiteral("--data-dir="), Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

// The initialiser order matters: the workspace is built on the host. buildWidgets needs the
// workspace, buildCommands wraps the pages' lists, and buildMenus looks the commands up by name,
// so the three must run in this order.
TFormMain::TFormMain(StartOptions options, QWidget* parent)
    : QMainWindow(parent),
      m_options(std::move(options)),
      m_host(std::make_unique<QtHost>()),
      m_ws(std::make_unique<Workspace>(m_options.dataDir, *m_host)),
      m_language(m_options.language)
{
    setObjectName(QStringLiteral("TFormMain"));
    setWindowTitle(applicationTitle());
    setWindowIcon(applicationIcon());
    m_host->setWindow(this);
    // The host's stop control is forwarded to the workspace's progress, and its busy changes are
    // forwarded to busyChanged.
    m_host->setStopHandler([this] { m_ws->progress().requestStop(); });
    m_host->setBusyListener([this](bool busy) { busyChanged(busy); });

    buildWidgets();
    buildCommands();
    buildMenus();
    // This runs only after the pages exist, because the placement measures the draws page and the
    // right tab row.
    placeFirstWindow();
    // The workspace refreshes the draws list through this callback. The null check lets a call
    // that arrives after the destructor has cleared m_drawsTab do nothing.
    m_ws->setDrawsListRefresher([this](bool force) {
        if (m_drawsTab)
            m_drawsTab->refreshList(force);
    });

    m_startupTimer.setSingleShot(true);
    m_startupTimer.setInterval(kStartupDelayMs);
    // The timeout runs the start-up work. The timer is only configured here, not started.
    connect(&m_startupTimer, &QTimer::timeout, this, [this] { m_startUp->run(); });
    m_idleTimer.setInterval(kIdleUpdateMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &TFormMain::updateCommandStates);
    m_idleTimer.start();

    // StartUp is created after the timer is wired. The lambda above reads m_startUp only when the
    // timer fires, and by then it exists.
    m_startUp = std::make_unique<StartUp>(*this);
    m_startUp->create();
    // One pass sets the enabled states now instead of waiting 200 ms for the first idle tick.
    updateCommandStates();
}

TFormMain::~TFormMain()
{
    // shutdown returns at once when closeEvent has already run it, so the state is saved only
    // once.
    shutdown();
    // The pages read the workspace; they go before it does.
    delete takeCentralWidget();
    // The pages were children of the deleted central widget. With the pointers nulled, any
    // refresher the workspace still calls finds no page and returns.
    m_drawsTab = nullptr;
    m_combsTab = nullptr;
    m_statsTab = nullptr;
    m_stakesTab = nullptr;
    m_scriptTab = nullptr;
    m_graphsTab = nullptr;
    m_weekTab = nullptr;
    m_systemsTab = nullptr;
    m_ratingsTab = nullptr;
    m_cardTab = nullptr;
    m_layoutTab = nullptr;
    m_regularsTab = nullptr;
}

// Runs the start-up work at once instead of waiting for the timer's delay.
void TFormMain::runStartupNow()
{
    m_startUp->run();
}

bool TFormMain::startupDone() const
{
    return m_startUp->done();
}

QString TFormMain::applicationTitle()
{
    return zircon::tr("Анализ статистики лотереи \"Zircon\"");
}

// ---------------------------------------------------------------------------
// Widgets and commands

void TFormMain::placeFirstWindow()
{
    // Until the form-state file says otherwise: as large as the work wants
    // (every page's tab whole beside the draws, in this font and scale), as
    // the screen allows.
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    // The wanted width adds the draws page's contents, the right tab row laid out in one row, the
    // splitter handle and a 24-pixel margin. For example, 520 + 900 + 6 + 24 = 1450, which is
    // above the 1000 floor. With no screen, firstPlacement gets an empty area.
    const int pagesWidth = m_drawsTab->contentsWidth() + m_rightPagesBox->oneRowWidth()
                           + m_splitter->handleWidth() + 24;
    const int wanted = std::max(1000, pagesWidth);
    // The window is at least 700 pixels tall, or as tall as the layout's minimum height when that
    // is larger.
    const int tall = std::max(700, minimumSizeHint().height());
    const PlacementRect first =
        firstPlacement(wanted, tall, {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    // firstPlacement took the area as left, top, right and bottom edges, hence the sums above; its
    // result is turned back into position and size here.
    setGeometry(first.left, first.top, first.width(), first.height());
}

void TFormMain::buildWidgets()
{
    // The host writes its numbered status panels into this bar, e.g. kRatingsPanel and
    // kProgressPanel.
    m_host->attachStatusBar(statusBar());
    statusBar()->setSizeGripEnabled(true);

    // The order of the addTab calls fixes the tab indexes that storeWindowState saves as leftPage
    // and rightPage.
    m_leftPages = new QTabWidget(this);
    m_leftPages->setObjectName(QStringLiteral("pcLeft"));
    m_drawsTab = new DrawsTab(*m_ws, m_leftPages);
    m_leftPages->addTab(m_drawsTab, zircon::tr("Тиражи"));
    m_combsTab = new CombsTab(m_ws->combs(), m_leftPages);
    m_leftPages->addTab(m_combsTab, zircon::tr("Комбинации"));

    // The analysis pages (statistics, stakes, script, card, ...) join here.
    // Ten pages: their captions wrap into a second row where one row would
    // cut them.
    m_rightPagesBox = new WrappingTabs(this);
    m_rightPages = m_rightPagesBox->pages();
    m_rightPages->setObjectName(QStringLiteral("pcMain"));
    m_statsTab = new StatisticsTab(*m_ws, m_rightPages);
    m_rightPages->addTab(m_statsTab, zircon::tr("Статистика"));
    // The statistics take their draws through a callback, so they follow the draws list's current
    // sort order each time they compute.
    m_statsTab->view().setSortedSource([this] { return m_drawsTab->model()->sortedDraws(); });
    // The statistics rebuild only while their page shows; a forced refresh
    // that finds it hidden leaves the table to be recomputed when it shows.
    m_ws->addViewRefresher([this](bool force) {
        if (!m_statsTab)
            return;
        if (m_rightPages->currentWidget() == m_statsTab)
            m_statsTab->view().ComputeStatTable(force);
        else if (force)
            m_statsTab->view().resetRecomputeKey();
    });
    // The graphs page is built on the statistics page, so it must come after it.
    m_graphsTab = new DrawGraphsTab(*m_ws, *m_statsTab, m_rightPages);
    m_rightPages->addTab(m_graphsTab, zircon::tr("Графики"));
    m_graphsTab->view().setSortedSource([this] { return m_drawsTab->model()->sortedDraws(); });
    m_ws->addViewRefresher([this](bool force) {
        if (m_graphsTab)
            m_graphsTab->refresh(force);
    });
    m_stakesTab = new StakesTab(m_ws->stakes(), m_rightPages);
    m_rightPages->addTab(m_stakesTab, zircon::tr("Ставки"));
    // The workspace's stakes refresh the grid through this callback, passing updateRows and
    // scrollToEnd straight to the page.
    m_ws->stakes().setGridRefresher([this](bool updateRows, bool scrollToEnd) {
        if (m_stakesTab)
            m_stakesTab->refreshGrid(updateRows, scrollToEnd);
    });
    m_scriptTab = new ScriptTab(*m_ws, m_rightPages);
    m_rightPages->addTab(m_scriptTab, zircon::tr("Сценарий"));
    // The online-scripts pane sits inside the script page as its library pane, not as a tab of its
    // own.
    m_onlinePane = new OnlineScriptsPane(m_scriptTab);
    m_scriptTab->addLibraryPane(m_onlinePane);
    m_ratingsTab = new RatingsTab(*m_ws, m_rightPages);
    m_rightPages->addTab(m_ratingsTab, zircon::tr("Рейтинг"));
    // A ratings refresh also rewrites the ratings status panel. The line after this callback fills
    // that panel once now, before any refresh.
    m_ws->setRatingsView([this] {
        if (!m_ratingsTab)
            return;
        m_ratingsTab->refresh();
        m_host->setStatusText(kRatingsPanel, m_ratingsTab->panelText());
    });
    m_host->setStatusText(kRatingsPanel, m_ratingsTab->panelText());
    // The script and engine callbacks talk to m_scriptTab, so they are bound right after it
    // exists.
    bindScript();
    // The card and the layout build only while their page shows.
    m_cardTab = new CardTab(*m_ws, m_rightPages);
    m_rightPages->addTab(m_cardTab, zircon::tr("Карта"));
    m_ws->addViewRefresher([this](bool force) {
        if (m_cardTab)
            m_cardTab->refresh(force, m_rightPages->currentWidget() == m_cardTab);
    });
    m_layoutTab = new LayoutTab(*m_ws, m_rightPages);
    m_rightPages->addTab(m_layoutTab, zircon::tr("Схема"));
    m_ws->addViewRefresher([this](bool force) {
        if (m_layoutTab)
            m_layoutTab->refresh(force, m_rightPages->currentWidget() == m_layoutTab);
    });
    // Its page comes and goes with `TabTables`.
    m_regularsTab = new RegularsTab(*m_ws, m_rightPages);
    m_rightPages->addTab(m_regularsTab, zircon::tr("Регуляры"));
    m_ws->regularCommands().setView([this] {
        if (m_regularsTab)
            m_regularsTab->refresh();
    });
    m_weekTab = new WeekTab(*m_ws, m_rightPages);
    m_rightPages->addTab(m_weekTab, zircon::tr("Неделя"));
    m_weekTab->view().setSortedSource([this] { return m_drawsTab->model()->sortedDraws(); });
    m_ws->addViewRefresher([this](bool force) {
        if (m_weekTab)
            m_weekTab->refresh(force);
    });
    // Its page comes and goes with `SystemsOn`.
    m_systemsTab = new SystemsTab(m_rightPages);
    m_rightPages->addTab(m_systemsTab, zircon::tr("Системы"));
    // Switching tabs runs a non-forced refresh of every view. This lets the pages that compute
    // only while shown, such as the statistics, card and layout, catch up when they come into
    // view.
    connect(m_rightPages, &QTabWidget::currentChanged, this, [this] { m_ws->refreshAllViews(false); });

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splMain"));
    m_splitter->addWidget(m_leftPages);
    m_splitter->addWidget(m_rightPagesBox);
    // The left pages keep their width when the window grows, and the analysis pages take the
    // extra. Neither side can be collapsed to zero.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);
    // A question of the start waits in a strip above the pages instead of
    // holding the window in a box.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_splitter, 1);
    // Made after the pages, its buttons take their letters after theirs.
    m_questionBar = new QuestionBar(central);
    m_questionBar->setObjectName(QStringLiteral("pnlStartQuestion"));
    column->insertWidget(0, m_questionBar);
    setCentralWidget(central);

    // Both lists colour their rows by the current ChannelSize, read through this source each time.
    // That is why editConfig refreshes and repaints them.
    m_drawsTab->model()->setChannelSizeSource([this] { return m_ws->statList().Config.ChannelSize; });
    // Selection changes and model resets in either list update the command states at once instead
    // of waiting for the idle tick.
    connect(m_drawsTab->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormMain::updateCommandStates);
    connect(m_drawsTab->list()->model(), &QAbstractItemModel::modelReset, this, &TFormMain::updateCommandStates);
    m_combsTab->model()->setChannelSizeSource([this] { return m_ws->statList().Config.ChannelSize; });
    connect(m_combsTab->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormMain::updateCommandStates);
    connect(m_combsTab->model(), &QAbstractItemModel::modelReset, this, &TFormMain::updateCommandStates);
}

// Each command object registers its actions in m_actions under fixed names, and buildMenus later
// finds them by those names. So every addTo here must run before the menus, toolbar and pop-ups
// are built.
void TFormMain::buildCommands()
{
    // A script run keeps every command but its stop disabled, busy or not.
    m_actions = std::make_unique<ActionSet>(*m_host,
                                            [this] { return m_ws->busy() || m_ws->scriptEngine().running(); });
    // The exports first: the pages build their pop-up menus from the commands
    // that exist when they are added.
    m_exportCommands = std::make_unique<ExportCommands>(
        *m_ws, *m_host, this,
        ExportCommands::Views{m_drawsTab->list(), m_combsTab->list(), m_statsTab->list(), m_stakesTab->grid(),
                              m_ratingsTab->list()});
    m_exportCommands->addTo(*m_actions);
    // The draws commands come right after the exports, which they may offer in their pop-ups.
    m_drawsCommands = std::make_unique<DrawsCommands>(*m_ws, *m_drawsTab, this);
    m_drawsCommands->addTo(*m_actions);
    auto sortedDraws = [this] { return m_drawsTab->model()->sortedDraws(); };
    m_drawInfoCommands = std::make_unique<DrawInfoCommands>(*m_ws, *m_drawsTab, *m_combsTab, sortedDraws, this);
    m_drawInfoCommands->addTo(*m_actions);
    // Activating a draw row opens that draw's details, but only while no work is running.
    connect(m_drawsTab, &DrawsTab::rowActivated, this, [this](int row) {
        if (!m_ws->busy())
            m_drawInfoCommands->showDraw(row);
    });
    m_cardCommands =
        std::make_unique<CardCommands>(*m_ws, *m_cardTab, *m_rightPages, m_keys, *m_exportCommands, sortedDraws);
    m_cardCommands->addTo(*m_actions);
    m_layoutCommands =
        std::make_unique<LayoutCommands>(*m_ws, *m_layoutTab, *m_rightPages, m_keys, *m_exportCommands, sortedDraws);
    m_layoutCommands->addTo(*m_actions);
    // Selection changes in the card and layout grids update the command states as well.
    for (QTableView* grid : {m_cardTab->grid(), m_layoutTab->grid()})
        connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFormMain::updateCommandStates);
    m_statsTab->addTo(*m_actions);
    m_combsCommands = std::make_unique<CombsCommands>(*m_ws, *m_combsTab, this);
    m_combsCommands->addTo(*m_actions);
    m_stakesCommands = std::make_unique<StakesCommands>(*m_ws, *m_combsTab, *m_stakesTab, m_keys, this);
    m_stakesCommands->addTo(*m_actions);
    m_scriptCommands = std::make_unique<ScriptCommands>(
        *m_ws, *m_scriptTab, *m_statsTab, m_keys, [this] { return m_drawsTab->model()->sortedDraws(); }, this);
    m_scriptCommands->addTo(*m_actions);
    m_ratingsCommands = std::make_unique<RatingsCommands>(*m_ws, *m_ratingsTab, m_keys, this);
    m_ratingsCommands->setScriptShower([this] { m_rightPages->setCurrentWidget(m_scriptTab); });
    m_scriptCommands->setScriptPage([this] { return m_rightPages->currentWidget() == m_scriptTab; },
                                    [this] { m_rightPages->setCurrentWidget(m_scriptTab); });
    m_ratingsCommands->addTo(*m_actions);
    m_onlineCommands = std::make_unique<OnlineScriptsCommands>(*m_ws, *m_onlinePane, m_keys, m_language, this);
    m_onlineCommands->addTo(*m_actions);
    connect(m_onlinePane->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormMain::updateCommandStates);
    connect(m_onlinePane->model(), &QAbstractItemModel::modelReset, this, &TFormMain::updateCommandStates);
    // Activating a rating row triggers the overlap-graph command by its name, as if it were chosen
    // from a menu.
    m_ratingsTab->setRowActivatedHook([this] { m_actions->trigger(QStringLiteral("RatingsGraphOverlap")); });
    connect(m_ratingsTab->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormMain::updateCommandStates);
    m_systemsCommands =
        std::make_unique<SystemsCommands>(*m_ws, *m_systemsTab, *m_rightPages, m_keys, m_language, this);
    m_systemsCommands->addTo(*m_actions);
    connect(m_systemsTab->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormMain::updateCommandStates);
    connect(m_systemsTab->list()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFormMain::updateCommandStates);
    m_regularsCommands =
        std::make_unique<RegularsCommands>(*m_ws, *m_combsTab, *m_regularsTab, *m_rightPages, m_keys, this);
    m_regularsCommands->addTo(*m_actions);
    m_downloadCommands = std::make_unique<DrawDownloadCommands>(*m_ws, *m_host, m_keys, this);
    m_downloadCommands->addTo(*m_actions);
    m_updateCommands = std::make_unique<UpdateCommands>(
        *m_ws, *m_host, m_keys, this, [this] { restartProgram(); }, [this] { return m_language; });
    m_updateCommands->addTo(*m_actions);
    m_graphsTab->addTo(*m_actions);
    m_weekTab->addTo(*m_actions);
    // The extended statistics over the whole archive.
    // The hint says more than the caption, as every hint of the program does.
    m_actions->add({"AnalyzeRepeats", ZT("Количество повторов в зависимости от тиража"),
                    ZT("Количество повторов в зависимости от тиража: сколько предыдущих тиражей совпадают с каждым "
                       "тиражом в 1, 2, 3 ... числах"),
                    QKeySequence(), [this] { return !m_ws->archive().empty(); },
                    [this] { TFormRepeats::run(*m_ws, this); }, {}, kOpensDialog});
    // This command has no enable condition of its own, unlike AnalyzeRepeats above.
    m_actions->add({"TotalSumCombs", ZT("Распределение сумм тиражей и всех возможных комбинаций"),
                    ZT("Распределение сумм всех возможных комбинаций и архива тиражей одновременно"), QKeySequence(),
                    {},
                    [this] {
                        // Computes the sums distribution of the archive and of all combinations,
                        // then shows it in a graph window that is given the form state.
                        const ChartData chart = runSumsDistribution(*m_ws);
                        TFormGraph::showChart(chart, zircon::tr("Распределение сумм тиражей и всех возможных комбинаций"),
                                              &m_ws->formState(), this);
                    },
                    {}});
    // A double click on a combination stakes it while the stakes file is open.
    m_combsTab->setRowActivatedHook([this](int row) {
        if (!m_ws->busy())
            m_stakesCommands->addForRow(row);
    });
    connect(m_stakesTab->grid()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormMain::updateCommandStates);
    connect(m_regularsTab->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormMain::updateCommandStates);
    connect(m_regularsTab->list()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFormMain::updateCommandStates);
    // A double click on a step line edits it.
    m_scriptTab->setRowActivatedHook([this] { m_actions->trigger(QStringLiteral("ScriptEdit")); });
    connect(m_scriptTab->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormMain::updateCommandStates);
    connect(m_scriptTab->list()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFormMain::updateCommandStates);

    // Alt+F4 reaches the window manager first, which closes the window the
    // same way; the key stays on the command for the menu to show it.
    m_actions->add({"ExitProgram", ZT("Выход"), ZT("Завершить работу программы"), QKeySequence(Qt::ALT | Qt::Key_F4),
                    {}, [this] { close(); }, {}});
    m_actions->add({"GetHelp", ZT("Справка"), ZT("Вызов файла справки"), QKeySequence(Qt::Key_F1),
                    [this] { return m_helpFileFound; }, [this] { showHelp(); }, {}});
    m_actions->add({"ShowFirstRun", ZT("Справочная информация"), ZT("Показать окно справочной информации для начинающих"),
                    QKeySequence(), {},
                    [this] {
                        // The box starts ticked when FirstRun is off. After the dialog closes, the
                        // choice is written to the form state and to m_keys only when it differs
                        // from the current one.
                        TFormFirstRun dialog(m_helpFile, this);
                        dialog.dontShowBox()->setChecked(!m_keys.firstRun);
                        runDialog(dialog);
                        const bool firstRun = !dialog.dontShowAgain();
                        if (firstRun != m_keys.firstRun) {
                            storeMainFormToggle(m_ws->formState(), mainform::kFirstRun, firstRun);
                            m_keys.firstRun = firstRun;
                        }
                    },
                    {}, kOpensDialog});
    m_actions->add({"EditConfig", ZT("Параметры"), ZT("Параметры системы"), QKeySequence(), {},
                    [this] { editConfig(); }, {}, kOpensDialog});
    m_actions->add({"EditNetwork", ZT("Сетевые службы"), ZT("Адреса сетевых служб и файл сертификатов"), QKeySequence(),
                    {}, [this] { editNetwork(); }, {}, kOpensDialog});
    m_actions->add({"EditShredding", ZT("Формулы шинковки"), ZT("Редактирование формул для методов шинковки"),
                    QKeySequence(), {}, [this] { editShredding(); }, {}, kOpensDialog});
    m_actions->add({"About", ZT("О программе"), ZT("Информация о программе"), QKeySequence(), {},
                    [this] { showAbout(); }, {}});
    // The commands' keys are bound to the window once, after every command has been added.
    m_actions->bindWindowKeys(this);
}

void TFormMain::buildMenus()
{
    // Adds named commands to a menu: "-" becomes a separator, and a name with no registered
    // command is skipped. Each menu updates the command states as it opens, so its items show
    // their current enabled state.
    auto addCommands = [this](QMenu* menu, const QStringList& names) {
        for (const QString& name : names) {
            if (name == u'-')
                menu->addSeparator();
            else if (QAction* a = m_actions->action(name))
                menu->addAction(a);
        }
        connect(menu, &QMenu::aboutToShow, this, &TFormMain::updateCommandStates);
    };
    QMenu* program = menuBar()->addMenu(zircon::tr("Программа"));
    program->setObjectName(QStringLiteral("mnProgram"));
    addCommands(program, {QStringLiteral("EditConfig"), QStringLiteral("EditShredding"), QStringLiteral("EditProxy"),
                          QStringLiteral("EditNetwork"), QStringLiteral("-")});
    // fillLanguageMenu fills the language submenu. Here it only gets its title, and it is disabled
    // whenever the Program menu opens during busy work.
    m_languageMenu = program->addMenu(zircon::tr("Язык интерфейса"));
    m_languageMenu->setObjectName(QStringLiteral("mnLanguage"));
    m_languageMenu->setToolTip(zircon::tr("Выбор языка интерфейса программы"));
    m_languageMenu->menuAction()->setStatusTip(zircon::tr("Выбор языка интерфейса программы"));
    connect(program, &QMenu::aboutToShow, this, [this] { m_languageMenu->setEnabled(!m_ws->busy()); });
    addCommands(program, {QStringLiteral("-"), QStringLiteral("ExitProgram")});
    QMenu* draws = menuBar()->addMenu(zircon::tr("Тиражи"));
    draws->setObjectName(QStringLiteral("mnDraws"));
    addCommands(draws, DrawsCommands::menuOrder());
    // The download commands add their own entries to the Draws menu, after the draws commands.
    m_downloadCommands->addToMenu(*m_actions, draws);
    QMenu* combs = menuBar()->addMenu(zircon::tr("Комбинации"));
    combs->setObjectName(QStringLiteral("mnCombs"));
    addCommands(combs, CombsCommands::menuOrder());
    QMenu* statistics = menuBar()->addMenu(zircon::tr("Статистика"));
    statistics->setObjectName(QStringLiteral("mnDrawsStat"));
    addCommands(statistics, StatisticsTab::menuOrder());
    statistics->addSeparator();
    QMenu* extended = statistics->addMenu(zircon::tr("Расширенная статистика"));
    extended->setObjectName(QStringLiteral("mnExtendedStat"));
    addCommands(extended, {QStringLiteral("AnalyzeRepeats"), QStringLiteral("TotalSumCombs")});
    QMenu* stakes = menuBar()->addMenu(zircon::tr("Ставки"));
    stakes->setObjectName(QStringLiteral("mnStakes"));
    // Stakes and ratings share one menu, split by a separator.
    addCommands(stakes, StakesCommands::menuOrder() + QStringList{QStringLiteral("-")} + RatingsCommands::menuOrder());
    QMenu* script = menuBar()->addMenu(zircon::tr("Сценарий"));
    script->setObjectName(QStringLiteral("mnScript"));
    addCommands(script, ScriptCommands::menuOrder() + QStringList{QStringLiteral("-"), QStringLiteral("ScriptLibrary")});
    // The analysis pages: each tab's switch and its display options.
    QMenu* views = menuBar()->addMenu(zircon::tr("Вид"));
    views->setObjectName(QStringLiteral("mnViews"));
    addCommands(views, CardCommands::menuOrder() + QStringList{QStringLiteral("-")} + LayoutCommands::menuOrder()
                           + QStringList{QStringLiteral("-"), QStringLiteral("TabGraps"), QStringLiteral("TabWeek"),
                                         QStringLiteral("-"), QStringLiteral("ViewWeekChartMode"),
                                         QStringLiteral("ViewWeekChartType")});
    QMenu* tables = menuBar()->addMenu(zircon::tr("Регуляры"));
    tables->setObjectName(QStringLiteral("mnTables"));
    addCommands(tables, RegularsCommands::menuOrder());
    QMenu* systems = menuBar()->addMenu(zircon::tr("Системы"));
    systems->setObjectName(QStringLiteral("mnSystems"));
    addCommands(systems, SystemsCommands::menuOrder());
    QMenu* help = menuBar()->addMenu(zircon::tr("Помощь"));
    help->setObjectName(QStringLiteral("mnHelp"));
    addCommands(help, {QStringLiteral("GetHelp"), QStringLiteral("ShowFirstRun"), QStringLiteral("-"),
                       QStringLiteral("About")});
    help->addSeparator();
    addCommands(help, UpdateCommands::menuOrder());

    // Builds the action list for a page's pop-up menu from the same names, reusing the registered
    // actions. Each separator is a new action owned by the page it serves.
    auto popup = [this](const QStringList& names, QWidget* owner) {
        QList<QAction*> actions;
        for (const QString& name : names) {
            if (name == u'-') {
                auto* separator = new QAction(owner);
                separator->setSeparator(true);
                actions.append(separator);
            } else if (QAction* a = m_actions->action(name)) {
                actions.append(a);
            }
        }
        return actions;
    };
    m_drawsTab->setPopupActions(popup(DrawsCommands::menuOrder(), m_drawsTab));
    m_combsTab->setPopupActions(popup(CombsCommands::menuOrder(), m_combsTab));
    m_stakesTab->setPopupActions(popup(StakesCommands::menuOrder(), m_stakesTab));
    m_scriptTab->setPopupActions(popup(ScriptCommands::menuOrder(), m_scriptTab));
    m_ratingsTab->setPopupActions(popup(RatingsCommands::menuOrder(), m_ratingsTab));
    m_onlinePane->setPopupActions(popup(OnlineScriptsCommands::menuOrder(), m_onlinePane),
                                  popup(OnlineScriptsCommands::rateOrder(), m_onlinePane));
    m_cardTab->setCommandActions(popup(CardCommands::pageOrder(), m_cardTab));
    // The layout page also gets the LayoutCmpCalc action by itself, apart from its command list.
    m_layoutTab->setCommandActions(popup(LayoutCommands::pageOrder(), m_layoutTab),
                                   m_actions->action(QStringLiteral("LayoutCmpCalc")));
    m_regularsTab->setPopupActions(popup(RegularsCommands::menuOrder(), m_regularsTab));
    // The systems pop-up leaves out the first two names of the systems menu order.
    m_systemsTab->setPopupActions(popup(SystemsCommands::menuOrder().mid(2), m_systemsTab));

    // Every list copies its selected rows; the copy heads its pop-up menu.
    addCopyCommands(*m_actions, this);
    buildToolBar();
    installItemTips(this);

    // The letters: the menu bar's titles first, then each menu, the pop-up
    // menus (whose commands keep their menu letters) and the window's buttons.
    assignMnemonics(menuBar());
    // Each list in this window gets letters for its pop-up actions. Lists in other windows are
    // left alone.
    for (QAbstractItemView* list : findChildren<QAbstractItemView*>())
        if (list->window() == this)
            assignMnemonics(list->actions());
    // The window's own buttons get their letters last, given the letters already taken by the menu
    // bar.
    assignMnemonics(this, barMnemonics(menuBar()));
}

void TFormMain::buildToolBar()
{
    // A fixed toolbar with 24-pixel icons. As in the menus, a name with no registered command is
    // skipped.
    QToolBar* bar = addToolBar(zircon::tr("Основные команды"));
    bar->setObjectName(QStringLiteral("tbMain"));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    for (const QString& name : mainToolBarOrder()) {
        if (name == u'-')
            bar->addSeparator();
        else if (QAction* a = m_actions->action(name))
            bar->addAction(a);
    }
}

// The toolbar's command names in order, with "-" marking a separator.
QStringList TFormMain::mainToolBarOrder()
{
    return {QStringLiteral("DrawsDownload"),      QStringLiteral("-"),
            QStringLiteral("CombsGen"),           QStringLiteral("CombsOpen"),
            QStringLiteral("CombsSave"),          QStringLiteral("CombsUndo"),
            QStringLiteral("-"),                  QStringLiteral("DrawsStatCalc"),
            QStringLiteral("StatFilter_Include"), QStringLiteral("StatFilter_Exclude"),
            QStringLiteral("-"),                  QStringLiteral("StakeAdd"),
            QStringLiteral("StakesCheckManual"),  QStringLiteral("-"),
            QStringLiteral("EditConfig"),         QStringLiteral("GetHelp")};
}

// The dialog edits a copy of the current statistics configuration. Only an accepted dialog's
// result is applied, so Cancel changes nothing.
void TFormMain::editConfig()
{
    TFormConfig dialog(m_ws->statList().Config, this);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    m_ws->applyConfig(dialog.result());
    // The channel size colours the lists.
    m_drawsTab->model()->refresh(true);
    m_combsTab->model()->repaint();
}

void TFormMain::editNetwork()
{
    NetworkSettings settings;
    // Loads the network settings from the settings file, starting from empty when there is none.
    // The dialog then edits them along with the data directory.
    settings.load(m_ws->settings().loadOrEmpty());
    TFormNetwork dialog(settings, m_ws->paths().dir, this);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const NetworkSettings edited = dialog.result();
    // When the write fails, the error is shown and the method returns before the online lists
    // reload.
    try {
        m_ws->settings().update([&edited](IniFile& ini) { edited.store(ini); });
    } catch (const std::exception& e) {
        m_host->showMessage(MessageKind::Error, errorText(e));
        return;
    }
    // The lists come from the new addresses at once.
    m_onlineCommands->load();
    // The systems page's visibility is applied again from the stored settings.
    m_systemsCommands->applyStoredVisibility(false);
}

void TFormMain::editShredding()
{
    // The dialog edits the workspace's shredding settings, and only an accepted result is applied.
    TFormShredding dialog(m_ws->shreddingSettings(), this);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    m_ws->applyShredding(dialog.result());
    // The registry was rebuilt: the choosers show the new formulas in the
    // methods' names, and a shredding table on show is computed again.
    m_statsTab->view().FillStatChoosers(true, false);
    m_ws->refreshAllViews(true);
}

// Called by the idle timer, by menus as they open and by many signals. The check covers calls that
// arrive before buildCommands has created the set.
void TFormMain::updateCommandStates()
{
    if (m_actions)
        m_actions->updateStates();
}

// Routes the script's change notice and the engine's panels, running line, running state and log
// file to the script page. Each call to the page is guarded because the destructor nulls the page
// pointers.
void TFormMain::bindScript()
{
    m_ws->script().setChangedCallback([this] {
        if (m_scriptTab)
            m_scriptTab->refresh();
        updateCommandStates();
    });
    // The engine reports the panels it fills, the line it is running and its running state, and it
    // asks for its log to be opened; all of these go through the callbacks below.
    ScriptEngine& engine = m_ws->scriptEngine();
    engine.setPanelsListener([this](const ScriptPanels& panels) {
        if (m_scriptTab)
            m_scriptTab->showPanels(panels);
    });
    engine.setLineListener([this](int index) {
        if (m_scriptTab)
            m_scriptTab->showRunningLine(index);
    });
    engine.setRunningListener([this](bool running) { scriptRunningChanged(running); });
    engine.setLogOpener([this](const QString& path) {
        showDocument(path, zircon::tr("Журнал выполнения сценария"), &m_ws->formState(), this);
    });
}

// A script run also changes the enabled states, so they are updated at once. The script page is
// told about the run so it can show it.
void TFormMain::scriptRunningChanged(bool running)
{
    // The run moves the offset, rebuilds the list and fills the tables
    // itself: the pages that show them wait until it ends, and so does the
    // list whose lines it runs.
    for (QWidget* page : {static_cast<QWidget*>(m_drawsTab), static_cast<QWidget*>(m_combsTab),
                          static_cast<QWidget*>(m_statsTab)})
        if (page)
            page->setEnabled(!running);
    // The script page is told whether a run is in progress.
    if (m_scriptTab)
        m_scriptTab->setRunning(running);
    updateCommandStates();
}

// Passes the busy state to the pages and the question strip, and updates the command states at
// once.
void TFormMain::busyChanged(bool busy)
{
    updateCommandStates();
    // The offset moves the current draw under the running work, the method
    // and the window length change what it computes: they wait, keeping
    // the focus where the user put it.
    if (m_drawsTab)
        m_drawsTab->setBusy(busy);
    if (m_questionBar)
        m_questionBar->setEnabled(!busy);
    if (m_statsTab)
        m_statsTab->setBusy(busy);
    // When work ends with a close pending, the close is retried from the event loop after this
    // notice returns. It goes ahead only if the close is still pending and nothing has gone busy
    // again in the meantime.
    if (!busy && m_pendingClose)
        QTimer::singleShot(0, this, [this] {
            if (m_pendingClose && !m_ws->busy()) {
                m_pendingClose = false;
                close();
            }
        });
}

// Redirects status tips from the status bar's message line to a panel of the host.
bool TFormMain::event(QEvent* event)
{
    // Hints go to panel 6 instead of the status bar's own message line, and
    // only while no operation writes its progress there.
    if (event->type() == QEvent::StatusTip) {
        if (!m_ws->busy())
            m_host->setStatusText(kProgressPanel, static_cast<QStatusTipEvent*>(event)->tip());
        // A hint is consumed even while busy, so it never overwrites the progress text in that
        // panel.
        return true;
    }
    return QMainWindow::event(event);
}

// The help file is looked up beside the executable for the current language. The GetHelp command
// is enabled only when the path names a regular file.
void TFormMain::locateHelp()
{
    m_helpFile = locateHelpFile(QCoreApplication::applicationDirPath(), m_language);
    m_helpFileFound = QFileInfo(m_helpFile).isFile();
}

// A program path given in the start options wins; an empty one falls back to the running
// executable.
QString TFormMain::programPath() const
{
    return m_options.programPath.isEmpty() ? QCoreApplication::applicationFilePath() : m_options.programPath;
}

// Rebuilds the language menu from the modules found beside the program. One exclusive action group
// ticks the language in use, and each item is named Language plus its lcid, so lcid 7 gives
// Language7.
void TFormMain::fillLanguageMenu()
{
    m_languageMenu->clear();
    auto* group = new QActionGroup(m_languageMenu);
    for (int lcid : availableLanguages(programPath())) {
        QAction* item = m_languageMenu->addAction(languageName(lcid));
        item->setObjectName(QStringLiteral("Language%1").arg(lcid));
        item->setStatusTip(item->text());
        item->setToolTip(item->text());
        item->setCheckable(true);
        item->setChecked(lcid == m_language);
        item->setActionGroup(group);
        connect(item, &QAction::triggered, this, [this, lcid] { chooseLanguage(lcid); });
    }
    assignMnemonics(m_languageMenu);
}

// Ignores the language already in use, and ignores any choice while work is busy.
void TFormMain::chooseLanguage(int lcid)
{
    if (lcid == m_language || m_ws->busy())
        return;
    // A language other than the base one needs its module file to exist. When it is missing, the
    // error names the file, or the lcid when no path could be derived.
    if (lcid != kBaseLanguage) {
        const QString module = languageModulePath(programPath(), lcid);
        if (module.isEmpty() || !QFileInfo(module).isFile()) {
            m_host->showMessage(MessageKind::Error, fmt(zircon::tr("Языковый модуль \"%s\" не найден!"),
                                                        module.isEmpty() ? QString::number(lcid)
                                                                         : QFileInfo(module).fileName()));
            fillLanguageMenu();  // the tick stays on the language in use
            return;
        }
    }
    // The choice is stored before the restart so that the new copy starts in it. When the restart
    // fails, the menu is rebuilt and the tick returns to the running language, while the stored
    // value stays.
    storeMainFormValue(m_ws->formState(), mainform::kLanguage, lcid);
    if (!restartProgram())
        fillLanguageMenu();
}

QString TFormMain::selfUpdateNote() const
{
    return zircon::selfUpdateNote(QCoreApplication::applicationDirPath());
}

void TFormMain::downloadDraws()
{
    m_downloadCommands->run();
}

bool TFormMain::drawDownloadAvailable() const
{
    // True once the download commands exist, which buildCommands guarantees.
    return m_downloadCommands != nullptr;
}

// The mask sets one bit for each statistics group, so every group's prefetch files are created
// again.
void TFormMain::recreatePrefetchFiles()
{
    constexpr uint32_t kAllGroups = (1u << kStatGroupCount) - 1;  // 8191
    m_ws->createPrefetchFiles(true, kAllGroups);
}

void TFormMain::showNormColumns(bool shown)
{
    // Passed to the statistics page, which owns those columns.
    m_statsTab->showNormColumns(shown);
}

// ---------------------------------------------------------------------------
// General commands

void TFormMain::showHelp()
{
    // Opens the help file located by locateHelp in a document window that is given the form state.
    showDocument(m_helpFile, zircon::tr("Справка"), &m_ws->formState(), this);
}

QString TFormMain::aboutText() const
{
    // The product version, then the file version whose fourth part the
    // self-update compares; how the program is updated depends on whether
    // its folder can be written.
    return applicationTitle() + QStringLiteral("\r\r") + zircon::tr("Версия программы:") + u' '
           + fmt(zircon::tr("%s ( %s )"), QStringLiteral(ZIRCON_VERSION), programFileVersion())
           + QStringLiteral("\r\r") + QString::fromLatin1(kProgramName) + QStringLiteral("\r\r") + selfUpdateNote();
}

void TFormMain::showAbout()
{
    QMessageBox box(this);
    box.setWindowTitle(zircon::tr("О программе"));
    box.setIcon(QMessageBox::Information);
    box.setTextFormat(Qt::PlainText);
    // messageBoxText prepares the text, whose paragraphs are separated by "\r", for the plain-text
    // box.
    box.setText(QtHost::messageBoxText(aboutText()));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// Starts a new copy with restart arguments that carry this process's id, then ends this one. If
// the start fails, it shows the error, returns false and the program keeps running. When m_starter
// is set, it replaces the real process start.
bool TFormMain::restartProgram()
{
    const QString program = QCoreApplication::applicationFilePath();
    const QString dir = QCoreApplication::applicationDirPath();
    QStringList args = restartArguments(QCoreApplication::applicationPid());
    // The new copy starts in the program's directory, where a relative data
    // directory would name another place: it gets the absolute one.
    if (dataDirGiven(m_options.arguments))
        args << QStringLiteral("--data-dir") << m_options.dataDir;
    QString error;
    const bool started = m_starter ? m_starter(program, args, dir, &error)
                                   : startDetachedProcess(program, args, dir, &error);
    if (!started) {
        m_host->showMessage(MessageKind::Error, fmt(zircon::tr("Не удалось перезапустить программу!\r\r%s"), error));
        return false;
    }
    endProgram();
    return true;
}

// ---------------------------------------------------------------------------
// Closing

void TFormMain::endProgram()
{
    // Runs once; every later call returns at once.
    if (m_ended)
        return;
    m_ended = true;
    m_startupTimer.stop();
    // When m_ender is set, it replaces closing the window and quitting the application.
    if (m_ender) {
        m_ender();
        return;
    }
    // Later, from the main loop: the step that ends the program may be deep
    // inside the start-up work.
    QTimer::singleShot(0, this, [this] {
        close();
        QCoreApplication::quit();
    });
}

// While work is busy and the program has not ended, both the progress and the script engine are
// asked to stop and the close is ignored. busyChanged retries the close when the work ends. After
// endProgram, the close goes through even while busy.
void TFormMain::closeEvent(QCloseEvent* event)
{
    // A close during busy work stops it first and closes once it has ended;
    // the window never goes away under a running loop.
    if (!m_ended && m_ws->busy()) {
        m_ws->progress().requestStop();
        m_ws->scriptEngine().requestStop();
        m_pendingClose = true;
        event->ignore();
        return;
    }
    shutdown();
    event->accept();
}

// Runs once, whether it is reached from the destructor or from an accepted close. Both timers stop
// first so no start-up work or idle update runs during the teardown.
void TFormMain::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_startupTimer.stop();
    m_idleTimer.stop();
    // A copy that never took the data files (a second copy, a restart that
    // timed out) leaves the first copy's state alone.
    if (m_ws->stakesFile().isOpen()) {
        try {
            storeWindowState();
        } catch (const std::exception& e) {
            m_ws->showFailure(zircon::tr("Ошибка сохранения параметров программы!\r\r%s"), errorText(e));
        }
    }
    // The combination list and its undo copy are freed, the start-list cache
    // key reset, and the stakes, ratings and tables saved here as they arrive.
    m_ws->archive().clear();
    // The draws list is refreshed, with force, after the archive has been emptied, so it no longer
    // refers to the cleared data.
    m_drawsTab->refreshList(true);
    m_ws->closeStakesFile();
}

// Copies the window placement, the panel sizes, the chosen pages and the statistics settings into
// m_keys and the form state, then saves each list's columns under the main form's section.
void TFormMain::storeWindowState()
{
    const QString section = kMainFormSection.toString();
    saveWindowPlacement(m_ws->formState(), this, section);
    const QList<int> sizes = m_splitter->sizes();
    // An empty splitter, or a left side of zero width, leaves the stored width unchanged.
    if (!sizes.isEmpty() && sizes.front() > 0)
        m_keys.leftPanelWidth = sizes.front();
    m_keys.drawsExclude = m_combsTab->excludeCount();
    m_keys.filtersHeight = m_combsTab->filtersHeight();
    m_keys.drawsStatLen = m_statsTab->view().windowLength();
    m_keys.drawsStatHeight = m_statsTab->chartHeight();
    m_keys.drawsGraphLen = m_graphsTab->view().graphLength();
    m_keys.weekLen = m_weekTab->view().windowLength();
    m_keys.weekHeight = m_weekTab->chartHeight();
    // currentIndex is -1 when there are no tabs; it is clamped to page 0.
    m_keys.leftPage = std::max(0, m_leftPages->currentIndex());
    m_keys.rightPage = std::max(0, m_rightPages->currentIndex());
    m_keys.drawsStatType = m_statsTab->view().chosenCode();
    // Only a positive height replaces the stored one, so a zero height keeps the last saved value.
    if (const int height = m_scriptTab->libraryPaneHeight(); height > 0)
        m_keys.scriptLibraryHeight = height;
    m_keys.scriptLibraryFilter = m_onlinePane->filterPosition();
    // The layout commands store their keys before m_keys writes its shutdown keys to the form
    // state.
    m_layoutCommands->storeKeys();
    m_keys.storeShutdownKeys(m_ws->formState());
    // Column layouts are saved per list under the same section, each under its own name.
    saveListState(m_ws->formState(), section, m_drawsTab->list(), kDrawsListName);
    saveListState(m_ws->formState(), section, m_statsTab->list(), kDrawsStatListName);
    m_combsTab->saveListColumns(m_ws->formState(), section);
    saveGridColumns(m_ws->formState(), section, m_stakesTab->grid(), QStringLiteral("sgStakes"));
    saveListState(m_ws->formState(), section, m_scriptTab->list(), kScriptListName);
    saveListState(m_ws->formState(), section, m_ratingsTab->list(), kRatingsListName);
    saveListState(m_ws->formState(), section, m_regularsTab->list(), kRegularsListName);
    saveListState(m_ws->formState(), section, m_systemsTab->list(), QStringLiteral("lvSystems"));
}

}  // namespace zircon
