#pragma once
// A chart written as a picture: the window's own chart widget draws it off
// screen, so a PNG from the CLI shows what the window would show.
#include <QSize>
#include <QString>

#include "core/ChartData.h"

namespace zircon {

// The size of a picture written when none is asked.
inline constexpr QSize kChartImageSize{1200, 800};

// Draws `data` at `size` and writes it as a PNG to `path` through the atomic
// writer: a failed write leaves the old file. Needs a QApplication (the CLI
// makes one on the offscreen platform). Throws Error with the reason when the
// picture cannot be drawn or written.
void writeChartImage(const ChartData& data, const QString& path, QSize size = kChartImageSize);

}  // namespace zircon
