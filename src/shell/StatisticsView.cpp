/*
 * Holds the statistics tab's state: chooser entries built from the stat registry, the chosen
 * positions, the window length, and the last table and chart. ComputeStatTable first refills stale
 * entries. It then compares a RecomputeKey (archive count and revision, draws offset, window,
 * chooser position) with the last one, and only computes when they differ or it is forced. The
 * table uses the prefetch norms when they are enabled, and statChart builds the chart from that
 * table. Listeners hear when the choosers are refilled, when the table changes and when the norm
 * columns toggle. Row filters use the table's own method, not the current chooser.
 */
#include "shell/StatisticsView.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/Error.h"
#include "core/Format.h"
#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/CombCommands.h"
#include "shell/Workspace.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"

namespace zircon {

namespace {

// Named in CreateStatFromCombo's error text.
const char* const kChooserName = "cbDrawsStatType";

// The columns of a row's twelve texts; -1 stands for the empty second text.
constexpr int kRowValueColumns[12] = {
    StatTable::ColValue,     -1,
    StatTable::ColCount,     StatTable::ColCountPercent,
    StatTable::ColDeviation, StatTable::ColDeviationPercent,
    StatTable::ColDepth,     StatTable::ColDepthPercent,
    StatTable::ColWeight,    StatTable::ColPeriodMin,
    StatTable::ColPeriod,    StatTable::ColPeriodMax,
};

// The code of the entry at this position, "" for none.
QString entryCode(const std::vector<StatChooserEntry>& entries, int index)
{
    // An index of -1 or past the end yields an empty code, so "nothing chosen" compares as "".
    return index >= 0 && static_cast<size_t>(index) < entries.size() ? entries[static_cast<size_t>(index)].code
                                                                       : QString();
}

// The entry of the method chosen before, found by its code: after a rebuild
// the same position may stand for another method. -1 when it is gone.
int entryOfCode(const std::vector<StatChooserEntry>& entries, const QString& code)
{
    // Linear search; with duplicate codes the first entry wins.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].code == code)
            return static_cast<int>(i);
    return -1;
}

int entryMethod(const std::vector<StatChooserEntry>& entries, int index)
{
    // Gives -1 both for no choice and for a position beyond the entries.
    if (index < 0 || static_cast<size_t>(index) >= entries.size())
        return -1;
    return entries[static_cast<size_t>(index)].methodIndex;
}

// Holds a flag up for one scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    // Resets to false, not to the earlier value. It also runs during exception unwinding, so a
    // throwing computation still frees m_computing.
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

}  // namespace

StatChart statChart(const StatTable& table, const TCustomStat& stat, const PrefetchSource* norms, bool showTotalLine)
{
    StatChart chart;
    chart.actual.name = tr("Фактические данные");
    // With zero or one row, the chart keeps only the named actual series, with no points and no
    // total series.
    if (table.rowCount() < 2)
        return chart;
    const TStatDrawArray& items = table.items();
    // The norm path needs both the table's flag and an open source. Otherwise the chart falls
    // through to the plain path below.
    if (table.hasNorm() && norms) {
        if (showTotalLine)
            chart.total = StatChartSeries{tr("Все возможные комбинации"), {}};
        const double scale = table.normScale();
        int j = 0;
        for (const PrefetchRecord& record : norms->records) {
            // j counts every record from 1, including records whose value the table lacks, so
            // actual points keep their record's x and leave gaps. With records A, B, C and a table
            // holding A and C, the actual points sit at x = 1 and x = 3.
            ++j;
            const int at = items.find(record.key);
            QString label;
            if (at >= 0) {
                label = table.valueText(at);
            } else {
                TStatDrawItem probe;
                probe.Key = record.key;
                // A value missing from the window is labelled from a probe item carrying only its
                // key.
                label = stat.ValueText(probe);
            }
            if (chart.total)
                chart.total->points.push_back({j, static_cast<double>(record.count) * scale, label});
            if (at >= 0)
                chart.actual.points.push_back({j, static_cast<double>(items[at].Count), label});
        }
        return chart;
    }
    // The table keeps its own order; the chart runs along the values.
    TStatDrawArray byKey = items;
    // The sort works on a copy, so the table's rows keep their order.
    byKey.SortItems();
    int x = 0;
    for (const TStatDrawItem& item : byKey)
        chart.actual.points.push_back({++x, static_cast<double>(item.Count), stat.ValueText(item)});
    return chart;
}

StatisticsView::StatisticsView(Workspace& ws) : m_ws(ws) {}

void StatisticsView::FillStatChoosers(bool keepSelection, bool rebuild)
{
    const QString previousStat = entryCode(m_statEntries, m_statIndex);
    // Codes are taken before the rebuild, because afterwards the positions may name other methods.
    const QString previousGraph = entryCode(m_graphEntries, m_graphIndex);
    if (rebuild)
        m_ws.rebuildRegistry();
    const TStatList& list = m_ws.statList();
    m_statEntries.clear();
    m_graphEntries.clear();
    for (int i = 0; i < list.Count(); ++i) {
        if (!list.IsAvailable(i) || !list.IsListed(i) || !list.IsShown(i))
            continue;
        StatChooserEntry entry{list.DisplayName(i, true), i, list.ItemCode(i), list.Items(i).StatClass->group};
        // The graph chooser is a subset of the stat chooser. The entry is copied there before
        // being moved into the stat list.
        if (list.HasGraph(i))
            m_graphEntries.push_back(entry);
        m_statEntries.push_back(std::move(entry));
    }
    if (list.Ordered) {
        const auto byText = [](const StatChooserEntry& a, const StatChooserEntry& b) {
            return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
        };
        // The stable sort keeps registry order among names equal apart from case.
        std::stable_sort(m_statEntries.begin(), m_statEntries.end(), byText);
        std::stable_sort(m_graphEntries.begin(), m_graphEntries.end(), byText);
    }
    const auto pick = [&](const std::vector<StatChooserEntry>& entries, const QString& previous) {
        const int kept = keepSelection && !previous.isEmpty() ? entryOfCode(entries, previous) : -1;
        // Picks the previous code's new position, else 0, else -1 when the chooser is empty. For
        // example, a kept method now sorted to position 3 gives 3; a vanished one gives 0.
        return kept >= 0 ? kept : entries.empty() ? -1 : 0;
    };
    m_statIndex = pick(m_statEntries, previousStat);
    m_graphIndex = pick(m_graphEntries, previousGraph);
    // A method the rebuilt registry no longer has (a channel beyond the new
    // count): the first one stands in, and the user is told which went.
    if (keepSelection && !previousStat.isEmpty() && entryOfCode(m_statEntries, previousStat) < 0 && m_statIndex >= 0)
        m_ws.host().showMessage(MessageKind::Warning,
                                fmt(tr("Метода \"%s\" больше нет; выбран метод \"%s\"."), previousStat,
                                    m_statEntries[static_cast<size_t>(m_statIndex)].text));
    // The same position may now stand for another method.
    m_key.reset();
    // Told after m_key is reset, so a listener that recomputes gets a fresh table.
    if (m_choosersListener)
        m_choosersListener();
}

void StatisticsView::setStatIndex(int index)
{
    // m_key is not reset here; the chooser position is part of RecomputeKey, so the next
    // computation still sees the change.
    m_statIndex = index >= 0 && static_cast<size_t>(index) < m_statEntries.size() ? index : -1;
}

std::vector<StatChartPoint> StatisticsView::chartPointsOfRows(const std::vector<int>& rows) const
{
    std::set<QString> values;
    for (int row : rows)
        if (row >= 0 && row < m_table.rowCount())
            values.insert(m_table.valueText(row));
    std::vector<StatChartPoint> points;
    for (const StatChartPoint& p : m_chart.actual.points)
        if (values.count(p.label) > 0)
            points.push_back(p);
    return points;
}

std::vector<int> StatisticsView::findEntries(const QString& text) const
{
    // An empty or all-blank text finds nothing rather than everything.
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    std::vector<int> found;
    if (words.isEmpty())
        return found;
    for (size_t i = 0; i < m_statEntries.size(); ++i) {
        const StatChooserEntry& e = m_statEntries[i];
        // Each word may match either the name or the code. For example, "abc 12" finds an entry
        // named "…abc…" whose code contains "12".
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString& w) {
            return e.text.contains(w, Qt::CaseInsensitive) || e.code.contains(w, Qt::CaseInsensitive);
        });
        if (all)
            found.push_back(static_cast<int>(i));
    }
    return found;
}

