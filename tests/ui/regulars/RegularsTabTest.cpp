/*
 * Tests regular stakes in two ways. First, TFormTable's validation and the draft it yields, driven
 * through a table of cases against a FakeHost. Second, the regulars tab commands in a main window
 * started on a temporary data directory holding the sample archive: creating regulars from
 * selected combinations, copying rows, adding one stake, replaying over recent draws and deleting
 * after a question. The last test hides the tab and checks that its commands are off and the
 * regulars file is neither read nor written until the tab is shown again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "shell/StakeCommands.h"
#include "shell/Workspace.h"
#include "support/FakeHost.h"
#include "support/OfflineStart.h"
#include "support/TempDir.h"
#include "ui/main/ActionSet.h"
#include "ui/combs/CombsListView.h"
#include "ui/combs/CombsTab.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/ListCopy.h"
#include "ui/main/QtHost.h"
#include "ui/regulars/RegularsModel.h"
#include "ui/regulars/RegularsTab.h"
#include "ui/main/TFormMain.h"
#include "ui/stakes/TFormStake.h"
#include "ui/regulars/TFormTable.h"
#include "ui/scripts/TFormTestCnt.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {
namespace {

// Builds a TComb from five numbers, leaving its other fields at their defaults.
TComb comb(std::array<uint8_t, 5> n)
{
    TComb c;
    c.n = n;
    return c;
}

// Builds a regular whose current combination equals its start.
RegularRecord regular(const QString& comment, std::array<uint8_t, 5> start)
{
    RegularRecord r;
    r.setComment(comment);
    r.start = r.current = comb(start);
    return r;
}

// Exact texts the host receives when the dialog refuses; the cases compare them whole.
const QString kTaken = QStringLiteral("Запись с таким комментарией уже присутствует в списке!\rВыберите другой комментарий.");
const QString kBadComb = QStringLiteral("Введена некорректная комбинация!");
const QString kNoComment = QStringLiteral("Необходимо ввести комментарий!");

TEST(TFormTable, ChecksTheStartTheCommentAndEveryCommentItWouldMake)
{
    Regulars existing;
    // The taken comments are "Ряд" and "Набор (7)"; the second is what "Набор" generates for the
    // combination at position 7.
    existing.setRows({regular(QStringLiteral("Ряд"), {1, 2, 3, 4, 5}), regular(QStringLiteral("Набор (7)"), {1, 2, 3, 4, 6})});
    // Three listed combinations at positions 2, 7 and 9; with all of them selected, each regular
    // is named by the comment plus its position in brackets.
    const std::vector<ListedComb> three{{2, comb({1, 2, 3, 4, 5})}, {7, comb({6, 7, 8, 9, 10})},
                                        {9, comb({11, 12, 13, 14, 15})}};
    struct Case {
        const char* what;
        std::vector<ListedComb> selected;
        bool lastDraw;
        QString start;  // typed; null: as prepared
        QString comment;
        QString message;  // "" when accepted
    } const cases[] = {
        {"none selected: the start is typed", {}, false, QStringLiteral("3; 1 ;2;5;4"), QStringLiteral("a"), {}},
        {"a repeated number", {}, false, QStringLiteral("5;5;10;20;30"), QStringLiteral("a"), kBadComb},
        {"a number above 69", {}, false, QStringLiteral("1,2,3,4,70"), QStringLiteral("a"), kBadComb},
        {"nothing typed", {}, false, QStringLiteral(""), QStringLiteral("a"), kBadComb},
        {"the draw needs no start", {}, true, QStringLiteral(""), QStringLiteral("a"), {}},
        {"an empty comment", {}, true, {}, QStringLiteral("  "), kNoComment},
        {"a taken comment", {}, true, {}, QStringLiteral("Ряд"), kTaken},
        {"letter case makes another comment", {}, true, {}, QStringLiteral("ряд"), {}},
        {"one selected is the start", {three[1]}, false, {}, QStringLiteral("b"), {}},
        {"a generated comment is taken", three, false, {}, QStringLiteral("Набор"),
         QStringLiteral("Запись с комментарием \"Набор (7)\" уже присутствует в списке!\rВыберите другой комментарий.")},
        {"the generated comments are new", three, false, {}, QStringLiteral("Ряд 2"), {}},
    };
    // A new host and dialog for each case keep messages and field changes from carrying over.
    for (const Case& c : cases) {
        test::FakeHost host;
        TFormTable dialog(host, existing);
        dialog.setDraft(prepareRegularDraft(c.selected), c.selected);
        // Whatever the draft, the dialog opens with the default comment, a 64-character limit, a
        // step of 1 within -69..69, and the own-combination radio checked.
        EXPECT_EQ(dialog.commentEdit()->text(), QStringLiteral("Регулярная ставка")) << c.what;
        EXPECT_EQ(dialog.commentEdit()->maxLength(), 64);
        EXPECT_EQ(dialog.stepEdit()->value(), 1);
        EXPECT_EQ(dialog.stepEdit()->minimum(), -69);
        EXPECT_EQ(dialog.stepEdit()->maximum(), 69);
        EXPECT_TRUE(dialog.useMyCombRadio()->isChecked());
        // With several combinations selected, the start field shows a placeholder instead of a
        // combination and is disabled; with one or none it stays editable.
        if (c.selected.size() > 1) {
            EXPECT_EQ(dialog.combStartEdit()->text(), QStringLiteral("{...Выделенные комбинации...}")) << c.what;
        }
        EXPECT_EQ(dialog.combStartEdit()->isEnabled(), c.selected.size() <= 1) << c.what;
        // Choosing the last draw also disables the start field, which is why that case can leave
        // it empty and still be accepted.
        if (c.lastDraw)
            dialog.useLastDrawRadio()->setChecked(true);
        EXPECT_EQ(dialog.combStartEdit()->isEnabled(), c.selected.size() <= 1 && !c.lastDraw) << c.what;
        if (!c.start.isNull())
            dialog.combStartEdit()->setText(c.start);
        dialog.commentEdit()->setText(c.comment);
        // The step is -5 in every case and is checked in the draft to show that the spin box value
        // is taken.
        dialog.stepEdit()->setValue(-5);
        // tryAccept validates in place; on refusal exactly one message reaches the host and the
        // draft checks are skipped.
        const bool accepted = dialog.tryAccept();
        EXPECT_EQ(accepted, c.message.isEmpty()) << c.what;
        if (!accepted) {
            ASSERT_EQ(host.messages.size(), 1u) << c.what;
            EXPECT_EQ(host.messages[0].text, c.message) << c.what;
            continue;
        }
        EXPECT_TRUE(host.messages.empty()) << c.what;
        const RegularDraft& d = dialog.draft();
        // The draft keeps the typed comment, not the names generated from positions.
        EXPECT_EQ(d.comment, c.comment);
        EXPECT_EQ(d.baseFromDraw, c.lastDraw);
        EXPECT_EQ(d.step, -5);
        // The start comes from the single selection, or else from the typed text: "3; 1 ;2;5;4"
        // parses, spaces allowed, into the sorted 1 2 3 4 5. Otherwise it stays an empty TComb,
        // either from the last draw or because several combinations were selected.
        if (c.selected.size() == 1) {
            EXPECT_EQ(d.start, c.selected[0].comb) << c.what;
        } else if (!c.start.isEmpty()) {
            EXPECT_EQ(d.start, comb({1, 2, 3, 4, 5})) << c.what;
        } else {
            EXPECT_EQ(d.start, TComb{}) << c.what;
        }
    }
}

// The main window on its own data directory with the sample archive.
struct Window {
    test::TempDir dir;
    // Texts of every message or question the window shows, in order.
    std::vector<QString> shown;
    // What the answerer returns to each question; false answers No.
    bool answer = false;
    std::unique_ptr<TFormMain> w;

    Window() { test::keepStartOffline(dir); }
    // Starts or restarts a window on dir; the sample archive is copied only if missing, so files
    // left by an earlier window stay in place.
    void start()
    {
        const QString ldr = dir.file(QStringLiteral("Zircon_5x69.ldr"));
        if (!QFile::exists(ldr)) {
            QFile::copy(test::testDataPath("Zircon_5x69.ldr"), ldr);
            // Makes the copied archive readable and writable by its owner.
            QFile::setPermissions(ldr, QFile::ReadOwner | QFile::WriteOwner);
        }
        // The earlier window is destroyed before the next is built, so only one window works on
        // the directory at a time.
        w.reset();
        TFormMain::StartOptions options;
        options.dataDir = dir.path();
        w = std::make_unique<TFormMain>(options);
        // Records each message and replies with answer, so a test can change a question's reply
        // between triggers.
        w->host().setAnswerer([this](MessageKind, const QString& text, bool) {
            shown.push_back(text);
            return answer;
        });
        w->setProgramEnder([] {});
        // Startup runs at once and queued events are processed, so the window is settled before
        // the test reads it.
        w->runStartupNow();
        QCoreApplication::processEvents();
    }
    bool enabled(const char* name)
    {
        // Command states are refreshed first so they reflect the current selection.
        w->updateCommandStates();
        return w->actions().enabledNow(QString::fromLatin1(name));
    }
    Workspace& ws() { return w->workspace(); }
    // Selects whole rows of the regulars list and moves the current index with them; an empty list
    // only clears the selection.
    void selectTables(std::initializer_list<int> rows)
    {
        TRSortListView* list = w->regularsTab()->list();
        list->clearSelection();
        for (int r : rows)
            list->selectionModel()->setCurrentIndex(list->model()->index(r, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST(RegularsTab, CommandsCreateStakeTestAndDeleteThroughTheirDialogs)
{
    Window win;
    win.start();
    ASSERT_GE(win.w->rightPages()->indexOf(win.w->regularsTab()), 0);
    // With no regulars yet, only adding is offered.
    EXPECT_FALSE(win.enabled("TablesDel"));
    EXPECT_FALSE(win.enabled("TablesStakeAdd"));
    EXPECT_TRUE(win.enabled("TablesAdd"));

    // Three combinations selected: three regulars named by their positions.
    CombsListView* combs = win.w->combsTab()->list();
    // Rows 0, 2 and 4 of the combinations list give comments with positions 1, 3 and 5.
    for (int row : {0, 2, 4})
        combs->selectionModel()->select(combs->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Stands in for running TFormTable: it fills in the comment and step and returns Accepted only
    // if tryAccept passes.
    setDialogRunner([](QDialog& d) {
        auto& dialog = dynamic_cast<TFormTable&>(d);
        dialog.commentEdit()->setText(QStringLiteral("Ряд"));
        dialog.stepEdit()->setValue(2);
        return dialog.tryAccept() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    ASSERT_TRUE(win.w->actions().trigger(QStringLiteral("TablesAdd")));
    const Regulars& regulars = win.ws().regulars();
    ASSERT_EQ(regulars.count(), 3);
    EXPECT_EQ(regulars.at(0).comment, QStringLiteral("Ряд (1)"));
    EXPECT_EQ(regulars.at(1).comment, QStringLiteral("Ряд (3)"));
    EXPECT_EQ(regulars.at(2).comment, QStringLiteral("Ряд (5)"));
    EXPECT_EQ(win.w->regularsTab()->model()->rowCount(), 3);
    // The regulars file holds fixed-size records, so its length counts them.
    EXPECT_EQ(win.dir.read(QStringLiteral("Zircon_5x69.ltb")).size(), 3 * kRegularRecordSize);
    // The list copies its rows as every list does, its copy first in its menu.
    win.selectTables({0});
    TRSortListView* list = win.w->regularsTab()->list();
    ASSERT_FALSE(list->actions().isEmpty());
    EXPECT_EQ(list->actions().front()->objectName(), QStringLiteral("CopyRowslvTables"));
    // Start and current are the same before any stake, so one text fills both columns; the step is
    // 2 and the stake count 0.
    const QString start = regularCombText(regulars.at(0).start);
    EXPECT_EQ(selectedRowsText(*list),
              QStringLiteral("Комментарий\tСтартовая комбинация\tШаг\tТекущая комбинация\tСтавок\nРяд (1)\t") + start
                  + QStringLiteral("\t2\t") + start + QStringLiteral("\t0\n"));

    // One stake: cancelled changes nothing, accepted advances the regular.
    win.selectTables({1});
    ASSERT_TRUE(win.enabled("TablesStakeAdd"));
    const RegularRecord before = regulars.at(1);
    const int records = win.ws().stakes().count();
    // A runner that rejects stands for cancelling the stake dialog.
    setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    ASSERT_TRUE(win.w->actions().trigger(QStringLiteral("TablesStakeAdd")));
    EXPECT_EQ(regulars.at(1), before);
    EXPECT_EQ(win.ws().stakes().count(), records);
    QString offered;
    // The accepted dialog offers the regular's comment and a stake text, and that text becomes the
    // regular's current combination.
    setDialogRunner([&offered](QDialog& d) {
        auto& dialog = dynamic_cast<TFormStake&>(d);
        offered = dialog.stakeDataEdit()->text();
        EXPECT_EQ(dialog.commentEdit()->text(), QStringLiteral("Ряд (3)"));
        return dialog.tryAccept() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    ASSERT_TRUE(win.w->actions().trigger(QStringLiteral("TablesStakeAdd")));
    EXPECT_EQ(regulars.at(1).stakes, 1);
    EXPECT_EQ(regularCombText(regulars.at(1).current), offered);
    EXPECT_EQ(win.ws().stakes().count(), records + 1);
    // The new stake is appended last and marked as a regular's.
    EXPECT_EQ(win.ws().stakes().record(records).kind, StakeKind::Regular);

    // The replay of two regulars over the 3 latest draws.
    win.selectTables({0, 2});
    setDialogRunner([](QDialog& d) {
        dynamic_cast<TFormTestCnt&>(d).testCountEdit()->setValue(3);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(win.w->actions().trigger(QStringLiteral("TablesStakeTest")));
    // Two regulars over three draws add six stakes, three to each, and the archive ends back at
    // offset 0.
    EXPECT_EQ(win.ws().stakes().count(), records + 1 + 6);
    EXPECT_EQ(regulars.at(0).stakes, 3);
    EXPECT_EQ(regulars.at(2).stakes, 3);
    EXPECT_EQ(win.ws().archive().drawsOffset(), 0);

    // Deleting asks first; No keeps them.
    win.selectTables({0, 2});
    ASSERT_TRUE(win.w->actions().trigger(QStringLiteral("TablesDel")));
    EXPECT_EQ(regulars.count(), 3);
    // The question counts the selected records.
    EXPECT_EQ(win.shown.back(), QStringLiteral("Удалить все выделенные записи (всего будет удалено 2 записи(ей))?"));
    win.answer = true;
    ASSERT_TRUE(win.w->actions().trigger(QStringLiteral("TablesDel")));
    ASSERT_EQ(regulars.count(), 1);
    EXPECT_EQ(regulars.at(0).comment, QStringLiteral("Ряд (3)"));
    // The file shrinks to the one record left.
    EXPECT_EQ(win.dir.read(QStringLiteral("Zircon_5x69.ltb")).size(), kRegularRecordSize);
    // Clears the dialog runner so it does not outlive this test.
    setDialogRunner({});
}

TEST(RegularsTab, AHiddenTabDisablesItsCommandsAndTouchesNoFile)
{
    Window win;
    win.start();
    win.selectTables({});
    // TabTables toggles the page; here it hides it and unchecks the action.
    ASSERT_TRUE(win.w->actions().trigger(QStringLiteral("TabTables")));
    EXPECT_LT(win.w->rightPages()->indexOf(win.w->regularsTab()), 0);
    EXPECT_FALSE(win.w->actions().action(QStringLiteral("TabTables"))->isChecked());

    // A file the hidden tab must neither read nor write, and a new start.
    QByteArray garbage;
    // One encoded record followed by 24 stray bytes, a file that is reported damaged once the tab
    // is shown.
    encodeRegular(regular(QStringLiteral("keep"), {1, 2, 3, 4, 5}), garbage);
    garbage += QByteArray(24, '\x05');
    win.dir.write(QStringLiteral("Zircon_5x69.ltb"), garbage);
    // After the restart the tab stays hidden; only TabTables is usable, and each regulars command
    // is disabled and refuses to run.
    win.start();
    EXPECT_LT(win.w->rightPages()->indexOf(win.w->regularsTab()), 0);
    EXPECT_TRUE(win.enabled("TabTables"));
    for (const char* name : {"TablesAdd", "TablesDel", "TablesStakeAdd", "TablesStakeTest"}) {
        EXPECT_FALSE(win.enabled(name)) << name;
        EXPECT_FALSE(win.w->actions().trigger(QString::fromLatin1(name))) << name;
    }
    EXPECT_TRUE(win.ws().regulars().isEmpty());
    EXPECT_EQ(win.w->regularsTab()->model()->rowCount(), 0);
    // Destroying the window writes nothing: the file stays byte for byte as written, and no
    // message mentions the regulars file.
    win.w.reset();
    EXPECT_EQ(win.dir.read(QStringLiteral("Zircon_5x69.ltb")), garbage);
    for (const QString& text : win.shown)
        EXPECT_FALSE(text.contains(QStringLiteral("регулярных ставок"))) << text.toStdString();

    // Shown again: the file is read (and found damaged) and the page comes back.
    win.start();
    // Messages from startup are dropped so that only those from showing the tab remain.
    win.shown.clear();
    ASSERT_TRUE(win.w->actions().trigger(QStringLiteral("TabTables")));
    EXPECT_EQ(win.w->rightPages()->currentWidget(), win.w->regularsTab());
    ASSERT_FALSE(win.shown.empty());
    EXPECT_TRUE(win.shown.back().startsWith(QStringLiteral("Ошибка чтения файла регулярных ставок!")));
    EXPECT_EQ(win.ws().regulars().count(), 1);  // the one whole record read before the torn end
    // Reading the damaged file does not rewrite it.
    EXPECT_EQ(win.dir.read(QStringLiteral("Zircon_5x69.ltb")), garbage);
}

}  // namespace
}  // namespace zircon
