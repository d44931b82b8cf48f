// The card and layout pages in the main window: what they show from the
// sample archive, their keep and delete filters with undo, and the details
// dialog from the draws and combination lists.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QCoreApplication>

#include <QFile>

#include "ui/SampleWindow.h"
#include "core/IniStore.h"
#include "core/Lottery.h"
#include "core/MainFormKeys.h"
#include "shell/Workspace.h"
#include "ui/main/ActionSet.h"
#include "ui/views/CardTab.h"
#include "ui/combs/CombsTab.h"
#include "ui/combs/CombsListView.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/draws/DrawsTab.h"
#include "ui/views/LayoutTab.h"
#include "ui/draws/TFormInfo.h"
#include "ui/widgets/TRSortListView.h"

using namespace zircon;
using zircon::test::SampleWindow;

namespace {

// C(n, 5): the combinations left after removing every combination that
// holds one of 69 - n numbers.
uint64_t choose5(uint64_t n)
{
    // C(64, 5) = 64·63·62·61·60 / 120 = 914,941,440 / 120 = 7,624,512. The full product is taken
    // before dividing, and for n up to 69 it stays far inside uint64_t.
    return n < 5 ? 0 : n * (n - 1) * (n - 2) * (n - 3) * (n - 4) / 120;
}

void selectCells(QTableView* grid, int top, int left, int bottom, int right)
{
    // One range from (top, left) to (bottom, right) replaces any selection; the filter commands
    // read their cells from it.
    grid->selectionModel()->select(QItemSelection(grid->model()->index(top, left), grid->model()->index(bottom, right)),
                                   QItemSelectionModel::ClearAndSelect);
}

bool enabled(SampleWindow& w, const char* name)
{
    // States are recomputed first, so the answer reflects the current selection and page.
    w->updateCommandStates();
    return w->actions().enabledNow(QString::fromLatin1(name));
}

}  // namespace

TEST(CardTab, ShowsTheArchiveNewestFirstInItsColours)
{
    SampleWindow w;
    w->rightPages()->setCurrentWidget(w->cardTab());
    // Processing events after showing the page lets it fill its model before the test reads it.
    QCoreApplication::processEvents();
    const DrawArchive& archive = w->workspace().archive();
    QAbstractItemModel* model = w->cardTab()->grid()->model();
    ASSERT_EQ(model->rowCount(), archive.count());
    // Column 0 is the draw number, columns 1..69 one per number, and column 70 is headed E.
    ASSERT_EQ(model->columnCount(), 71);
    EXPECT_EQ(model->headerData(70, Qt::Horizontal).toString(), QStringLiteral("E"));
    const TDraw& newest = archive.draws().back();
    // Row 0 holds the newest draw; each of its numbers n shows in column n.
    EXPECT_EQ(model->index(0, 0).data().toString(), QString::number(newest.number));
    for (uint8_t n : newest.nums)
        EXPECT_EQ(model->index(0, n).data().toString(), QString::number(n));
    // Each painted background is the colour of the class the card model gives.
    const CardModel& card = w->cardTab()->model()->card();
    int checked = 0;
    // Card row r is model row r - 1; only the first 40 rows are compared, and a cell whose class
    // has no colour listed here is not checked.
    for (int r = 1; r <= 40; ++r)
        for (int c = 1; c <= kMainMax; ++c) {
            const CardCellColour cls = card.cellColour(c, r, {true, true});
            const QColor colour = model->index(r - 1, c).data(Qt::BackgroundRole).value<QColor>();
            if (cls == CardCellColour::Lime) {
                EXPECT_EQ(colour, QColor(0, 255, 0));
                ++checked;
            } else if (cls == CardCellColour::Yellow) {
                EXPECT_EQ(colour, QColor(255, 255, 0));
                ++checked;
            } else if (cls == CardCellColour::Aqua) {
                EXPECT_EQ(colour, QColor(0, 255, 255));
                ++checked;
            }
        }
    // At least one coloured cell was compared, so the check is not empty.
    EXPECT_GT(checked, 0);
}

