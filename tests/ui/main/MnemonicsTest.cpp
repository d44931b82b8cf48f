/*
 * Checks the keyboard letters that captions get through `&` marks. First it checks the pure rule
 * in `withMnemonic` against a table. Then it builds a sample main window and checks that the
 * letters of the menus, the pop-up lists, the push buttons and the labelled fields don't clash.
 * Last, it checks that each command whose caption ends in "..." opens exactly one dialog, and that
 * the dialog's controls also carry distinct letters. Dialogs are caught by a dialog runner and a
 * file-dialog answerer, which count calls and answer cancel. Each test builds its own
 * `SampleWindow`.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QToolButton>

#include <algorithm>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

#include "shell/StakeCommands.h"
#include "shell/Workspace.h"
#include "stakes/Ratings.h"
#include "ui/main/ActionSet.h"
#include "ui/combs/CombsListView.h"
#include "ui/combs/CombsTab.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/draws/DrawsTab.h"
#include "ui/widgets/FileDialogs.h"
#include "ui/views/LayoutTab.h"
#include "ui/main/Mnemonics.h"
#include "ui/scripts/OnlineScriptsModel.h"
#include "ui/scripts/OnlineScriptsPane.h"
#include "ui/regulars/RegularsTab.h"
#include "ui/SampleWindow.h"
#include "ui/scripts/ScriptTab.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {
namespace {

TEST(Mnemonics, PrefersWordStartsThenAnyFreeLetter)
{
    // `taken` lists letters that other captions already use. The result is the caption
    // `withMnemonic` returns, with its `&` placed. For "Удалить по условию" with "у" taken, the
    // first word start is busy, so the next word's "п" gets the mark. With "уп" taken, no word
    // start is free, so the scan falls back to the first free letter, "д". In "Упорядочить
    // MIN->MAX" the letters "т" and "ь" are still free inside the first word, yet the next word
    // start "M" wins.
    struct Case {
        const char* caption;
        const char* taken;  // letters already used
        const char* result;
    } cases[] = {
        {"Тиражи", "", "&Тиражи"},
        {"Ставки", "ст", "Ст&авки"},                          // no free word start: the first free letter
        {"Удалить по условию", "у", "Удалить &по условию"},     // the next word's first letter
        {"Удалить по условию", "уп", "У&далить по условию"},
        {"[-] Тиражи", "", "[-] &Тиражи"},                     // signs take no mnemonic
        {"Упорядочить MIN->MAX", "упорядчи", "Упорядочить &MIN->MAX"},
        {"Аа", "а", "Аа"},                                     // nothing left: no mark
        {"R&&D", "", "&R&&D"},                                 // a literal ampersand stays literal
        {"R&&D", "r", "R&&&D"},
        {"&Выход", "в", "В&ыход"},                             // an old mark gives way
    };
    // The taken letters are fed in one `QChar` at a time, so each Cyrillic letter becomes one set
    // entry.
    for (const Case& c : cases) {
        QSet<QChar> taken;
        for (QChar ch : QString::fromUtf8(c.taken))
            taken.insert(ch);
        const QString result = withMnemonic(QString::fromUtf8(c.caption), taken);
        EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.caption;
        // `withMnemonic` must record its pick in the same set, so that later captions in one list
        // avoid it. "Аа" gets no mark, so the null letter skips the check.
        const QChar letter = mnemonicOf(result);
        if (!letter.isNull()) {
            EXPECT_TRUE(taken.contains(letter)) << "the chosen letter is taken from now on";
        }
        // Only the mark may move: with marks stripped, the old and new captions read the same.
        // This also covers "R&&D", whose literal ampersand must survive on both sides.
        EXPECT_EQ(withoutMnemonic(result), withoutMnemonic(QString::fromUtf8(c.caption)));
    }
}

// Each entry of one list of choices has its own letter.
void expectOwnLetters(const QList<QAction*>& entries, const QString& where)
{
    // Letters only have to differ within one list, so each call starts with an empty set.
    QSet<QChar> seen;
    for (const QAction* a : entries) {
        if (a->isSeparator())
            continue;
        // A separator has no caption and is skipped before this point. Every other entry must
        // carry a letter.
        const QChar letter = mnemonicOf(a->text());
        EXPECT_FALSE(letter.isNull()) << where.toStdString() << ": " << a->text().toStdString();
        EXPECT_FALSE(seen.contains(letter)) << where.toStdString() << ": " << a->text().toStdString();
        seen.insert(letter);
        // A submenu is checked by a recursive call with its own fresh set, so its letters may
        // repeat those of the parent list.
        if (const QMenu* sub = a->menu())
            expectOwnLetters(sub->actions(), a->text());
    }
}

TEST(Mnemonics, EveryMenuEntryAndPopUpEntryHasItsOwnLetter)
{
    test::SampleWindow w;
    // The titles of the bar are one list; each title's menu is a second list.
    expectOwnLetters(w->menuBar()->actions(), QStringLiteral("menu bar"));
    for (const QAction* title : w->menuBar()->actions()) {
        ASSERT_NE(title->menu(), nullptr);
        expectOwnLetters(title->menu()->actions(), title->text());
    }
    int popups = 0;
    // A list view counts as a pop-up only when its context menu is built from its own actions and
    // it has some; other views are skipped.
    for (QAbstractItemView* list : w->findChildren<QAbstractItemView*>()) {
        if (list->contextMenuPolicy() != Qt::ActionsContextMenu || list->actions().isEmpty())
            continue;
        ++popups;
        expectOwnLetters(list->actions(), list->objectName());
    }
    // At least five such lists must exist; the message names them.
    EXPECT_GE(popups, 5) << "draws, combinations, filters, statistics, stakes";
}

// The window's buttons and labels act with Alt like the menu titles: no letter
// serves two of them.
TEST(Mnemonics, WindowButtonsTakeLettersTheMenuBarLeavesFree)
{
    test::SampleWindow w;
    // `barMnemonics` gives the letters of the bar's titles as a set. A set collapses repeats, so
    // equal sizes prove each title has a letter of its own.
    QSet<QChar> letters = barMnemonics(w->menuBar());
    EXPECT_EQ(letters.size(), w->menuBar()->actions().size());
    QStringList captions;
    // Push buttons and labels with a buddy are the other widgets Alt reaches; a label without a
    // buddy has no target and is left out.
    for (const QPushButton* b : w->findChildren<QPushButton*>())
        captions << b->text();
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->buddy())
            captions << l->text();
    // This guards against the search finding none of the window's buttons.
    EXPECT_TRUE(captions.contains(QStringLiteral("&Новый")));
    // `letters` grows with each caption, so a letter is refused when it is used by the bar or by
    // any earlier caption.
    for (const QString& caption : captions) {
        const QChar letter = mnemonicOf(caption);
        EXPECT_FALSE(letter.isNull()) << caption.toStdString();
        EXPECT_FALSE(letters.contains(letter)) << caption.toStdString();
        letters.insert(letter);
    }
    // Alt alone opens the bar; F10 is the script forecast's key.
    EXPECT_TRUE(w->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, w->menuBar()));
    // `QWidget::actions()` is named explicitly because the window's own `actions()` returns the
    // action set used in the dialog test. This collects every window action bound to F10, and only
    // "ScriptRun" may have it.
    QStringList f10;
    for (QAction* a : w->QWidget::actions())
        if (a->shortcut() == QKeySequence(Qt::Key_F10))
            f10 << a->objectName();
    EXPECT_EQ(f10, QStringList{QStringLiteral("ScriptRun")});
}

// A caption ends in "..." exactly when its command asks something first: run
// with the dialogs answered "cancel", each such command opens one dialog, and
// that dialog's buttons and fields answer to their own letters.
TEST(Mnemonics, CaptionsWithDotsOpenADialog)
{
    test::SampleWindow w;
    int dialogs = 0;
    // Every dialog a command opens runs through this lambda instead of being shown. It is counted,
    // its captions are checked, and `Rejected` is returned as the user's answer.
    setDialogRunner([&](QDialog& dialog) {
        ++dialogs;
        // The dialog's buttons and labelled fields have letters of their own.
        QStringList captions;
        // Tool buttons are left out of the caption check.
        for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
            if (!qobject_cast<const QToolButton*>(b))
                captions << b->text();
        for (const QLabel* l : dialog.findChildren<QLabel*>())
            if (l->buddy())
                captions << l->text();
        QSet<QChar> letters;
        for (const QString& caption : captions) {
            const QChar letter = mnemonicOf(caption);
            // A caption without any letter, such as one made only of signs, may go unmarked. Every
            // other caption needs a mark.
            const bool hasLetter = std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); });
            EXPECT_TRUE(!letter.isNull() || !hasLetter) << caption.toStdString();
            // Only marked captions are checked for repeats. Every caption is inserted, so
            // `letters` is empty only when the dialog has no button or labelled field at all.
            EXPECT_FALSE(!letter.isNull() && letters.contains(letter)) << caption.toStdString();
            letters.insert(letter);
        }
        EXPECT_FALSE(letters.isEmpty()) << dialog.metaObject()->className();
        return int(QDialog::Rejected);
    });
    // File dialogs go through their own hook. They count as one dialog and answer with an empty
    // path.
    setFileDialogAnswerer([&](const FileDialogRequest&) {
        ++dialogs;
        return QString();
    });
    // The commands on a selection need one.
    w->drawsTab()->list()->selectionModel()->select(w->drawsTab()->list()->model()->index(0, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Selects a block of cells from (0,0) to (1,6), that is two rows of seven columns, so that
    // commands on selected combinations have something to act on.
    CombsListView* combs = w->combsTab()->list();
    combs->selectionModel()->select(QItemSelection(combs->model()->index(0, 0), combs->model()->index(1, 6)),
                                    QItemSelectionModel::Select);
    // A manual stake of 1..5 gives the stake commands an item. The same comb later seeds the
    // regular table.
    StakeCommands& stakes = w->workspace().stakes();
    TComb c;
    c.n = {1, 2, 3, 4, 5};
    ASSERT_TRUE(stakes.addManual(stakes.prepareManual(&c), 1));
    // `append` returns the index of the new line, which is 0 in the empty script.
    ASSERT_EQ(w->workspace().script().append(QStringLiteral("FULL:0#RAND| | | | | | | |")), 0);
    // One ratings row and one own, compatible online entry give their pop-up commands something to
    // act on. The entry is selected by its id 1.
    RatingRow rated;
    rated.key = "a";
    rated.stakes = 1;
    rated.hits[0] = 1;
    w->workspace().ratings().setRows({rated});
    CatalogueEntry own;
    own.id = 1;
    own.title = QStringLiteral("own");
    own.mine = true;
    own.compatible = true;
    w->onlineScriptsPane()->model()->setEntries({own});
    w->onlineScriptsPane()->selectId(1);
    TRSortListView* script = w->scriptTab()->list();
    script->selectionModel()->setCurrentIndex(script->model()->index(0, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The layout's export needs a built layout, which builds while its page shows.
    w->rightPages()->setCurrentWidget(w->layoutTab());
    // A regular table is created and made current, so the commands on a table are enabled.
    RegularDraft regular = prepareRegularDraft({});
    regular.start = c;
    ASSERT_TRUE(w->workspace().regularCommands().create(regular, {}));
    TRSortListView* tables = w->regularsTab()->list();
    tables->selectionModel()->setCurrentIndex(tables->model()->index(0, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    int dotted = 0;
    for (QAction* a : w->actions().actions()) {
        // Marks are stripped first, because a `&` can sit anywhere in the caption.
        const QString caption = withoutMnemonic(a->text());
        if (!caption.endsWith(QStringLiteral("...")))
            continue;
        ++dotted;
        // The count restarts per command, so each command must open exactly one dialog on its own.
        dialogs = 0;
        // Command states are refreshed before each trigger, because the fixture and earlier
        // commands change what is enabled.
        w->updateCommandStates();
        ASSERT_TRUE(w->actions().trigger(a->objectName())) << a->objectName().toStdString();
        EXPECT_EQ(dialogs, 1) << a->objectName().toStdString();
    }
    // At least 15 dotted commands must be found, so the loop can't pass vacuously.
    EXPECT_GE(dotted, 15);
    // Both hooks captured the local counter by reference. Clearing them leaves no hook pointing at
    // it once the test returns.
    setDialogRunner({});
    setFileDialogAnswerer({});
}

}  // namespace
}  // namespace zircon
