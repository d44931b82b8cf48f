#include "ui/main/StartUp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QSplitter>
#include <QTabWidget>

#include <algorithm>

#include "core/CommandLine.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/ProcessWait.h"
#include "core/Tr.h"
#include "core/WindowState.h"
#include "core/host/BusyState.h"
#include "shell/Workspace.h"
#include "stats/StatClassInfo.h"
#include "ui/combs/CombsModel.h"
#include "ui/combs/CombsTab.h"
#include "ui/draws/DrawDownloadCommands.h"
#include "ui/draws/DrawGraphsTab.h"
#include "ui/draws/DrawsModel.h"
#include "ui/draws/DrawsTab.h"
#include "ui/main/ActionSet.h"
#include "ui/main/MainFormListNames.h"
#include "ui/main/QtHost.h"
#include "ui/main/TFormFirstRun.h"
#include "ui/main/TFormMain.h"
#include "ui/main/WindowStateStore.h"
#include "ui/network/UpdateCommands.h"
#include "ui/ratings/RatingsTab.h"
#include "ui/regulars/RegularsCommands.h"
#include "ui/regulars/RegularsTab.h"
#include "ui/scripts/OnlineScriptsCommands.h"
#include "ui/scripts/OnlineScriptsPane.h"
#include "ui/scripts/ScriptTab.h"
#include "ui/stakes/StakesTab.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/statistics/WeekTab.h"
#include "ui/systems/SystemsCommands.h"
#include "ui/systems/SystemsTab.h"
#include "ui/views/CardCommands.h"
#include "ui/views/CardTab.h"
#include "ui/views/LayoutCommands.h"
#include "ui/widgets/QuestionBar.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {

namespace {

constexpr int kRestartWaitAttempts = 601;  // 100 ms apart: about one minute
constexpr int kRestartWaitIntervalMs = 100;

}  // namespace

StartUp::StartUp(TFormMain& window) : m_w(window)
{
}

// ---------------------------------------------------------------------------
// Creation sequence

void StartUp::create()
{
    try {
        useMenuFontAndClearProxy();
        hideSystemsTab();
        clearCombinationLists();
        if (!waitForPreviousCopy())
            return;
        chooseLanguageAndHelp();
        resetStateAndCreateViews();
        try {
            restorePlacementAndKeys();
            restoreListColumns();
            applyPrefetchsInitRule();
        } catch (const std::exception& e) {
            m_w.m_ws->showFailure(zircon::tr("Ошибка загрузки параметров программы!\r\r%s"), errorText(e));
        }
        loadConfiguration();
        loadProxySettings();
        registerStatistics();
        fillStatisticChoosers();
        startStartupTimer();
    } catch (const std::exception& e) {
        m_w.m_ws->showFailure(zircon::tr("Ошибка запуска программы!\r\r%s"), errorText(e));
    }
}

void StartUp::useMenuFontAndClearProxy()
{
    // Qt's fonts cover Cyrillic whatever the character set; the window takes
    // the menu font's face. The proxy record is cleared by the download's
    // settings when they arrive, and Qt's random generator seeds itself.
    QFont font = QApplication::font();
    font.setFamily(QApplication::font("QMenu").family());
    m_w.setFont(font);
}

void StartUp::hideSystemsTab()
{
    // Filled by the systems library: its tab, menu and the two system-stake
    // commands stay hidden until it shows them.
}

void StartUp::clearCombinationLists()
{
    // The list and its undo copy start empty; the start-up timer reserves
    // their room and generates the first list.
    m_w.m_ws->combs().workbench().list().clear();
    m_w.m_ws->combs().workbench().ClearUndo();
}