TEST(CardTab, ARectangleKeptAsAFilterIsUndone)
{
    SampleWindow w;
    w->rightPages()->setCurrentWidget(w->cardTab());
    QCoreApplication::processEvents();
    CombCommands& combs = w->workspace().combs();
    const size_t full = combs.list().count();
    ASSERT_EQ(full, static_cast<size_t>(kFullSetSize));
    QTableView* grid = w->cardTab()->grid();

    // The newest draw's row, all 69 number columns: its five numbers.
    selectCells(grid, 0, 1, 0, 69);
    ASSERT_TRUE(enabled(w, "CardFilter_Include"));
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("CardFilter_Include")));
    // Keeping the rectangle keeps combinations holding at least one of the newest draw's five
    // numbers; the C(64, 5) = 7,624,512 that hold none are removed.
    EXPECT_EQ(combs.list().count(), kFullSetSize - choose5(64));
    ASSERT_EQ(combs.appliedFilters().count(), 1);
    EXPECT_EQ(combs.appliedFilters().row(0).source, QStringLiteral("Карта"));
    // Four "; " separators: five values recorded.
    EXPECT_EQ(combs.appliedFilters().row(0).values.count(QStringLiteral("; ")), 4);

    // An empty rectangle is refused and leaves the step to undo as it was.
    w.shown.clear();
    int emptyColumn = 1;
    // The first number column with no value in card rows 1 and 2, which are grid rows 0 and 1.
    while (w->cardTab()->model()->card().filled(emptyColumn, 1) || w->cardTab()->model()->card().filled(emptyColumn, 2))
        ++emptyColumn;
    selectCells(grid, 0, emptyColumn, 1, emptyColumn);
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("CardFilter_Exclude")));
    // The refusal shows one message and adds no filter step.
    ASSERT_EQ(w.shown.size(), 1u);
    EXPECT_EQ(w.shown[0], QStringLiteral("В выделенном диапазоне нет значений для фильтра!"));
    EXPECT_EQ(combs.appliedFilters().count(), 1);

    // One undo restores the full set, so the kept rectangle was still the last step.
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("CombsUndo")));
    EXPECT_EQ(combs.list().count(), full);
    EXPECT_TRUE(combs.appliedFilters().empty());
}

TEST(CardTab, FilterCommandsNeedANumberRectangleAndTheTabToggles)
{
    SampleWindow w;
    w->rightPages()->setCurrentWidget(w->cardTab());
    QCoreApplication::processEvents();
    QTableView* grid = w->cardTab()->grid();
    struct Case {
        int left;
        int right;
        bool expected;
    };
    // Column 0 is the draw number and column 70 the E column: a rectangle touching either disables
    // both filters; only ranges inside 1..69 enable them.
    const Case cases[] = {{1, 69, true}, {10, 12, true}, {0, 5, false}, {60, 70, false}, {70, 70, false}};
    for (const Case& c : cases) {
        selectCells(grid, 0, c.left, 2, c.right);
        EXPECT_EQ(enabled(w, "CardFilter_Include"), c.expected) << c.left << ".." << c.right;
        EXPECT_EQ(enabled(w, "CardFilter_Exclude"), c.expected) << c.left << ".." << c.right;
    }

    // TabCard hides the page: its commands turn off and the choice is stored in the form state at
    // once; toggling again shows and selects the page.
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("TabCard")));
    const int index = w->rightPages()->indexOf(w->cardTab());
    EXPECT_FALSE(w->rightPages()->isTabVisible(index));
    EXPECT_FALSE(enabled(w, "ViewColorCard"));
    EXPECT_FALSE(enabled(w, "CardFilter_Include"));
    EXPECT_FALSE(MainFormKeys::read(w->workspace().formState()).tabCard);
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("TabCard")));
    EXPECT_TRUE(w->rightPages()->isTabVisible(index));
    EXPECT_EQ(w->rightPages()->currentWidget(), w->cardTab());
    EXPECT_TRUE(MainFormKeys::read(w->workspace().formState()).tabCard);

    // The colour options are stored at once and repaint the card.
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ViewColorCard")));
    EXPECT_FALSE(MainFormKeys::read(w->workspace().formState()).colorCard);
    EXPECT_FALSE(w->cardTab()->model()->options().channels);
}

