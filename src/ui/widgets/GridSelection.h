#pragma once
// The rectangle a view grid's selection covers, in the core's cell
// coordinates (the header row counted as row 0): several ranges, as a
// selection grown by keys makes, give their bounding rectangle.
#include <optional>

#include "views/ViewFilterValues.h"

class QItemSelectionModel;

namespace zircon {

std::optional<CellRect> selectedGridRect(const QItemSelectionModel& selection);

}  // namespace zircon
