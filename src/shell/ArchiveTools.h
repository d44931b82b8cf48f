#pragma once
// The two tools of the extended statistics that look at the whole archive,
// whatever the draws offset: the repeats analysis and the sums
// distribution, each run inside the busy state with its progress or status
// line. Their windows only show the result.
#include "core/ChartData.h"
#include "views/RepeatsAnalysis.h"
#include "views/SumsDistribution.h"

namespace zircon {

class Workspace;

struct RepeatsRun {
    RepeatsResult result;
    ChartData chart;  // a series per k, oldest analysed draw first
};

// "AnalyzeRepeats": the analysis behind the progress window "Идет сбор
// статистики....", whose stop button ends it early with the rows found so
// far, then the chart. A progress window already open is the failure shown
// ("Окно индикатора уже создано!") and an empty result.
RepeatsRun runRepeatsAnalysis(Workspace& ws, int length, int depth);

// "TotalSumCombs": both distributions and the chart for the graph window.
ChartData runSumsDistribution(Workspace& ws);

}  // namespace zircon
