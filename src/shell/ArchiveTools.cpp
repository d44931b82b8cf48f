/*
 * Runs the two whole-archive tools inside the workspace's busy state. The repeats analysis shows a
 * progress window and then a chart window, and the sums distribution runs under a status line.
 */
#include "shell/ArchiveTools.h"

#include <algorithm>

#include "core/Error.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "core/host/Progress.h"
#include "shell/Workspace.h"

namespace zircon {

RepeatsRun runRepeatsAnalysis(Workspace& ws, int length, int depth)
{
    RepeatsRun run;
    BusyScope busy(ws.busyState(), ws.host());
    try {
        const TDrawsArray& draws = ws.archive().draws();
        const int newest = static_cast<int>(draws.size()) - 1;
        // Steps for the window to count: none when there are no draws or the length is below 1,
        // otherwise the length capped by the draw count. For example, a length of 25 over 10 draws
        // gives 10.
        const int analysed = newest < 0 || length < 1 ? 0 : std::min(length, newest + 1);
        {
            ProgressScope window(ws.progress(), tr("Идет сбор статистики...."), analysed);
            run.result = analyzeRepeats(draws, length, depth, [&](int, int) {
                ws.progress().step();
                return !ws.progress().stopRequested();
            });
        }
        ProgressScope window(ws.progress(), tr("Создание графиков..."), static_cast<int>(run.result.rows.size()));
        run.chart = repeatsChart(run.result);
        ws.progress().setPosition(static_cast<int>(run.result.rows.size()));
    } catch (const std::exception& e) {
        ws.host().showMessage(MessageKind::Error, errorText(e));
    }
    return run;
}

ChartData runSumsDistribution(Workspace& ws)
{
    SumsDistribution d;
    {
        BusyScope busy(ws.busyState(), ws.host(), tr("Идет сбор статистики...."));
        d = computeSumsDistribution(ws.archive().draws());
    }
    return sumsChart(d);
}

}  // namespace zircon