bool StartUp::waitForPreviousCopy()
{
    if (!hasSwitch(m_w.m_options.arguments, kSwitchRestart))
        return true;
    // The copy that restarts names itself; without its id there is nothing
    // to wait for, and the exclusive hold on the data files still keeps two
    // copies from sharing them.
    const qint64 pid = restartPid(m_w.m_options.arguments);
    if (pid <= 0)
        return true;
    const bool ended = waitForProcessExit(pid, kRestartWaitAttempts, kRestartWaitIntervalMs,
                                          [] { QCoreApplication::processEvents(); });
    if (ended)
        return true;
    m_w.m_host->showMessage(MessageKind::Error,
                        zircon::tr("Предыдущая копия программы не завершила работу в течение минуты.\r\rПрограмма будет "
                           "закрыта!"));
    m_w.endProgram();
    return false;
}

void StartUp::chooseLanguageAndHelp()
{
    // The module was installed before the windows were built, so that every
    // caption was made in its language; what that switch found is said once
    // the window is up (the start-up timer).
    m_w.locateHelp();
    m_w.fillLanguageMenu();
}

void StartUp::resetStateAndCreateViews()
{
    // The start-list cache key, the script flags and the working objects of
    // the stakes grid, graphs, card, layout, week and tables views are reset
    // and created here as those views arrive.
    m_w.m_ws->setScriptRunning(false);
    m_w.m_ws->setRegularsTestRunning(false);
}

void StartUp::restorePlacementAndKeys()
{
    restoreWindowPlacement(m_w.m_ws->formState(), &m_w, kMainFormSection.toString());
    m_w.m_keys = MainFormKeys::read(m_w.m_ws->formState());
    // Until the user sets it, the left panel is as wide as the draws need in
    // this font and scale.
    if (m_w.m_ws->formState().readString(kMainFormSection, mainform::kLeftPanelWidth).isEmpty())
        m_w.m_keys.leftPanelWidth = std::max(m_w.m_keys.leftPanelWidth, m_w.m_drawsTab->contentsWidth());
    const int total = std::max(m_w.width(), m_w.m_keys.leftPanelWidth + 100);
    m_w.m_splitter->setSizes({m_w.m_keys.leftPanelWidth, total - m_w.m_keys.leftPanelWidth});
    m_w.m_drawsTab->model()->setSortedDraws(m_w.m_keys.sortedDraws);
    m_w.m_drawsTab->model()->setColorDraws(m_w.m_keys.colorDraws);
    m_w.m_combsTab->setExcludeCount(m_w.m_keys.drawsExclude);
    m_w.m_combsTab->setFiltersHeight(m_w.m_keys.filtersHeight);
    m_w.m_combsTab->model()->setColorCombs(m_w.m_keys.colorCombs);
    m_w.m_ws->setPrefetchsEnabled(m_w.m_keys.prefetchsEnabled);
    m_w.m_statsTab->setWindowLength(m_w.m_keys.drawsStatLen);
    m_w.m_statsTab->setChartHeight(m_w.m_keys.drawsStatHeight);
    m_w.m_statsTab->view().setShowTotalLine(m_w.m_keys.showTotalLine);
    m_w.m_graphsTab->setGraphLength(m_w.m_keys.drawsGraphLen);
    m_w.m_graphsTab->setTabShown(m_w.m_keys.tabGraphs);
    m_w.m_weekTab->setWindowLength(m_w.m_keys.weekLen);
    m_w.m_weekTab->setChartHeight(m_w.m_keys.weekHeight);
    m_w.m_weekTab->view().setChartMode(static_cast<WeekChartMode>(m_w.m_keys.weekChartMode));
    m_w.m_weekTab->view().setLineChart(m_w.m_keys.weekChartType);
    m_w.m_weekTab->setTabShown(m_w.m_keys.tabWeek);
    m_w.m_ws->stakes().setLogEnabled(m_w.m_keys.stakesLogEnabled);
    m_w.m_ws->stakes().setScrollEnabled(m_w.m_keys.stakesScrollEnabled);
    m_w.m_ws->setRatingsEffMode(m_w.m_keys.ratingsEffMode);
    m_w.m_ws->setSignificanceLevel(m_w.m_keys.significanceLevel);
    m_w.m_onlinePane->setVisible(m_w.m_keys.scriptLibraryOn);
    m_w.m_scriptTab->setLibraryPaneHeight(m_w.m_keys.scriptLibraryHeight);
    m_w.m_onlinePane->setFilterPosition(m_w.m_keys.scriptLibraryFilter);
    m_w.m_cardCommands->applyKeys();
    m_w.m_layoutCommands->applyKeys();
    m_w.m_regularsCommands->applyStoredVisibility();
}

