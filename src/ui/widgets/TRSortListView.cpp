/*
 * Puts a TRSortProxyModel between any source model and a branchless tree view, and keeps its own
 * sort column and direction instead of Qt's view sorting. Heading clicks go to headingClicked,
 * which turns them into setSortState. setSortState checks the column, stores the state, calls
 * applySort and signals only on a real change. applySort either sorts the proxy or, for
 * owner-sorted lists, leaves the source order and only draws the indicator.
 */
#include "ui/widgets/TRSortListView.h"

#include <QHeaderView>

#include <algorithm>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "ui/widgets/TRSortProxyModel.h"

namespace zircon {

TRSortListView::TRSortListView(QWidget* parent) : QTreeView(parent)
{
    m_proxy = new TRSortProxyModel(this);
    QTreeView::setModel(m_proxy);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view's own sorting would take over the heading clicks with Qt's
    // comparison; the list keeps its own rule and state.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &TRSortListView::headingClicked);
}

void TRSortListView::setSourceModel(QAbstractItemModel* model)
{
    m_proxy->setSourceModel(model);
    // A sort column the new model lacks is dropped: column 3 with a two-column model becomes -1. A
    // null model counts as zero columns.
    if (m_sortColumn >= (model ? model->columnCount() : 0))
        m_sortColumn = -1;
    applySort();
}

QAbstractItemModel* TRSortListView::sourceModel() const
{
    return m_proxy->sourceModel();
}

void TRSortListView::setSortState(int column, bool descending)
{
    const int columns = sourceModel() ? sourceModel()->columnCount() : 0;
    // The check runs before anything changes, so a throw leaves the state as it was; with 4
    // columns, -1 through 3 are accepted.
    if (column < -1 || column > columns - 1)
        throw Error(fmt(zircon::tr("Некорректное занчение номера столбца сортировки (%d)"), column));
    const bool changed = column != m_sortColumn || descending != m_descending;
    m_sortColumn = column;
    m_descending = descending;
    // Sorting runs again even when nothing changed, so setting the same state re-sorts rows that
    // have changed, while the signal stays quiet.
    applySort();
    if (changed)
        emit sortStateChanged(m_sortColumn, m_descending);
}

void TRSortListView::headingClicked(int column)
{
    // Clicking heading 2 while sorted on 2 ascending gives 2 descending; clicking heading 1 next
    // gives 1 ascending.
    if (column == m_sortColumn)
        setSortState(column, !m_descending);
    else
        setSortState(column, false);
}

void TRSortListView::setSortedByOwner(bool byOwner)
{
    m_sortedByOwner = byOwner;
    applySort();
}

void TRSortListView::applySort()
{
    if (m_sortedByOwner) {
        // Sorting by -1 restores the source order and undoes any earlier column sort.
        m_proxy->sort(-1);
        if (m_sortColumn >= 0)
            header()->setSortIndicator(m_sortColumn, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        header()->setSortIndicatorShown(m_sortColumn >= 0);
        return;
    }
    if (m_sortColumn < 0) {
        // Column -1 gives the rows back in the model's own order.
        m_proxy->sort(-1);
        header()->setSortIndicatorShown(false);
        return;
    }
    const Qt::SortOrder order = m_descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_proxy->sort(m_sortColumn, order);
    header()->setSortIndicator(m_sortColumn, order);
    header()->setSortIndicatorShown(true);
}

int TRSortListView::sourceRow(int viewRow) const
{
    // Mapping goes through column 0 of the proxy; a view row out of range gives an invalid index
    // and so -1.
    const QModelIndex source = m_proxy->mapToSource(m_proxy->index(viewRow, 0));
    return source.isValid() ? source.row() : -1;
}

std::vector<int> TRSortListView::selectedSourceRows() const
{
    std::vector<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(m_proxy->mapToSource(index).row());
    // selectedRows comes in selection order; sorting returns the source rows ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace zircon
