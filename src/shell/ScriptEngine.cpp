#include "shell/ScriptEngine.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_set>

#include "core/Error.h"
#include "core/Format.h"
#include "core/NumberText.h"
#include "core/Tr.h"
#include "scripts/FilterPartApply.h"
#include "scripts/FilterVariants.h"
#include "scripts/LineOptions.h"
#include "scripts/ScriptLine.h"
#include "scripts/ScriptLog.h"
#include "scripts/SystemLookup.h"
#include "shell/Workspace.h"
#include "stakes/StakeAdding.h"
#include "stats/Prefetch.h"
#include "stats/SelectionModes.h"
#include "stats/StatTable.h"
#include "stats/TCustomStat.h"
#include "workbench/CombGeneration.h"
#include "workbench/CombRemoval.h"
#include "workbench/CombSearch.h"
#include "workbench/CombTexts.h"
#include "workbench/FilterCore.h"
#include "workbench/StartCache.h"

namespace zircon {

QString scriptCycleText(int cycle) { return fmt(tr("Цикл: %d"), cycle); }
QString scriptLineText(int line) { return fmt(tr("Строка: %d"), line); }
QString scriptStakesText(int stakes) { return fmt(tr("Ставок: %d"), stakes); }

namespace {

// The message loop runs at most this often while the engine works, so the
// stop button answers well within a tenth of a second without the polls
// costing the run its speed.
constexpr qint64 kEventsIntervalMs = 20;
// The stakes count on panel 4 during bulk stakes.
constexpr qint64 kStakesPanelIntervalMs = 101;

bool readsNorm(int column)
{
    return column == StatTable::ColNorm || column == StatTable::ColDeviation
        || column == StatTable::ColDeviationPercent;
}

// The columns that read the draws after the window: in a test they hold the
// very draw the stakes are checked against.
bool readsFuture(int column)
{
    return column == StatTable::ColFact || column == StatTable::ColDiffPrd || column == StatTable::ColDiffStf
        || column == StatTable::ColDiffKrn;
}

bool conditionReadsDeviation(int condition) { return condition >= ModeDMV && condition <= ModeDDP; }
bool conditionReadsWeight(int condition) { return condition >= ModeWMV && condition <= ModeWDV; }

// Whether the part's table must carry norms: its sort column, its condition
// or (through the deviation coefficient) its weights read them. Without
// them those cells are "-" and the part would select by nothing.
bool partNeedsNorm(const TFilterPart& part, const TWeightCoefs& weights)
{
    if (readsNorm(part.sortColumn) || conditionReadsDeviation(part.condition))
        return true;
    const bool readsWeight = part.sortColumn == StatTable::ColWeight || conditionReadsWeight(part.condition);
    return readsWeight && weights.DeviationCoef != 0;
}

QString combNumbersText(const TComb& comb) { return CombText(comb); }

TComb sortedComb(TComb c)
{
    std::sort(c.n.begin(), c.n.end());
    return c;
}

QRandomGenerator runGenerator(const std::optional<uint64_t>& seed, QRandomGenerator& seedSource)
{
    const uint64_t s = seed ? *seed : seedSource.generate64();
    const quint32 words[2] = {static_cast<quint32>(s), static_cast<quint32>(s >> 32)};
    return QRandomGenerator(words, 2);
}

uint64_t combKey(const TComb& c)
{
    const TComb s = sortedComb(c);
    uint64_t k = 0;
    for (uint8_t v : s.n)
        k = (k << 8) | v;
    return k;
}

struct TableKey {
    int method = -1;
    int window = 0;
    bool norms = false;
    double count = 0, deviation = 0, depth = 0;
    bool percents = false, absolute = false;

    auto tie() const { return std::tie(method, window, norms, count, deviation, depth, percents, absolute); }
    friend bool operator<(const TableKey& a, const TableKey& b) { return a.tie() < b.tie(); }
};

struct CachedTable {
    StatTable table;
    std::map<int, std::vector<int>> orders;  // by sort column, descending
};

// The list a level of a variant ends with, and what it took to get there.
struct Level {
    CombList list;
    bool valid = false;
    uint32_t choice = 0;         // the filter's choice that made it
    bool applied = false;        // false: the part was skipped (the list had one combination or none)
    QStringList log;             // the lines its part wrote, replayed for variants that share it
    std::vector<AppliedFilterRow> filters;
    int holdsDraw = -1;          // whether it holds the draw that came: -1 not yet asked
};

}  // namespace

// One forecast or test: the state that lives as long as the run.
class ScriptEngine::Run {
public:
    Run(ScriptEngine& engine, const Script& script, const ScriptRunOptions& options, bool test)
        : m_engine(engine),
          m_ws(engine.m_ws),
          m_stats(engine.m_ws.statList()),
          m_script(script),
          m_options(options),
          m_test(test),
          m_rng(runGenerator(options.seed, engine.m_seedSource))
    {
        m_result.test = test;
        m_events.start();
        m_panelTimer.start();
    }

