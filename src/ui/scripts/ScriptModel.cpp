/*
 * Serves the working script's lines as a flat table for the list view: only the root index has
 * rows and columns, and each display cell is built on request by scriptCellText from the script
 * line and the stat list. The row count the view sees is the cached m_rows, not the script's live
 * count, so every change to the script must be followed by refresh.
 */
#include "ui/scripts/ScriptModel.h"

#include "scripts/ScriptColumns.h"
#include "shell/WorkingScript.h"

namespace zircon {

// m_rows takes the script's count once, here; after that it changes only through refresh.
ScriptModel::ScriptModel(const WorkingScript& script, const TStatList& statList, QObject* parent)
    : QAbstractTableModel(parent), m_script(script), m_statList(statList), m_rows(script.count())
{
}

int ScriptModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ScriptModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ScriptColumnCount;
}

QVariant ScriptModel::data(const QModelIndex& index, int role) const
{
    // The rows the view knows may briefly outrun the script while it changes.
    if (!index.isValid() || index.row() >= m_script.count() || role != Qt::DisplayRole)
        return {};
    return scriptCellText(m_script.script().line(index.row()), index.column(), m_statList);
}

QVariant ScriptModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ScriptColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return scriptColumnCaptions().value(section);
}

Qt::ItemFlags ScriptModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ScriptModel::refresh()
{
    const int rows = m_script.count();
    // A new count resets the model because no insert or remove signal says where the rows went.
    // For example, 5 lines grown to 6 resets the model, while 5 lines edited in place emit
    // dataChanged over rows 0..4 and all nine columns.
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    // With zero rows, index(rows - 1, ...) would be index(-1, ...), so the repaint is skipped.
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, ScriptColumnCount - 1), {Qt::DisplayRole});
}

}  // namespace zircon
