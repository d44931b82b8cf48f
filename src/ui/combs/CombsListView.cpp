/*
 * Draws the combination list as rows of one height under a QHeaderView that the view owns and
 * keeps above the viewport. Rows map to pixels by arithmetic alone: the vertical bar's value is
 * the top row, and a row's y is (row − topRow) × rowHeight. updateGeometries reserves the header's
 * margin, places the header and resets both scroll ranges; after that, scrollContentsBy and
 * paintEvent only follow the bars. Selections stay as row ranges in the selection model:
 * setSelection turns a rubber band into one range of whole rows, and selectedRows merges the
 * ranges back into a sorted list.
 */
#include "ui/combs/CombsListView.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace zircon {

CombsListView::CombsListView(QWidget* parent) : QAbstractItemView(parent)
{
    // The header is a child of this view, not of the viewport, so updateGeometries must place it
    // in the top margin it reserves.
    m_header = new QHeaderView(Qt::Horizontal, this);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setSectionsClickable(false);
    m_header->setSectionsMovable(false);
    m_header->setStretchLastSection(false);
    m_header->setHighlightSections(false);
    // A column resize changes the header's length, and so the horizontal range, and it moves every
    // cell to its right, so the whole viewport is repainted.
    connect(m_header, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    connect(m_header, &QHeaderView::sectionCountChanged, this, [this] { updateGeometries(); });
    // Scrolling counts rows; the horizontal bar counts pixels.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    // ExtendedSelection with SelectRows: shift and ctrl clicks build row ranges, which
    // setSelection and selectedRows read.
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setAutoScroll(true);
    // Runs before any geometry because pageRows, indexAt, setSelection and paintEvent all divide
    // by the row height.
    computeRowHeight();
}

void CombsListView::setModel(QAbstractItemModel* model)
{
    QAbstractItemView::setModel(model);
    // The header reads the same model's column count and captions; the ranges are redone for the
    // new row count.
    m_header->setModel(model);
    updateGeometries();
}

void CombsListView::computeRowHeight()
{
    // What the standard delegate asks for a one-line text cell.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("0");
    const QSize size = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
    // The larger of the style's cell height and the font's line height plus 2, never below 1. For
    // example, a style asking 20 with a 16-pixel font gives 20; a style asking 14 gives 18.
    m_rowHeight = std::max({size.height(), fontMetrics().height() + 2, 1});
}

int CombsListView::rowHeight() const
{
    return m_rowHeight;
}

int CombsListView::rowCountNow() const
{
    // Zero without a model, so callers need not test for one.
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int CombsListView::columnCountNow() const
{
    return model() ? model()->columnCount(rootIndex()) : 0;
}

int CombsListView::topRow() const
{
    // With ScrollPerItem and the range set in updateScrollRanges, this value is a row number, not
    // pixels.
    return verticalScrollBar()->value();
}

int CombsListView::pageRows() const
{
    // Only whole rows count: a 100-pixel viewport with 18-pixel rows holds 5. A viewport lower
    // than one row still counts 1, so page steps always move.
    return std::max(1, viewport()->height() / m_rowHeight);
}

void CombsListView::changeEvent(QEvent* event)
{
    // A new font or style can change the row height, and with it the page size and both scroll
    // ranges.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        computeRowHeight();
        updateGeometries();
    }
    QAbstractItemView::changeEvent(event);
}

void CombsListView::updateScrollRanges()
{
    const int rows = rowCountNow();
    const int page = pageRows();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(page);
    // The last top row still leaves a full page below it: 100 rows with a page of 5 scroll from 0
    // to 95. With fewer rows than a page the range is 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, rows - page));
    const int width = viewport()->width();
    horizontalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setPageStep(std::max(1, width));
    // The header's length is the sum of the visible column widths; when it fits the viewport, the
    // bar has nothing to scroll.
    horizontalScrollBar()->setRange(0, std::max(0, m_header->length() - width));
}

void CombsListView::updateGeometries()
{
    // Setting the margins resizes the viewport, which lands here again.
    if (m_inGeometries)
        return;
    m_inGeometries = true;
    // A hidden header takes no margin.
    const int headerHeight = m_header->isHidden() ? 0 : m_header->sizeHint().height();
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect vg = viewport()->geometry();
    // The header sits in the margin just above the viewport, in this widget's coordinates, and is
    // as wide as the viewport.
    m_header->setGeometry(vg.left(), vg.top() - headerHeight, vg.width(), headerHeight);
    updateScrollRanges();
    // Keeps the header's columns in line with the cells after the new range may have clamped the
    // bar's value.
    m_header->setOffset(horizontalScrollBar()->value());
    m_inGeometries = false;
    QAbstractItemView::updateGeometries();
}

void CombsListView::scrollContentsBy(int dx, int dy)
{
    // No pixels are shifted, because paintEvent derives every row from topRow and a full repaint
    // is enough; only the header has to follow a horizontal move.
    if (dx != 0)
        m_header->setOffset(horizontalScrollBar()->value());
    (void)dy;
    viewport()->update();
}

int CombsListView::horizontalOffset() const
{
    // In pixels, matching ScrollPerPixel.
    return horizontalScrollBar()->value();
}

int CombsListView::verticalOffset() const
{
    // At most 11238513 rows of a few dozen pixels: well inside int.
    return topRow() * m_rowHeight;
}

bool CombsListView::isIndexHidden(const QModelIndex& index) const
{
    // Only hidden columns hide a cell; no row is ever hidden.
    return index.isValid() && m_header->isSectionHidden(index.column());
}

QRect CombsListView::visualRect(const QModelIndex& index) const
{
    // Indexes of another model, or under another parent, have no place in this flat list.
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex())
        return {};
    const int column = index.column();
    if (m_header->isSectionHidden(column))
        return {};
    // Rows off screen get their rectangle too: a shift-click or shift-arrow
    // spans from the anchor row wherever it is.
    const int y = (index.row() - topRow()) * m_rowHeight;
    // sectionViewportPosition already subtracts the header's offset, so x is in viewport
    // coordinates like y. For example, row 50 with top row 40 and 18-pixel rows lies at y = 180.
    return QRect(m_header->sectionViewportPosition(column), y, m_header->sectionSize(column), m_rowHeight);
}

