/*
 * Registers the script page's commands in an ActionSet and carries them out on the Workspace:
 * opening, saving and appending script files, adding, cloning and editing lines through the line
 * editor, deleting and reordering, forecast and test runs, stopping a run and the run log switch.
 * Most commands are enabled only while the script engine is idle; the run commands ask the
 * engine's canRun, and stop is enabled only during a run not yet asked to stop. Line commands take
 * the focused or selected lines from ScriptTab and reselect the line they changed. Runs work on a
 * copy of the script with options built from MainFormKeys, and afterRun moves the statistics tab
 * to the method and window the run ended on.
 */
#include "ui/scripts/ScriptCommands.h"

#include <QDialog>
#include <QLineEdit>

#include "core/Format.h"
#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "scripts/ScriptColumns.h"
#include "scripts/SurvivalChart.h"
#include "shell/ScriptEngine.h"
#include "shell/ScriptLogFiles.h"
#include "shell/Workspace.h"
#include "ui/main/ActionSet.h"
#include "ui/scripts/ScriptTab.h"
#include "ui/scripts/TFormScript.h"
#include "ui/scripts/TFormTestCnt.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/FileDialogs.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {

namespace {

// Marked with ZT and translated by tr where it is used, so the text follows the language at call
// time.
const char* const kScriptFilter = ZT("Файлы сценариев (*.lsc)");

FileDialogRequest scriptOpenRequest(const QString& title)
{
    // An open-file request titled by the caller, filtered to script files and defaulting to the
    // "lsc" suffix.
    return {false, title, zircon::tr(kScriptFilter), QStringLiteral("lsc")};
}

}  // namespace

ScriptCommands::ScriptCommands(Workspace& workspace, ScriptTab& tab, StatisticsTab& stats, MainFormKeys& keys,
                               std::function<bool()> sortedDraws, QWidget* dialogParent)
    : m_ws(workspace),
      m_tab(tab),
      m_stats(stats),
      m_keys(keys),
      m_sortedDraws(std::move(sortedDraws)),
      m_parent(dialogParent)
{
}

QStringList ScriptCommands::menuOrder()
{
    // The runs lead: they are what the script is for, and "Стоп" keeps its
    // letter ahead of the file and line commands.
    return {QStringLiteral("ScriptRun"),   QStringLiteral("ScriptTest"),  QStringLiteral("ScriptStop"),
            QStringLiteral("-"),           QStringLiteral("ScriptOpen"),  QStringLiteral("ScriptSave"),
            QStringLiteral("-"),           QStringLiteral("ScriptAdd"),   QStringLiteral("ScriptEmpty"),
            QStringLiteral("ScriptLoad"),  QStringLiteral("ScriptClone"), QStringLiteral("ScriptEdit"),
            QStringLiteral("-"),           QStringLiteral("ScriptDel"),   QStringLiteral("ScriptClr"),
            QStringLiteral("-"),           QStringLiteral("ScriptUp"),    QStringLiteral("ScriptDown"),
            QStringLiteral("-"),           QStringLiteral("LogToggle"),   QStringLiteral("LogsDelete")};
}

bool ScriptCommands::idle() const
{
    // Idle means no script run is in progress; it guards every editing and file command.
    return !m_ws.scriptEngine().running();
}

bool ScriptCommands::stepLineSelected() const
{
    // A step line is a focused selected line whose options cell has text; a line with an empty
    // options cell fails, so clone and edit stay disabled on it.
    const int line = m_tab.focusedSelectedLine();
    return line >= 0
           && !scriptCellText(m_ws.script().script().line(line), ScriptColOptions, m_ws.statList()).isEmpty();
}

bool ScriptCommands::canMoveUp() const
{
    return m_tab.focusedSelectedLine() > 0;
}

bool ScriptCommands::canMoveDown() const
{
    const int line = m_tab.focusedSelectedLine();
    return line >= 0 && line < m_ws.script().count() - 1;
}

