/*
 * Carries one run of the script engine from start to end. begin() opens the log, checks and rates
 * the stakes placed before the run, and resets the panels. pass() then runs every line at one
 * draws offset through executeLine, which expands the filters into variants and narrows the start
 * list either by sharedParts (position sets over a fixed universe, reused level by level) or by
 * plainParts (lists rebuilt for each variant), then stakes the result and checks it. On a pass
 * thread, passAlone captures the log, survival entries and stake records into a PassOutcome, and
 * the main run's takePass replays those outcomes in pass order. end() closes the run: it reads
 * back the stakes' final state, publishes the last list and finishes the log with the survival
 * report.
 */
#include "shell/ScriptEngineRun.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <exception>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "shell/PositionPartLists.h"
#include "shell/Workspace.h"
#include "stats/StatTable.h"
#include "stats/TCustomStat.h"
#include "workbench/CombGeneration.h"
#include "workbench/CombRemoval.h"
#include "workbench/CombSearch.h"
#include "workbench/CombTexts.h"
#include "workbench/FilterCore.h"

namespace zircon {

namespace {

// The columns that read the draws after the window: in a test they hold the
// very draw the stakes are checked against.
bool readsFuture(int column)
{
    // executeLine throws for a filter in a test that sorts by any of these columns, so no test
    // selection can rank rows by the draw it is scored on.
    return column == StatTable::ColFact || column == StatTable::ColDiffPrd || column == StatTable::ColDiffStf
        || column == StatTable::ColDiffKrn;
}

// Every pass draws from its own generator, made from the run's seed and the
// pass's offset, so a pass makes the same stakes whichever thread runs it
// and whatever ran before it.
QRandomGenerator passGenerator(uint64_t runSeed, int offset)
{
    // splitmix64 of the two: neighbouring offsets give unrelated streams.
    uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(static_cast<uint32_t>(offset)) + 1);
    // The offset goes through uint32_t before widening, so a negative offset still maps to one
    // fixed 64-bit value, and the +1 keeps offset 0 from adding nothing to the seed.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The 64-bit mix is split into two 32-bit words, low half first, and they seed
    // QRandomGenerator through its seed-sequence constructor.
    const quint32 words[2] = {static_cast<quint32>(z), static_cast<quint32>(z >> 32)};
    return QRandomGenerator(words, 2);
}

}  // namespace

// Without a fixed seed, each run takes one fresh 64-bit value from the engine's m_seedSource, so
// two runs in one program start differ. m_share is built from the GenerateMode and GenerateParams
// read here and from the column budget, and holds the generated list and the value columns for the
// whole run.
ScriptEngineRun::ScriptEngineRun(ScriptEngine& engine, const Script& script, const ScriptRunOptions& options, bool test)
    : m_engine(engine),
      m_ws(engine.m_ws),
      m_stats(engine.m_ws.statList()),
      m_script(script),
      m_options(options),
      m_test(test),
      m_runSeed(options.seed ? *options.seed : engine.m_seedSource.generate64()),
      m_staking(*this, engine.m_ws, engine.m_ws.statList()),
      m_share(std::make_shared<ScriptRunShare>(m_stats.GenerateMode, m_stats.GenerateParams,
                                               options.valueColumnBudget)),
      m_tables(engine.m_ws, engine.m_ws.statList())
{
    m_result.test = test;
    // m_events times the gap since events were last pumped; stopCheck and showPanels restart it.
    m_events.start();
}

bool ScriptEngineRun::stopRequested() const { return m_engine.m_stopRequested; }

void ScriptEngineRun::requestStop() { m_engine.m_stopRequested = true; }

// Events are pumped only after kEventsIntervalMs has passed since the last pump, so inner loops
// can call this often at little cost while a stop click is still handled. The result is the
// engine's flag, which requestStop and fail both set.
bool ScriptEngineRun::stopCheck()
{
    if (m_events.elapsed() >= kEventsIntervalMs) {
        m_ws.host().processEvents();
        m_events.restart();
    }
    return m_engine.m_stopRequested;
}

// On a pass thread, lines go into m_capturedLog, and takePass later writes them through the main
// run in pass order; the main run writes to its log directly.
void ScriptEngineRun::writeLog(const QString& line)
{
    if (!m_options.logEnabled)
        return;
    if (m_passThread)
        m_capturedLog.append(line);
    else
        m_log.write(line);
}

// The main run tags each entry with m_result.passes. takePass calls countPass before it replays
// captured entries, so they receive the number of the pass they came from.
void ScriptEngineRun::addSurvival(int line, int variant, const QString& text, size_t listSize, bool survived)
{
    if (m_passThread)
        m_capturedSurvival.push_back({line, variant, text, listSize, survived});
    else
        m_result.survival.add(line, variant, text, listSize, survived, m_result.passes);
}

