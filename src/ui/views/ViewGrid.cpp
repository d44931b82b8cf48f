/*
 * Sets up a table view for the card and layout grids: cells selectable only as one rectangle, no
 * editing or wrapping, a hidden row header of fixed height, and ViewGridDelegate painting every
 * cell.
 */
#include "ui/views/ViewGrid.h"

#include <QHeaderView>

#include "ui/views/ViewGridDelegate.h"

namespace zircon {

ViewGrid::ViewGrid(const QString& name, QAbstractItemModel* model, int rowHeight, QWidget* parent)
    : QTableView(parent)
{
    setObjectName(name);
    setModel(model);
    setItemDelegate(new ViewGridDelegate(this));
    // ContiguousSelection allows a single rectangle, which is what selectedGridRect turns into a
    // filter.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    // The actions the page adds to this widget become its pop-up menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace zircon
