/*
 * Serves the workspace's rating rows to a table view. The row count and a vector of adjusted p(3+)
 * values are cached together by refreshAdjusted. Each cell's text is built on demand from the live
 * rows, the workspace's efficiency display mode and its significance level. Besides display text,
 * cells answer only text alignment, and headers add a tooltip from the column hints. refresh wraps
 * the recompute in a model reset, so views ask for everything again.
 */
#include "ui/ratings/RatingsModel.h"

#include "core/Tr.h"
#include "shell/Workspace.h"
#include "stakes/Ratings.h"

namespace zircon {

RatingsModel::RatingsModel(Workspace& workspace, QObject* parent) : QAbstractTableModel(parent), m_ws(workspace)
{
    refreshAdjusted();
}

void RatingsModel::refreshAdjusted()
{
    m_rows = m_ws.ratings().count();
    // The adjusted values are computed over all rows in one call, so they are cached here rather
    // than worked out per cell.
    m_adjusted = ratingAdjustedP3(m_ws.ratings().rows());
}

int RatingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RatingsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kRatingColumns;
}

QVariant RatingsModel::data(const QModelIndex& index, int role) const
{
    const auto& rows = m_ws.ratings().rows();
    // The row is checked against the live rows, not the cached count, so a count that lags a
    // shrunken rating gives empty cells instead of an out-of-range read.
    if (!index.isValid() || index.row() >= int(rows.size()))
        return {};
    if (role == Qt::TextAlignmentRole)
        // Words read from the left, figures line up on the right.
        return QVariant::fromValue(index.column() == RatingColKey || index.column() == RatingColVerdict
                                       ? Qt::AlignLeft | Qt::AlignVCenter
                                       : Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    try {
        const auto at = size_t(index.row());
        // A row past the end of the cached vector gets NaN as its adjusted value.
        return ratingCellText(rows[at], index.column(), m_ws.ratingsEffMode(),
                              {at < m_adjusted.size() ? m_adjusted[at] : std::numeric_limits<double>::quiet_NaN(),
                               m_ws.significanceLevel()});
    } catch (const std::exception&) {
        // A row whose text cannot be built shows a marker in the key column and blanks elsewhere,
        // so the exception never reaches the view's painting.
        return index.column() == RatingColKey ? zircon::tr("# bad data #") : QString();
    }
}

QVariant RatingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) {
        const QString hint = ratingColumnHint(section);
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QStringList captions = ratingColumnCaptions();
    // A section outside the captions gives an empty variant.
    return section >= 0 && section < captions.size() ? captions[section] : QVariant();
}

void RatingsModel::refresh()
{
    beginResetModel();
    refreshAdjusted();
    endResetModel();
}

}  // namespace zircon
