#pragma once
// The columns of the combination list, shared by the list widget, the
// export and the command-line program so all show a combination the same way.
#include <QString>
#include <QStringList>

#include <cstddef>

#include "core/Types.h"

namespace zircon {

enum CombsColumn { CombColIndex, CombColN1, CombColN5 = CombColN1 + 4, CombColSum, CombsColumnCount };

// "№ п.п.", "1".."5", "S".
QStringList combsColumnCaptions();

// The text of one cell of the combination at list position `row`.
QString combsCellText(const TComb& comb, size_t row, int column);

}  // namespace zircon
