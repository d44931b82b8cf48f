/*
 * Holds the graphs tab's state. It rebuilds the graph of the chosen statistic, and its chart, only
 * when the archive, the draws offset, the graph length or the chosen type has changed since the
 * last successful build.
 */
#include "shell/DrawGraphsView.h"

#include <memory>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/StatisticsView.h"
#include "shell/Workspace.h"
#include "stats/TCustomStat.h"

namespace zircon {

DrawGraphsView::DrawGraphsView(Workspace& ws, StatisticsView& choosers) : m_ws(ws), m_choosers(choosers) {}

bool DrawGraphsView::setGraphLength(int length)
{
    // Zero and negative lengths are refused, along with anything above kMaxGraphLength.
    if (length < 1 || length > kMaxGraphLength)
        return false;
    m_graphLength = length;
    return true;
}

bool DrawGraphsView::canDraw() const
{
    return !m_ws.archive().empty() && m_choosers.chosenGraphMethod() >= 0;
}

bool DrawGraphsView::rebuild(bool force)
{
    const DrawArchive& archive = m_ws.archive();
    const BuildKey key{archive.count(), archive.revision(), archive.drawsOffset(), m_graphLength,
                       m_choosers.graphIndex()};
    // A forced rebuild ignores the key. With no key, as after a failure or resetBuildKey, it
    // always builds.
    if (!force && m_key && *m_key == key)
        return false;
    // Remembered now and forgotten again when the build fails, so the same
    // inputs are tried again on the next refresh.
    m_key = key;
    // Cleared first, so a missing type or an empty archive leaves both the graph and the chart
    // empty.
    m_graph = DrawGraph{};
    m_chart = ChartData{};
    const int method = m_choosers.chosenGraphMethod();
    if (method < 0 || archive.empty())
        return true;
    BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Анализ тиражей и построение графиков..."));
    const QString title = m_choosers.graphEntries()[static_cast<size_t>(m_choosers.graphIndex())].text;
    try {
        std::unique_ptr<TCustomStat> stat = m_ws.statList().CreateStat(method);
        // A method that is not a graph statistic is reported as no method chosen.
        auto* graphStat = dynamic_cast<TCustomGraphStat*>(stat.get());
        if (!graphStat)
            throw Error(fmt(tr("Не выбран метод расчета статистики (cb: %s)!"), QStringLiteral("cbDrawsGraphType")));
        // The sorted switch reads false when no source was set.
        m_graph = computeDrawGraph(*graphStat, archive.draws(), archive.currentIndex(), m_graphLength,
                                   m_sortedSource && m_sortedSource());
    } catch (const std::exception& e) {
        m_graph.error = errorText(e);
    }
    // The chart is drawn even after a failure, from whatever the graph holds.
    m_chart = drawGraphChart(m_graph, title);
    if (!m_graph.error.isEmpty()) {
        m_key.reset();
        m_ws.host().showMessage(MessageKind::Error, m_graph.error);
    }
    return true;
}

}  // namespace zircon