void StartUp::restoreListColumns()
{
    restoreListState(m_w.m_ws->formState(), kMainFormSection.toString(), m_w.m_drawsTab->list(), kDrawsListName);
    restoreListState(m_w.m_ws->formState(), kMainFormSection.toString(), m_w.m_statsTab->list(), kDrawsStatListName);
    m_w.m_combsTab->restoreListColumns(m_w.m_ws->formState(), kMainFormSection);
    restoreGridColumns(m_w.m_ws->formState(), kMainFormSection, m_w.m_stakesTab->grid(), QStringLiteral("sgStakes"));
    restoreListState(m_w.m_ws->formState(), kMainFormSection.toString(), m_w.m_scriptTab->list(), kScriptListName);
    restoreListState(m_w.m_ws->formState(), kMainFormSection.toString(), m_w.m_systemsTab->list(), QStringLiteral("lvSystems"));
    // The rating is loaded (and sorted) by the stored column and direction.
    restoreListState(m_w.m_ws->formState(), kMainFormSection.toString(), m_w.m_ratingsTab->list(), kRatingsListName);
    m_w.m_ws->setRatingsSortState(m_w.m_ratingsTab->list()->sortColumn(), m_w.m_ratingsTab->list()->sortDescending());
    m_w.m_cardTab->setNumberColumnWidth(m_w.m_drawsTab->list()->header()->sectionSize(0));
    restoreListState(m_w.m_ws->formState(), kMainFormSection.toString(), m_w.m_regularsTab->list(), kRegularsListName);
    // The systems list restores its state here when it arrives.
}

void StartUp::applyPrefetchsInitRule()
{
    m_w.showNormColumns(applyPrefetchsInit(m_w.m_ws->formState(), m_w.m_keys));
}

void StartUp::loadConfiguration()
{
    m_w.m_ws->loadEngineSettings();
}

void StartUp::loadProxySettings()
{
    m_w.m_downloadCommands->download().LoadProxySettings();
}

void StartUp::registerStatistics()
{
    m_w.m_ws->rebuildRegistry();
}

void StartUp::fillStatisticChoosers()
{
    // The registry was just built; the graph chooser of the draw graphs
    // takes its entries from the same fill. The method of the last run comes
    // back, and the pages it showed.
    m_w.m_statsTab->view().FillStatChoosers(false, false);
    if (!m_w.m_keys.drawsStatType.isEmpty())
        m_w.m_statsTab->chooseMethod(m_w.m_keys.drawsStatType);
    m_w.m_leftPages->setCurrentIndex(std::min(m_w.m_keys.leftPage, m_w.m_leftPages->count() - 1));
    m_w.m_rightPages->setCurrentIndex(std::min(m_w.m_keys.rightPage, m_w.m_rightPages->count() - 1));
}

void StartUp::startStartupTimer()
{
    m_w.m_startupTimer.start();
}

// ---------------------------------------------------------------------------
// Start-up timer