bool StatisticsView::chooseCode(const QString& code)
{
    // Only the position changes; no listener is told.
    const int at = entryOfCode(m_statEntries, code);
    if (at < 0)
        return false;
    m_statIndex = at;
    return true;
}

QString StatisticsView::chosenCode() const
{
    return entryCode(m_statEntries, m_statIndex);
}

void StatisticsView::setGraphIndex(int index)
{
    m_graphIndex = index >= 0 && static_cast<size_t>(index) < m_graphEntries.size() ? index : -1;
}

int StatisticsView::chosenMethod() const
{
    return entryMethod(m_statEntries, m_statIndex);
}

int StatisticsView::chosenGraphMethod() const
{
    return entryMethod(m_graphEntries, m_graphIndex);
}

std::unique_ptr<TCustomStat> StatisticsView::CreateStatFromCombo() const
{
    const int method = chosenMethod();
    if (method < 0)
        throw Error(fmt(tr("Не выбран метод расчета статистики (cb: %s)!"), kChooserName));
    return m_ws.statList().CreateStat(method);
}

bool StatisticsView::setWindowLength(int length)
{
    // Only the lower bound needs checking, because kMaxWindowLength is the largest int.
    if (length < 1)
        return false;
    m_windowLength = length;
    return true;
}

StatisticsView::RecomputeKey StatisticsView::currentKey() const
{
    const DrawArchive& archive = m_ws.archive();
    return {archive.count(), archive.revision(), archive.drawsOffset(), m_windowLength, m_statIndex};
}