QModelIndex CombsListView::indexAt(const QPoint& point) const
{
    if (!model() || point.y() < 0)
        return {};
    // For example, with top row 40 and 18-pixel rows, y = 100 falls into row 40 + 100/18 = 45.
    const int row = topRow() + point.y() / m_rowHeight;
    const int column = m_header->logicalIndexAt(point.x());
    // Below the last row or outside every column there is no index, so a click there hits nothing.
    if (row >= rowCountNow() || column < 0)
        return {};
    return model()->index(row, column, rootIndex());
}

void CombsListView::keyboardSearch(const QString& search)
{
    (void)search;
}

void CombsListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    // The ranges may still wait for a delayed layout after a reset.
    updateScrollRanges();
    const int page = pageRows();
    const int row = index.row();
    int top = topRow();
    // Picks the new top row by hint. For row 100 with a page of 10, PositionAtBottom gives 91 and
    // PositionAtCenter gives 95; EnsureVisible keeps the current top while it lies between 91 and
    // 100.
    switch (hint) {
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - page + 1;
        break;
    case PositionAtCenter:
        top = row - page / 2;
        break;
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + page)
            top = row - page + 1;
        break;
    }
    // The scroll bar clamps the value to its range, so a top below 0 or past the last page needs
    // no check here.
    verticalScrollBar()->setValue(top);

    const int column = index.column();
    if (!m_header->isSectionHidden(column)) {
        const int x = m_header->sectionPosition(column);
        const int w = m_header->sectionSize(column);
        const int left = horizontalScrollBar()->value();
        const int width = viewport()->width();
        // The column comes into view from whichever side it has left; a column wider than the
        // viewport gets its left edge shown, since min picks x.
        if (x < left)
            horizontalScrollBar()->setValue(x);
        else if (x + w > left + width)
            horizontalScrollBar()->setValue(std::min(x, x + w - width));
    }
}

QModelIndex CombsListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const int rows = rowCountNow();
    const int columns = columnCountNow();
    if (rows == 0 || columns == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current cell, the first key press lands on row 0.
    if (!current.isValid())
        return model()->index(0, 0, rootIndex());
    int row = current.row();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        // Page moves go by pageRows: from row 3 with a page of 10, PageUp gives −7, which the
        // clamp below turns into 0.
        row -= pageRows();
        break;
    case MovePageDown:
        row += pageRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
        // Whole rows are selected: left and right only scroll.
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return current;
    case MoveRight:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return current;
    }
    // Clamping keeps the cursor on the list at either end; the column is kept, since whole rows
    // are selected anyway.
    row = std::clamp(row, 0, rows - 1);
    return model()->index(row, current.column(), rootIndex());
}

void CombsListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!model() || !selectionModel())
        return;
    const int rows = rowCountNow();
    const int columns = columnCountNow();
    QItemSelection selection;
    if (rows > 0 && columns > 0) {
        // The rubber band may have been dragged upwards.
        const QRect r = rect.normalized();
        // Content coordinates: the rectangle may start rows above the viewport.
        const qint64 offset = verticalOffset();
        // Pixel y plus the offset, divided by the row height, gives the content row. With top row
        // 40, 18-pixel rows and r.top() = 20, that is (20 + 720) / 18 = 41. Positions above the
        // content clamp to row 0, and the sum is taken in qint64.
        const qint64 top = std::max<qint64>(0, r.top() + offset) / m_rowHeight;
        const qint64 bottom = std::max<qint64>(0, r.bottom() + offset) / m_rowHeight;
        // A rectangle wholly below the last row selects nothing, but the empty selection is still
        // passed on with the command, so a clearing command still clears.
        if (top < rows) {
            const int last = static_cast<int>(std::min<qint64>(bottom, rows - 1));
            // One range across every column, so the rows show as selected whole.
            selection.select(model()->index(static_cast<int>(top), 0, rootIndex()),
                             model()->index(last, columns - 1, rootIndex()));
        }
    }
    selectionModel()->select(selection, command);
}