void StartUp::run()
{
    if (m_startupRan || m_w.m_ended)
        return;
    m_startupRan = true;
    try {
        stopTimerAndSayInitialising();
        if (!m_w.m_options.languageError.isEmpty())
            m_w.m_host->showMessage(MessageKind::Error, m_w.m_options.languageError);
        {
            BusyScope busy(m_w.m_ws->busyState(), *m_w.m_host);
            reserveCombinationLists();
            appendVersionToCaption();
            resetDrawsOffset();
            if (!openStakesFile())
                return;
            loadDataFiles();
            if (!batchSwitch())
                fillOnlineLists();
            attachRatingsSort();
            if (runLoadOnly())
                return;
            if (checkForInstalledUpdate()) {
                m_w.restartProgram();
                return;
            }
            if (runFullRecreate())
                return;
            if (createMissingPrefetchFiles())
                return;
        }
        offerDrawDownload();
        showFirstRunDialog();
        openDocumentArgument();
        m_startupDone = true;
    } catch (const std::exception& e) {
        m_w.m_ws->showFailure(zircon::tr("Ошибка инициализации программы!\r\r%s"), errorText(e));
    }
    m_w.updateCommandStates();
}

void StartUp::openDocumentArgument()
{
    // A script or a list double-clicked in the file manager opens in place of
    // the working one, as its "Открыть" command would open it.
    const QString document = documentArgument(m_w.m_options.arguments);
    if (document.isEmpty())
        return;
    if (QFileInfo(document).suffix().compare(QStringLiteral("lsc"), Qt::CaseInsensitive) == 0) {
        if (m_w.m_ws->script().openFile(document))
            m_w.m_rightPages->setCurrentWidget(m_w.m_scriptTab);
    } else {
        m_w.m_ws->combs().openFile(document);
    }
}

void StartUp::stopTimerAndSayInitialising()
{
    m_w.m_startupTimer.stop();
    m_w.m_host->setStatusText(kProgressPanel, zircon::tr("Инициализация..."));
}

void StartUp::reserveCombinationLists()
{
    // Room for the full set in the combination list and its undo copy; the
    // ratings add the expected match distribution here.
    m_w.m_ws->combs().reserveFullSet();
}

void StartUp::appendVersionToCaption()
{
    m_w.setWindowTitle(TFormMain::applicationTitle() + zircon::tr(" версия ") + QStringLiteral(ZIRCON_VERSION));
}

void StartUp::resetDrawsOffset()
{
    m_w.m_ws->setDrawsOffset(0);
}

bool StartUp::openStakesFile()
{
    if (m_w.m_ws->openStakesFile())
        return true;
    m_w.endProgram();
    return false;
}

void StartUp::loadDataFiles()
{
    m_w.m_ws->loadArchive();
    generateInitialCombinations();
    m_w.m_ws->refreshAllViews(true);
    loadRatingsRegularsAndScript();
}

void StartUp::generateInitialCombinations()
{
    // The starting list from the stored generation settings.
    m_w.m_ws->combs().generate(m_w.m_ws->statList().GenerateMode, m_w.m_ws->statList().GenerateParams);
}

void StartUp::loadRatingsRegularsAndScript()
{
    // The ratings are read with the stakes file; the regulars after them,
    // while their tab is shown.
    m_w.m_ws->regularCommands().load();
    m_w.m_ws->script().load();
}

void StartUp::fillOnlineLists()
{
    // What the network refuses at start is said once, in a notice that
    // does not hold the window; the panes say why they are empty.
    QStringList failures;
    auto gather = [&failures](const QString& text) { failures.append(text); };
    m_w.m_onlineCommands->setFailureSink(gather);
    m_w.m_systemsCommands->setFailureSink(gather);
    m_w.m_onlineCommands->load(true);
    m_w.m_systemsCommands->applyStoredVisibility(true);
    m_w.m_onlineCommands->setFailureSink({});
    m_w.m_systemsCommands->setFailureSink({});
    if (failures.isEmpty())
        return;
    auto* notice = new QMessageBox(QMessageBox::Warning, zircon::tr("Предупреждение"),
                                   startNetworkNoticeText(failures), QMessageBox::Close, &m_w);
    notice->setObjectName(QStringLiteral("startNetworkNotice"));
    notice->setWindowModality(Qt::NonModal);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
}