TEST(LayoutTab, BuildsOnShowingAndFiltersBySelectedCells)
{
    SampleWindow w;
    w->rightPages()->setCurrentWidget(w->layoutTab());
    QCoreApplication::processEvents();
    LayoutTab* tab = w->layoutTab();
    const LayoutModel& layout = tab->model()->layout();
    ASSERT_GT(layout.columnCount(), 2);
    // The window of 100 draws: five numbers each.
    int total = 0;
    for (const LayoutEntry& e : layout.entries())
        total += e.count;
    // 100 draws of 5 numbers give 100 × 5 = 500 counted entries.
    EXPECT_EQ(total, 500);
    // The grid is the layout cell for cell: its header row the grid's header,
    // every other row one table row lower.
    const QAbstractItemModel* grid = tab->grid()->model();
    ASSERT_EQ(grid->rowCount(), layout.rowCount() - 1);
    ASSERT_EQ(grid->columnCount(), layout.columnCount());
    for (int c = 0; c < layout.columnCount(); ++c) {
        EXPECT_EQ(grid->headerData(c, Qt::Horizontal).toString(), layout.cellText(c, 0));
        for (int r = 1; r < layout.rowCount(); ++r)
            EXPECT_EQ(grid->index(r - 1, c).data().toString(), layout.cellText(c, r)) << c << ' ' << r;
    }
    EXPECT_TRUE(enabled(w, "LayoutXlsExport"));
    // Compare list 0 is headed from the 50th draw from the end to the newest, a window of 50
    // draws.
    EXPECT_EQ(tab->compareList(0)->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("%1 - %2")
                  .arg(w->workspace().archive().draws()[static_cast<size_t>(w->workspace().archive().count() - 50)].number)
                  .arg(w->workspace().archive().draws().back().number));

    // The first filled cell of the highest count's row.
    int column = 1;
    while (column < layout.columnCount() && layout.cellText(column, 1).isEmpty())
        ++column;
    ASSERT_LT(column, layout.columnCount());
    selectCells(tab->grid(), 0, column, 0, column);
    // Read from layout row 1, the same cell the grid shows in its row 0.
    const ViewFilterValues values = layout.filterValues({column, 1, column, 1});
    ASSERT_FALSE(values.empty());
    CombCommands& combs = w->workspace().combs();
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("LayoutFilter_Exclude")));
    // Excluding drops every combination with any of the selected numbers: with k values, C(69 - k,
    // 5) remain.
    EXPECT_EQ(combs.list().count(), choose5(69 - values.values.size()));
    ASSERT_EQ(combs.appliedFilters().count(), 1);
    EXPECT_EQ(combs.appliedFilters().row(0).source, QStringLiteral("Схема"));
    EXPECT_EQ(combs.appliedFilters().row(0).values, values.description());
    // A rectangle including column 0 disables the filters.
    selectCells(tab->grid(), 0, 0, 0, 1);
    EXPECT_FALSE(enabled(w, "LayoutFilter_Include"));
}

TEST(LayoutTab, LengthsWaitForEnterOrTheirCommand)
{
    SampleWindow w;
    w->rightPages()->setCurrentWidget(w->layoutTab());
    QCoreApplication::processEvents();
    LayoutTab* tab = w->layoutTab();
    const QString before = tab->compareList(0)->model()->headerData(1, Qt::Horizontal).toString();

    // A changed comparison length alone, with a refresh that is not forced: nothing moves.
    tab->compareLengthEdit(0)->setValue(10);
    w->workspace().refreshAllViews(false);
    EXPECT_EQ(tab->compareList(0)->model()->headerData(1, Qt::Horizontal).toString(), before);
    // The command applies the pending comparison length.
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("LayoutCmpCalc")));
    EXPECT_NE(tab->compareList(0)->model()->headerData(1, Qt::Horizontal).toString(), before);

    // Enter in the layout's length field builds the new window.
    tab->lengthEdit()->setValue(3);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(tab->lengthEdit(), &enter);
    int total = 0;
    for (const LayoutEntry& e : tab->model()->layout().entries())
        total += e.count;
    // A length of 3 draws gives 3 × 5 = 15 entries once Enter is pressed.
    EXPECT_EQ(total, 15);
    EXPECT_EQ(tab->model()->layout().lastBuild().length, 3);
}

