/*
 * Checks the main window's visible conventions on a fresh test::SampleWindow in each test. The
 * tests cover the main toolbar's command order and pictures, the order of list pop-up menus, the
 * hint texts of the actions, tips on cut cells and captions, the tips of the statistics chooser
 * entries, the stakes grid's blank row, and the contrast of matched-number colours. Widgets are
 * reached through tab accessors or object names. Action lists are compared by object name, with
 * separators written as "-", against the order lists the production classes publish. Tests share
 * no state.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>

#include "shell/StakeCommands.h"
#include "shell/StakesColumns.h"
#include "shell/Workspace.h"
#include "stats/StatTable.h"
#include "ui/main/ActionSet.h"
#include "ui/combs/CombsTab.h"
#include "ui/main/CommandIcons.h"
#include "ui/draws/DrawsCommands.h"
#include "ui/draws/DrawsTab.h"
#include "ui/widgets/ItemTips.h"
#include "ui/main/Mnemonics.h"
#include "ui/SampleWindow.h"
#include "ui/scripts/ScriptCommands.h"
#include "ui/scripts/ScriptTab.h"
#include "ui/stakes/StakesGridDelegate.h"
#include "ui/stakes/StakesModel.h"
#include "ui/stakes/StakesTab.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {
namespace {

// Keeps the order of the actions and maps each separator to "-" and every other action to its
// object name. The result compares directly with lists such as mainToolBarOrder() or menuOrder().
// An empty action list gives an empty QStringList.
QStringList namesOf(const QList<QAction*>& actions)
{
    QStringList names;
    for (const QAction* a : actions)
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

TEST(WindowConventions, ToolbarShowsTheMainCommandsWithPictures)
{
    test::SampleWindow w;
    // The toolbar is looked up by object name. ASSERT_NE ends the test if it is absent, before bar
    // is used.
    auto* bar = w->findChild<QToolBar*>(QStringLiteral("tbMain"));
    ASSERT_NE(bar, nullptr);
    // The whole order, separators included, must match; a moved or added button fails here before
    // any picture is checked.
    EXPECT_EQ(namesOf(bar->actions()), TFormMain::mainToolBarOrder());
    for (QAction* a : bar->actions()) {
        if (a->isSeparator())
            continue;
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        // Our own drawing stands in wherever the desktop has no theme.
        const QString own = bundledIconPath(a->objectName());
        // Every toolbar command must have a bundled icon path. An ASSERT inside the loop ends the
        // whole test at the first command without one.
        ASSERT_FALSE(own.isEmpty()) << a->objectName().toStdString();
        EXPECT_TRUE(QFile::exists(own)) << own.toStdString();
        // Drawing the file at 24 by 24 proves it loads as an image, not just that it exists.
        EXPECT_FALSE(QIcon(own).pixmap(24, 24).isNull()) << own.toStdString();
    }
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_FALSE(w->windowIcon().pixmap(32, 32).isNull());
    // A negative check: a command without a picture gives a null icon, so the checks above do not
    // pass merely because every name yields some icon.
    EXPECT_TRUE(commandIcon(QStringLiteral("StakesScroll")).isNull()) << "not every command has a picture";
}

// The draws list, the statistics table and the script list offer copy
// first, then their page's commands.
TEST(WindowConventions, ListPopUpsStartWithCopyThenThePageCommands)
{
    test::SampleWindow w;
    // Pairs a list with the command names its page adds after the copy entry and its separator.
    struct Case {
        QAbstractItemView* list;
        QStringList commands;
    } cases[] = {{w->drawsTab()->list(), DrawsCommands::menuOrder()},
                 {w->statisticsTab()->list(), StatisticsTab::menuOrder()},
                 {w->scriptTab()->list(), ScriptCommands::menuOrder()}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.list->contextMenuPolicy(), Qt::ActionsContextMenu);
        // The copy action's object name is "CopyRows" followed by the list's own object name, so
        // each list has its own copy action.
        QStringList expected{QStringLiteral("CopyRows") + c.list->objectName(), QStringLiteral("-")};
        expected += c.commands;
        EXPECT_EQ(namesOf(c.list->actions()), expected) << c.list->objectName().toStdString();
    }
}

// A hint says what the caption cannot; where it only repeated the caption
// the status line told the user nothing new.
TEST(WindowConventions, EveryHintSaysMoreThanItsCaption)
{
    test::SampleWindow w;
    int checked = 0;
    for (const QAction* a : w->actions().actions()) {
        // The mnemonic and a trailing "..." are removed first, so a hint of "Export" still counts
        // as repeating the caption "&Export...".
        QString caption = withoutMnemonic(a->text());
        if (caption.endsWith(QStringLiteral("...")))
            caption.chop(3);
        EXPECT_FALSE(a->statusTip().isEmpty()) << a->objectName().toStdString();
        // The card and layout exports are named by their hint in full already.
        const bool captionIsHint = a->objectName() == QStringLiteral("CardXlsExport")
                                   || a->objectName() == QStringLiteral("LayoutXlsExport");
        if (!captionIsHint) {
            EXPECT_NE(a->statusTip(), caption) << a->objectName().toStdString();
        }
        // The tool tip must be the status tip itself, so hovering and the status line show the
        // same words.
        EXPECT_EQ(a->toolTip(), a->statusTip()) << a->objectName().toStdString();
        ++checked;
    }
    // Keeps the loop from passing with too few actions: more than 40 must have been checked.
    EXPECT_GT(checked, 40);
    // The short buttons explain themselves through their commands.
    const struct {
        QPushButton* button;
        const char* command;
    } buttons[] = {{w->combsTab()->generateButton(), "CombsGen"}, {w->combsTab()->delExistsButton(), "CombsDelExists"}};
    for (const auto& b : buttons) {
        // The command is found by object name in the window's ActionSet and its status tip becomes
        // the button's tool tip.
        EXPECT_EQ(b.button->toolTip(), w->actions().action(QString::fromLatin1(b.command))->statusTip());
        // The tip must be more than ten characters longer than the caption without its mnemonic,
        // so a tip that barely differs from the caption fails.
        EXPECT_GT(b.button->toolTip().size(), withoutMnemonic(b.button->text()).size() + 10);
    }
}

TEST(WindowConventions, CutCellsAndCaptionsShowTheirWholeTextInATip)
{
    test::SampleWindow w;
    // The window is sized and shown so the header sections are laid out before their widths are
    // changed below.
    w->resize(1200, 800);
    w->show();
    TRSortListView* list = w->statisticsTab()->list();
    QHeaderView* header = list->header();
    ASSERT_GT(list->model()->rowCount(), 0);
    const QModelIndex value = list->model()->index(0, StatTable::ColValue);
    const QString text = value.data().toString();
    ASSERT_FALSE(text.isEmpty());

    // At 400 pixels the first row's value is expected to fit and needs no tip; at 8 pixels it is
    // cut and the tip is the whole cell text.
    header->resizeSection(StatTable::ColValue, 400);
    EXPECT_EQ(cellTip(*list, value), QString()) << "a whole text needs no tip";
    // Even at full width the value column's header tip holds its caption as the first line, the
    // text before the first '\n'.
    EXPECT_EQ(headerTip(*header, StatTable::ColValue).section(u'\n', 0, 0), QStringLiteral("Значение"));
    header->resizeSection(StatTable::ColValue, 8);
    EXPECT_EQ(cellTip(*list, value), text);

    // A caption without an explanation shows only when it is cut.
    QTableView* grid = w->stakesTab()->grid();
    // The draw column's caption carries no explanation, so its tip is empty at 200 pixels and is
    // the bare caption at 10 pixels.
    grid->horizontalHeader()->resizeSection(StakeColDraw, 200);
    EXPECT_EQ(headerTip(*grid->horizontalHeader(), StakeColDraw), QString());
    grid->horizontalHeader()->resizeSection(StakeColDraw, 10);
    EXPECT_EQ(headerTip(*grid->horizontalHeader(), StakeColDraw), QStringLiteral("№ тиража"));

    // The short captions always explain themselves.
    for (int c : {int(StatTable::ColExpectPrd), int(StatTable::ColExpectKrn), int(StatTable::ColDiffKrn)}) {
        header->resizeSection(c, 300);
        const QString tip = headerTip(*header, c);
        // For these short captions the tip is the caption, a newline, and an explanation, at least
        // 21 characters more, even at 300 pixels where nothing is cut.
        EXPECT_TRUE(tip.startsWith(StatTable::columnCaption(c) + u'\n')) << tip.toStdString();
        EXPECT_GT(tip.size(), StatTable::columnCaption(c).size() + 20) << tip.toStdString();
    }
    // The two expectation columns must each have their own explanation, not a shared one.
    EXPECT_NE(headerTip(*header, StatTable::ColExpectPrd), headerTip(*header, StatTable::ColExpectStf));
}

TEST(WindowConventions, ChooserEntriesCarryTheirWholeNames)
{
    test::SampleWindow w;
    QComboBox* chooser = w->statisticsTab()->typeChooser();
    // More than 100 entries are required, so the per-entry check covers a full list rather than an
    // empty one.
    ASSERT_GT(chooser->count(), 100);
    for (int i = 0; i < chooser->count(); ++i)
        ASSERT_EQ(chooser->itemData(i, Qt::ToolTipRole).toString(), chooser->itemText(i)) << i;
    chooser->setCurrentIndex(chooser->count() - 1);
    // With the last entry chosen, the chooser's own tool tip ends with the current text, so the
    // tip follows the selection.
    EXPECT_TRUE(chooser->toolTip().endsWith(chooser->currentText()));
    EXPECT_EQ(chooser->statusTip(), QStringLiteral("Вид расчета статистики"));
}

TEST(WindowConventions, StakesGridShowsWholeCaptionsAndSelectsNoBlankRow)
{
    test::SampleWindow w;
    QTableView* grid = w->stakesTab()->grid();
    QHeaderView* header = grid->horizontalHeader();
    for (int c = 0; c < StakesColumnCount; ++c) {
        // On a fresh window every stakes column is at least as wide as its size hint, and so no
        // header tip appears for any of them.
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << c;
        EXPECT_EQ(headerTip(*header, c), QString()) << "nothing cut: " << c;
    }
    // An empty file: one blank row, neither selected nor selectable.
    ASSERT_EQ(w->workspace().stakes().count(), 0);
    // With no stakes the model still reports one row.
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_FALSE(grid->selectionModel()->hasSelection());
    // Cell (0,0) of the blank row lacks ItemIsSelectable, which is why selectAll below leaves the
    // selection empty.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsSelectable);
    grid->selectAll();
    EXPECT_FALSE(grid->selectionModel()->hasSelection());

    StakeCommands& stakes = w->workspace().stakes();
    TComb c;
    c.n = {1, 2, 3, 4, 5};
    // Adding one manual combination through StakeCommands turns row 0 into a real stake. The same
    // cell then becomes selectable. A failed add stops the test.
    ASSERT_TRUE(stakes.addManual(stakes.prepareManual(&c), 1));
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsSelectable);
}

// Matched numbers stay blue where blue reads, and take another colour on a
// selection blue would drown in.
TEST(WindowConventions, MatchedNumbersReadOnEveryBackground)
{
    // The first five backgrounds must keep plain blue (see the loop at 201); on the others the
    // delegate may choose another colour.
    const QColor backgrounds[] = {
        QColor(Qt::white),       QColor(0xEA, 0xFF, 0xEA), QColor(0xFF, 0xEA, 0xEA), QColor(0xEA, 0xFF, 0xFF),
        QColor(0xFC, 0xFD, 0xD9), QColor(0x30, 0x8C, 0xC6), QColor(0x2A, 0x2A, 0x80), QColor(0x00, 0x00, 0xFF),
        QColor(0xCC, 0xE8, 0xFF), QColor(0x3D, 0xAE, 0xE9), QColor(Qt::black),
    };
    for (const QColor& bg : backgrounds) {
        const QColor fg = StakesGridDelegate::matchedNumberColour(bg);
        // Whatever colour is chosen, it must reach a contrast ratio of at least 3.0 against its
        // background.
        EXPECT_GE(StakesGridDelegate::contrastRatio(fg, bg), 3.0) << bg.name().toStdString();
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(StakesGridDelegate::matchedNumberColour(backgrounds[i]), QColor(Qt::blue)) << "the stake colours";
    // These pin the two ends of the ratio's scale: black on white gives 21 and a colour on itself
    // gives 1.
    EXPECT_NEAR(StakesGridDelegate::contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(StakesGridDelegate::contrastRatio(Qt::blue, Qt::blue), 1.0, 0.01);
}

}  // namespace
}  // namespace zircon