// showPanels has already pumped events, so the interval timer restarts here as well.
void ScriptEngineRun::showPanels()
{
    if (m_engine.m_panels)
        m_engine.m_panels(m_panels);
    m_ws.host().processEvents();
    m_events.restart();
}

void ScriptEngineRun::setPanelText(const QString& text)
{
    m_panels.text = text;
    showPanels();
}

void ScriptEngineRun::fail(const std::exception& e)
{
    // Setting the stop flag makes the loops in pass and runVariants, and the next stopCheck, end
    // the run after the error.
    m_engine.m_stopRequested = true;
    m_result.failed = true;
    writeLog(QStringLiteral("{ERROR} ") + errorText(e));
    m_ws.host().showMessage(MessageKind::Error, errorText(e));
}

void ScriptEngineRun::begin()
{
    // Only the main run opens the log; a pass thread captures its lines. An empty logPath puts a
    // timestamped log in the data directory.
    if (m_options.logEnabled && !m_passThread) {
        if (m_options.logPath.isEmpty())
            m_log.startIn(m_ws.paths().dir);
        else
            m_log.start(m_options.logPath);
        m_result.logPath = m_log.path();
        writeLog(ScriptLog::startBanner());
    }
    m_result.survival.setLevel(m_options.significanceLevel);
    m_result.survival.setTrainPasses(m_options.trainPasses);
    // A test shows cycle 0 until its first pass is counted; a forecast always shows cycle 1.
    m_panels = {m_test ? 0 : 1, 0, 0, tr("Выполнение сценария...")};
    showPanels();
    m_startCache = std::make_unique<StartCache>(m_ws.paths().startListCache);
    // What the archive can check of the stakes before the run is checked
    // (and rated) now; from here on a check reads only the stakes the run
    // placed, and the rating is saved once, at the end, while its journal
    // names the first of them.
    StakesFile* file = m_ws.stakes().file();
    // Pass threads and runs without a stakes file skip the preliminary check and the ratings
    // journal.
    if (!file || m_passThread)
        return;
    if (file->hasRecords())
        m_ws.stakes().checkAndRefresh();
    // From here on a check starts at the first record the run places (unless fullChecks); e.g. a
    // file of 40 records makes the run's first check start at index 40.
    m_checkedThrough = file->count();
    m_ws.beginScriptRatings(m_checkedThrough);
}

// Rereads each stake the run made to copy its checked flag, matches and profit. A read failure
// keeps the earlier values. With forget, the stake loses its record index, so later reads leave it
// alone; startList relies on this before CLR empties the file.
void ScriptEngineRun::collectResults(bool forget)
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

void ScriptEngineRun::end()
{
    // The ratings end first, then collectResults reads the stakes in their final checked state,
    // and publishLast hands the last variant's list to the combinations tab.
    m_ws.endScriptRatings();
    collectResults(false);
    publishLast();
    // The report is told both the passes begun and the passes planned, so it can show how far a
    // stopped test got.
    m_result.survival.setPasses(m_result.passes, m_plannedPasses);
    m_startCache->DropStartCache();
    if (m_options.logEnabled) {
        // A test's log ends with its survival report.
        if (m_test && !m_result.survival.empty()) {
            writeLog(ScriptLog::equalsRule());
            for (const QString& line : m_result.survival.text().split(u'\n'))
                writeLog(line);
            writeLog(ScriptLog::equalsRule());
        }
        writeLog(ScriptLog::endBanner());
        m_log.finish();
        // A log that could not be written completely is reported with the number of lines lost.
        if (!m_log.failure().isEmpty())
            m_ws.host().showMessage(MessageKind::Error,
                                    m_log.failure() + QStringLiteral("\r\r")
                                        + fmt(tr("Строк журнала не записано: %d."), m_log.linesLost()));
    }
    // stopped is also true after an error, because fail sets the same flag.
    m_result.stopped = m_engine.m_stopRequested;
    m_result.stakesMade = static_cast<int>(m_result.stakes.size());
    if (!m_result.stopped)
        m_panels.text = tr("Сценарий завершен!");
    m_panels.cycle = 0;
    m_panels.line = 0;
    showPanels();
}

// One pass over the script at the given draws offset.
void ScriptEngineRun::countPass(int offset)
{
    // Both pass and takePass call this, so a pass is counted once on the thread that publishes it;
    // the cycle panel shows the pass number in a test and 1 in a forecast.
    m_offset = offset;
    ++m_result.passes;
    m_panels.cycle = m_test ? m_result.passes : 1;
    m_panels.line = 0;
    setPanelText(tr("Выполнение сценария..."));
    m_result.offsets.push_back(offset);
}

