/*
 * Keeps the rows of the repeats analysis in a vector that the model owns and shows them as a
 * four-column table. setRows replaces the whole vector inside a model reset, so each new analysis
 * makes the view drop its selection and read everything again. data reads one row on request and
 * turns its fields into text.
 */
#include "ui/draws/RepeatsModel.h"

#include "core/Tr.h"

namespace zircon {

RepeatsModel::RepeatsModel(QObject* parent) : QAbstractTableModel(parent) {}

void RepeatsModel::setRows(std::vector<RepeatsRow> rows)
{
    // The reset brackets the move, so the view never sees a row count that does not match the
    // rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int RepeatsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RepeatsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RepeatsModel::data(const QModelIndex& index, int role) const
{
    // A negative row turns into a very large size_t and fails the same bound check.
    if (!index.isValid() || static_cast<size_t>(index.row()) >= m_rows.size())
        return {};
    const RepeatsRow& row = m_rows[static_cast<size_t>(index.row())];
    // The text of the draws column also serves as its tooltip; the other columns give no tooltip.
    if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && index.column() == ColDraws)) {
        switch (index.column()) {
        case ColDraw:
            return QString::number(row.draw);
        case ColMatches:
            return QString::number(row.matches);
        case ColCount:
            return QString::number(row.count());
        case ColDraws:
            return row.earlierText();
        default:
            return {};
        }
    }
    // Every column except the draws column is aligned to the right.
    if (role == Qt::TextAlignmentRole && index.column() != ColDraws)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant RepeatsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColDraw:
        return tr("Тираж");
    case ColMatches:
        return tr("Совпадений");
    case ColCount:
        return tr("Кол-во повторов");
    case ColDraws:
        return tr("Список тиражей");
    default:
        return {};
    }
}

}  // namespace zircon
