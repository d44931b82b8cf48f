#pragma once
// The tooltips of the window's lists and tables: a cell or a column caption
// cut short by its column shows its whole text, and a column whose model
// explains it (the header's Qt::ToolTipRole) shows the caption with the
// explanation whether it is cut or not. A cell whose model gives a tooltip
// shows that.
#include <QString>

class QAbstractItemView;
class QHeaderView;
class QModelIndex;
class QWidget;

namespace zircon {

// The tip of a cell as the list shows it now; empty for none.
QString cellTip(const QAbstractItemView& list, const QModelIndex& index);
// The tip of a column caption; empty for none.
QString headerTip(const QHeaderView& header, int section);

// Every list and table of the window (pop-up lists aside) shows these tips.
void installItemTips(QWidget* window);

}  // namespace zircon