void ScriptCommands::addTo(ActionSet& actions)
{
    // These predicates combine idle with each command's own condition and decide whether each
    // action is enabled.
    auto idle = [this] { return this->idle(); };
    auto hasLine = [this] { return this->idle() && m_ws.script().count() > 0; };
    auto stepLine = [this] { return this->idle() && stepLineSelected(); };
    // The run commands leave the decision to the engine, which is given the script as it stands.
    auto canRun = [this] { return m_ws.scriptEngine().canRun(m_ws.script().script()); };
    actions.add({"ScriptOpen", ZT("Открыть"), ZT("Загрузить сценарий из файла"), QKeySequence(Qt::CTRL | Qt::Key_J),
                 idle, [this] { open(); }, {}, kOpensDialog});
    actions.add({"ScriptSave", ZT("Сохранить"), ZT("Сохранить сценарий в файле"), QKeySequence(Qt::CTRL | Qt::Key_I),
                 hasLine, [this] { save(); }, {}, kOpensDialog});
    actions.add({"ScriptAdd", ZT("Добавить фильтры"), ZT("Добавить новую команду в сценарий"),
                 QKeySequence(Qt::CTRL | Qt::Key_Insert), idle, [this] { add(); }, {}, kOpensDialog});
    actions.add({"ScriptEmpty", ZT("Добавить разделитель"), ZT("Добавить разделитель в сценарий"),
                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Insert), hasLine, [this] { addSeparator(); }, {}});
    actions.add({"ScriptLoad", ZT("Добавить сценарий"), ZT("Добавить выбранный сценарий из файла в текущий сценарий"),
                 QKeySequence(), idle, [this] { load(); }, {}, kOpensDialog});
    actions.add({"ScriptClone", ZT("Клонировать"),
                 ZT("Добавить новую команду в сценарий и скопировать в нее данные из выделенной"),
                 QKeySequence(Qt::CTRL | Qt::Key_K), stepLine, [this] { clone(); }, {}, kOpensDialog});
    // Enter of the main keyboard and of the keypad alike; the menu shows
    // the key by its name, "Ctrl+Enter".
    QAction* editAction =
        actions.add({"ScriptEdit", ZT("Изменить"), ZT("Редактировать выделенную команду"),
                     QKeySequence(Qt::CTRL | Qt::Key_Enter), stepLine, [this] { edit(); }, {}, kOpensDialog});
    editAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::CTRL | Qt::Key_Return)});
    // Deleting lines is a key of the list, as deleting stakes is of the grid.
    actions.add({"ScriptDel", ZT("Удалить"), ZT("Удалить выделенные строки"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                 [this] { return this->idle() && !m_tab.selectedLines().empty(); }, [this] { deleteSelected(); }, {},
                 false, m_tab.list()});
    actions.add({"ScriptClr", ZT("Удалить все"), ZT("Удалить весь сценарий"), QKeySequence(), hasLine,
                 [this] { deleteAll(); }, {}});
    actions.add({"ScriptUp", ZT("Переместить вверх"), ZT("Переместить выделенную строку вверх"),
                 QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { return this->idle() && canMoveUp(); },
                 [this] { moveUp(); }, {}});
    actions.add({"ScriptDown", ZT("Переместить вниз"), ZT("Переместить выделенную строку вниз"),
                 QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { return this->idle() && canMoveDown(); },
                 [this] { moveDown(); }, {}});
    actions.add({"ScriptRun", ZT("Прогноз"), ZT("Выполнить сценарий для текущего тиража и смещения"),
                 QKeySequence(Qt::Key_F10), canRun, [this] { runForecast(); }, {}});
    actions.add({"ScriptTest", ZT("Тест"), ZT("Тестирование сценария на основе результатов предыдуших тиражей"),
                 QKeySequence(Qt::CTRL | Qt::Key_F10), canRun, [this] { runTest(); }, {}, kOpensDialog});
    // Enabled only while a run is going and no stop has been requested yet, so a second stop
    // request is not offered.
    CommandSpec stopSpec{"ScriptStop", ZT("Стоп"), ZT("Остановить выполнение сценария"),
                         QKeySequence(Qt::CTRL | Qt::Key_X),
                         [this] {
                             const ScriptEngine& engine = m_ws.scriptEngine();
                             return engine.running() && !engine.stopRequested();
                         },
                         [this] { stop(); }, {}};
    // The run it stops keeps the window busy.
    stopSpec.duringRun = true;
    actions.add(stopSpec);
    // The checked state is read from m_keys, which toggleLog flips.
    actions.add({"LogToggle", ZT("Журнал выполнения сценария"),
                 ZT("Создание подробного журнала выполнения сценария для анализа его работы"), QKeySequence(), idle,
                 [this] { toggleLog(); }, [this] { return m_keys.scriptLogEnabled; }});
    actions.add({"LogsDelete", ZT("Удалить журналы выполнения сценариев"),
                 ZT("Удалить файлы журналов выполнения сценария"), QKeySequence(), idle,
                 [this] { deleteScriptLogs(m_ws); }, {}});
}

