/*
 * Presents the regular tables of RegularCommands as a flat, read-only table. Cell texts come from
 * regularCellText and captions from regularColumnCaptions. The row count is cached in m_rows, and
 * refresh() compares it with the current count to choose between a full reset and a repaint of
 * every cell.
 */
#include "ui/TablesModel.h"

#include "shell/RegularCommands.h"

namespace zircon {

TablesModel::TablesModel(const RegularCommands& tables, QObject* parent)
    : QAbstractTableModel(parent), m_tables(tables), m_rows(tables.regulars().count())
{
}

int TablesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TablesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kRegularColumns;
}

QVariant TablesModel::data(const QModelIndex& index, int role) const
{
    const Regulars& regulars = m_tables.regulars();
    // The row is checked against the live array as well, since the array may shrink before
    // refresh() updates m_rows.
    if (!index.isValid() || index.row() >= regulars.count() || role != Qt::DisplayRole)
        return {};
    return regularCellText(regulars.rows()[static_cast<size_t>(index.row())], index.column());
}

QVariant TablesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kRegularColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return regularColumnCaptions().value(section);
}

Qt::ItemFlags TablesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TablesModel::refresh()
{
    // A hidden tab shows no rows, whatever the array held.
    const int rows = m_tables.shown() ? m_tables.regulars().count() : 0;
    // A changed count needs a reset so views drop stale rows. With an unchanged count, say 12
    // before and after, only dataChanged over all 12 rows is sent.
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, kRegularColumns - 1), {Qt::DisplayRole});
}

}  // namespace zircon
