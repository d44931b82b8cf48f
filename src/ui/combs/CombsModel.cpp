/*
 * Serves the combination list as a flat table read straight from the CombList on each call: cell
 * text comes from combsCellText, and the number cells' backgrounds come from the channel colours
 * while colouring is on. The model caches only the row count, so refresh compares that count with
 * the list to choose between a reset and a repaint. repaint rereads the channel size and reports
 * every cell as changed.
 */
#include "ui/combs/CombsModel.h"

#include "shell/CombsColumns.h"

#include "core/Tr.h"
#include "workbench/CombList.h"

namespace zircon {

namespace {

bool isNumberColumn(int column)
{
    return column >= CombsModel::ColN1 && column <= CombsModel::ColN5;
}

}  // namespace

CombsModel::CombsModel(const CombList& list, QObject* parent) : QAbstractTableModel(parent), m_list(list)
{
    // The count is kept so that rowCount need not ask the list and refresh can detect a change.
    m_rows = static_cast<int>(m_list.count());
}

void CombsModel::setChannelSizeSource(std::function<int()> source)
{
    m_channels.setSource(std::move(source));
    // A new source can change the colour of every number cell.
    repaint();
}

void CombsModel::setColorCombs(bool on)
{
    if (m_color == on)
        return;
    m_color = on;
    repaint();
}

void CombsModel::refresh()
{
    m_channels.read();
    const int rows = static_cast<int>(m_list.count());
    // An equal count keeps the view's selection and only repaints.
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        // The reset already redraws everything, so no dataChanged follows.
        return;
    }
    repaint();
}

void CombsModel::repaint()
{
    m_channels.read();
    // One range over all rows and columns; an empty list sends nothing, since row −1 would give
    // invalid indexes.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, ColumnCount - 1));
}

int CombsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CombsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

static_assert(int(CombsModel::ColIndex) == int(CombColIndex) && int(CombsModel::ColN1) == int(CombColN1)
                  && int(CombsModel::ColSum) == int(CombColSum) && int(CombsModel::ColumnCount) == int(CombsColumnCount),
              "the list shows the shared columns");

QString CombsModel::cellText(int row, int column) const
{
    return combsCellText(m_list[static_cast<size_t>(row)], static_cast<size_t>(row), column);
}

QColor CombsModel::cellBackground(int row, int column) const
{
    if (m_color && isNumberColumn(column)) {
        // Column ColN1 shows the entry's first number, so column − ColN1 picks n[0] to n[4].
        return m_channels.colour(m_list[static_cast<size_t>(row)].n[static_cast<size_t>(column - ColN1)]);
    }
    return plainColour();
}

QVariant CombsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() < 0 || index.column() >= ColumnCount)
        return {};
    const int row = index.row();
    // The list may have changed a moment before the view is told.
    if (row < 0 || row >= m_rows || static_cast<size_t>(row) >= m_list.count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == ColIndex)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::BackgroundRole:
        return cellBackground(row, index.column());
    case Qt::ForegroundRole:
        // The backgrounds are light whatever the desktop theme.
        return QColor(Qt::black);
    default:
        return {};
    }
}

QVariant CombsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(section == ColIndex ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return {};
    return combsColumnCaptions().value(section);
}

Qt::ItemFlags CombsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells can be selected for the row selection but never edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace zircon
