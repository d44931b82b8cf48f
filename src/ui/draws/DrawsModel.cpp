/*
 * Serves the draws list as a table model that reads each cell from the archive only when the view
 * asks, keeping just the row count, the sorted and colour options and the channel colours. The
 * constructor takes the archive's count once, and refresh compares it again: a different count
 * resets the whole model, an equal one falls back to repaint. repaint signals every cell as
 * changed, so the view asks data again. data checks the row against the archive before cellText
 * and cellBackground fetch the draw, and each of them sorts its own local copy when the sorted
 * option is on.
 */
#include "ui/draws/DrawsModel.h"

#include "core/DrawArchive.h"
#include "core/Sorting.h"
#include "core/Tr.h"

namespace zircon {

DrawsModel::DrawsModel(const DrawArchive& archive, QObject* parent) : QAbstractTableModel(parent), m_archive(archive)
{
    // The view sees no rows until this is set; later changes in the count reach the view only
    // through refresh.
    m_rows = m_archive.count();
}

void DrawsModel::setChannelSizeSource(std::function<int()> source)
{
    m_channels.setSource(std::move(source));
    // Repainting at once makes every number cell pick up colours from the new source.
    repaint();
}

void DrawsModel::setSortedDraws(bool on)
{
    // Setting the same value returns before repaint, so it sends no full dataChanged.
    if (m_sorted == on)
        return;
    m_sorted = on;
    repaint();
}

void DrawsModel::setColorDraws(bool on)
{
    if (m_color == on)
        return;
    m_color = on;
    repaint();
}

void DrawsModel::refresh(bool force)
{
    // The channel size is read before either branch, so both the reset and the repaint use the
    // current size.
    m_channels.read();
    // A changed count is not told to the view as inserted or removed rows; the model resets
    // instead and the view drops its selection. For example, an archive growing from 100 to 101
    // draws resets the model with m_rows = 101.
    if (m_rows != m_archive.count()) {
        beginResetModel();
        m_rows = m_archive.count();
        endResetModel();
        return;
    }
    // A forced refresh after an edit in place keeps the rows and the
    // selection; only their content is new.
    (void)force;
    repaint();
}

void DrawsModel::repaint()
{
    // With no rows, index(0, 0) would be invalid, so an empty list emits nothing.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, ColumnCount - 1));
}

int DrawsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : m_rows;
}

int DrawsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString DrawsModel::cellText(int row, int column) const
{
    // d is a local copy, so sorting it changes only what is shown and never the archive.
    TDraw d = m_archive.drawAtRow(row);
    if (m_sorted)
        sortDrawNumbers(d);
    switch (column) {
    case ColNumber:
        return QString::number(d.number);
    case ColN1:
    case ColN2:
    case ColN3:
    case ColN4:
    case ColN5:
        // ColN1 is 1, so the column maps to the array by subtracting it; for example, ColN3 (3)
        // reads nums[2].
        return QString::number(d.nums[static_cast<size_t>(column - ColN1)]);
    case ColExtra:
        return QString::number(d.extra);
    case ColSum:
        return QString::number(d.sum());
    case ColDate:
        return QString::fromStdString(d.date());
    default:
        return {};
    }
}

QColor DrawsModel::cellBackground(int row, int column) const
{
    // Channel colours apply only to the five number columns and only with the colour option on.
    // They win over the current-draw highlight, so in colour mode only the other cells of the
    // current row show it.
    if (m_color && column >= ColN1 && column <= ColN5) {
        TDraw d = m_archive.drawAtRow(row);
        if (m_sorted)
            sortDrawNumbers(d);
        return m_channels.colour(d.nums[static_cast<size_t>(column - ColN1)]);
    }
    // The row whose index equals the archive's offset is the current draw; for example, an offset
    // of 0 marks the top row.
    if (row == m_archive.drawsOffset())
        return currentDrawColour();
    return plainColour();
}

QVariant DrawsModel::data(const QModelIndex& index, int role) const
{
    // A column outside the enum, or an invalid index, yields an empty value for every role.
    if (!index.isValid() || index.column() < 0 || index.column() >= ColumnCount)
        return {};
    const int row = index.row();
    // The archive may have changed a moment before the list is told.
    if (!m_archive.rowValid(row))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, index.column());
    case Qt::TextAlignmentRole:
        // ColN1 through ColSum covers the five numbers, the extra and the sum, which are centred;
        // the draw number and date stay left-aligned.
        if (index.column() >= ColN1 && index.column() <= ColSum)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        return cellBackground(row, index.column());
    case Qt::ForegroundRole:
        // The backgrounds are light whatever the desktop theme.
        return QColor(Qt::black);
    default:
        return {};
    }
}

QVariant DrawsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // The headings use the same alignment rule as their cells, so each heading lines up with its
    // column.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(section >= ColN1 && section <= ColSum ? Qt::AlignCenter
                                                                                       : Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColNumber:
        return zircon::tr("Тираж");
    case ColN1:
    case ColN2:
    case ColN3:
    case ColN4:
    case ColN5:
        // The number columns are headed by their own enum value, which runs from 1 to 5.
        return QString::number(section);
    case ColExtra:
        return QStringLiteral("E");
    case ColSum:
        return QStringLiteral("S");
    case ColDate:
        return zircon::tr("Дата тиража");
    default:
        return {};
    }
}

Qt::ItemFlags DrawsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemIsEditable is left out, so no cell can be edited whatever the view allows.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace zircon