QString StartUp::drawUpdateQuestion()
{
    return zircon::tr("Обновить список тиражей?\r\rДля выполнения обновления необходимо действующее "
                      "подключение к сети Интернет.");
}

QString StartUp::startNetworkNoticeText(const QStringList& failures)
{
    QStringList texts;
    for (const QString& f : failures)
        texts.append(QString(f).replace(QStringLiteral("\r\r"), QStringLiteral("\n")));
    return zircon::tr("При запуске программы не удалось получить данные из сети:") + QStringLiteral("\n\n")
           + texts.join(QStringLiteral("\n\n"));
}

void StartUp::attachRatingsSort()
{
    // A click on a heading sorts the rating itself, which saves it.
    QObject::connect(m_w.m_ratingsTab->list(), &TRSortListView::sortStateChanged, &m_w,
            [this](int column, bool descending) { m_w.m_ws->sortRatings(column, descending); });
}

bool StartUp::batchSwitch() const
{
    return hasSwitch(m_w.m_options.arguments, kSwitchLoadOnly) || hasSwitch(m_w.m_options.arguments, kSwitchFullRecreate)
           || hasSwitch(m_w.m_options.arguments, kSwitchFullRefresh);
}

bool StartUp::runLoadOnly()
{
    if (!hasSwitch(m_w.m_options.arguments, kSwitchLoadOnly))
        return false;
    // Run from a scheduler, nobody answers a box: whatever the network says
    // goes to standard error and the program ends.
    m_w.m_host->setUnattended(true);
    m_w.downloadDraws();
    m_w.m_host->setUnattended(false);
    if (hasSwitch(m_w.m_options.arguments, kSwitchFullRecreate) || hasSwitch(m_w.m_options.arguments, kSwitchFullRefresh))
        return false;
    m_w.endProgram();
    return true;
}

bool StartUp::checkForInstalledUpdate()
{
    // True when the silent check (with `AutoUpdates` on and an update host
    // set) installed a new version; the start-up then restarts the program.
    return m_w.m_updateCommands && m_w.m_updateCommands->startupCheck();
}

bool StartUp::runFullRecreate()
{
    if (!hasSwitch(m_w.m_options.arguments, kSwitchFullRecreate))
        return false;
    m_w.recreatePrefetchFiles();
    m_w.endProgram();
    return true;
}

bool StartUp::createMissingPrefetchFiles()
{
    const bool fullRefresh = hasSwitch(m_w.m_options.arguments, kSwitchFullRefresh);
    // The missing files only; "fullrefresh" forces them even while
    // prefetching is off.
    m_w.m_ws->createPrefetchFiles(fullRefresh, 0);
    if (!fullRefresh)
        return false;
    m_w.endProgram();
    return true;
}

void StartUp::offerDrawDownload()
{
    // Asking makes sense only once there is a download to run.
    if (!m_w.drawDownloadAvailable())
        return;
    switch (m_w.m_keys.downloadDrawsOnStart) {
    case 0:
        // Asked in the window's strip: the start never waits on a box, and
        // Yes runs the command as its menu item would (not while busy).
        m_w.m_questionBar->ask(drawUpdateQuestion(),
                               [window = &m_w] { window->actions().trigger(QStringLiteral("DrawsDownload")); });
        break;
    case 1:
        m_w.downloadDraws();
        break;
    default:
        break;
    }
}

void StartUp::showFirstRunDialog()
{
    if (!m_w.m_keys.firstRun)
        return;
    TFormFirstRun dialog(m_w.m_helpFile, &m_w);
    dialog.exec();
    if (dialog.dontShowAgain()) {
        storeMainFormToggle(m_w.m_ws->formState(), mainform::kFirstRun, false);
        m_w.m_keys.firstRun = false;
    }
}

}  // namespace zircon
