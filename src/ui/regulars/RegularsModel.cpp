/*
 * Table model over the regulars held by RegularCommands. The row count is cached in m_rows,
 * starting from the regulars' count. Cells are built on demand by regularCellText from the live
 * array. refresh syncs the cache with the session, so the view changes only when refresh is
 * called.
 */
#include "ui/regulars/RegularsModel.h"

#include "shell/RegularCommands.h"

namespace zircon {

RegularsModel::RegularsModel(const RegularCommands& commands, QObject* parent)
    : QAbstractTableModel(parent), m_regularCommands(commands), m_rows(commands.regulars().count())
{
}

int RegularsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RegularsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kRegularColumns;
}

QVariant RegularsModel::data(const QModelIndex& index, int role) const
{
    const Regulars& regulars = m_regularCommands.regulars();
    // The row is checked against the live count, so a stale cached count gives empty cells rather
    // than a bad index.
    if (!index.isValid() || index.row() >= regulars.count() || role != Qt::DisplayRole)
        return {};
    return regularCellText(regulars.rows()[static_cast<size_t>(index.row())], index.column());
}

QVariant RegularsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kRegularColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() returns an empty string for a section with no caption.
    return regularColumnCaptions().value(section);
}

Qt::ItemFlags RegularsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells can be selected but not edited, and never have children, so the list stays flat.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void RegularsModel::refresh()
{
    // A hidden tab shows no rows, whatever the array held.
    const int rows = m_regularCommands.shown() ? m_regularCommands.regulars().count() : 0;
    // A different count resets the model, which clears the view's selection. An equal count only
    // repaints the whole grid through dataChanged, so the selection stays.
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
