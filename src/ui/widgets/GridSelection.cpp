/*
 * Turns a grid's selection into one bounding CellRect, adding 1 to each row because table rows
 * start below the header row that ViewGridModel shows as the horizontal header.
 */
#include "ui/widgets/GridSelection.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace zircon {

std::optional<CellRect> selectedGridRect(const QItemSelectionModel& model)
{
    const QItemSelection selection = model.selection();
    if (selection.isEmpty())
        return std::nullopt;
    CellRect rect{selection.front().left(), selection.front().top() + 1, selection.front().right(),
                  selection.front().bottom() + 1};
    // Example: ranges over columns 2..3, rows 0..1 and column 1, row 4 give left 1, right 3, top
    // 1, bottom 5.
    for (const QItemSelectionRange& r : selection) {
        rect.left = std::min(rect.left, r.left());
        rect.right = std::max(rect.right, r.right());
        rect.top = std::min(rect.top, r.top() + 1);
        rect.bottom = std::max(rect.bottom, r.bottom() + 1);
    }
    return rect;
}

}  // namespace zircon