void StatisticsView::refillWhenStale()
{
    const TStatList& list = m_ws.statList();
    const auto stale = [&](const std::vector<StatChooserEntry>& entries) {
        // An entry is stale when its method index falls outside the registry, or when the item
        // there now has another code. A refill keeps the selection without rebuilding the
        // registry.
        for (const StatChooserEntry& e : entries)
            if (e.methodIndex < 0 || e.methodIndex >= list.Count() || list.ItemCode(e.methodIndex) != e.code)
                return true;
        return false;
    };
    if (stale(m_statEntries) || stale(m_graphEntries))
        FillStatChoosers(true, false);
}

void StatisticsView::tableChanged()
{
    if (m_tableListener)
        m_tableListener();
}

void StatisticsView::clearTable()
{
    m_table = StatTable();
    m_tableMethod = -1;
    m_chart = StatChart();
    // Listeners learn of the cleared table before any new one is computed.
    tableChanged();
}

bool StatisticsView::ComputeStatTable(bool force)
{
    // A computation lets events run (the status line, the prefetch
    // progress); a chooser change arriving meanwhile waits for the next call
    // instead of starting a second computation inside the first.
    if (m_computing)
        return false;
    FlagScope computing(m_computing);
    // Refilled before the key is taken, because a refill may move m_statIndex.
    refillWhenStale();
    const RecomputeKey key = currentKey();
    if (!force && m_key && *m_key == key)
        return false;
    // The key is stored before computing, so a repeated unforced call does nothing. The catch
    // resets it on failure.
    m_key = key;

    const int method = chosenMethod();
    // Cleared first, so with no method or an empty archive the tab shows an empty table, and the
    // call still reports a computation.
    clearTable();
    if (method < 0 || m_ws.archive().empty())
        return true;

    const TStatList& list = m_ws.statList();
    try {
        const QString status = tr("Анализ тиражей и расчет статистики...");
        BusyScope busy(m_ws.busyState(), m_ws.host(), status);
        std::optional<PrefetchSource> norms;
        // Norms are used only with prefetching on and a method that has them.
        if (m_ws.prefetchsEnabled() && list.HasNorm(method)) {
            norms = m_ws.openPrefetch(method);
            // Opening may have built the file under its own status line.
            m_ws.host().setStatusText(kProgressPanel, status);
        }
        // `sorted()` is asked at this moment, so the table follows the current MIN->MAX option.
        StatTable table = computeStatTable(list, method, m_windowLength, m_ws.archive().drawsOffset(), sorted(),
                                           norms ? &*norms : nullptr);
        StatChart chart;
        if (table.rowCount() > 1) {
            // The instance is created only to label the chart's values.
            const std::unique_ptr<TCustomStat> stat = list.CreateStat(method);
            chart = statChart(table, *stat, norms ? &*norms : nullptr, m_showTotalLine);
        }
        // Results are stored only after both the table and the chart succeeded.
        m_table = std::move(table);
        m_tableMethod = method;
        m_chart = std::move(chart);
    } catch (const std::exception& e) {
        // Nothing half made is shown, and the same inputs are tried again.
        m_key.reset();
        m_ws.host().showMessage(MessageKind::Error, errorText(e));
    }
    // Told on success and on failure alike, so the widgets always show the current, possibly
    // empty, table.
    tableChanged();
    return true;
}