void ScriptEngineRun::startStakeGroup(StakesFile& stakes)
{
    // A separator goes in only when the last record is a stake, so consecutive passes' stakes form
    // groups and an empty pass adds no second separator. It is flushed at once.
    if (stakes.endsWithStake()) {
        stakes.append(StakeRecord::separator());
        stakes.flush();
    }
}

void ScriptEngineRun::syncPass(StakesFile& stakes)
{
    // A pass thread's records go into the main file only later, in takePass, which syncs after
    // appending them.
    if (m_passThread)
        return;  // the run that takes the pass in syncs it
    try {
        stakes.sync();
    } catch (const std::exception& e) {
        fail(e);
    }
}

void ScriptEngineRun::pass(int offset)
{
    // The generator is reseeded before anything else, so RAND choices in this pass depend only on
    // the seed and the offset.
    m_rng = passGenerator(m_runSeed, offset);
    countPass(offset);
    // Tables, excluded lists and the next draw all depend on the offset, so they are dropped at
    // the start of every pass.
    m_tables.clear();
    m_excluded.clear();
    m_nextDraw.reset();
    const TDrawsArray& draws = m_ws.archive().draws();
    // In a test, offset k stands for the draw k places from the archive's end; e.g. with 100
    // draws, offset 1 checks draws[99] and offset 3 checks draws[97]. Offsets outside 1..size
    // leave no next draw.
    if (m_test && offset >= 1 && offset <= static_cast<int>(draws.size()))
        m_nextDraw = draws[draws.size() - static_cast<size_t>(offset)];

    StakesFile& stakes = *m_ws.stakes().file();
    try {
        startStakeGroup(stakes);
    } catch (const std::exception& e) {
        fail(e);
        return;
    }
    m_startCache->DropStartCache();
    // prepareTable applies each part's own weights, so the weights are saved before the lines run
    // and restored after them.
    m_stats.SaveWeights();
    // A line that throws is reported by fail, which sets the stop flag, so the lines after it do
    // not run in this pass.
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
    // With per-variant checks off, the stakes are checked once, after all lines of the pass.
    if (!m_options.checkOnLine)
        checkStakes();
    syncPass(stakes);
    m_stats.RestoreWeights();
    m_startCache->DropStartCache();
}

// Runs on a pass thread's own workspace. The run's per-pass accumulations are cleared first so the
// outcome holds only this pass, and the two column counters are reported as differences because
// they keep growing across this thread's passes.
PassOutcome ScriptEngineRun::passAlone(int offset, std::vector<std::pair<MessageKind, QString>>& messages)
{
    m_capturedLog.clear();
    m_capturedSurvival.clear();
    m_result.stakes.clear();
    m_result.lastMethod = -1;
    m_result.lastWindowLength = 0;
    const int columnsBefore = m_result.valueColumnsUsed;
    const int reusedBefore = m_result.columnWordsReused;
    messages.clear();
    // The workspace's offset is set before the pass so its lists and tables read the archive up to
    // this pass.
    m_ws.setDrawsOffset(offset);
    pass(offset);

    PassOutcome out;
    out.log = std::move(m_capturedLog);
    out.survival = std::move(m_capturedSurvival);
    out.failed = m_result.failed;
    out.stopped = m_engine.m_stopRequested;
    out.lastMethod = m_result.lastMethod;
    out.lastWindowLength = m_result.lastWindowLength;
    out.valueColumnsUsed = m_result.valueColumnsUsed - columnsBefore;
    out.columnWordsReused = m_result.columnWordsReused - reusedBefore;
    StakesFile& file = *m_ws.stakes().file();
    try {
        // Every record is copied out and the file emptied, so each PassOutcome holds indexes that
        // start at 0; takePass then shifts them to their place in the real file.
        const int count = file.count();
        for (int i = 0; i < count; ++i)
            out.records.push_back(file.read(i));
        // Every pass starts from an empty file of its own.
        file.clear();
    } catch (const std::exception& e) {
        // A failed read drops this pass's records and made stakes together, so takePass appends no
        // stake whose record is gone.
        fail(e);
        out.failed = true;
        out.records.clear();
        m_result.stakes.clear();
    }
    out.made = std::move(m_result.stakes);
    m_result.stakes.clear();
    out.messages = std::move(messages);
    messages.clear();
    // The run ends with the list its last pass left.
    if (offset == 1 && !out.failed) {
        publishLast();
        out.hasList = true;
        out.list.reserve(m_ws.combs().list().count());
        out.list.assign(m_ws.combs().list().data(), m_ws.combs().list().count());
        out.filters = m_ws.combs().appliedFilters();
    }
    // The failure travels in out.failed; clearing it here lets this thread's next pass start
    // clean.
    m_result.failed = false;
    return out;
}

