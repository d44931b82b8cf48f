/*
 * Checks the script page of the main window through its model, dialogs, commands and report panel.
 * ScriptModel is built straight on a Workspace's script, TFormTestCnt is checked alone, and the
 * rest runs against a sample main window whose list selection and message-box answers the fixture
 * sets. Dialogs and file pickers never open: setDialogRunner and setFileDialogAnswerer replace
 * them with lambdas that fill in the form and return a result code. A running script is watched
 * through the list's selection, because the engine selects the line it runs while the triggering
 * call is still on the stack.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>

#include <QApplication>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>

#include "core/MainFormKeys.h"
#include "core/host/BusyState.h"
#include "shell/Workspace.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/FileDialogs.h"
#include "ui/main/Mnemonics.h"
#include "ui/SampleWindow.h"
#include "ui/scripts/ScriptCommands.h"
#include "ui/scripts/ScriptModel.h"
#include "ui/scripts/ScriptTab.h"
#include "ui/stakes/StakesTab.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/scripts/TFormScript.h"
#include "ui/scripts/TFormTestCnt.h"
#include "ui/widgets/TRSortListView.h"
#include "charts/ChartWidget.h"

namespace zircon {
namespace {

// Three script lines shared by the tests. The text before the first bar turns into the options
// column and the last field into the comment column, as the model test shows; kStepB has an empty
// comment.
const QString kStepA = QStringLiteral("EXCL:5#RAND#CLR#NEX| | | | | | | |note");
const QString kStepB = QStringLiteral("FULL:0#LAST| | | | | | | |");
const QString kStepC = QStringLiteral("CURR:0#NONE| | | | | | | |third");

QString cell(const QAbstractItemModel& model, int row, int column)
{
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

// Rows are checked for four kinds of line: a step with a comment, a null line, a line of blanks
// and a step with no comment.
TEST(ScriptModel, ShowsEveryLineInNineColumnsAndFollowsTheScript)
{
    test::TempDir dir;
    test::FakeHost host;
    Workspace ws(dir.path(), host);
    ASSERT_TRUE(ws.script().load());
    ScriptModel model(ws.script(), ws.statList());
    // The callback ties the model to the script's changes; the appends, the in-place edit, the
    // removal and the clear below are seen by the model only through it.
    ws.script().setChangedCallback([&model] { model.refresh(); });
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_EQ(model.columnCount(), 9);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Комментарии"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Опции"));
    EXPECT_EQ(model.headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Фильтр 7"));

    // Null and blank-only lines are expected to show empty comment and options cells, just like
    // the filter columns.
    struct Case {
        QString line;
        QString comment;
        QString options;
    } cases[] = {
        {kStepA, QStringLiteral("note"),
         QStringLiteral("Исключить 5 тиражей; Случайно; Удалить ставки; Только новые ставки")},
        {QString(), QString(), QString()},
        {QStringLiteral("   "), QString(), QString()},
        {kStepB, QString(), QStringLiteral("Исходный список; Последняя; Все создаваемые ставки")},
    };
    // A negative index from append counts as a failed append.
    for (const Case& c : cases)
        ASSERT_GE(ws.script().append(c.line), 0) << c.line.toStdString();
    ASSERT_EQ(model.rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(cell(model, r, 0), cases[r].comment) << r;
        EXPECT_EQ(cell(model, r, 1), cases[r].options) << r;
        // Columns 2 to 8 are the filter columns, and none of these lines fills them.
        for (int c = 2; c < 9; ++c)
            EXPECT_EQ(cell(model, r, c), QString()) << r << ":" << c;
    }

    // A line changed in place keeps the selection on its row.
    QItemSelectionModel selection(&model);
    selection.select(model.index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Row 3 is rewritten with kStepC, so both its comment and its options change while the row
    // keeps its place.
    ASSERT_TRUE(ws.script().setLine(3, kStepC));
    EXPECT_EQ(cell(model, 3, 0), QStringLiteral("third"));
    EXPECT_EQ(cell(model, 3, 1), QStringLiteral("Текущий список; Не делать ставок; Все создаваемые ставки"));
    EXPECT_TRUE(selection.isRowSelected(3, {}));

    // Removing the null and blank rows leaves kStepA and kStepC, so "third" moves up to row 1.
    ASSERT_TRUE(ws.script().removeLines({1, 2}));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(cell(model, 1, 0), QStringLiteral("third"));
    ASSERT_TRUE(ws.script().clear());
    EXPECT_EQ(model.rowCount(), 0);
}

// The initial count is the smaller of ten and the maximum: 1240 gives 10, 10 gives 10, and 3 and 1
// give themselves.
TEST(TFormTestCnt, OffersOneToTheDrawsBeforeTheLastStartingAtTen)
{
    struct Case {
        int maximum;
        int initial;
    } cases[] = {{1240, 10}, {10, 10}, {3, 3}, {1, 1}};
    for (const Case& c : cases) {
        TFormTestCnt dialog(c.maximum);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Количество тестов"));
        QSpinBox* edit = dialog.testCountEdit();
        EXPECT_EQ(edit->objectName(), QStringLiteral("edTestCount"));
        EXPECT_EQ(edit->minimum(), 1) << c.maximum;
        EXPECT_EQ(edit->maximum(), c.maximum);
        EXPECT_EQ(dialog.testCount(), c.initial) << c.maximum;
        // A value past the maximum is clamped by the spin box, so the count read back equals the
        // maximum.
        edit->setValue(c.maximum + 5);
        EXPECT_EQ(dialog.testCount(), c.maximum) << "no more tests than draws before the last";
    }

    // The dialog gives the count, the walk-forward's training passes and the
    // level, or nothing when it was cancelled.
    setDialogRunner([](QDialog& d) {
        auto& form = dynamic_cast<TFormTestCnt&>(d);
        form.testCountEdit()->setValue(7);
        return int(QDialog::Accepted);
    });
    // Here 100 bounds the count and 0.01 is the level passed in; the runner only sets the count,
    // so the level comes back as given.
    std::optional<TestRunChoice> chosen = TFormTestCnt::ask(100, 0.01);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->count, 7);
    EXPECT_EQ(chosen->trainPasses, 0) << "no walk-forward unless asked";
    EXPECT_DOUBLE_EQ(chosen->level, 0.01);
    setDialogRunner([](QDialog& d) {
        auto& form = dynamic_cast<TFormTestCnt&>(d);
        form.testCountEdit()->setValue(12);
        form.walkForwardBox()->setChecked(true);
        EXPECT_TRUE(form.trainEdit()->isEnabled());
        // Training passes may go up to one less than the count, so a count of 12 allows 11 at
        // most.
        EXPECT_EQ(form.trainEdit()->maximum(), 11) << "one pass at least is left to judge";
        form.trainEdit()->setValue(8);
        form.levelEdit()->setValue(0.1);
        return int(QDialog::Accepted);
    });
    chosen = TFormTestCnt::ask(100, 0.05);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->count, 12);
    EXPECT_EQ(chosen->trainPasses, 8);
    EXPECT_DOUBLE_EQ(chosen->level, 0.1);
    setDialogRunner([](QDialog& d) {
        auto& form = dynamic_cast<TFormTestCnt&>(d);
        form.testCountEdit()->setValue(1);
        form.walkForwardBox()->setChecked(true);
        // With a count of 1 the walk-forward box is disabled, so checking it still gives zero
        // training passes.
        EXPECT_FALSE(form.walkForwardBox()->isEnabled()) << "one pass cannot be split";
        return int(QDialog::Accepted);
    });
    chosen = TFormTestCnt::ask(100, 0.05);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->trainPasses, 0);
    setDialogRunner([](QDialog& d) {
        dynamic_cast<TFormTestCnt&>(d).testCountEdit()->setValue(7);
        return int(QDialog::Rejected);
    });
    // A rejected dialog yields an empty optional, even though a count was typed.
    EXPECT_FALSE(TFormTestCnt::ask(100, 0.05));
    // Clears the hook so later dialogs no longer go through a lambda built for this test.
    setDialogRunner({});
}

// The main window with a script of its own and the list's selection set by
// the test: focus on `current`, the rows of `selected` selected.
class ScriptCommandsTest : public ::testing::Test {
protected:
    // Every test starts from an empty script and builds its lines with fill.
    void SetUp() override
    {
        ASSERT_EQ(script().count(), 0);
        // The runs below start where the user reads the script.
        w->rightPages()->setCurrentWidget(&tab());
    }
    // Both hooks are global, and the tests' lambdas capture locals by reference, so they are
    // cleared before those locals go.
    void TearDown() override
    {
        setDialogRunner({});
        setFileDialogAnswerer({});
    }

    WorkingScript& script() { return w->workspace().script(); }
    ScriptTab& tab() { return *w->scriptTab(); }
    // The lines as stored in the script itself, not as the list shows them.
    QStringList lines() { return script().script().lines(); }
    void fill(const QStringList& text)
    {
        for (const QString& line : text)
            ASSERT_GE(script().append(line), 0);
    }
    // The focus is set with NoUpdate, so it moves without selecting its row; a current of -1
    // leaves no focused row. Only the rows in `selected` end up selected.
    void select(int current, std::initializer_list<int> selected)
    {
        TRSortListView* list = tab().list();
        list->selectionModel()->clear();
        if (current >= 0)
            list->selectionModel()->setCurrentIndex(list->model()->index(current, 0), QItemSelectionModel::NoUpdate);
        for (int r : selected)
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Reads the state last computed; callers call updateCommandStates first when the state may be
    // stale.
    bool enabled(const char* name) { return w->actions().enabledNow(QString::fromLatin1(name)); }
    // Answers the next message boxes with `answer` and records them.
    void answer(bool yes)
    {
        w->host().setAnswerer([this, yes](MessageKind kind, const QString& text, bool defaultNo) {
            boxes.push_back({kind, text, defaultNo});
            return yes;
        });
    }

    // The sample main window; `w->` reaches the window itself, while `w.dir` and `w.window` are
    // its directory and owning pointer.
    test::SampleWindow w;
    std::vector<test::FakeHost::Message> boxes;
};

TEST_F(ScriptCommandsTest, TheTabFollowsTheStakesWithItsMenuListAndStatusBar)
{
    QTabWidget* pages = w->rightPages();
    // The script page must not be the first page, because the stakes page comes just before it.
    const int index = pages->indexOf(w->scriptTab());
    ASSERT_GE(index, 1);
    EXPECT_EQ(pages->tabText(index), QStringLiteral("Сценарий"));
    EXPECT_EQ(pages->widget(index - 1), static_cast<QWidget*>(w->stakesTab()));
    QStringList titles;
    for (QAction* a : w->menuBar()->actions())
        titles << withoutMnemonic(a->text());
    // Menu titles are compared with their mnemonic markers removed.
    const qsizetype stakes = titles.indexOf(QStringLiteral("Ставки"));
    ASSERT_GE(stakes, 0);
    EXPECT_EQ(titles.value(stakes + 1), QStringLiteral("Сценарий"));

    EXPECT_EQ(tab().list()->objectName(), QStringLiteral("lvScript"));
    EXPECT_EQ(tab().list()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(tab().statusBar()->objectName(), QStringLiteral("sbScript"));
    // Panels 1 to 4 hold the line count, the cycle, the running line and the stake count, and all
    // start at zero.
    EXPECT_EQ(tab().panelText(1), QStringLiteral("Строк: 0"));
    EXPECT_EQ(tab().panelText(2), QStringLiteral("Цикл: 0"));
    EXPECT_EQ(tab().panelText(3), QStringLiteral("Строка: 0"));
    EXPECT_EQ(tab().panelText(4), QStringLiteral("Ставок: 0"));
    // A null line counts as a line, so two lines give a count of 2.
    fill({kStepA, QString()});
    EXPECT_EQ(tab().panelText(1), QStringLiteral("Строк: 2"));
    EXPECT_EQ(tab().list()->model()->rowCount(), 2);

    // The keys as given; Enter of the main keyboard edits as well.
    struct Key {
        const char* command;
        QKeySequence key;
    } keys[] = {{"ScriptOpen", QKeySequence(Qt::CTRL | Qt::Key_J)},
                {"ScriptSave", QKeySequence(Qt::CTRL | Qt::Key_I)},
                {"ScriptAdd", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
                {"ScriptEmpty", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Insert)},
                {"ScriptClone", QKeySequence(Qt::CTRL | Qt::Key_K)},
                {"ScriptEdit", QKeySequence(Qt::CTRL | Qt::Key_Enter)},
                {"ScriptDel", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
                {"ScriptUp", QKeySequence(Qt::CTRL | Qt::Key_Up)},
                {"ScriptDown", QKeySequence(Qt::CTRL | Qt::Key_Down)},
                {"ScriptRun", QKeySequence(Qt::Key_F10)},
                {"ScriptTest", QKeySequence(Qt::CTRL | Qt::Key_F10)},
                {"ScriptStop", QKeySequence(Qt::CTRL | Qt::Key_X)}};
    for (const Key& k : keys) {
        QAction* a = w->actions().action(QString::fromLatin1(k.command));
        ASSERT_NE(a, nullptr) << k.command;
        EXPECT_EQ(a->shortcut(), k.key) << k.command;
    }
    // Ctrl+Return is an extra shortcut of the edit command, next to the Ctrl+Enter checked above.
    EXPECT_TRUE(w->actions().action(QStringLiteral("ScriptEdit"))->shortcuts().contains(
        QKeySequence(Qt::CTRL | Qt::Key_Return)));
    EXPECT_TRUE(w->actions().action(QStringLiteral("LogToggle"))->isCheckable());
}

TEST_F(ScriptCommandsTest, EnabledTestsFollowTheScriptAndTheFocusedRow)
{
    const char* const all[] = {"ScriptOpen", "ScriptSave", "ScriptAdd",  "ScriptEmpty", "ScriptLoad",
                               "ScriptClone", "ScriptEdit", "ScriptDel", "ScriptClr",   "ScriptUp",
                               "ScriptDown", "ScriptRun",  "ScriptTest", "ScriptStop",  "LogToggle"};
    // Refreshes the command states, then gives back the enabled names in the order of `all`.
    auto enabledSet = [&] {
        QStringList names;
        w->updateCommandStates();
        for (const char* name : all)
            if (enabled(name))
                names << QString::fromLatin1(name);
        return names;
    };
    // These four stay on for an empty script; every script case below starts from them.
    const QStringList always{QStringLiteral("ScriptOpen"), QStringLiteral("ScriptAdd"), QStringLiteral("ScriptLoad"),
                             QStringLiteral("LogToggle")};
    EXPECT_EQ(enabledSet(), always) << "an empty script";

    fill({kStepA, QString(), QStringLiteral("   "), kStepB});
    // Any non-empty script adds these five, whatever the focus.
    const QStringList script = always + QStringList{QStringLiteral("ScriptSave"), QStringLiteral("ScriptEmpty"),
                                                    QStringLiteral("ScriptClr"), QStringLiteral("ScriptRun"),
                                                    QStringLiteral("ScriptTest")};
    // The rest follows the focused row, but only when that row is selected. Step lines allow clone
    // and edit, separators and blank lines allow only delete and moves, the first line cannot go
    // up and the last cannot go down. With the focus on an unselected separator only delete
    // remains, for the selected rows.
    struct Case {
        const char* what;
        int current;
        std::initializer_list<int> selected;
        QStringList more;  // beyond the script's commands
    } cases[] = {
        {"nothing selected", -1, {}, {}},
        {"first step line", 0, {0}, {"ScriptClone", "ScriptEdit", "ScriptDel", "ScriptDown"}},
        {"separator", 1, {1}, {"ScriptDel", "ScriptUp", "ScriptDown"}},
        {"line of blanks", 2, {2}, {"ScriptDel", "ScriptUp", "ScriptDown"}},
        {"last step line", 3, {3}, {"ScriptClone", "ScriptEdit", "ScriptDel", "ScriptUp"}},
        {"focus off the selection", 1, {0, 3}, {"ScriptDel"}},
        {"several with the focus on a step", 3, {0, 3}, {"ScriptClone", "ScriptEdit", "ScriptDel", "ScriptUp"}},
    };
    for (const Case& c : cases) {
        select(c.current, c.selected);
        QStringList expected = script + c.more;
        QStringList got = enabledSet();
        // Both lists are sorted because `more` does not list names in the order of `all`.
        expected.sort();
        got.sort();
        EXPECT_EQ(got, expected) << c.what;
    }

    // Busy work leaves every script command off.
    select(0, {0});
    {
        // While the scope lives even the always-on commands are off; on leaving it they come back.
        BusyScope busy(w->workspace().busyState(), w->host());
        EXPECT_EQ(enabledSet(), QStringList()) << "busy";
    }
}

TEST_F(ScriptCommandsTest, DeletionAsksFirstAndRemovesTheSelectedLines)
{
    // The focus is on row 2, and rows 0 and 2 are selected, so the deletion counts 2.
    fill({kStepA, QString(), kStepB});
    select(2, {0, 2});
    answer(false);
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptDel")));
    ASSERT_EQ(boxes.size(), 1u);
    // The question gives the number of rows it will remove, and No is its default button.
    EXPECT_EQ(boxes[0].text, QStringLiteral("Удалить все выделенные записи (всего будет удалено 2 записи(ей))?"));
    EXPECT_TRUE(boxes[0].defaultNo);
    EXPECT_EQ(lines().size(), 3) << "No keeps the lines";

    answer(true);
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptDel")));
    // Rows 0 and 2 go and the separator stays; the selection empties and the line count drops to
    // 1.
    EXPECT_EQ(lines(), QStringList{QString()});
    EXPECT_TRUE(tab().selectedLines().empty());
    EXPECT_EQ(tab().panelText(1), QStringLiteral("Строк: 1"));
    EXPECT_EQ(w->host().statusText(kProgressPanel), QString()) << "the deletion's status is cleared";

    boxes.clear();
    answer(true);
    // Clearing asks once as well, then removes every line.
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptClr")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Удалить выделенную запись?"));
    EXPECT_EQ(script().count(), 0);
    EXPECT_EQ(tab().panelText(1), QStringLiteral("Строк: 0"));
}

TEST_F(ScriptCommandsTest, UpAndDownMoveTheFocusedLineAndTheSelectionFollows)
{
    // Trace: Up gives B,A,C with B at 0; the first Down gives A,B,C with B at 1; the second gives
    // A,C,B with B at 2.
    fill({kStepA, kStepB, kStepC});
    select(1, {1});
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptUp")));
    EXPECT_EQ(lines(), (QStringList{kStepB, kStepA, kStepC}));
    EXPECT_EQ(tab().focusedSelectedLine(), 0);
    EXPECT_EQ(tab().selectedLines(), std::vector<int>{0});
    w->updateCommandStates();
    // The moved line is now first, so Up turns off.
    EXPECT_FALSE(enabled("ScriptUp")) << "the first line";

    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptDown")));
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptDown")));
    EXPECT_EQ(lines(), (QStringList{kStepA, kStepC, kStepB}));
    EXPECT_EQ(tab().selectedLines(), std::vector<int>{2});
    EXPECT_FALSE(enabled("ScriptDown")) << "the last line";
    // The moved row's cells are recomputed: row 2 shows kStepB's options.
    EXPECT_EQ(cell(*tab().list()->model(), 2, 1), QStringLiteral("Исходный список; Последняя; Все создаваемые ставки"));
}

TEST_F(ScriptCommandsTest, AddCloneAndEditGoThroughTheLineEditor)
{
    fill({kStepA, QString()});
    QStringList titles;
    QString typed;
    bool accept = true;
    // Each editor's title is recorded; when `typed` is set it replaces the preloaded text.
    // tryAccept must succeed for the lambda to return Accepted, and when `accept` is false it
    // returns Rejected without trying.
    setDialogRunner([&](QDialog& d) {
        auto& editor = dynamic_cast<TFormScript&>(d);
        titles << editor.windowTitle();
        if (!typed.isNull())
            editor.loadLine(typed);
        return accept && editor.tryAccept() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });

    // Add: an empty editor; the new line lands at the end, alone selected.
    select(0, {0, 1});
    typed = kStepB;
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptAdd")));
    EXPECT_EQ(lines(), (QStringList{kStepA, QString(), kStepB}));
    EXPECT_EQ(tab().selectedLines(), std::vector<int>{2});
    EXPECT_EQ(tab().focusedSelectedLine(), 2);

    // Clone: the selected line's text; the copy is appended, the line stays.
    select(0, {0});
    // With `typed` null the editor keeps the selected line's text, so the appended copy equals
    // kStepA.
    typed = QString();
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptClone")));
    EXPECT_EQ(lines(), (QStringList{kStepA, QString(), kStepB, kStepA}));
    EXPECT_EQ(tab().selectedLines(), std::vector<int>{3});

    // Edit: in place; a double click on the row does the same.
    select(2, {2});
    typed = kStepC;
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptEdit")));
    EXPECT_EQ(lines(), (QStringList{kStepA, QString(), kStepC, kStepA}));
    select(0, {0});
    typed = kStepB;
    // A double click on a cell of the second column edits row 0 as well.
    emit tab().list()->doubleClicked(tab().list()->model()->index(0, 1));
    EXPECT_EQ(lines().front(), kStepB);
    // Add and Clone use the title for a new line; Edit and the double click use the editing title.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Создание новой строки"), QStringLiteral("Создание новой строки"),
                                   QStringLiteral("Редактирование строки"), QStringLiteral("Редактирование строки")}));

    // A separator opens no editor; a cancelled editor changes nothing.
    select(1, {1});
    // The title count stays at 4, which shows that no editor was opened for the separator.
    emit tab().list()->doubleClicked(tab().list()->model()->index(1, 0));
    EXPECT_EQ(titles.size(), 4);
    accept = false;
    select(0, {0});
    typed = kStepC;
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptEdit")));
    // The rejected edit leaves row 0 at kStepB, not kStepC.
    EXPECT_EQ(lines(), (QStringList{kStepB, QString(), kStepC, kStepA}));
}

TEST_F(ScriptCommandsTest, FilesGoThroughTheScriptFileDialogs)
{
    std::vector<FileDialogRequest> requests;
    const QString file = w.dir.file(QStringLiteral("mine.lsc"));
    // Every dialog is answered with the same file, so Save writes it and Load and Open read it
    // back.
    setFileDialogAnswerer([&](const FileDialogRequest& r) {
        requests.push_back(r);
        return file;
    });
    fill({kStepA, kStepB});
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptSave")));
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptLoad")));
    // Load appends the file's lines after a null separator; Open below replaces the whole script
    // with them.
    EXPECT_EQ(lines(), (QStringList{kStepA, kStepB, QString(), kStepA, kStepB})) << "a separator before the file";
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptOpen")));
    EXPECT_EQ(lines(), (QStringList{kStepA, kStepB}));
    ASSERT_EQ(requests.size(), 3u);
    // Only the first of the three requests is a save dialog; all share the script filter and
    // suffix.
    const bool saves[] = {true, false, false};
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].save, saves[i]) << i;
        EXPECT_EQ(requests[i].filter, QStringLiteral("Файлы сценариев (*.lsc)")) << i;
        EXPECT_EQ(requests[i].defaultSuffix, QStringLiteral("lsc")) << i;
    }
}

TEST_F(ScriptCommandsTest, TestAsksForTheCountUpToTheDrawsBeforeTheLast)
{
    fill({kStepA});
    int maximum = -1;
    // The runner records the bound and then rejects, so no test runs.
    setDialogRunner([&](QDialog& d) {
        maximum = dynamic_cast<TFormTestCnt&>(d).testCountEdit()->maximum();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptTest")));
    // The bound is the archive's draw count less one; being above 10 means the default of 10 fits
    // inside it.
    EXPECT_EQ(maximum, w->workspace().archive().count() - 1);
    EXPECT_GT(maximum, 10);
}

TEST_F(ScriptCommandsTest, LogToggleIsStoredWithTheWindowKeys)
{
    const bool before = w->keys().scriptLogEnabled;
    // Two toggles return the flag to where it began, and each step is checked in the keys, the
    // stored form state and the action's check mark.
    for (bool expected : {!before, before}) {
        ASSERT_TRUE(w->actions().trigger(QStringLiteral("LogToggle")));
        EXPECT_EQ(w->keys().scriptLogEnabled, expected);
        EXPECT_EQ(MainFormKeys::read(w->workspace().formState()).scriptLogEnabled, expected);
        EXPECT_EQ(w->actions().action(QStringLiteral("LogToggle"))->isChecked(), expected);
    }
}

TEST_F(ScriptCommandsTest, SurvivalReportShowsAfterATestAndCopies)
{
    EXPECT_FALSE(tab().survivalPanel()->isVisibleTo(&tab()));
    // Tab-separated report; the shown form pads each column to its widest cell plus two spaces,
    // and the last column is left unpadded. Trace: the widest first cell is 8 characters, so both
    // rows get two spaces after it; "10" is the widest second cell, so "5" becomes "5" plus three
    // spaces.
    const QString report = QStringLiteral("Фильтр 1\t10\t5\nФильтр 2\t5\t1\n");
    tab().showSurvivalReport(report);
    EXPECT_TRUE(tab().survivalPanel()->isVisibleTo(&tab()));
    EXPECT_EQ(withoutMnemonic(tab().copyReportButton()->text()), QStringLiteral("Копировать"));
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(tab().shownSurvivalReport(), QStringLiteral("Фильтр 1  10  5\nФильтр 2  5   1\n"))
        << "columns padded to their widest cell";
    tab().copyReportButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), report) << "the copy keeps the tabs";
    // An empty report hides the panel again.
    tab().showSurvivalReport(QString());
    EXPECT_FALSE(tab().survivalPanel()->isVisibleTo(&tab()));
}

TEST_F(ScriptCommandsTest, TheRunningLineIsTheOnlyOneSelected)
{
    fill({kStepA, QString(), kStepB});
    // The two rows selected before are dropped for the running line; -1 clears the selection.
    select(0, {0, 1});
    tab().showRunningLine(2);
    EXPECT_EQ(tab().selectedLines(), std::vector<int>{2});
    tab().showRunningLine(-1);
    EXPECT_TRUE(tab().selectedLines().empty());
}

// While a script runs only its stop is on, and the pages it works through
// wait; the stop asks first.
TEST_F(ScriptCommandsTest, ARunLeavesOnlyItsStopAndTheStopAsksFirst)
{
    fill({QStringLiteral("CURR:0#NONE| | | | | | | |")});
    // Each field starts at the opposite of what the test expects, so a check that never ran makes
    // the test fail.
    struct During {
        bool seen = false;
        bool stop = false;
        bool run = false;
        bool add = false;
        bool stats = true;
        bool list = true;
        bool stopAfterYes = true;
    } during;
    // The line the engine runs gets selected: the run is under way.
    QItemSelectionModel* selection = tab().list()->selectionModel();
    // The slot runs inside the trigger below, while the script runs. `seen` keeps it to the first
    // non-empty selection, and empty selections, such as a cleared one, are skipped. It records
    // the states, answers Yes and requests the stop.
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, w.window.get(), [&] {
        if (during.seen || tab().selectedLines().empty())
            return;
        during.seen = true;
        w->updateCommandStates();
        during.stop = enabled("ScriptStop");
        during.run = enabled("ScriptRun");
        during.add = enabled("ScriptAdd");
        during.stats = w->statisticsTab()->isEnabled();
        during.list = tab().list()->isEnabled();
        answer(true);
        w->actions().trigger(QStringLiteral("ScriptStop"));
        // After a confirmed stop the stop command turns off, so a second request cannot be made.
        during.stopAfterYes = enabled("ScriptStop");
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptRun")));
    ASSERT_TRUE(during.seen) << "the running line is shown";
    EXPECT_TRUE(during.stop);
    EXPECT_FALSE(during.run);
    EXPECT_FALSE(during.add);
    EXPECT_FALSE(during.stats);
    EXPECT_FALSE(during.list);
    EXPECT_FALSE(during.stopAfterYes) << "one stop request is enough";
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, QStringLiteral("Остановить выполнение сценария?"));
    EXPECT_TRUE(boxes[0].defaultNo);

    // Once the run has ended, states return: stop off, run on, and the statistics page and list
    // enabled again.
    w->updateCommandStates();
    EXPECT_FALSE(enabled("ScriptStop"));
    EXPECT_TRUE(enabled("ScriptRun"));
    EXPECT_TRUE(w->statisticsTab()->isEnabled());
    EXPECT_TRUE(tab().list()->isEnabled());
}

// F10 from another page shows the script it means and asks before the
// working list goes (No preselected); on the script page it runs at once.
// Either way the list it replaced comes back with one undo.
TEST_F(ScriptCommandsTest, AForecastFromAnotherPageAsksAndLeavesTheListToUndo)
{
    fill({QStringLiteral("FULL:0#ALL| | | | | | | |")});
    CombCommands& combs = w->workspace().combs();
    // Two-number combinations of seven numbers: 7·6/2 gives 21, which the next assertion checks.
    ASSERT_TRUE(combs.generate(2, QStringLiteral("1;2;3;4;5;6;7")));
    const std::vector<TComb> users(combs.list().begin(), combs.list().end());
    ASSERT_EQ(users.size(), 21u);
    // Generation settings the script's FULL line works with.
    w->workspace().statList().GenerateMode = 2;
    w->workspace().statList().GenerateParams = QStringLiteral("1;2;3;4;5");
    const int stakesBefore = w->workspace().stakes().count();

    w->rightPages()->setCurrentWidget(w->statisticsTab());
    answer(false);
    // Triggered from the statistics page, the run first switches to the script page and then asks,
    // with the list's size in the question.
    w->actions().trigger(QStringLiteral("ScriptRun"));
    EXPECT_EQ(w->rightPages()->currentWidget(), &tab()) << "the page of the script that would run";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Question);
    EXPECT_EQ(boxes[0].text, ScriptCommands::forecastQuestionText(21));
    EXPECT_TRUE(boxes[0].defaultNo);
    // Answering No leaves both the combination list and the stakes as they were.
    EXPECT_EQ(std::vector<TComb>(combs.list().begin(), combs.list().end()), users) << "No keeps the list";
    EXPECT_EQ(w->workspace().stakes().count(), stakesBefore);

    // On the script page the key runs without a question.
    boxes.clear();
    // On the script page the same trigger runs with no box: the list is cut to one combination and
    // one stake is added.
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptRun")));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(combs.list().count(), 1u);
    EXPECT_EQ(w->workspace().stakes().count(), stakesBefore + 1);
    w->updateCommandStates();
    ASSERT_TRUE(enabled("CombsUndo"));
    // One undo brings back the 21 combinations the run replaced.
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("CombsUndo")));
    EXPECT_EQ(std::vector<TComb>(combs.list().begin(), combs.list().end()), users);
}

TEST_F(ScriptCommandsTest, ATestShowsItsSurvivalReport)
{
    fill({QStringLiteral("CURR:0#NONE| | | | | | | |")});
    // Two test passes are accepted, so the test really runs.
    setDialogRunner([](QDialog& d) {
        dynamic_cast<TFormTestCnt&>(d).testCountEdit()->setValue(2);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptTest")));
    // The cycle panel is back at zero after the test, and the survival report is shown and not
    // empty.
    EXPECT_EQ(tab().panelText(2), QStringLiteral("Цикл: 0"));
    EXPECT_TRUE(tab().survivalPanel()->isVisibleTo(&tab()));
    EXPECT_FALSE(tab().survivalReport().isEmpty());
}

// Closing the window during a run stops the run at its next check; the
// window goes once the run has wound down, never under it.
TEST_F(ScriptCommandsTest, CloseDuringARunStopsItThenCloses)
{
    // Three lines, so there is still work left after the first line when the close comes.
    fill({QStringLiteral("CURR:0#NONE| | | | | | | |"), QStringLiteral("CURR:0#NONE| | | | | | | |"),
          QStringLiteral("CURR:0#NONE| | | | | | | |")});
    // The window is shown and events are processed so that close works on a visible window.
    w->show();
    QCoreApplication::processEvents();
    bool closedDuring = true;
    int linesRun = 0;
    QItemSelectionModel* selection = tab().list()->selectionModel();
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, w.window.get(), [&] {
        if (tab().selectedLines().empty())
            return;
        // The close is tried on the first running line only; it returns false while the run goes
        // on.
        if (++linesRun == 1)
            closedDuring = w->close();
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptRun")));
    EXPECT_FALSE(closedDuring) << "the window stays while the run goes on";
    // Only the first line ran: the run stopped at its next check instead of going on to lines two
    // and three.
    EXPECT_EQ(linesRun, 1) << "the run stopped after the line it was on";
    // The close that was held back happens once the event loop runs again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible()) << "closed once the run ended";
}


// The report opens in the window as it is: it never widens it, and its
// table shows up to the corrected p-values without scrolling; where there
// is room the chart stands beside it.
TEST_F(ScriptCommandsTest, TheReportFitsThePageUpToItsCorrectedPValues)
{
    fill({QStringLiteral("CURR:0#NONE| | | | | | | |"), QStringLiteral("FULL:0#RAND| | | | | | | |")});
    setDialogRunner([](QDialog& d) {
        dynamic_cast<TFormTestCnt&>(d).testCountEdit()->setValue(3);
        return int(QDialog::Accepted);
    });
    w->show();
    struct Case {
        int width;
        int height;
        bool chartBeside;
    };
    // Two sizes where the chart must fold away and one large enough for it to stand beside the
    // table.
    for (const Case c : {Case{1024, 600, false}, Case{1000, 700, false}, Case{1600, 1000, true}}) {
        SCOPED_TRACE(c.width);
        // Hiding the report first makes each case open a fresh report in a window of the set size.
        tab().showSurvivalReport(QString());
        w->resize(c.width, c.height);
        QApplication::processEvents();
        const int before = w->width();
        ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptTest")));
        QApplication::processEvents();
        EXPECT_EQ(w->width(), before) << "the window keeps its width";
        // The heading of the corrected p-values ends where its column does.
        const QPlainTextEdit* view = tab().reportView();
        int needed = 0;
        // Measures each heading line up to the end of the searched word (its 9 letters give at +
        // 9); the widest such prefix must fit the viewport. Lines that start with a blank or
        // "Строка" are heading lines.
        for (const QString& line : tab().shownSurvivalReport().split(u'\n'))
            // (the heading's lines, not the sentences above and under the table)
            if (const qsizetype at = line.indexOf(QStringLiteral("поправкой"));
                at >= 0 && (line.startsWith(u' ') || line.startsWith(QStringLiteral("Строка"))))
                needed = std::max(needed, view->fontMetrics().horizontalAdvance(line.left(at + 9)));
        ASSERT_GT(needed, 0) << tab().shownSurvivalReport().toStdString();
        EXPECT_LE(needed, view->viewport()->width());
        // Beside the table at its full width, or folded out of sight.
        const ChartWidget& chart = *tab().survivalChart();
        // The chart counts as in sight only when its whole geometry lies within its parent and its
        // width is not zero.
        const bool inSight = chart.parentWidget()->rect().contains(chart.geometry()) && chart.width() > 0;
        EXPECT_EQ(inSight, c.chartBeside) << chart.geometry().x() << " " << chart.width();
        if (c.chartBeside) {
            // When shown beside the table, the chart gets at least its minimum width.
            EXPECT_GE(chart.width(), chart.minimumWidth());
        }
    }
}

}  // namespace
}  // namespace zircon
