/*
 * Maps a view that has a header row onto a Qt table: rowCount drops that row, data shifts each
 * table row down by one before asking the subclass, and headerData answers the column captions
 * from view row 0.
 */
#include "ui/views/ViewGridModel.h"

#include <algorithm>

namespace zircon {

int ViewGridModel::rowCount(const QModelIndex& parent) const
{
    // The max keeps an empty view at 0 rows rather than -1; a view of 5 rows gives 4 table rows.
    return parent.isValid() ? 0 : std::max(0, viewRows() - 1);
}

int ViewGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : viewColumns();
}

QVariant ViewGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    // Example: table row 0 is view row 1, the first row below the header.
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return cellText(column, row);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignTop);
    case Qt::BackgroundRole: {
        const QColor c = cellBackground(column, row);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

QVariant ViewGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return cellText(section, 0);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ViewGridModel::backgroundsChanged()
{
    // An empty table has no valid cells, so nothing is sent; otherwise one signal covers the whole
    // table for the background role only.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

}  // namespace zircon
