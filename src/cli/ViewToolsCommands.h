#pragma once
// zircon-cli's commands of the week view, the draw graphs and the repeats
// and sums tools: each prints its data tab-separated, with a heading line.
#include <QStringList>

namespace zircon {

class Workspace;

// "view week [--window N] [--offset O]": the week grid, a line per day.
int printWeekView(Workspace& ws, const QStringList& words);
// "view graph CODE [--window N] [--offset O] [--sorted]": draw number, value,
// average and most frequent value, a line per draw of the window.
int printDrawGraph(Workspace& ws, const QStringList& words);
// "repeats [--length N] [--depth D]": the rows of the repeats analysis.
int printRepeats(Workspace& ws, const QStringList& words);
// "sums-distribution": sum, theoretical count, actual count, the bands the sum lies in.
int printSumsDistribution(Workspace& ws, const QStringList& words);

}  // namespace zircon