    ScriptRunResult& result() { return m_result; }
    ScriptLog& log() { return m_log; }

    void begin();
    void pass(int offset);
    void end();

    bool stopCheck();
    void writeLog(const QString& line);

private:
    void showPanels();
    void setPanelText(const QString& text);
    void executeLine(int index, const QString& text);
    void runVariants(int lineIndex, const ScriptLineFields& fields, const LineOptions& options,
                     const FilterVariants& variants);
    // The starting list of a variant, with its log lines and the clear flag.
    std::pair<const TComb*, size_t> startList(const LineOptions& options);
    const CombList& generatedList();
    const CachedTable& tableFor(const TFilterPart& part, int sortColumn);
    void checkPart(const TFilterPart& part);
    void placeStakes(const LineOptions& options, int line, const QString& stakeText, const QString& comment,
                     int variant, const TComb* combs, size_t count);
    void stakeOne(const LineOptions& options, int line, int variant, const QString& comment,
                  const QString& stakeText, const TComb& comb, size_t listSize, bool bulk);
    void systemPlay(const LineOptions& options, int line, int variant, const QString& comment,
                    const QString& stakeText, const TComb* combs, size_t count);
    void checkStakes();
    // Reads the results of the stakes made so far from the stakes file; with
    // `forget` the file is about to be emptied and they are read for the
    // last time.
    void collectResults(bool forget);
    bool holdsNextDraw(const TComb* combs, size_t count) const;
    void fail(const std::exception& e);

    ScriptEngine& m_engine;
    Workspace& m_ws;
    TStatList& m_stats;
    const Script m_script;
    const ScriptRunOptions m_options;
    const bool m_test;
    QRandomGenerator m_rng;
    ScriptRunResult m_result;
    ScriptLog m_log;
    ScriptPanels m_panels;
    QElapsedTimer m_events;
    QElapsedTimer m_panelTimer;
    int m_offset = 0;
    std::optional<TDraw> m_nextDraw;  // the draw that came after the pass's window (tests)
    bool m_systemMessageShown = false;

