/*
 * Carries window placement, list state and grid column widths between Qt widgets and the ini
 * store. Each save reads the widget into a plain structure (WindowPlacement, ListState or a width
 * list) and writes it with the same-named ini function inside store.update. Each restore passes
 * the file from store.loadOrEmpty() together with the widget's present state to the ini function,
 * then applies the result to the widget. Window restores go through widgetPlacementContext and
 * applyPlacementDecision; list and grid restores end in applySectionWidths.
 */
#include "ui/main/WindowStateStore.h"

#include "core/IniStore.h"
#include "ui/widgets/TRSortListView.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTableView>
#include <QTreeView>
#include <QVariant>
#include <QWidget>

namespace zircon {
namespace {

// The states in which a window's geometry is not its normal rectangle; these bits are cleared or
// re-added as a group.
constexpr Qt::WindowStates kSizeStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
const char* const kGridLinesProperty = "gridLines";

// Turns position and size into edges, e.g. x 10, y 20, 300 by 200 gives {10, 20, 310, 220}.
PlacementRect toPlacementRect(const QRect& r)
{
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// Used when the restore options leave mainWindow unset: only a parentless top-level QMainWindow
// counts.
bool isApplicationMainWindow(const QWidget* w)
{
    return qobject_cast<const QMainWindow*>(w) && w->isWindow() && !w->parentWidget();
}

QSize screenSize(const QWidget* w)
{
    const QScreen* screen = w->screen();
    return screen ? screen->size() : QSize();
}

// With no screen the placement records 96 pixels per inch.
int screenPixelsPerInch(const QWidget* w)
{
    const QScreen* screen = w->screen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

std::vector<int> sectionWidths(const QHeaderView* header)
{
    std::vector<int> widths;
    for (int i = 0; i < header->count(); ++i)
        widths.push_back(header->sectionSize(i));
    return widths;
}

// A hidden section keeps its own width: giving it the stored 0 would leave
// it invisible once it is shown again.
void applySectionWidths(QHeaderView* header, const std::vector<int>& widths)
{
    // Only the shorter of the two counts is used: extra stored widths are ignored, and sections
    // without a stored width keep theirs.
    const int n = std::min(header->count(), static_cast<int>(widths.size()));
    for (int i = 0; i < n; ++i) {
        if (!header->isSectionHidden(i) && header->sectionSize(i) != widths[i])
            header->resizeSection(i, widths[i]);
    }
}

}  // namespace

WindowPlacement widgetPlacement(const QWidget* w)
{
    WindowPlacement p;
    const Qt::WindowStates state = w->windowState();
    // Minimised is tested first, so a window both minimised and maximised is recorded as
    // minimised.
    if (state & Qt::WindowMinimized)
        p.showCmd = kShowCmdMinimized;
    else if (state & Qt::WindowMaximized)
        p.showCmd = kShowCmdMaximized;
    else
        p.showCmd = kShowCmdNormal;
    p.flags = 0;
    p.pixelsPerInch = screenPixelsPerInch(w);
    const QRect normal = w->normalGeometry();
    // A minimised, maximised or full-screen window stores its normal rectangle, so a restore
    // brings back the size it had before; a child widget or an invalid normal rectangle falls back
    // to the current geometry.
    const bool useNormal = (state & kSizeStates) && w->isWindow() && normal.isValid();
    p.normRect = toPlacementRect(useNormal ? normal : w->geometry());
    return p;
}

PlacementContext widgetPlacementContext(const QWidget* w, const WindowRestoreOptions& options)
{
    PlacementContext c;
    c.current = widgetPlacement(w);
    c.bounds = toPlacementRect(w->geometry());
    const QSize screen = screenSize(w);
    c.screenWidth = screen.width();
    c.screenHeight = screen.height();
    c.pixelsPerInch = c.current.pixelsPerInch;
    if (w->isWindow() && w->screen())
        c.visibleArea = toPlacementRect(w->screen()->availableVirtualGeometry());
    c.visible = w->isVisible();
    c.isMainWindow = options.mainWindow.value_or(isApplicationMainWindow(w));
    // A widget counts as resizable unless its minimum and maximum sizes are equal or it carries
    // the fixed-size dialog hint.
    c.resizable = w->minimumSize() != w->maximumSize() && !(w->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    c.mdiFrame = false;  // the program has no multiple-document frames
    c.mdiChild = qobject_cast<const QMdiSubWindow*>(w) != nullptr;
    c.systemDefaultPosition = options.systemDefaultPosition;
    c.centred = options.centred;
    // Read from the widget's top-level window, so a child reports its main window's minimisation.
    c.applicationMinimised = w->window()->isMinimized();
    return c;
}

void applyPlacementDecision(QWidget* w, const PlacementDecision& d)
{
    // Kept so the size state can be put back after the geometry is set when the decision does not
    // set a state itself.
    const Qt::WindowStates before = w->windowState();
    if (d.applyPlacement) {
        const PlacementRect& r = d.placement.normRect;
        // Qt sets the normal rectangle only on a window in the normal state.
        if (before & kSizeStates)
            w->setWindowState(before & ~kSizeStates);
        w->setGeometry(r.left, r.top, r.width(), r.height());
        if (!d.applyState && (before & kSizeStates))
            w->setWindowState(before);
    }
    // Qt keeps a state given to a hidden window until it is shown, so a state
    // that is only to be recorded (stateRecordedOnly) is applied the same way.
    if (d.applyState) {
        // Other state bits, such as active, are kept; only the size bits are replaced.
        Qt::WindowStates state = w->windowState() & ~kSizeStates;
        // The main window stands for the application: minimised, it is
        // normal again when the user brings it back.
        if (d.minimiseApplication || d.state == WindowShowState::Minimized)
            state |= Qt::WindowMinimized;
        else if (d.state == WindowShowState::Maximized)
            state |= Qt::WindowMaximized;
        // Calls setWindowState only when the state changes.
        if (state != w->windowState())
            w->setWindowState(state);
    }
    if (d.repaint)
        w->update();
}

void saveWindowPlacement(IniStore& store, const QWidget* w, QStringView section)
{
    const bool minimised = w->isMinimized();
    // placementToSave is told whether this is the application's main window while minimised, and
    // whether it is a minimised child widget.
    const WindowPlacement p =
        placementToSave(widgetPlacement(w), isApplicationMainWindow(w) && minimised, !w->isWindow() && minimised);
    const QSize screen = screenSize(w);
    // The screen's size is written with the placement.
    store.update([&](IniFile& ini) { savePlacement(ini, section, p, screen.width(), screen.height()); });
}

void restoreWindowPlacement(const IniStore& store, QWidget* w, QStringView section, const WindowRestoreOptions& options)
{
    const PlacementDecision d = restorePlacement(store.loadOrEmpty(), section, widgetPlacementContext(w, options),
                                                 options.restoreState, options.restorePosition);
    applyPlacementDecision(w, d);
}

bool isSortableList(const QTreeView* view)
{
    return qobject_cast<const TRSortListView*>(view) || view->isSortingEnabled();
}

ListState listStateOf(const QTreeView* view)
{
    ListState s;
    const QHeaderView* header = view->header();
    s.columnWidths = sectionWidths(header);
    // TRSortListView keeps its own sort column and direction; other views are read from the
    // header's sort indicator, only when sorting or the indicator is on. Otherwise sortColumn and
    // sortDirection keep their ListState defaults.
    if (auto* sortList = qobject_cast<const TRSortListView*>(view)) {
        s.sortColumn = sortList->sortColumn();
        s.sortDirection = sortList->sortDescending() ? 1 : 0;
    } else if (view->isSortingEnabled() || header->isSortIndicatorShown()) {
        const int section = header->sortIndicatorSection();
        // An indicator outside the columns is stored as -1, e.g. section 5 of a four-column
        // header.
        s.sortColumn = section >= 0 && section < header->count() ? section : -1;
        s.sortDirection = header->sortIndicatorOrder() == Qt::DescendingOrder ? 1 : 0;
    }
    // The grid-lines flag is a dynamic property; unset, it reads as false.
    s.gridLines = view->property(kGridLinesProperty).toBool();
    const auto mode = view->selectionMode();
    s.multiSelect = mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::MultiSelection;
    return s;
}

void applyListState(QTreeView* view, const ListState& s, bool withFlags)
{
    if (withFlags) {
        view->setProperty(kGridLinesProperty, s.gridLines);
        // The mode is changed only when single against multiple selection differs, so a
        // MultiSelection view keeps its mode when the state asks for multiple selection; otherwise
        // multiple becomes ExtendedSelection and single becomes SingleSelection.
        const bool multi = view->selectionMode() == QAbstractItemView::ExtendedSelection
                           || view->selectionMode() == QAbstractItemView::MultiSelection;
        if (s.multiSelect != multi)
            view->setSelectionMode(s.multiSelect ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
    }
    // Sorting is applied before the column widths; a plain view with sorting disabled gets no sort
    // applied.
    if (auto* sortList = qobject_cast<TRSortListView*>(view)) {
        sortList->setSortState(s.sortColumn, s.sortDirection == 1);
    } else if (view->isSortingEnabled()) {
        view->sortByColumn(s.sortColumn, s.sortDirection == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    applySectionWidths(view->header(), s.columnWidths);
}

void saveListState(IniStore& store, QStringView section, const QTreeView* view, QStringView listName, bool withFlags)
{
    const ListState s = listStateOf(view);
    const bool sortable = isSortableList(view);
    // sortable is passed so the ini function can tell sortable lists from others when writing.
    store.update([&](IniFile& ini) { zircon::saveListState(ini, section, listName, s, withFlags, sortable); });
}

void restoreListState(const IniStore& store, QStringView section, QTreeView* view, QStringView listName,
                      bool withFlags)
{
    const ListState s = zircon::restoreListState(store.loadOrEmpty(), section, listName, listStateOf(view), withFlags,
                                                 isSortableList(view));
    applyListState(view, s, withFlags);
}

void saveGridColumns(IniStore& store, QStringView section, const QTableView* grid, QStringView gridName)
{
    // Only the horizontal header's widths are stored; grids keep no sort or flags.
    const std::vector<int> widths = sectionWidths(grid->horizontalHeader());
    store.update([&](IniFile& ini) { zircon::saveGridColumns(ini, section, gridName, widths); });
}

void restoreGridColumns(const IniStore& store, QStringView section, QTableView* grid, QStringView gridName)
{
    // The grid's current widths go in alongside the file, and the returned list is applied through
    // applySectionWidths, so hidden columns keep their own width.
    const std::vector<int> widths =
        zircon::restoreGridColumns(store.loadOrEmpty(), section, gridName, sectionWidths(grid->horizontalHeader()));
    applySectionWidths(grid->horizontalHeader(), widths);
}

}  // namespace zircon
