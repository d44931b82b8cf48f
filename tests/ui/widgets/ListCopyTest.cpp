/*
 * Checks that selectedRowsText turns a list's selected rows into tab-separated text: a line of
 * column captions, then one line per selected row in the list's shown order, each line ending in a
 * line break. The checks cover the draws list, the statistics table, the applied filters and the
 * stakes grid. Each test builds a sample window, selects rows with selectRows, splits the copy
 * with cellsOf and checks the cells. It then checks that the list's CopyRows command puts the same
 * text on the clipboard. The combination list has no such command and keeps its own tab-free copy.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

#include "core/DrawArchive.h"
#include "shell/StakeCommands.h"
#include "shell/Workspace.h"
#include "stats/StatTable.h"
#include "ui/main/ActionSet.h"
#include "ui/combs/CombsListView.h"
#include "ui/combs/CombsTab.h"
#include "ui/draws/DrawsTab.h"
#include "ui/widgets/ListCopy.h"
#include "ui/SampleWindow.h"
#include "ui/stakes/StakesTab.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {
namespace {

// Selects each given row across all its columns. Row numbers are positions in the view's model, so
// in a sorted view they are shown positions, and the order they are passed in does not matter.
void selectRows(QAbstractItemView* list, std::initializer_list<int> rows)
{
    QItemSelection selection;
    const QAbstractItemModel* model = list->model();
    for (int r : rows)
        selection.select(model->index(r, 0), model->index(r, model->columnCount() - 1));
    // ClearAndSelect drops any earlier selection, so each call leaves exactly the given rows
    // selected.
    list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Splits copied text into lines of cells. Because every line must end in a break, the split leaves
// an empty last piece, which is checked and dropped: "a\tb\nc\td\n" gives [[a,b],[c,d]], and empty
// text gives no lines.
QList<QStringList> cellsOf(const QString& text)
{
    QList<QStringList> lines;
    QStringList raw = text.split(u'\n');
    EXPECT_TRUE(raw.last().isEmpty()) << "every line ends in a line break";
    raw.removeLast();
    for (const QString& line : raw)
        lines.append(line.split(u'\t'));
    return lines;
}

class ListCopyTest : public ::testing::Test {
protected:
    // Clears the clipboard so text left by one test cannot satisfy another test's clipboard check.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    // The copy command of the list puts the same text on the clipboard.
    void expectCommandCopies(test::SampleWindow& w, QAbstractItemView* list)
    {
        // The command's name is built from the list's objectName, so renaming a list loses its
        // command; for lvCombs this would be "CopyRowslvCombs", which the last test expects not to
        // exist.
        const QString name = QStringLiteral("CopyRows") + list->objectName();
        // Refreshes command states first so the trigger sees the selection just made.
        w->updateCommandStates();
        ASSERT_TRUE(w->actions().trigger(name)) << name.toStdString();
        // The expected text is computed after the command runs, so this also requires the command
        // to leave the selection unchanged.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), selectedRowsText(*list));
    }
};

TEST_F(ListCopyTest, DrawsListCopiesTheSelectedDrawsUnderTheCaptions)
{
    test::SampleWindow w;
    DrawArchive fixture;
    fixture.load(w.dir.file(QStringLiteral("Zircon_5x69.ldr")));
    QTreeView* list = w->drawsTab()->list();
    // With no selection the copy is empty, with no caption line either.
    EXPECT_TRUE(selectedRowsText(*list).isEmpty()) << "nothing selected, nothing to copy";
    selectRows(list, {4, 0});
    const QList<QStringList> lines = cellsOf(selectedRowsText(*list));
    // One caption line plus the two selected rows.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], (QStringList{QStringLiteral("Тираж"), QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                     QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("Дата тиража")}));
    // The rows in the list's order: the newest draw first.
    for (int i : {0, 1}) {
        // The first copied row is list row 0 and the second is row 4, even though the selection
        // named 4 first.
        const TDraw& d = fixture.drawAtRow(i == 0 ? 0 : 4);
        const QStringList& cells = lines[i + 1];
        ASSERT_EQ(cells.size(), 9);
        EXPECT_EQ(cells[0].toInt(), d.number);
        int sum = 0;
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(cells[1 + k].toInt(), d.nums[static_cast<size_t>(k)]);
            sum += d.nums[static_cast<size_t>(k)];
        }
        EXPECT_EQ(cells[6].toInt(), d.extra);
        // Column 7 holds the sum of the five numbers: numbers 1 2 3 4 5 give 15.
        EXPECT_EQ(cells[7].toInt(), sum);
        EXPECT_FALSE(cells[8].isEmpty());
    }
    expectCommandCopies(w, list);
}

// The table copies in its sorted order and only the columns it shows.
TEST_F(ListCopyTest, StatisticsTableCopiesItsShownColumnsInItsSortedOrder)
{
    test::SampleWindow w;
    TRSortListView* list = w->statisticsTab()->list();
    // Hiding the norm columns removes three columns from the copy.
    w->statisticsTab()->showNormColumns(false);
    const int rows = list->model()->rowCount();
    ASSERT_GT(rows, 5);
    list->setSortState(StatTable::ColCount, true);
    // The first three rows and the last one give four data lines plus the caption line.
    selectRows(list, {0, 1, 2, rows - 1});
    const QList<QStringList> lines = cellsOf(selectedRowsText(*list));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].size(), StatTable::kColumnCount - 3);
    EXPECT_EQ(lines[0].front(), QStringLiteral("Значение"));
    EXPECT_FALSE(lines[0].contains(QStringLiteral("Норма")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("+/- КРН")));
    const int countColumn = static_cast<int>(lines[0].indexOf(QStringLiteral("Количество")));
    ASSERT_GE(countColumn, 0);
    // Starts at 2 so that each data line is compared with the previous data line, including the
    // jump from row 2 to the last row.
    for (int i = 2; i < lines.size(); ++i)
        EXPECT_GE(lines[i - 1][countColumn].toInt(), lines[i][countColumn].toInt()) << "descending by count";

    // Showing the norm columns again changes the copy at once, with the same selection.
    w->statisticsTab()->showNormColumns(true);
    EXPECT_EQ(cellsOf(selectedRowsText(*list))[0].size(), StatTable::kColumnCount);
    expectCommandCopies(w, list);
}

TEST_F(ListCopyTest, AppliedFiltersCopyTheirRows)
{
    test::SampleWindow w;
    selectRows(w->combsTab()->list(), {0, 1, 2});
    w->updateCommandStates();
    // Deleting the three selected combinations leaves one applied filter, whose row is copied
    // below.
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("CombsDelSelected")));
    QTreeView* filters = w->combsTab()->filtersList();
    ASSERT_EQ(filters->model()->rowCount(), 1);
    selectRows(filters, {0});
    const QList<QStringList> lines = cellsOf(selectedRowsText(*filters));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 3);
    // The count 3 matches the three combinations deleted.
    EXPECT_EQ(lines[1], (QStringList{QStringLiteral("Выделенные комбинации"), QStringLiteral("3"),
                                     QStringLiteral("11238510")}));
    expectCommandCopies(w, filters);
}

TEST_F(ListCopyTest, StakesGridCopiesItsStakesAndSeparators)
{
    test::SampleWindow w;
    StakeCommands& stakes = w->workspace().stakes();
    TComb c;
    c.n = {3, 1, 2, 5, 4};
    // Adds stakes from the combination 3 1 2 5 4; the grid then holds a stake, a separator and a
    // stake.
    ASSERT_TRUE(stakes.addManual(stakes.prepareManual(&c), 2));  // stake, separator, stake
    QTableView* grid = w->stakesTab()->grid();
    selectRows(grid, {0, 1, 2});
    const QList<QStringList> lines = cellsOf(selectedRowsText(*grid));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].front(), QStringLiteral("№ тиража"));
    EXPECT_EQ(lines[0].last(), QStringLiteral("Комментарий"));
    // The combination is copied in ascending order, joined by semicolons.
    EXPECT_EQ(lines[1][2], QStringLiteral("1;2;3;4;5"));
    EXPECT_EQ(lines[1][1], QStringLiteral("Вручную"));
    // A separator copies as one empty cell per caption column.
    EXPECT_EQ(lines[2], QStringList(lines[0].size(), QString())) << "a separator copies as empty cells";
    // The second stake's draw number follows the first one's.
    EXPECT_EQ(lines[3][0].toInt(), lines[1][0].toInt() + 1);
    expectCommandCopies(w, grid);
}

// The combination list keeps its own copy: numbers only, no captions.
TEST_F(ListCopyTest, CombinationListKeepsItsOwnTextForm)
{
    test::SampleWindow w;
    CombsListView* list = w->combsTab()->list();
    // The combination list has no CopyRows command of its own.
    EXPECT_EQ(w->actions().action(QStringLiteral("CopyRowslvCombs")), nullptr);
    selectRows(list, {0, 1});
    w->updateCommandStates();
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("CombsCopy")));
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(text.contains(u'\t'));
    // Numbers are zero-padded to two digits and separated by spaces, with no tabs.
    EXPECT_TRUE(text.startsWith(QStringLiteral("01 02 03 04 05"))) << text.toStdString();
}

}  // namespace
}  // namespace zircon
