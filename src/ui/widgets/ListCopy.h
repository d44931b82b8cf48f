#pragma once
// Ctrl+C on any list or table of a window: the selected rows as
// tab-separated text under a line of the column captions, the way a
// spreadsheet takes them. One command per list, keyed to that list's focus;
// a list that copies in its own form (the combination list) keeps its own.
#include <QString>

class QAbstractItemView;
class QHeaderView;
class QWidget;

namespace zircon {

class ActionSet;

// The caption line and one line per selected row, in the order the list
// shows them, each cell as shown, only the columns on screen and in their
// screen order; cells are joined by tabs, lines end in "\n". Tabs and line
// breaks inside a cell become spaces. Empty when no row is selected.
QString selectedRowsText(const QAbstractItemView& list);

// The horizontal header of a list or table, or nullptr.
QHeaderView* columnHeader(const QAbstractItemView& list);

// Gives every list of the window without a copy key of its own the command
// "CopyRows" + its name, at the top of its pop-up menu. Lists in pop-up
// windows (a chooser's drop-down) are not the window's.
void addCopyCommands(ActionSet& actions, QWidget* window);

}  // namespace zircon
