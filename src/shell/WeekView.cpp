/*
 * Keeps the state of the week tab: window length, chart mode and type, and the counts, which are
 * cached under a key built from the archive's count and revision, the draws offset and the window
 * length. rebuild recounts only when that key differs or it is forced. The two toggles write their
 * new value to the form state at once. filter turns the selected columns into number values and
 * hands them to the combination list's number filter.
 */
#include "shell/WeekView.h"

#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/CombCommands.h"
#include "shell/Workspace.h"
#include "views/ViewFilterValues.h"

namespace zircon {

WeekView::WeekView(Workspace& ws) : m_ws(ws) {}

bool WeekView::setWindowLength(int length)
{
    // Lengths below 1 are refused; e.g. 0 returns false and the previous length stays.
    if (length < 1 || length > kMaxWindowLength)
        return false;
    m_windowLength = length;
    return true;
}

void WeekView::toggleChartMode()
{
    m_mode = m_mode == WeekChartMode::DayAcrossNumbers ? WeekChartMode::NumberAcrossDays
                                                       : WeekChartMode::DayAcrossNumbers;
    // Stored as the enum's integer value, under the same key read at start-up.
    storeMainFormValue(m_ws.formState(), mainform::kWeekChartMode, static_cast<int>(m_mode));
}

void WeekView::toggleChartType()
{
    m_lineChart = !m_lineChart;
    storeMainFormToggle(m_ws.formState(), mainform::kWeekChartType, m_lineChart);
}

bool WeekView::rebuild(bool force)
{
    const DrawArchive& archive = m_ws.archive();
    // Adding a draw changes the count, editing one the revision, and a new length the last field:
    // each makes the key differ, so the next unforced rebuild counts again.
    const BuildKey key{archive.count(), archive.revision(), archive.drawsOffset(), m_windowLength};
    if (!force && m_key && *m_key == key)
        return false;
    // The busy scope lasts for the whole count and ends when rebuild returns.
    BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Построение статистики по дням недели..."));
    m_counts = WeekCounts::count(archive.draws(), archive.currentIndex(), m_windowLength);
    // Remembered once the counts stand, so an interrupted build is made
    // again by the next refresh.
    m_key = key;
    return true;
}

ChartData WeekView::chart(int column, int row) const
{
    return weekCellChart(m_counts, m_mode, m_lineChart, column, row);
}

bool WeekView::canRebuild() const
{
    return !m_ws.archive().empty();
}

bool WeekView::canFilter() const
{
    return !m_ws.combs().list().empty();
}

bool WeekView::filter(int leftColumn, int rightColumn, bool deleteMode)
{
    ViewFilterValues values;
    // Each number from the selected columns is added with its decimal text as the label.
    for (int n : weekFilterNumbers(leftColumn, rightColumn))
        values.add(n, QString::number(n));
    // With no sorted source set, the filter runs as if the sort option were off.
    return m_ws.combs().filterByNumbers(values, deleteMode, tr("Неделя"), m_sortedSource && m_sortedSource());
}

}  // namespace zircon