// ---------------------------------------------------------------------------
// Files

void ScriptCommands::open()
{
    // An empty path means the dialog was cancelled, and the script stays as it was.
    const QString file = chooseFile(m_parent, scriptOpenRequest(zircon::tr("Открыть")));
    if (file.isEmpty())
        return;
    m_ws.script().openFile(file);
}

void ScriptCommands::save()
{
    const QString file = chooseFile(m_parent, saveFileRequest(zircon::tr("Сохранить"), zircon::tr(kScriptFilter),
                                                              QStringLiteral("lsc"), zircon::tr("Сценарий")));
    if (file.isEmpty())
        return;
    m_ws.script().saveToFile(file);
}

void ScriptCommands::load()
{
    const QString file = chooseFile(m_parent, scriptOpenRequest(zircon::tr("Добавить сценарий")));
    if (file.isEmpty())
        return;
    m_ws.script().appendFile(file);
}

// ---------------------------------------------------------------------------
// Lines

bool ScriptCommands::editLine(const QString& title, QString* text)
{
    // Returns true only when the user accepts, and then text holds the edited line; the draw
    // exclusions, host, statistics view and method list are passed through to the editor.
    return editScriptLine(title, m_keys.drawsExclude, text, m_ws.host(), m_stats.view(), m_ws.statList(), m_parent);
}

void ScriptCommands::appendAndShow(const QString& text)
{
    // The selection is cleared first so selectOnly leaves just the new line selected; a negative
    // line from append leaves nothing selected.
    m_tab.clearSelection();
    const int line = m_ws.script().append(text);
    if (line >= 0)
        m_tab.selectOnly(line);
}

void ScriptCommands::add()
{
    QString text;
    if (editLine(TFormScript::newLineTitle(), &text))
        appendAndShow(text);
}

void ScriptCommands::addSeparator()
{
    // An empty text is appended as the separator line.
    appendAndShow(QString());
}

void ScriptCommands::clone()
{
    if (!stepLineSelected())
        return;
    // The editor starts from a copy of the selected line; the result is appended, and the original
    // line is left untouched.
    QString text = m_ws.script().script().line(m_tab.focusedSelectedLine());
    if (editLine(TFormScript::newLineTitle(), &text))
        appendAndShow(text);
}

void ScriptCommands::edit()
{
    if (!stepLineSelected())
        return;
    const int line = m_tab.focusedSelectedLine();
    QString text = m_ws.script().script().line(line);
    // The line is rewritten only when the editor was accepted; cancelling keeps the old text.
    if (editLine(TFormScript::editLineTitle(), &text))
        m_ws.script().setLine(line, text);
}

void ScriptCommands::deleteSelected()
{
    // The confirmation counts the selected lines, e.g. three selected lines are named as 3 in the
    // question.
    const std::vector<int> lines = m_tab.selectedLines();
    if (lines.empty())
        return;
    if (!m_ws.host().showMessage(MessageKind::Question, deleteConfirmationText(static_cast<int>(lines.size())), true))
        return;
    {
        // The busy scope sits in its own block so the busy state ends before the selection is
        // cleared.
        BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Удаление строк..."));
        m_ws.script().removeLines(lines);
    }
    m_tab.clearSelection();
}

void ScriptCommands::deleteAll()
{
    const int count = m_ws.script().count();
    // An empty script returns without asking; otherwise the user must confirm deleting every line.
    if (count == 0 || !m_ws.host().showMessage(MessageKind::Question, deleteConfirmationText(count), true))
        return;
    BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Удаление строк..."));
    m_ws.script().clear();
}

void ScriptCommands::moveUp()
{
    const int line = m_tab.focusedSelectedLine();
    // The selection follows the line to its new place, and only when the move reported success.
    if (line > 0 && m_ws.script().moveUp(line))
        m_tab.selectOnly(line - 1);
}

void ScriptCommands::moveDown()
{
    const int line = m_tab.focusedSelectedLine();
    // The bounds match canMoveDown, so a stale shortcut on the last line does nothing.
    if (line >= 0 && line < m_ws.script().count() - 1 && m_ws.script().moveDown(line))
        m_tab.selectOnly(line + 1);
}

// ---------------------------------------------------------------------------
// Runs