    // Shared work. The generated list depends on the generation settings
    // only; the excluded lists and the tables on the pass's offset too.
    CombList m_generated;
    bool m_generatedValid = false;
    std::map<int, CombList> m_excluded;  // by N, for the pass's offset
    std::map<TableKey, CachedTable> m_tables;
    std::map<int, std::optional<PrefetchSource>> m_norms;
    std::array<Level, kFilterPartCount + 1> m_levels;
    CombList m_scratch;
    // The list the last variant of a line ended with, and its filter steps.
    const TComb* m_lastCombs = nullptr;
    size_t m_lastCount = 0;
    AppliedFilters m_lastFilters;
    std::unique_ptr<StartCache> m_startCache;
};

// ---------------------------------------------------------------------------

bool ScriptEngine::Run::stopCheck()
{
    if (m_events.elapsed() >= kEventsIntervalMs) {
        m_ws.host().processEvents();
        m_events.restart();
    }
    return m_engine.m_stopRequested;
}

void ScriptEngine::Run::writeLog(const QString& line)
{
    if (m_options.logEnabled)
        m_log.write(line);
}

void ScriptEngine::Run::showPanels()
{
    if (m_engine.m_panels)
        m_engine.m_panels(m_panels);
    m_ws.host().processEvents();
    m_events.restart();
}

void ScriptEngine::Run::setPanelText(const QString& text)
{
    m_panels.text = text;
    showPanels();
}

void ScriptEngine::Run::fail(const std::exception& e)
{
    m_engine.m_stopRequested = true;
    m_result.failed = true;
    writeLog(QStringLiteral("{ERROR} ") + errorText(e));
    m_ws.host().showMessage(MessageKind::Error, errorText(e));
}

void ScriptEngine::Run::begin()
{
    if (m_options.logEnabled) {
        if (m_options.logPath.isEmpty())
            m_log.startIn(m_ws.paths().dir);
        else
            m_log.start(m_options.logPath);
        m_result.logPath = m_log.path();
        writeLog(ScriptLog::startBanner());
    }
    m_panels = {m_test ? 0 : 1, 0, 0, tr("Выполнение сценария...")};
    showPanels();
    m_startCache = std::make_unique<StartCache>(m_ws.paths().startListCache);
}

void ScriptEngine::Run::collectResults(bool forget)
{
    StakesFile* file = m_ws.stakes().file();
    if (!file)
        return;
    for (ScriptStakeMade& made : m_result.stakes) {
        if (made.recordIndex < 0)
            continue;
        try {
            const StakeRecord r = file->read(made.recordIndex);
            made.checked = r.checked;
            made.matches = r.matches();
            made.profit = r.profit;
        } catch (const std::exception&) {
            // A record that no longer reads keeps what was last read of it.
        }
        if (forget)
            made.recordIndex = -1;
    }
}

void ScriptEngine::Run::end()
{
    collectResults(false);
    if (m_lastCombs && m_lastCombs != m_ws.combs().list().data())
        m_ws.combs().takeScriptList(m_lastCombs, m_lastCount, m_lastFilters);
    m_startCache->DropStartCache();
    if (m_options.logEnabled) {
        writeLog(ScriptLog::endBanner());
        m_log.finish();
        if (!m_log.failure().isEmpty())
            m_ws.host().showMessage(MessageKind::Error,
                                    m_log.failure() + QStringLiteral("\r\r")
                                        + fmt(tr("Строк журнала не записано: %d."), m_log.linesLost()));
    }
    m_result.stopped = m_engine.m_stopRequested;
    m_result.stakesMade = static_cast<int>(m_result.stakes.size());
    if (!m_result.stopped)
        m_panels.text = tr("Сценарий завершен!");
    m_panels.cycle = 0;
    m_panels.line = 0;
    showPanels();
}

// One pass over the script at the given draws offset.
void ScriptEngine::Run::pass(int offset)
{
    m_offset = offset;
    ++m_result.passes;
    m_panels.cycle = m_test ? m_result.passes : 1;
    m_panels.line = 0;
    setPanelText(tr("Выполнение сценария..."));
    m_result.offsets.push_back(offset);
    m_tables.clear();
    m_excluded.clear();
    m_nextDraw.reset();
    const TDrawsArray& draws = m_ws.archive().draws();
    if (m_test && offset >= 1 && offset <= static_cast<int>(draws.size()))
        m_nextDraw = draws[draws.size() - static_cast<size_t>(offset)];

    StakesFile& stakes = *m_ws.stakes().file();
    try {
        // Every pass starts a new group of stakes.
        if (stakes.endsWithStake()) {
            stakes.append(StakeRecord::separator());
            stakes.flush();
        }
    } catch (const std::exception& e) {
        fail(e);
        return;
    }
    m_startCache->DropStartCache();
    m_stats.SaveWeights();
    for (int i = 0; i < m_script.count() && !m_engine.m_stopRequested; ++i) {
        const QString& text = m_script.line(i);
        if (text.isEmpty())
            continue;
        if (m_engine.m_lineListener)
            m_engine.m_lineListener(i);
        writeLog(ScriptLog::dashRule());
        writeLog(fmt(tr("Выполнение строки %.3d: \"%s\""), i + 1, text));
        writeLog(ScriptLog::dashRule());
        try {
            executeLine(i, text);
        } catch (const std::exception& e) {
            fail(e);
        }
        if (m_engine.m_lineListener)
            m_engine.m_lineListener(-1);
    }
    if (!m_options.checkOnLine)
        checkStakes();
    m_stats.RestoreWeights();
    m_startCache->DropStartCache();
}

void ScriptEngine::Run::checkStakes()
{
    m_ws.stakes().checkAndRefresh();
}

void ScriptEngine::Run::executeLine(int index, const QString& text)
{
    m_ws.combs().workbench().ClearUndo();
    const ScriptLineFields fields = readScriptLine(text);
    const LineOptions options = parseOptions(fields.options);
    if (stopCheck())
        return;
    std::vector<TFilterItem> filters;
    for (const QString& f : fields.filters) {
        TFilterItem item = ParseFilterItem(f, m_stats);
        if (!item.active)
            continue;
        if (m_test && readsFuture(item.sortColumn))
            throw Error(fmt(tr("Фильтр \"%s\" сортирует таблицу по столбцу \"%s\", который читает тираж, "
                               "проверяемый тестом. В тесте такой фильтр не применяется!"),
                            FilterItemText(item, m_stats), StatTable::columnCaption(item.sortColumn)));
        filters.push_back(std::move(item));
    }
    writeLog(tr("Создание всех вариантов фильтров..."));
    m_panels.line = index + 1;
    setPanelText(tr("Создание всех вариантов фильтров..."));
    const FilterVariants variants(filters, m_stats);
    writeLog(fmt(tr("Создано %d вариантов фильтров."), static_cast<int64_t>(variants.count())));
    if (stopCheck())
        return;
    for (Level& level : m_levels)
        level.valid = false;
    if (variants.count() > 0) {
        runVariants(index, fields, options, variants);
        return;
    }
    // A line without filters: its starting list is staked by its mode.
    writeLog(tr("{ERROR} Фильтры не применялись!"));
    writeLog(QString());
    const QString stakeText = optionsShortText(options);
    setPanelText(stakeText);
    writeLog(tr("Создание начального списка комбинаций..."));
    const auto [combs, count] = startList(options);
    writeLog(fmt(tr("Количество комбинаций в списке: %d"), static_cast<int64_t>(count)));
    if (stopCheck())
        return;
    m_lastCombs = combs;
    m_lastCount = count;
    m_lastFilters.clear();
    if (m_test && m_nextDraw)
        m_result.survival.add(index + 1, 0, stakeText, count, holdsNextDraw(combs, count));
    placeStakes(options, index + 1, stakeText, fields.comment, 0, combs, count);
    if (!m_engine.m_stopRequested && m_options.checkOnLine)
        checkStakes();
    // The next line starts from what this one leaves.
    m_ws.combs().takeScriptList(combs, count, {});
    m_lastCombs = m_ws.combs().list().data();
}

void ScriptEngine::Run::runVariants(int lineIndex, const ScriptLineFields& fields, const LineOptions& options,
                                    const FilterVariants& variants)
{
    const int parts = variants.filterCount();
    const bool share = !m_options.plain;
    const QString shortOptions = optionsShortText(options);
    const int64_t total = static_cast<int64_t>(variants.count());
    for (uint64_t j = 0; j < variants.count() && !m_engine.m_stopRequested; ++j) {
        const TFilterVar variant = variants.at(j);
        const auto choices = variants.choices(j);
        const QString text = VariantText(variant, m_stats);
        const int number = static_cast<int>(j + 1);
        if (m_options.logEnabled) {
            writeLog(QString());
            writeLog(ScriptLog::dashRule());
            writeLog(fmt(tr("Применение набора фильтров %.3d: \"%s\""), number, text));
            writeLog(ScriptLog::dashRule());
        }
        m_panels.line = lineIndex + 1;
        setPanelText(fmt(tr("Фильтр %d из %d: %s"), number, total, text));

        writeLog(tr("Создание начального списка комбинаций..."));
        const auto [startCombs, startCount] = startList(options);
        writeLog(fmt(tr("Количество комбинаций в списке: %d"), static_cast<int64_t>(startCount)));
        if (stopCheck())
            break;
        if (!share)
            for (Level& level : m_levels)
                level.valid = false;

        // Walk the parts; a level still valid for this variant's choice is
        // taken as it stands (its log lines written again), the first one
        // that is not is computed, and every deeper level with it.
        const TComb* combs = startCombs;
        size_t count = startCount;
        AppliedFilters steps;
        bool stopped = false;
        int depth = 0;
        for (int d = 0; d < parts; ++d) {
            if (count <= 1)
                break;
            Level& level = m_levels[static_cast<size_t>(d + 1)];
            const TFilterPart& part = variant.parts[static_cast<size_t>(d)];
            if (!(level.valid && level.choice == choices[static_cast<size_t>(d)])) {
                for (int deeper = d + 1; deeper <= parts; ++deeper)
                    m_levels[static_cast<size_t>(deeper)].valid = false;
                level.log.clear();
                level.filters.clear();
                level.holdsDraw = -1;
                checkPart(part);
                auto logLine = [&](const QString& line) {
                    level.log.append(line);
                    writeLog(line);
                };
                if (m_options.logEnabled)
                    logLine(fmt(tr("Анализ тиражей и расчет статистики \"%s\" для выборки в %d тиражей..."),
                                m_stats.DisplayName(part.method, true), part.windowLength));
                m_stats.ApplyWeights(part.ownWeights, part.weights);
                const CachedTable& cached = tableFor(part, part.sortColumn);
                if (stopCheck()) {
                    stopped = true;
                    break;
                }
                const std::vector<int>& order = cached.orders.at(part.sortColumn);
                if (m_options.logEnabled)
                    for (int row : order)
                        logLine(statRowLogText(cached.table, row));
                if (level.list.capacity() == 0)
                    level.list.reserveFullSet();
                if (m_scratch.capacity() == 0)
                    m_scratch.reserveFullSet();
                AppliedFilters partSteps;
                FilterPartRun run;
                run.list = &m_stats;
                run.windowEnd = filterWindowEnd(m_ws.archive().count(), m_offset);
                run.sorted = m_options.sorted;
                run.stopRequested = [this] { return stopCheck(); };
                if (m_options.logEnabled)
                    run.log = logLine;
                const std::unique_ptr<TCustomStat> stat = m_stats.CreateStat(part.method);
                const FilterPartOutcome outcome = applyFilterPart(part, cached.table, order, *stat, combs, count,
                                                                  level.list, m_scratch, partSteps, run);
                if (outcome.stopped) {
                    stopped = true;
                    break;
                }
                level.filters = partSteps.rows();
                level.choice = choices[static_cast<size_t>(d)];
                level.valid = true;
                m_result.lastMethod = part.method;
                m_result.lastWindowLength = part.windowLength;
            } else {
                for (const QString& line : level.log)
                    writeLog(line);
                m_result.lastMethod = part.method;
                m_result.lastWindowLength = part.windowLength;
            }
            for (const AppliedFilterRow& row : level.filters)
                steps.add(row.source, row.values, row.count, row.mark);
            combs = level.list.data();
            count = level.list.count();
            depth = d + 1;
            if (stopCheck()) {
                stopped = true;
                break;
            }
        }
        if (stopped || m_engine.m_stopRequested)
            break;
        m_lastCombs = combs;
        m_lastCount = count;
        m_lastFilters = steps;
        if (m_test && m_nextDraw) {
            bool holds;
            if (depth > 0) {
                Level& level = m_levels[static_cast<size_t>(depth)];
                if (level.holdsDraw < 0)
                    level.holdsDraw = holdsNextDraw(combs, count) ? 1 : 0;
                holds = level.holdsDraw == 1;
            } else {
                holds = holdsNextDraw(combs, count);
            }
            m_result.survival.add(lineIndex + 1, number, text, count, holds);
        }
        placeStakes(options, lineIndex + 1, shortOptions + QStringLiteral(" + ") + text, fields.comment, number,
                    combs, count);
        if (stopCheck())
            break;
        writeLog(ScriptLog::dashRule());
        if (m_options.checkOnLine)
            checkStakes();
    }
    // The next line starts from what the last variant left.
    if (m_lastCombs) {
        m_ws.combs().takeScriptList(m_lastCombs, m_lastCount, m_lastFilters);
        m_lastCombs = m_ws.combs().list().data();
    }
    for (Level& level : m_levels)
        level.valid = false;
}

void ScriptEngine::Run::checkPart(const TFilterPart& part)
{
    const bool offered = part.method >= 0 && part.method < m_stats.Count() && m_stats.IsAvailable(part.method)
        && m_stats.IsListed(part.method) && m_stats.IsShown(part.method);
    if (!offered) {
        const QString name = part.method >= 0 && part.method < m_stats.Count() ? m_stats.DisplayName(part.method, false)
                                                                               : part.methodText;
        const QString title = part.method >= 0 && part.method < m_stats.Count() ? m_stats.DisplayTitle(part.method)
                                                                                : part.methodText;
        throw Error(fmt(tr("Метод расчета статистики \"%s\" на найден!\r%s\r\rВозможно, Вы отключили данных метод "
                           "расчета либо использовали сценарий от другой модификации программы."),
                        name, title));
    }
    if (part.sortColumn < 0 || part.sortColumn >= StatTable::kColumnCount)
        throw Error(fmt(tr("Некорректное описание фильтра: %s!"), filterPartText(part, m_stats)));
}

const CachedTable& ScriptEngine::Run::tableFor(const TFilterPart& part, int sortColumn)
{
    const TWeightCoefs& w = m_stats.Config.Weights;
    const bool needsNorm = partNeedsNorm(part, w);
    const bool withNorms = m_stats.HasNorm(part.method) && (needsNorm || m_ws.prefetchsEnabled());
    TableKey key{part.method, part.windowLength, withNorms, w.CountCoef, w.DeviationCoef, w.DepthCoef,
                 w.UsePercents, w.UseAbsValues};
    if (m_options.plain)
        m_tables.clear();
    auto it = m_tables.find(key);
    if (it == m_tables.end()) {
        const PrefetchSource* norms = nullptr;
        if (withNorms) {
            auto found = m_norms.find(part.method);
            if (found == m_norms.end())
                found = m_norms.emplace(part.method, m_ws.openPrefetch(part.method)).first;
            if (found->second)
                norms = &*found->second;
            else if (needsNorm)
                throw Error(fmt(tr("Фильтр \"%s\" читает отклонение от нормы, а файл сравнения с полным набором "
                                   "для метода \"%s\" не получен!"),
                                filterPartText(part, m_stats), m_stats.DisplayName(part.method, false)));
        }
        CachedTable cached{computeStatTable(m_stats, part.method, part.windowLength, m_offset, m_options.sorted, norms),
                           {}};
        it = m_tables.emplace(key, std::move(cached)).first;
    }
    auto& orders = it->second.orders;
    if (orders.find(sortColumn) == orders.end())
        orders.emplace(sortColumn, sortedStatRows(it->second.table, sortColumn, true));
    return it->second;
}

const CombList& ScriptEngine::Run::generatedList()
{
    if (!m_generatedValid || m_options.plain) {
        m_ws.host().setStatusText(kProgressPanel, generateCombsStatusText());
        if (m_generated.capacity() == 0)
            m_generated.reserveFullSet();
        m_generated.clear();
        GenerateCombs(m_generated, m_stats.GenerateMode, m_stats.GenerateParams);
        m_generatedValid = true;
        m_ws.host().setStatusText(kProgressPanel, tr("Выполнение сценария..."));
    }
    return m_generated;
}

std::pair<const TComb*, size_t> ScriptEngine::Run::startList(const LineOptions& options)
{
    std::pair<const TComb*, size_t> list{m_ws.combs().list().data(), m_ws.combs().list().count()};
    if (options.startType == StartFull || options.startType == StartExcl) {
        const CombList& generated = generatedList();
        list = {generated.data(), generated.count()};
        if (stopCheck())
            return list;
        if (options.startType == StartExcl && options.draws > 0) {
            auto it = m_excluded.find(options.draws);
            if (it == m_excluded.end() || m_options.plain) {
                if (it == m_excluded.end())
                    it = m_excluded.emplace(options.draws, CombList()).first;
                CombList& excluded = it->second;
                if (excluded.capacity() == 0)
                    excluded.reserveFullSet();
                m_ws.host().setStatusText(kProgressPanel, removeDrawsStatusText(options.draws));
                RemoveDrawCombs(generated, excluded, m_ws.archive(), options.draws);
                if (!m_options.plain)
                    m_startCache->SaveStartCache(excluded, m_offset, options.draws);
                m_ws.host().setStatusText(kProgressPanel, tr("Выполнение сценария..."));
            }
            list = {it->second.data(), it->second.count()};
        }
    }
    if (stopCheck())
        return list;
    if (options.clearStakes) {
        // The stakes so far are checked first, so what they won reaches the
        // ratings before they go.
        checkStakes();
        collectResults(true);
        m_ws.stakes().clearForScript();
    }
    return list;
}

bool ScriptEngine::Run::holdsNextDraw(const TComb* combs, size_t count) const
{
    if (!m_nextDraw)
        return false;
    for (size_t i = 0; i < count; ++i)
        if (sameNumbers(*m_nextDraw, combs[i]))
            return true;
    return false;
}

void ScriptEngine::Run::placeStakes(const LineOptions& options, int line, const QString& stakeText,
                                    const QString& comment, int variant, const TComb* combs, size_t count)
{
    writeLog(fmt(tr("{*} Добавление ставки, режим: \"%s\""), stakeModeEditorText(options.stakeMode)));
    if (count == 0 || options.stakeMode == StakeNone)
        return;
    if (count > 1 && options.stakeMode == StakeStop) {
        m_engine.m_stopRequested = true;
        writeLog(tr("{!} Сценарий остановлен!"));
        m_ws.host().showMessage(
            MessageKind::Warning,
            fmt(tr("Выполнение сценария прервано, т.к. после применения всех фильтров в списке комбинаций их "
                   "осталось более одной: %d!\r\rФильтры: %s"),
                static_cast<int64_t>(count), scriptStakeComment(line, variant, comment, stakeText)));
        return;
    }
    if (count > 1 && options.stakeMode == StakeSkip) {
        writeLog(tr("{-} Ставка игнорирована!"));
        return;
    }
    if (m_engine.m_stopRequested)
        return;
    if (count == 1) {
        stakeOne(options, line, variant, comment, stakeText, combs[0], count, false);
    } else {
        switch (options.stakeMode) {
        case StakeFirst:
            stakeOne(options, line, variant, comment, stakeText, combs[0], count, false);
            break;
        case StakeLast:
            stakeOne(options, line, variant, comment, stakeText, combs[count - 1], count, false);
            break;
        case StakeAll:
            for (size_t i = 0; i < count; ++i) {
                if (stopCheck())
                    break;
                stakeOne(options, line, variant, comment, stakeText, combs[i], count, true);
            }
            break;
        case StakeSysA:
        case StakeSysC:
            systemPlay(options, line, variant, comment, stakeText, combs, count);
            break;
        default:  // RAND, and a mode byte outside the table
            stakeOne(options, line, variant, comment, stakeText, combs[randomCombIndex(count, m_rng)], count, false);
            break;
        }
    }
    // The variant's stakes reach the disk together.
    m_ws.stakes().file()->sync();
    m_panels.stakes = static_cast<int>(m_result.stakes.size());
    showPanels();
    m_ws.stakes().refresh(true, m_ws.stakes().scrollEnabled());
}

void ScriptEngine::Run::stakeOne(const LineOptions& options, int line, int variant, const QString& comment,
                                 const QString& stakeText, const TComb& comb, size_t listSize, bool bulk)
{
    StakesFile& file = *m_ws.stakes().file();
    const int32_t draw = m_ws.stakes().nextDrawNumber();
    const StakeRecord record =
        makeStakeRecord(StakeKind::Script, draw, static_cast<int32_t>(std::min<size_t>(listSize, INT32_MAX)), comb,
                        scriptStakeComment(line, variant, comment, stakeText), m_stats);
    const TComb numbers = sortedComb(comb);
    const StakeAddResult added = appendStake(file, record, options.newOnly);
    if (added.added == 0) {
        writeLog(fmt(tr("{-} Ставка на тираж %d не добавлена, так как уже имеется в списке ставок: [%s]"), draw,
                     combNumbersText(numbers)));
        return;
    }
    writeLog(fmt(tr("{+} Ставка на тираж %d добавлена в список ставок: [%s]"), draw, combNumbersText(numbers)));
    ScriptStakeMade made;
    made.pass = m_result.passes;
    made.recordIndex = file.count() - 1;
    made.drawNumber = draw;
    made.numbers = numbers;
    made.comment = record.comment();
    made.profit = record.profit;
    m_result.stakes.push_back(made);
    m_panels.stakes = static_cast<int>(m_result.stakes.size());
    if (!bulk || m_panelTimer.elapsed() >= kStakesPanelIntervalMs) {
        m_panelTimer.restart();
        showPanels();
    }
}

void ScriptEngine::Run::systemPlay(const LineOptions& options, int line, int variant, const QString& comment,
                                   const QString& stakeText, const TComb* combs, size_t count)
{
    const std::vector<int> chosen = systemChosenNumbers(combs, count);
    const SystemPlay play = loadSystemPlay(systemsDirectory(m_ws.paths().dir), chosen);
    const int k = static_cast<int>(chosen.size());
    if (!play.ok) {
        writeLog(fmt(tr("{#} Системная игра для %d чисел [ОШИБКА]: \"%s\""), k, play.error));
        // One box a run: a missing system is the same news for every variant.
        if (!m_systemMessageShown) {
            m_systemMessageShown = true;
            m_ws.host().showMessage(MessageKind::Error, play.message);
        }
        return;
    }
    writeLog(fmt(options.stakeMode == StakeSysA
                     ? tr("{#} Системная игра для %d чисел [все система]: загружен файл \"%s\"")
                     : tr("{#} Системная игра для %d чисел [система * комбинации]: загружен файл \"%s\""),
                 k, play.name));
    std::unordered_set<uint64_t> inList;
    if (options.stakeMode == StakeSysC) {
        inList.reserve(count);
        for (size_t i = 0; i < count; ++i)
            inList.insert(combKey(combs[i]));
    }
    for (const TComb& c : play.combs) {
        if (stopCheck())
            break;
        if (options.stakeMode == StakeSysC && inList.count(combKey(c)) == 0)
            continue;
        stakeOne(options, line, variant, comment, stakeText, c, count, true);
    }
}

// ---------------------------------------------------------------------------

ScriptEngine::ScriptEngine(Workspace& ws) : m_ws(ws), m_seedSource(QRandomGenerator::securelySeeded()) {}
ScriptEngine::~ScriptEngine() = default;

bool ScriptEngine::canRun(const Script& script) const
{
    return !m_ws.busy() && !m_running && script.count() > 0 && m_ws.archive().count() > 0;
}

int ScriptEngine::maxTestCount() const { return m_ws.archive().count() - 1; }

QString ScriptEngine::testNeedsTwoDrawsText() { return tr("Для теста нужно не менее двух тиражей в архиве!"); }

QString ScriptEngine::stopQuestionText() { return tr("Остановить выполнение сценария?"); }

void ScriptEngine::requestStop()
{
    if (!m_running || m_stopRequested)
        return;
    if (m_run && m_run->log().enabled())
        m_run->writeLog(ScriptLog::stopBanner());
    m_stopRequested = true;
}

ScriptRunResult ScriptEngine::runForecast(const Script& script, const ScriptRunOptions& options)
{
    return execute(script, options, false, 0);
}

ScriptRunResult ScriptEngine::runTest(const Script& script, int k, const ScriptRunOptions& options)
{
    return execute(script, options, true, k);
}

ScriptRunResult ScriptEngine::execute(const Script& script, const ScriptRunOptions& options, bool test, int k)
{
    ScriptRunResult refused;
    refused.test = test;
    if (m_running || script.count() == 0 || m_ws.archive().count() == 0)
        return refused;
    if (test && (k < 1 || k > maxTestCount())) {
        m_ws.host().showMessage(MessageKind::Error, maxTestCount() < 1
                                                        ? testNeedsTwoDrawsText()
                                                        : fmt(tr("Количество тестов должно быть от 1 до %d!"),
                                                              maxTestCount()));
        return refused;
    }
    // The stakes file is written by every run: the data directory's hold.
    if (!m_ws.holdDataDir() || !m_ws.stakes().file())
        return refused;

    m_ws.combs().reserveFullSet();
    BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Выполнение сценария..."));
    Run run(*this, script, options, test);
    m_run = &run;
    m_running = true;
    m_stopRequested = false;
    m_ws.setScriptRunning(true);
    if (m_runningListener)
        m_runningListener(true);
    const int userOffset = m_ws.archive().drawsOffset();
    run.begin();
    try {
        if (!test) {
            run.writeLog(ScriptLog::equalsRule());
            run.writeLog(ScriptLog::offsetBanner(userOffset));
            run.writeLog(ScriptLog::equalsRule());
            run.pass(userOffset);
        } else {
            for (int v = k; v >= 1; --v) {
                if (run.stopCheck())
                    break;
                m_ws.setDrawsOffset(v);
                if (run.stopCheck())
                    break;
                run.writeLog(ScriptLog::offsetBanner(v));
                if (run.stopCheck())
                    break;
                run.pass(v);
            }
        }
    } catch (const std::exception& e) {
        m_stopRequested = true;
        run.result().failed = true;
        m_ws.host().showMessage(MessageKind::Error, errorText(e));
    }
    // The user's offset comes back however the run ended.
    if (test)
        m_ws.setDrawsOffset(userOffset);
    run.end();
    ScriptRunResult result = std::move(run.result());
    m_run = nullptr;
    m_running = false;
    m_stopRequested = false;
    m_ws.setScriptRunning(false);
    if (m_runningListener)
        m_runningListener(false);
    m_ws.refreshAllViews(true);
    if (options.logEnabled && options.openLog && m_logOpener && !result.logPath.isEmpty())
        m_logOpener(result.logPath);
    return result;
}

}  // namespace zircon