void ScriptEngineRun::takePass(int offset, PassOutcome& out)
{
    // Replays one outcome in pass order. Records follow a separator, and indexes are shifted by
    // the count before them; e.g. 40 records plus a separator give first = 41, so the pass's
    // record 0 becomes 41.
    countPass(offset);
    for (const QString& line : out.log)
        writeLog(line);
    for (const auto& [kind, text] : out.messages)
        m_ws.host().showMessage(kind, text);
    StakesFile& stakes = *m_ws.stakes().file();
    try {
        startStakeGroup(stakes);
        const int first = stakes.count();
        for (const StakeRecord& r : out.records)
            stakes.append(r);
        stakes.flush();
        for (ScriptStakeMade made : out.made) {
            made.pass = m_result.passes;
            made.recordIndex += first;
            m_result.stakes.push_back(made);
        }
    } catch (const std::exception& e) {
        fail(e);
    }
    // Survival entries are added after countPass, so each carries this pass's number.
    for (const SurvivalEntry& e : out.survival)
        addSurvival(e.line, e.variant, e.text, e.listSize, e.survived);
    // A pass that applied no filter leaves the method and window shown from an earlier pass.
    if (out.lastMethod >= 0) {
        m_result.lastMethod = out.lastMethod;
        m_result.lastWindowLength = out.lastWindowLength;
    }
    m_result.valueColumnsUsed += out.valueColumnsUsed;
    m_result.columnWordsReused += out.columnWordsReused;
    if (out.failed) {
        m_result.failed = true;
        m_engine.m_stopRequested = true;
    }
    // Pass threads never check, so the main run checks here once per pass, whatever checkOnLine
    // says.
    checkStakes();
    m_panels.stakes = static_cast<int>(m_result.stakes.size());
    showPanels();
    m_ws.stakes().refresh(true, m_ws.stakes().scrollEnabled());
    syncPass(stakes);
    // Only the last pass of a test carries a list, and it replaces the combinations tab's list
    // with that pass's result.
    if (out.hasList)
        m_ws.combs().takeScriptList(out.list.data(), out.list.count(), std::move(out.filters));
}

// Checks from m_checkedThrough, or from 0 with fullChecks; afterwards everything up to the file's
// current count counts as checked.
void ScriptEngineRun::checkStakes()
{
    StakesFile* file = m_ws.stakes().file();
    if (!file || m_passThread)
        return;
    const int from = m_options.fullChecks ? 0 : m_checkedThrough;
    m_ws.stakes().checkAndRefresh(from);
    m_checkedThrough = file->count();
}

