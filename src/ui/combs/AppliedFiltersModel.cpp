/*
 * Exposes the AppliedFilters list as a flat read-only table. Display text and captions come from
 * AppliedFilters, the source column carries each step's mark as a colour, and MarkRole gives the
 * mark as an int. The row count is cached and changes only when refresh() resets the whole model.
 */
#include "ui/combs/AppliedFiltersModel.h"

namespace zircon {

AppliedFiltersModel::AppliedFiltersModel(const AppliedFilters& filters, QObject* parent)
    : QAbstractTableModel(parent), m_filters(filters)
{
    m_rows = m_filters.count();
}

void AppliedFiltersModel::refresh()
{
    // Every refresh is a full reset, whatever changed, so views rebuild all rows and drop their
    // selection.
    beginResetModel();
    m_rows = m_filters.count();
    endResetModel();
}

int AppliedFiltersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int AppliedFiltersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : AppliedFilters::ColumnCount;
}

// Kept steps are green, deleted ones red and undone ones grey. A value outside these three falls
// through to an invalid colour.
QColor AppliedFiltersModel::markColour(FilterMark mark)
{
    switch (mark) {
    case FilterMark::Keep:
        return QColor(0, 160, 0);
    case FilterMark::Delete:
        return QColor(210, 0, 0);
    case FilterMark::Undo:
        return QColor(128, 128, 128);
    }
    return {};
}

QVariant AppliedFiltersModel::data(const QModelIndex& index, int role) const
{
    // Both the cached and the live count bound the row, so a view that has not seen refresh() yet
    // never reads past the list.
    if (!index.isValid() || index.row() >= m_rows || index.row() >= m_filters.count())
        return {};
    const AppliedFilterRow& row = m_filters.row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return m_filters.cellText(index.row(), index.column());
    case Qt::DecorationRole:
        if (index.column() == AppliedFilters::ColSource)
            return markColour(row.mark);
        return {};
    // The count column is right-aligned so its numbers line up, and every other column is
    // left-aligned.
    case Qt::TextAlignmentRole:
        if (index.column() == AppliedFilters::ColCount)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case MarkRole:
        return static_cast<int>(row.mark);
    default:
        return {};
    }
}

QVariant AppliedFiltersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const QStringList captions = AppliedFilters::columnCaptions();
    return section >= 0 && section < captions.size() ? QVariant(captions[section]) : QVariant();
}

Qt::ItemFlags AppliedFiltersModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace zircon