StatisticsView::RowValuesRecord StatisticsView::RowValues(int row) const
{
    RowValuesRecord values;
    if (row < 0 || row >= m_table.rowCount())
        return values;
    // The -1 slot stays empty.
    for (size_t i = 0; i < values.size(); ++i)
        if (kRowValueColumns[i] >= 0)
            values[i] = m_table.cell(row, kRowValueColumns[i]);
    return values;
}

bool StatisticsView::canCompute() const
{
    return !m_ws.archive().empty() && chosenMethod() >= 0;
}

void StatisticsView::togglePrefetchsEnabled()
{
    const bool on = !m_ws.prefetchsEnabled();
    // The comparison needs its files first, which takes a while: the user
    // hears how many before the work starts, and may leave it off.
    if (on) {
        const int missing = m_ws.missingPrefetchFiles();
        // When files are missing, declining the question leaves the option, the files and the
        // table as they were. With none missing, no question is asked.
        if (missing > 0
            && !m_ws.host().showMessage(
                MessageKind::Question,
                fmt(tr("Для сравнения с полным набором комбинаций сначала будут созданы недостающие файлы (%d). "
                       "Это может занять несколько минут.\r\rПродолжить?"),
                    missing),
                false))
            return;
    }
    // Stored first: when the file cannot be written the option stays as it was.
    storeMainFormToggle(m_ws.formState(), mainform::kPrefetchsEnabled, on);
    m_ws.setPrefetchsEnabled(on);
    m_ws.createPrefetchFiles(false, 0);
    if (m_normListener)
        m_normListener(on);
    // Forced, because the prefetch option is not part of RecomputeKey.
    ComputeStatTable(true);
}

void StatisticsView::toggleShowTotalLine()
{
    BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Создание графиков..."));
    const bool on = !m_showTotalLine;
    storeMainFormToggle(m_ws.formState(), mainform::kShowTotalLine, on);
    m_showTotalLine = on;
    // The chart is dropped and announced before recomputing. The total-line flag is not in
    // RecomputeKey, hence the forced call.
    m_chart = StatChart();
    tableChanged();
    ComputeStatTable(true);
}

bool StatisticsView::canFilter(const std::vector<int>& rows) const
{
    // Needs a computed table (m_tableMethod set) and a non-empty combination list.
    return !rows.empty() && m_tableMethod >= 0 && !m_ws.combs().list().empty();
}

bool StatisticsView::filterRows(const std::vector<int>& rows, bool deleteMode)
{
    if (!canFilter(rows))
        return false;
    // The rows belong to the table's own method, whatever the chooser shows now.
    return m_ws.combs().filterByTableRows(m_tableMethod, m_table, rows, deleteMode, sorted());
}

}  // namespace zircon
