/*
 * Presents the stake store as a flat table whose row count is cached in m_records. Cell text,
 * background (from the record's kind) and alignment come from each record and column. refresh must
 * be called after the store changes: it resets the model when the count differs, and otherwise
 * signals that every cell changed.
 */
#include "ui/stakes/StakesModel.h"

#include <QColor>

#include "shell/StakeCommands.h"
#include "shell/StakesColumns.h"

namespace zircon {

StakesModel::StakesModel(StakeCommands& stakes, QObject* parent) : QAbstractTableModel(parent), m_stakes(stakes) {}

int StakesModel::rowCount(const QModelIndex& parent) const
{
    // At least one row, so an empty file shows a single blank row; data and flags return nothing
    // for it.
    return parent.isValid() ? 0 : std::max(1, m_records);
}

int StakesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : StakesColumnCount;
}

QVariant StakesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_records)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return stakesCellText(m_stakes.record(index.row()), index.column());
    case Qt::BackgroundRole: {
        const uint32_t rgb = stakeKindColour(m_stakes.record(index.row()).kind);
        // The window colour yields no background, so the view's own colour shows.
        if (rgb == kWindowColour)
            return {};
        return QColor::fromRgb(rgb);
    }
    case Qt::TextAlignmentRole:
        // Profit is right-aligned, comment left-aligned and everything else centred; the delegate
        // adds the margins for the first two.
        if (index.column() == StakeColProfit)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == StakeColComment)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags StakesModel::flags(const QModelIndex& index) const
{
    // The blank row that stands for an empty file cannot be selected.
    if (!index.isValid() || index.row() >= m_records)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant StakesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= StakesColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return stakesColumnCaptions()[section];
}

bool StakesModel::refresh()
{
    const int records = m_stakes.count();
    // A changed count resets the model, which drops the view's selection; true tells the caller
    // that the rows were rebuilt.
    if (records != m_records) {
        beginResetModel();
        m_records = records;
        endResetModel();
        return true;
    }
    // With an unchanged count every cell is marked changed and false is returned; with no records
    // nothing is emitted, even though the blank row is shown.
    if (m_records > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, StakesColumnCount - 1));
    return false;
}

}  // namespace zircon