TEST(DetailsDialog, OpensFromTheDrawsAndCombinationLists)
{
    SampleWindow w;
    std::vector<std::pair<QString, QString>> firstRows;
    int matrixRows69 = 0;
    // Each opening of the details dialog is answered here: its first property row is kept, then 69
    // columns are set, which makes the matrix one row high; the count kept is from the last dialog
    // opened.
    setDialogRunner([&](QDialog& dialog) {
        auto* info = qobject_cast<TFormInfo*>(&dialog);
        EXPECT_NE(info, nullptr);
        if (!info)
            return int(QDialog::Rejected);
        EXPECT_EQ(info->windowTitle(), QStringLiteral("Подробная информация"));
        QAbstractItemModel* list = info->properties()->model();
        firstRows.emplace_back(list->index(0, 0).data().toString(), list->index(0, 1).data().toString());
        info->columnsEdit()->setValue(69);
        matrixRows69 = info->matrix()->model()->rowCount();
        return int(QDialog::Rejected);
    });
    DrawsTab* draws = w->drawsTab();
    // Row 2 of the draws list, compared below with the archive's drawAtRow(2).
    draws->list()->selectionModel()->select(draws->list()->model()->index(2, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsInfo")));
    CombsListView* combs = w->combsTab()->list();
    combs->selectionModel()->select(combs->model()->index(0, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("CombsInfo")));
    setDialogRunner({});
    ASSERT_EQ(firstRows.size(), 2u);
    const TDraw& third = w->workspace().archive().drawAtRow(2);
    EXPECT_EQ(firstRows[0].first, QStringLiteral("Номер тиража:"));
    EXPECT_EQ(firstRows[0].second, QString::number(third.number));
    // A combination has neither number nor date: the statistics start at once.
    EXPECT_NE(firstRows[1].first, QStringLiteral("Номер тиража:"));
    EXPECT_EQ(matrixRows69, 1);
}

TEST(LayoutTab, LengthsAndFlagsAreStoredAndRestored)
{
    test::TempDir dir;
    test::keepStartOffline(dir);
    dir.copyArchive();
    auto open = [&dir] {
        TFormMain::StartOptions options;
        options.dataDir = dir.path();
        auto w = std::make_unique<TFormMain>(options);
        w->setProgramEnder([] {});
        w->runStartupNow();
        QCoreApplication::processEvents();
        return w;
    };
    {
        // The window is destroyed at the end of this block; the keys read below show its lengths
        // and flags were written to the form file by then.
        auto w = open();
        w->layoutTab()->lengthEdit()->setValue(37);
        w->layoutTab()->compareLengthEdit(4)->setValue(444);
        ASSERT_TRUE(w->actions().trigger(QStringLiteral("ViewShemaGradient")));
        ASSERT_TRUE(w->actions().trigger(QStringLiteral("TabLayout")));
    }
    const MainFormKeys keys = MainFormKeys::read(IniStore(dir.file(QStringLiteral("Zircon_5x69.frm"))));
    EXPECT_EQ(keys.layoutLen, 37);
    EXPECT_EQ(keys.layoutCompareLen[4], 444);
    EXPECT_FALSE(keys.layoutGradient);
    EXPECT_FALSE(keys.tabLayout);

    // A second window on the same folder restores both lengths, the gradient flag and the hidden
    // page.
    auto again = open();
    EXPECT_EQ(again->layoutTab()->lengthEdit()->value(), 37);
    EXPECT_EQ(again->layoutTab()->compareLengthEdit(4)->value(), 444);
    EXPECT_FALSE(again->layoutTab()->model()->gradient());
    EXPECT_FALSE(again->rightPages()->isTabVisible(again->rightPages()->indexOf(again->layoutTab())));
}