ScriptRunOptions ScriptCommands::runOptions() const
{
    ScriptRunOptions options;
    options.logEnabled = m_keys.scriptLogEnabled;
    options.checkOnLine = m_keys.stakesCheckOnLine;
    // An unset sortedDraws callback counts as false.
    options.sorted = m_sortedDraws && m_sortedDraws();
    options.significanceLevel = m_ws.significanceLevel();
    options.jobs = m_keys.scriptTestJobs;
    return options;
}

void ScriptCommands::afterRun(const ScriptRunResult& result)
{
    // The statistics tab shows the method and window the run ended with.
    if (result.lastMethod >= 0 && result.lastMethod < m_ws.statList().Count()) {
        m_stats.chooseMethod(m_ws.statList().ItemCode(result.lastMethod));
        if (result.lastWindowLength > 0)
            m_stats.setWindowLength(result.lastWindowLength);
    }
}

void ScriptCommands::setScriptPage(std::function<bool()> shown, std::function<void()> show)
{
    m_pageShown = std::move(shown);
    m_showPage = std::move(show);
}

QString ScriptCommands::forecastQuestionText(size_t count)
{
    // The question names how many combinations the working list holds now, the list the forecast
    // will replace.
    return fmt(zircon::tr("Выполнить прогноз по сценарию?\r\rРабочий список комбинаций (%d) будет заменен "
                          "списком сценария; команда \"Отменить\" вернет его."),
               static_cast<int64_t>(count));
}

void ScriptCommands::runForecast()
{
    // F10 reaches the window from every page: away from the script it shows
    // which script is meant and asks before the user's list is replaced.
    if (m_pageShown && !m_pageShown()) {
        if (m_showPage)
            m_showPage();
        const size_t count = m_ws.combs().list().count();
        // An empty working list has nothing to lose, so the question is asked only when count is
        // above zero.
        if (count > 0 && !m_ws.host().showMessage(MessageKind::Question, forecastQuestionText(count), true))
            return;
    }
    // The script is copied: the run must not follow edits made meanwhile.
    const Script script = m_ws.script().script();
    afterRun(m_ws.scriptEngine().runForecast(script, runOptions()));
}

void ScriptCommands::runTest()
{
    ScriptEngine& engine = m_ws.scriptEngine();
    // With no draw available to test against, an error is shown and no dialog opens.
    if (engine.maxTestCount() < 1) {
        m_ws.host().showMessage(MessageKind::Error, ScriptEngine::testNeedsTwoDrawsText());
        return;
    }
    const std::optional<TestRunChoice> choice = TFormTestCnt::ask(engine.maxTestCount(), m_ws.significanceLevel(), m_parent);
    if (!choice)
        return;
    // A changed significance level is kept in the workspace, in m_keys and in the stored form
    // state, so the next dialog and later sessions start from it.
    if (choice->level != m_ws.significanceLevel()) {
        m_ws.setSignificanceLevel(choice->level);
        m_keys.significanceLevel = choice->level;
        storeMainFormReal(m_ws.formState(), mainform::kSignificanceLevel, choice->level);
    }
    const Script script = m_ws.script().script();
    ScriptRunOptions options = runOptions();
    // The training passes come only from the dialog; forecasts keep the default in
    // ScriptRunOptions.
    options.trainPasses = choice->trainPasses;
    const ScriptRunResult result = engine.runTest(script, choice->count, options);
    afterRun(result);
    // A test without a report (stopped before a pass ended) hides the last one.
    m_tab.showSurvivalReport(result.survival.empty() ? QString() : result.survival.text(),
                             result.survival.empty() ? ChartData() : survivalChart(result.survival));
}

void ScriptCommands::stop()
{
    ScriptEngine& engine = m_ws.scriptEngine();
    // Repeats the enabled check, since stop can be called while the action's state is out of date.
    if (!engine.running() || engine.stopRequested())
        return;
    // The stop is requested only after the user confirms; the engine ends the run itself.
    if (m_ws.host().showMessage(MessageKind::Question, ScriptEngine::stopQuestionText(), true))
        engine.requestStop();
}

void ScriptCommands::toggleLog()
{
    // The flag is flipped first and then stored, so the form state holds the new value.
    m_keys.scriptLogEnabled = !m_keys.scriptLogEnabled;
    storeMainFormToggle(m_ws.formState(), mainform::kScriptLogEnabled, m_keys.scriptLogEnabled);
}

}  // namespace zircon