QRegion CombsListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const int top = topRow();
    const int bottom = top + pageRows();  // the partly visible row below the page
    const int width = viewport()->width();
    // Each range is cut to the rows from the top row to the one below the page, so rows off screen
    // add nothing however large the range.
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex())
            continue;
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first > last)
            continue;
        // Full viewport width: rows are selected whole, so columns need not be examined.
        region += QRect(0, (first - top) * m_rowHeight, width, (last - first + 1) * m_rowHeight);
    }
    return region;
}

std::vector<int> CombsListView::selectedRows() const
{
    std::vector<int> rows;
    if (!selectionModel() || !model())
        return rows;
    const int count = rowCountNow();
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (!range.isValid() || range.parent() != rootIndex())
            continue;
        // Each range is clipped to the current row count before merging.
        const int first = std::max(0, range.top());
        const int last = std::min(count - 1, range.bottom());
        if (first <= last)
            spans.emplace_back(first, last);
    }
    // Ranges may overlap (a ctrl-click inside a dragged block): merged, each
    // row comes once.
    std::sort(spans.begin(), spans.end());
    // The first pass counts the merged rows so that the vector is reserved once. Spans (0,5) and
    // (3,8) give 0–5 and then 6–8, 9 rows in all.
    size_t total = 0;
    int end = -1;
    for (const auto& [first, last] : spans) {
        const int from = std::max(first, end + 1);
        if (last >= from)
            total += static_cast<size_t>(last - from + 1);
        end = std::max(end, last);
    }
    rows.reserve(total);
    end = -1;
    // The second pass walks the same merge and emits only the rows past the highest end reached so
    // far.
    for (const auto& [first, last] : spans) {
        for (int r = std::max(first, end + 1); r <= last; ++r)
            rows.push_back(r);
        end = std::max(end, last);
    }
    return rows;
}

bool CombsListView::hasSelectedRows() const
{
    // Cheaper than selectedRows, because no row list is built.
    return selectionModel() && selectionModel()->hasSelection();
}

ListState CombsListView::listState() const
{
    ListState s;
    // Widths of every section in logical order, hidden ones included.
    for (int i = 0; i < m_header->count(); ++i)
        s.columnWidths.push_back(m_header->sectionSize(i));
    s.multiSelect = selectionMode() == ExtendedSelection || selectionMode() == MultiSelection;
    return s;
}

void CombsListView::applyColumnWidths(const std::vector<int>& widths)
{
    // Only as many widths as both sides have; extra saved widths or extra columns are left alone.
    const int n = std::min(m_header->count(), static_cast<int>(widths.size()));
    // Hidden sections keep their size, and an equal width is skipped, so no needless
    // sectionResized and repaint follow.
    for (int i = 0; i < n; ++i)
        if (!m_header->isSectionHidden(i) && m_header->sectionSize(i) != widths[static_cast<size_t>(i)])
            m_header->resizeSection(i, widths[static_cast<size_t>(i)]);
}

void CombsListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const int rows = rowCountNow();
    const int columns = columnCountNow();
    // An empty list paints nothing over the viewport's background.
    if (rows == 0 || columns == 0 || !itemDelegate())
        return;
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    const QRect area = event->rect();
    const int top = topRow();
    // Only rows touched by the exposed area are drawn. With top row 40, 18-pixel rows and an area
    // from y 36 to 71, these are rows 42 and 43.
    const int first = top + std::max(0, area.top()) / m_rowHeight;
    const int last = std::min(rows - 1, top + area.bottom() / m_rowHeight);
    const int width = viewport()->width();
    const QModelIndex current = currentIndex();
    const QItemSelectionModel* selection = selectionModel();
    for (int row = first; row <= last; ++row) {
        const int y = (row - top) * m_rowHeight;
        for (int column = 0; column < columns; ++column) {
            if (m_header->isSectionHidden(column))
                continue;
            const int x = m_header->sectionViewportPosition(column);
            const int w = m_header->sectionSize(column);
            // Columns outside the exposed area, or starting past the viewport's right edge, are
            // skipped.
            if (x + w <= area.left() || x > area.right() || x >= width)
                continue;
            const QModelIndex index = model()->index(row, column, rootIndex());
            QStyleOptionViewItem option = base;
            option.rect = QRect(x, y, w, m_rowHeight);
            // The selection model is asked only for visible cells, so the cost follows the screen,
            // not the size of the selection.
            if (selection && selection->isSelected(index))
                option.state |= QStyle::State_Selected;
            itemDelegate()->paint(&painter, option, index);
        }
        if (hasFocus() && current.isValid() && current.row() == row) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // One focus frame spans the whole row, as long as all columns together and shifted
            // with the horizontal scroll.
            focus.rect = QRect(-horizontalOffset(), y, m_header->length(), m_rowHeight);
            focus.state |= QStyle::State_KeyboardFocusChange;
            focus.backgroundColor = palette().color(QPalette::Base);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

}  // namespace zircon