void ScriptEngineRun::executeLine(int index, const QString& text)
{
    // Each line clears the workbench undo. A line's error, including the test's future-column rule
    // below, is thrown to pass, which reports it through fail.
    m_ws.combs().workbench().ClearUndo();
    const ScriptLineFields fields = readScriptLine(text);
    const LineOptions options = parseOptions(fields.options);
    if (stopCheck())
        return;
    std::vector<TFilterItem> filters;
    for (const QString& f : fields.filters) {
        TFilterItem item = ParseFilterItem(f, m_stats);
        // Inactive filters are dropped before the variants are built, so they never count as
        // parts.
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
    // Each line has its own starting list: nothing shared carries over.
    m_universe = nullptr;
    m_universeCount = 0;
    m_matches.clear();
    for (Level& level : m_levels)
        level.valid = false;
    m_haveLast = false;
    // After the variants, publishLast puts the last variant's result into the combinations, so a
    // next line starting from the current list reads it.
    if (variants.count() > 0) {
        runVariants(index, fields, options, variants);
        publishLast();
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
    // Such a line enters the survival report as variant 0.
    if (m_test && m_nextDraw)
        addSurvival(index + 1, 0, stakeText, count, holdsNextDraw(combs, count));
    const TComb* data = combs;
    // VariantList gives the count, one combination by index and the whole array; here both
    // accessors read the start list directly.
    m_staking.place(options, index + 1, stakeText, fields.comment, 0,
                VariantList{count, [data](size_t i) { return data[i]; }, [data] { return data; }});
    if (!m_engine.m_stopRequested && m_options.checkOnLine)
        checkStakes();
    // The next line starts from what this one leaves.
    m_ws.combs().takeScriptList(combs, count, {});
}

// A set result is turned into a list by walking its positions in ascending order into m_final.
// Clearing m_haveLast makes a second call, as from end after executeLine, do nothing.
void ScriptEngineRun::publishLast()
{
    if (!m_haveLast)
        return;
    if (m_lastIsSet) {
        if (m_final.capacity() == 0)
            m_final.reserveFullSet();
        m_final.clear();
        m_lastSet.forEach([&](size_t p) { return m_final.append(m_universe[p]); });
        m_ws.combs().takeScriptList(m_final.data(), m_final.count(), m_lastFilters);
    } else {
        m_ws.combs().takeScriptList(m_lastList.data(), m_lastList.count(), m_lastFilters);
    }
    m_haveLast = false;
}

// The universe is the line's start list: every position set in the shared path indexes into it,
// and m_all is the full set over it. m_drawPositions keeps where the tested draw stands in it, for
// the survival report.
void ScriptEngineRun::setUniverse(const TComb* combs, size_t count)
{
    m_universe = combs;
    m_universeCount = count;
    m_all.reset(count, true);
    m_drawPositions.clear();
    // The list counts as generated only when both its data pointer and its count match the
    // generated list.
    const bool generated = m_generated != nullptr && combs == m_generated->data() && count == m_generated->count();
    // Binary search needs each combination ascending and the list sorted by it, so the drawn
    // numbers are sorted before lower_bound, and sameNumbers confirms the match.
    if (m_nextDraw && generated && m_generatedAscending) {
        // Each combination ascending and the list in ascending order: the
        // draw can stand in one place only.
        TComb drawn = m_nextDraw->comb();
        std::sort(drawn.n.begin(), drawn.n.end());
        const TComb* at = std::lower_bound(combs, combs + count, drawn,
                                           [](const TComb& a, const TComb& b) { return a.n < b.n; });
        if (at != combs + count && at->n == drawn.n && sameNumbers(*m_nextDraw, *at))
            m_drawPositions.push_back(static_cast<size_t>(at - combs));
    } else if (m_nextDraw) {
        // A combination can be the draw only when all its numbers were drawn.
        std::array<bool, 256> drawn{};
        // A 256-entry bitmap of the drawn numbers rejects most combinations on their first five
        // numbers before the full sameNumbers comparison.
        for (uint8_t v : m_nextDraw->nums)
            drawn[v] = true;
        for (size_t i = 0; i < count; ++i) {
            const TComb& c = combs[i];
            if (drawn[c.n[0]] && drawn[c.n[1]] && drawn[c.n[2]] && drawn[c.n[3]] && drawn[c.n[4]]
                && sameNumbers(*m_nextDraw, c))
                m_drawPositions.push_back(i);
        }
    }
    // Levels and match sets hold positions in the old universe, so they are all discarded.
    for (Level& level : m_levels)
        level.valid = false;
    m_matches.clear();
}

void ScriptEngineRun::runVariants(int lineIndex, const ScriptLineFields& fields, const LineOptions& options,
                                    const FilterVariants& variants)
{
    const int parts = variants.filterCount();
    const bool share = !m_options.plain;
    const QString shortOptions = optionsShortText(options);
    const int64_t total = static_cast<int64_t>(variants.count());
    // Each variant builds its start list, filters it by the shared or the plain path, records
    // survival, stakes the result and may check; a stop ends the loop at any of these steps.
    for (uint64_t j = 0; j < variants.count() && !m_engine.m_stopRequested; ++j) {
        const TFilterVar variant = variants.at(j);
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
        // In the shared path the generated and excluded lists are cached, so every variant of a
        // line gets the same pointer and setUniverse runs once per line.
        const auto [startCombs, startCount] = startList(options);
        writeLog(fmt(tr("Количество комбинаций в списке: %d"), static_cast<int64_t>(startCount)));
        if (stopCheck())
            break;

        AppliedFilters steps;
        VariantList result;
        bool holds = false;
        if (share) {
            // The starting list is the same for every variant of a line.
            if (startCombs != m_universe || startCount != m_universeCount)
                setUniverse(startCombs, startCount);
            int depth = 0;
            if (!sharedParts(variant, parts, variants.choices(j), steps, depth))
                break;
            // depth is the number of levels applied; it is below parts when a level left at most
            // one combination. At depth 0 the result is m_all, the whole start list.
            if (depth == parts && depth > 0) {
                // No later variant takes the last level as it stands (it
                // would be this very variant), so its set is taken, not copied.
                Level& deepest = m_levels[static_cast<size_t>(depth)];
                std::swap(m_lastSet, deepest.set);
                deepest.valid = false;
            } else {
                // Shallower levels are copied, because later variants may still share them as
                // prefixes.
                m_lastSet = depth == 0 ? m_all : m_levels[static_cast<size_t>(depth)].set;
            }
            const PositionSet& set = m_lastSet;
            m_lastIsSet = true;
            const TComb* universe = m_universe;
            const PositionSet* last = &m_lastSet;
            result.count = set.count();
            // at maps the i-th result to a universe position through nth; all builds the whole
            // list in m_final. Both read m_lastSet, so they stay valid only until the next variant
            // replaces it.
            result.at = [universe, last](size_t i) { return universe[last->nth(i)]; };
            result.all = [this] {
                if (m_final.capacity() == 0)
                    m_final.reserveFullSet();
                m_final.clear();
                m_lastSet.forEach([&](size_t p) { return m_final.append(m_universe[p]); });
                return static_cast<const TComb*>(m_final.data());
            };
            // The variant holds the draw when any of the draw's positions in the universe is still
            // in its set.
            for (size_t p : m_drawPositions)
                holds = holds || set.test(p);
        } else {
            if (!plainParts(variant, parts, startCombs, startCount, steps))
                break;
            m_lastIsSet = false;
            // In the plain path the result is m_lastList itself, and the draw is found by a linear
            // scan.
            const TComb* data = m_lastList.data();
            result.count = m_lastList.count();
            result.at = [data](size_t i) { return data[i]; };
            result.all = [data] { return data; };
            holds = holdsNextDraw(m_lastList.data(), m_lastList.count());
        }
        m_haveLast = true;
        // The steps stay with the result, so publishLast can give the combinations tab the filters
        // that produced the list.
        m_lastFilters = steps;
        if (m_test && m_nextDraw)
            addSurvival(lineIndex + 1, number, text, result.count, holds);
        // The stake text is the line's short options, " + ", then the variant's own text; the
        // variant number goes with it.
        m_staking.place(options, lineIndex + 1, shortOptions + QStringLiteral(" + ") + text, fields.comment, number,
                    result);
        if (stopCheck())
            break;
        writeLog(ScriptLog::dashRule());
        if (m_options.checkOnLine)
            checkStakes();
    }
}

// The window ends at filterWindowEnd for the archive's count and this pass's offset. The log
// callback is set only when logging is on.
FilterPartRun ScriptEngineRun::partRun(const std::function<void(const QString&)>& log)
{
    FilterPartRun run;
    run.list = &m_stats;
    run.windowEnd = filterWindowEnd(m_ws.archive().count(), m_offset);
    run.sorted = m_options.sorted;
    run.stopRequested = [this] { return stopCheck(); };
    if (m_options.logEnabled)
        run.log = log;
    return run;
}

const CachedTable& ScriptEngineRun::prepareTable(const TFilterPart& part,
                                                   const std::function<void(const QString&)>& log)
{
    // checkPart throws before any work when the method or the sort column is not usable.
    checkPart(part);
    if (m_options.logEnabled)
        log(fmt(tr("Анализ тиражей и расчет статистики \"%s\" для выборки в %d тиражей..."),
                m_stats.DisplayName(part.method, true), part.windowLength));
    // Weights go in before the table is fetched, because a table depends on them; m_tables holds
    // tables for the current pass only, since pass clears it.
    m_stats.ApplyWeights(part.ownWeights, part.weights);
    const CachedTable& cached =
        m_tables.table(part, part.sortColumn, m_offset, m_options.sorted, m_options.plain);
    m_result.lastMethod = part.method;
    m_result.lastWindowLength = part.windowLength;
    return cached;
}

// The reference order: the parts applied one after another to plain lists,
// each table computed for the part alone.
bool ScriptEngineRun::plainParts(const TFilterVar& variant, int parts, const TComb* start, size_t startCount,
                                   AppliedFilters& steps)
{
    // Each of the four lists reserves a full set's capacity once, on its first use in the run.
    for (CombList* l : {&m_plainA, &m_plainB, &m_plainScratch, &m_lastList})
        if (l->capacity() == 0)
            l->reserveFullSet();
    const TComb* combs = start;
    size_t count = startCount;
    // Output alternates between A and B: part 0 writes A, part 1 reads A and writes B, part 2
    // reads B and writes A, so no part overwrites its own input.
    CombList* out = &m_plainA;
    for (int d = 0; d < parts; ++d) {
        // With one combination or none left, further parts cannot narrow the list, and the loop
        // stops early.
        if (count <= 1)
            break;
        const TFilterPart& part = variant.parts[static_cast<size_t>(d)];
        auto log = [&](const QString& line) { writeLog(line); };
        const CachedTable& cached = prepareTable(part, log);
        if (stopCheck())
            return false;
        const std::vector<int>& order = cached.orders.at(part.sortColumn);
        if (m_options.logEnabled)
            for (int row : order)
                writeLog(statRowLogText(cached.table, row));
        const std::unique_ptr<TCustomStat> stat = m_stats.CreateStat(part.method);
        const FilterPartOutcome outcome = applyFilterPart(part, cached.table, order, *stat, combs, count, *out,
                                                          m_plainScratch, steps, partRun(log));
        if (outcome.stopped)
            return false;
        combs = out->data();
        count = out->count();
        out = out == &m_plainA ? &m_plainB : &m_plainA;
        if (stopCheck())
            return false;
    }
    // The final list is copied into m_lastList; when no part ran, it is the start list itself.
    m_lastList.assign(combs, count);
    return true;
}

// The shared order: a level still valid for this variant's choice is taken
// as it stands (its log lines written again); the first one that is not is
// computed, and every deeper level with it.
bool ScriptEngineRun::sharedParts(const TFilterVar& variant, int parts,
                                    const std::array<uint32_t, kFilterPartCount>& choices, AppliedFilters& steps,
                                    int& depth)
{
    // Level d+1 holds the set after part d, and in always points at the set the next part narrows,
    // starting from the full universe.
    const PositionSet* in = &m_all;
    for (int d = 0; d < parts; ++d) {
        if (in->count() <= 1)
            break;
        Level& level = m_levels[static_cast<size_t>(d + 1)];
        const TFilterPart& part = variant.parts[static_cast<size_t>(d)];
        const uint32_t choice = choices[static_cast<size_t>(d)];
        // A level is reused only when it is valid and was built for the same choice at this depth;
        // its log lines are written again, and the shown method is updated as if the part had run.
        if (level.valid && level.choice == choice) {
            for (const QString& line : level.log)
                writeLog(line);
            m_result.lastMethod = part.method;
            m_result.lastWindowLength = part.windowLength;
        } else {
            // Every deeper level was built on the old content of this level, so all of them become
            // invalid.
            for (int deeper = d + 1; deeper <= parts; ++deeper)
                m_levels[static_cast<size_t>(deeper)].valid = false;
            level.log.clear();
            level.filters.clear();
            // Lines go into the level's log as well, so a later variant that reuses this level can
            // write them again.
            auto log = [&](const QString& line) {
                level.log.append(line);
                writeLog(line);
            };
            const CachedTable& cached = prepareTable(part, log);
            if (stopCheck())
                return false;
            const std::vector<int>& order = cached.orders.at(part.sortColumn);
            if (m_options.logEnabled)
                for (int row : order)
                    log(statRowLogText(cached.table, row));
            // Match sets are keyed by method, the selected rows' item keys and keep, so selecting
            // the same values again within this universe reuses one set.
            auto lookup = [&](const std::vector<int>& rows) -> MatchSet& {
                std::vector<uint64_t> keys;
                keys.reserve(rows.size());
                for (int r : rows)
                    keys.push_back(cached.table.item(r).Key.raw);
                return m_matches.find(part.method, std::move(keys), part.keep,
                                      [&] { return makeMatchSet(part, cached, rows); });
            };
            auto make = [&](const std::vector<int>& rows) { return makeMatchSet(part, cached, rows); };
            // PositionPartLists narrows *in into level.set; m_saved is its scratch space, and
            // lookup and make give it cached and fresh match sets.
            PositionPartLists lists(m_universe, *in, level.set, m_saved, part.keep, lookup, make,
                                    [this] { return stopCheck(); });
            const std::unique_ptr<TCustomStat> stat = m_stats.CreateStat(part.method);
            AppliedFilters partSteps;
            const FilterPartOutcome outcome =
                applyFilterPart(part, cached.table, order, *stat, lists, partSteps, partRun(log));
            if (outcome.stopped)
                return false;
            // The level keeps its applied rows, so a variant that reuses it adds the same steps.
            level.filters = partSteps.rows();
            level.choice = choice;
            level.valid = true;
        }
        for (const AppliedFilterRow& row : level.filters)
            steps.add(row.source, row.values, row.count, row.mark);
        in = &level.set;
        // depth advances only after a level is in place, so an early break reports the deepest
        // level reached.
        depth = d + 1;
        if (stopCheck())
            return false;
    }
    return true;
}

std::unique_ptr<MatchSet> ScriptEngineRun::makeMatchSet(const TFilterPart& part, const CachedTable& table,
                                                  const std::vector<int>& rows)
{
    auto m = std::make_unique<MatchSet>();
    // The stat reads the draws up to the same window end the tables use, so its answers agree with
    // the rows selected.
    const int end = filterWindowEnd(m_ws.archive().count(), m_offset);
    m->stat = m_stats.CreateStat(part.method);
    m->stat->LoadDraws(-1, end, m_options.sorted);
    m->selection = table.table.selectedItems(rows);
    // The share's columns are over its generated list: a line starting
    // from another list (the current one, an excluded one) has none.
    std::shared_ptr<const ValueColumn> column;
    ValueColumnStore& columns = m_share->columns();
    // A value column is used only when columns are enabled, the path is shared and the store is
    // bound to the current universe.
    if (m_options.valueColumns && !m_options.plain && columns.boundTo(m_universe, m_universeCount))
        column = columns.columnFor(m_stats, part.method, *m->stat);
    if (!column) {
        // Without a column the set filters through PrepareFilter, with known and has starting all
        // false over the universe's size.
        m->filter = m->stat->PrepareFilter(m->selection, end, m_options.sorted, !part.keep);
        m->known.reset(m_universeCount, false);
        m->has.reset(m_universeCount, false);
        return m;
    }
    ++m_result.valueColumnsUsed;
    // Answers are given per distinct value list of the column; only the first distinct() of them
    // name the match, so that slice serves as the key for word reuse.
    m->answers = column->answers(*m->stat, m->selection, end, m_options.sorted, !part.keep);
    // Numbers past the column's distinct lists never occur: words of equal
    // answers up to there are equal.
    const std::vector<uint8_t> answered(m->answers.begin(),
                                        m->answers.begin() + static_cast<std::ptrdiff_t>(column->distinct()));
    ColumnMatchWords::Claim claim;
    // A set already evaluated for the same method, keep and answers, in any pass or line, gives
    // its words at once. Otherwise the claim reserves the key until this set has filled its words.
    m->words = m_share->words().findOrClaim(part.method, part.keep, answered, claim);
    if (m->words) {
        ++m_result.columnWordsReused;
        return m;
    }
    // Every position is answered now, while this set holds the column.
    m->column = column.get();
    m->known.reset(m_universeCount, false);
    m->has.reset(m_universeCount, false);
    // fill answers every universe position now. When it is stopped, the claim is not kept and
    // words stays empty.
    if (m->fill(m_universe, m_all, [this] { return stopCheck(); })) {
        m->words = std::make_shared<const PositionSet>(std::move(m->has));
        claim.keep(m->words);
    }
    // The column's shared pointer lives only in this call, so the set drops its raw pointer and
    // its work sets before returning.
    m->column = nullptr;
    m->known = PositionSet();
    m->has = PositionSet();
    return m;
}

void ScriptEngineRun::checkPart(const TFilterPart& part)
{
    // The method must be in range and also available, listed and shown; otherwise the error names
    // it from the list or, when out of range, by the raw method text.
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
    // The sort column must lie within the table's columns, because prepareTable and the orders
    // read it as an index.
    if (part.sortColumn < 0 || part.sortColumn >= StatTable::kColumnCount)
        throw Error(fmt(tr("Некорректное описание фильтра: %s!"), filterPartText(part, m_stats)));
}

const CombList& ScriptEngineRun::generatedList()
{
    // The shared path takes the run's generated list once and keeps it. The plain path regenerates
    // it on every call, so each variant pays for the full generation.
    if (m_generated == nullptr || m_options.plain) {
        m_ws.host().setStatusText(kProgressPanel, generateCombsStatusText());
        if (m_options.plain) {
            if (m_plainGenerated.capacity() == 0)
                m_plainGenerated.reserveFullSet();
            m_plainGenerated.clear();
            GenerateCombs(m_plainGenerated, m_stats.GenerateMode, m_stats.GenerateParams);
            m_generated = &m_plainGenerated;
            // setUniverse uses binary search on the generated list only when this check finds it
            // ascending.
            m_generatedAscending = ascendingCombs(m_plainGenerated.data(), m_plainGenerated.count());
        } else {
            m_generated = &m_share->generated();
            m_generatedAscending = m_share->generatedAscending();
        }
        m_ws.host().setStatusText(kProgressPanel, tr("Выполнение сценария..."));
    }
    return *m_generated;
}

std::pair<const TComb*, size_t> ScriptEngineRun::startList(const LineOptions& options)
{
    // By default a line starts from the combinations list as it stands; Full and Excl start from
    // the generated list.
    std::pair<const TComb*, size_t> list{m_ws.combs().list().data(), m_ws.combs().list().count()};
    if (options.startType == StartFull || options.startType == StartExcl) {
        const CombList& generated = generatedList();
        list = {generated.data(), generated.count()};
        if (stopCheck())
            return list;
        if (options.startType == StartExcl && options.draws > 0) {
            // Excluded lists are kept per draws count for the pass (pass clears them); the plain
            // path rebuilds them each time and does not save them to the start cache.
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
    // CLR empties the stakes file after the stakes so far are checked and their results frozen in
    // the run's result.
    if (options.clearStakes) {
        // The stakes so far are checked first, so what they won reaches the
        // ratings before they go.
        checkStakes();
        collectResults(true);
        // The rating keeps what the stakes won; the journal cannot speak
        // for stakes that are gone, so the file takes it first.
        m_ws.flushScriptRatings();
        m_ws.stakes().clearForScript();
        // The file is empty now, so the next check starts at record 0, and the ratings journal is
        // marked there too.
        m_checkedThrough = 0;
        m_ws.markScriptRatings(0);
    }
    return list;
}

// Linear scan with sameNumbers; a forecast has no next draw and always gets false.
bool ScriptEngineRun::holdsNextDraw(const TComb* combs, size_t count) const
{
    if (!m_nextDraw)
        return false;
    for (size_t i = 0; i < count; ++i)
        if (sameNumbers(*m_nextDraw, combs[i]))
            return true;
    return false;
}

}  // namespace zircon
