/*
 * Presents a WeekCounts as a read-only table. Grid rows and columns are turned into days and
 * numbers by dayOf and numberOf, which both add one. Each cell's text and heat colour come from
 * the referenced counts, and the model keeps no state beyond that reference. refresh() only tells
 * the views to repaint.
 */
#include "ui/statistics/WeekGridModel.h"

#include <QColor>

#include "views/WeekCounts.h"

namespace zircon {

WeekGridModel::WeekGridModel(const WeekCounts& counts, QObject* parent) : QAbstractTableModel(parent), m_counts(counts) {}

void WeekGridModel::refresh()
{
    // The range covers the whole table from (0,0) to the last cell; no reset is issued, so the
    // views keep their selection and current index.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int WeekGridModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has children.
    return parent.isValid() ? 0 : kWeekDays;
}

int WeekGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kMainMax;
}

QVariant WeekGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = numberOf(index.column());
    const int row = dayOf(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return m_counts.cellText(column, row);
    case Qt::BackgroundRole: {
        // A negative value from weekHeatColour means no colour, and the view then draws its
        // default background.
        const int64_t rgb = weekHeatColour(m_counts.at(column, row), m_counts.maximum());
        if (rgb < 0)
            return {};
        // The value is packed as 0xRRGGBB: for 0xFFC080 the channels are 255, 192 and 128.
        return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    }
    case Qt::ForegroundRole:
        // The heat colours are light or red: black reads on all of them.
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignTop);
    default:
        return {};
    }
}

QVariant WeekGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The headers reuse cellText with a zero coordinate: day 0 for a column header and number 0
    // for a row header.
    return orientation == Qt::Horizontal ? m_counts.cellText(numberOf(section), 0)
                                         : m_counts.cellText(0, dayOf(section));
}

}  // namespace zircon
