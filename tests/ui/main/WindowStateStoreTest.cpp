/*
 * Checks saving and restoring widget state through an IniStore kept in a temporary .frm file. The
 * state covers tree and sort-list column widths and sort, the optional selection and grid-line
 * flags, grid column widths, and window placement with its show command. It also covers clamping
 * of stored rectangles to the screen and fixed-size dialogs that move but keep their size. Each
 * test saves from one widget and restores into a freshly filled one. Values are read back through
 * store.load() or the store's own read calls. List keys are the list's name, a dot, and a suffix
 * such as SortType or ColumnN.
 */
#include "ui/main/WindowStateStore.h"

#include "core/Error.h"
#include "core/IniStore.h"
#include "support/TempDir.h"
#include "ui/widgets/TRSortListView.h"

#include <QDialog>
#include <QScreen>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace zircon {
namespace {

using test::TempDir;

// Every list test stores under this one section, so the tests differ only by list name.
const QString kSection = QStringLiteral("TFormRepeats");

// Four columns; the third holds numbers so that its sort order is known.
void fill(QTreeWidget& tree)
{
    tree.setColumnCount(4);
    tree.setHeaderLabels({QStringLiteral("Тираж"), QStringLiteral("Дата"), QStringLiteral("Сумма"),
                          QStringLiteral("Числа")});
    // The sums are out of order, so sorting on column 2 visibly moves rows: descending gives 305,
    // 210, 120, 77.
    const int sums[] = {120, 305, 77, 210};
    for (int i = 0; i < 4; ++i) {
        auto* item = new QTreeWidgetItem(&tree);
        item->setText(0, QString::number(i + 1));
        item->setData(2, Qt::DisplayRole, sums[i]);
    }
    // Without stretching, the last column keeps the width the test sets instead of filling the
    // header.
    tree.header()->setStretchLastSection(false);
    tree.setSortingEnabled(true);
    // Both saved and restored trees start sorted by column 0 ascending, so a restored sort has to
    // replace this one.
    tree.sortByColumn(0, Qt::AscendingOrder);
}

TEST(WindowStateStore, TreeColumnsAndSortSurviveSaveAndRestore)
{
    TempDir dir;
    IniStore store(dir.file(QStringLiteral("Zircon_5x69.frm")));

    QTreeWidget saved;
    fill(saved);
    const int widths[] = {55, 140, 72, 190};
    for (int i = 0; i < 4; ++i)
        saved.header()->resizeSection(i, widths[i]);
    saved.sortByColumn(2, Qt::DescendingOrder);
    saveListState(store, kSection, &saved, u"lvRepeats");

    const IniFile ini = store.load();
    // SortType holds "column,order"; here column 2 descending is "2,1". Column1 holds the second
    // column's width, 140 from widths. GridLines is absent because flags were not asked for.
    EXPECT_EQ(ini.readString(kSection, u"lvRepeats.SortType"), QStringLiteral("2,1"));
    EXPECT_EQ(ini.readInt(kSection, u"lvRepeats.Column1", 0), 140);
    EXPECT_FALSE(ini.hasKey(kSection, u"lvRepeats.GridLines"));

    QTreeWidget restored;
    fill(restored);
    restoreListState(store, kSection, &restored, u"lvRepeats");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(restored.header()->sectionSize(i), widths[i]) << "column " << i;
    EXPECT_EQ(restored.header()->sortIndicatorSection(), 2);
    EXPECT_EQ(restored.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The rows follow: the largest sum first.
    EXPECT_EQ(restored.topLevelItem(0)->data(2, Qt::DisplayRole).toInt(), 305);
    EXPECT_EQ(restored.topLevelItem(3)->data(2, Qt::DisplayRole).toInt(), 77);
}

TEST(WindowStateStore, FlagsAreStoredOnlyWhenAsked)
{
    TempDir dir;
    IniStore store(dir.file(QStringLiteral("Zircon_5x69.frm")));
    QTreeWidget saved;
    fill(saved);
    saved.setSelectionMode(QAbstractItemView::ExtendedSelection);
    saved.setProperty("gridLines", true);
    // The trailing true also stores the selection mode and the gridLines property.
    saveListState(store, kSection, &saved, u"lvFields", true);

    QTreeWidget restored;
    fill(restored);
    restored.setSelectionMode(QAbstractItemView::SingleSelection);
    restoreListState(store, kSection, &restored, u"lvFields", true);
    EXPECT_EQ(restored.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(restored.property("gridLines").toBool());

    QTreeWidget without;
    fill(without);
    without.setSelectionMode(QAbstractItemView::SingleSelection);
    // Restoring with false leaves the widget's own SingleSelection although the file holds
    // ExtendedSelection.
    restoreListState(store, kSection, &without, u"lvFields", false);
    EXPECT_EQ(without.selectionMode(), QAbstractItemView::SingleSelection);
}

TEST(WindowStateStore, SortListViewKeepsItsOwnSortState)
{
    TempDir dir;
    IniStore store(dir.file(QStringLiteral("Zircon_5x69.frm")));
    QStandardItemModel model(3, 3);
    TRSortListView saved;
    saved.setSourceModel(&model);
    // TRSortListView keeps its sort in its own state rather than in the header. Saving reads it
    // from there and writes column 1 descending as "1,1".
    saved.setSortState(1, true);
    saveListState(store, kSection, &saved, u"lvRatings");
    EXPECT_EQ(store.readString(kSection, u"lvRatings.SortType"), QStringLiteral("1,1"));

    TRSortListView restored;
    restored.setSourceModel(&model);
    restoreListState(store, kSection, &restored, u"lvRatings");
    EXPECT_EQ(restored.sortColumn(), 1);
    EXPECT_TRUE(restored.sortDescending());
}

TEST(WindowStateStore, BadSortColumnFails)
{
    TempDir dir;
    IniStore store(dir.file(QStringLiteral("Zircon_5x69.frm")));
    // The tree has columns 0 to 3, so column 4 is out of range and restoring throws Error instead
    // of applying it.
    store.writeString(kSection, u"lvRepeats.SortType", QStringLiteral("4,0"));
    QTreeWidget tree;
    fill(tree);
    EXPECT_THROW(restoreListState(store, kSection, &tree, u"lvRepeats"), Error);
}

TEST(WindowStateStore, GridColumnsRoundTrip)
{
    TempDir dir;
    IniStore store(dir.file(QStringLiteral("Zircon_5x69.frm")));
    QTableWidget saved(2, 3);
    saved.horizontalHeader()->setStretchLastSection(false);
    saved.setColumnWidth(0, 44);
    saved.setColumnWidth(1, 160);
    saved.setColumnWidth(2, 81);
    saveGridColumns(store, u"TFormMain", &saved, u"sgStakes");
    // Grid columns store widths only; no SortType key is written.
    EXPECT_FALSE(store.load().hasKey(u"TFormMain", u"sgStakes.SortType"));

    QTableWidget restored(2, 3);
    restored.horizontalHeader()->setStretchLastSection(false);
    restoreGridColumns(store, u"TFormMain", &restored, u"sgStakes");
    EXPECT_EQ(restored.columnWidth(0), 44);
    EXPECT_EQ(restored.columnWidth(1), 160);
    EXPECT_EQ(restored.columnWidth(2), 81);
}

TEST(WindowStateStore, WindowGeometryRoundTrip)
{
    // Runs once hidden and once shown, to prove placement works without a visible window and that
    // restoring keeps visibility as it was.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        TempDir dir;
        IniStore store(dir.file(QStringLiteral("Zircon_5x69.frm")));
        QWidget saved;
        saved.setGeometry(120, 80, 400, 300);
        if (shown)
            saved.show();
        saveWindowPlacement(store, &saved, u"TFormGraph");
        const IniFile ini = store.load();
        EXPECT_EQ(ini.readInt(u"TFormGraph", u"ShowCmd", -1), kShowCmdNormal);
        // NormPos holds left, top, right and bottom: 120 + 400 = 520 and 80 + 300 = 380. ShowCmd
        // is the normal value even for the hidden widget.
        EXPECT_EQ(ini.readString(u"TFormGraph", u"NormPos"), QStringLiteral("120,80,520,380"));

        QWidget restored;
        restored.setGeometry(10, 10, 200, 150);
        if (shown)
            restored.show();
        restoreWindowPlacement(store, &restored, u"TFormGraph");
        EXPECT_EQ(restored.geometry(), QRect(120, 80, 400, 300));
        // Restoring never shows a hidden window.
        EXPECT_EQ(restored.isVisible(), shown);
    }
}

TEST(WindowStateStore, AnyStoredRectangleFitsTheScreen)
{
    // What a damaged or hostile form-state file may hold: the window comes
    // up no larger than the screen and on it, or where it was.
    const char* stored[] = {"-2147483648,-2147483648,2147483647,2147483647", "0,0,65535,65535",
                            "30000,30000,32767,32767", "-32768,-32768,-32000,-32000", "900,900,100,100"};
    for (const char* norm : stored) {
        SCOPED_TRACE(norm);
        TempDir dir;
        IniStore store(dir.file(QStringLiteral("Zircon_5x69.frm")));
        QWidget window;
        window.setGeometry(10, 10, 200, 150);
        // The density is written equal to the window's own, so the stored rectangle is not dropped
        // for a density change, as in the dialog test at 436.
        const int ppi = widgetPlacement(&window).pixelsPerInch;
        store.update([&](IniFile& ini) {
            ini.writeInt(u"TFormMain", u"PixelsPerInch", ppi);
            ini.writeString(u"TFormMain", u"NormPos", QString::fromLatin1(norm));
        });
        restoreWindowPlacement(store, &window, u"TFormMain");
        const QRect screen = window.screen()->availableVirtualGeometry();
        EXPECT_LE(window.width(), screen.width());
        EXPECT_LE(window.height(), screen.height());
        // After restoring, the window must fit inside the available virtual desktop and overlap
        // it, whatever the stored values.
        EXPECT_TRUE(screen.intersects(window.geometry()))
            << window.geometry().x() << "," << window.geometry().y();
    }
}

TEST(WindowStateStore, MaximisedStateRoundTrip)
{
    TempDir dir;
    IniStore store(dir.file(QStringLiteral("Zircon_5x69.frm")));
    QWidget saved;
    saved.setGeometry(50, 40, 300, 200);
    saved.setWindowState(Qt::WindowMaximized);
    saveWindowPlacement(store, &saved, u"TFormGraph");
    // A maximised window is stored as kShowCmdMaximized, and restoring applies the maximised state
    // again.
    EXPECT_EQ(store.readInt(u"TFormGraph", u"ShowCmd", -1), kShowCmdMaximized);

    QWidget restored;
    restored.setGeometry(10, 10, 200, 150);
    restoreWindowPlacement(store, &restored, u"TFormGraph");
    EXPECT_TRUE(restored.windowState() & Qt::WindowMaximized);
}

TEST(WindowStateStore, FixedSizeDialogMovesButKeepsItsSize)
{
    TempDir dir;
    IniStore store(dir.file(QStringLiteral("Zircon_5x69.frm")));
    QDialog dialog;
    dialog.setFixedSize(300, 200);
    dialog.move(0, 0);
    const int ppi = widgetPlacement(&dialog).pixelsPerInch;
    store.update([&](IniFile& ini) {
        ini.writeInt(u"TFormExport", u"PixelsPerInch", ppi);
        ini.writeString(u"TFormExport", u"NormPos", QStringLiteral("50,60,900,800"));
    });
    restoreWindowPlacement(store, &dialog, u"TFormExport");
    // The fixed-size dialog takes the stored top-left 50,60 but keeps 300 by 200 instead of the
    // stored right-bottom corner.
    EXPECT_EQ(dialog.geometry(), QRect(50, 60, 300, 200));

    // Stored at another density, the position is not used.
    store.writeInt(u"TFormExport", u"PixelsPerInch", ppi + 24);
    store.writeString(u"TFormExport", u"NormPos", QStringLiteral("5,6,900,800"));
    // The density now differs by 24 from the dialog's, so the stored 5,6 is ignored and the dialog
    // stays at 50,60.
    restoreWindowPlacement(store, &dialog, u"TFormExport");
    EXPECT_EQ(dialog.geometry().topLeft(), QPoint(50, 60));
}

}  // namespace
}  // namespace zircon
