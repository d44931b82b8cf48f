#include "shell/ScriptEngine.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <bit>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <thread>
#include <unordered_set>

#include "core/DataDir.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/NumberText.h"
#include "core/Tr.h"
#include "scripts/FilterPartApply.h"
#include "scripts/FilterVariants.h"
#include "scripts/LineOptions.h"
#include "scripts/PositionSet.h"
#include "scripts/ScriptLine.h"
#include "scripts/ScriptLog.h"
#include "shell/Workspace.h"
#include "stakes/StakeAdding.h"
#include "stats/CombFilter.h"
#include "stats/Prefetch.h"
#include "stats/SelectionModes.h"
#include "stats/StatTable.h"
#include "stats/TCustomStat.h"
#include "stats/ValueColumnStore.h"
#include "systems/SystemFolder.h"
#include "systems/SystemPlay.h"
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

// Every pass draws from its own generator, made from the run's seed and the
// pass's offset, so a pass makes the same stakes whichever thread runs it
// and whatever ran before it.
QRandomGenerator passGenerator(uint64_t runSeed, int offset)
{
    // splitmix64 of the two: neighbouring offsets give unrelated streams.
    uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(static_cast<uint32_t>(offset)) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const quint32 words[2] = {static_cast<quint32>(z), static_cast<quint32>(z >> 32)};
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

// The list a level of a variant ends with (as positions of the line's
// starting list), and what it took to get there.
struct Level {
    PositionSet set;
    bool valid = false;
    uint32_t choice = 0;         // the filter's choice that made it
    QStringList log;             // the lines its part wrote, replayed for variants that share it
    std::vector<AppliedFilterRow> filters;
};

// One part's selection tested over the line's starting list, filled in only
// where a list asked: `known` the positions tested, `has` those whose
// combination has a selected value (by the part's keep or delete reading).
struct MatchSet {
    std::unique_ptr<TCustomStat> stat;
    TStatDrawArray selection;  // the prepared filter may read it: it stays put
    std::unique_ptr<CombFilter> filter;
    // Where the method has a value column over the line's starting list:
    // the answers are looked up position by position instead.
    const ValueColumn* column = nullptr;
    std::vector<uint8_t> answers;
    PositionSet known;
    PositionSet has;
};

// A match set answers for a method's selected values, whatever table and
// window chose them: windows of different lengths often select the same.
struct MatchKey {
    int method = -1;
    std::vector<uint64_t> keys;  // the selected values, ascending
    bool keep = false;
    friend bool operator<(const MatchKey& a, const MatchKey& b)
    {
        return std::tie(a.method, a.keys, a.keep) < std::tie(b.method, b.keys, b.keep);
    }
};

// Match sets kept per line; beyond this many the oldest are let go (a line
// whose last filter has very many variants recomputes rather than holding
// gigabytes).
constexpr size_t kMaxMatchSets = 64;

// Tests the positions of `wanted` that `m` has not tested yet, in blocks
// (and, where `wanted` is dense, the positions beside them);
// false when a stop was requested (what was tested stays known). Two
// threads share a long list when the filter allows it, each on its own
// words of the sets.
bool fillMatches(MatchSet& m, const TComb* universe, const PositionSet& wanted, const std::function<bool()>& stop)
{
    const std::vector<uint64_t>& want = wanted.words();
    std::vector<uint64_t>& known = m.known.words();
    std::vector<uint64_t>& has = m.has.words();
    const size_t size = wanted.size();
    auto run = [&](size_t fromWord, size_t toWord, const std::function<bool()>& stopCheck) {
        constexpr size_t kBlock = 4096;
        std::vector<TComb> block;
        std::vector<size_t> where;
        std::vector<uint8_t> matched(kBlock);
        block.reserve(kBlock);
        where.reserve(kBlock);
        size_t sinceCheck = 0;
        auto dense = [&](size_t w) {
            return (w + 1) * 64 <= size && bitCount(want[w] & ~known[w]) >= 8;
        };
        auto checkpoint = [&](size_t tested) {
            sinceCheck += tested;
            if (sinceCheck < 16 * kBlock)
                return true;
            sinceCheck = 0;
            return !(stopCheck && stopCheck());
        };
        // Scattered positions are gathered into a block first.
        auto flush = [&] {
            m.filter->match(block.data(), block.size(), matched.data());
            for (size_t i = 0; i < block.size(); ++i) {
                const size_t p = where[i];
                if (matched[i])
                    has[p >> 6] |= uint64_t{1} << (p & 63);
                known[p >> 6] |= uint64_t{1} << (p & 63);
            }
            const size_t tested = block.size();
            block.clear();
            where.clear();
            return checkpoint(tested);
        };
        for (size_t w = fromWord; w < toWord; ++w) {
            uint64_t bits = want[w] & ~known[w];
            if (bits == 0)
                continue;
            if (m.column != nullptr) {
                // A lookup costs less than picking the wanted positions out,
                // so the whole word is answered.
                const size_t from = w * 64;
                if (from + 64 <= size) {
                    has[w] |= m.column->matchWord(m.answers.data(), from);
                } else {
                    for (size_t p = from; p < size; ++p)
                        has[w] |= uint64_t{m.answers[m.column->valueAt(p)]} << (p - from);
                }
                known[w] = ~uint64_t{0};
                if (!checkpoint(64))
                    return false;
                continue;
            }
            if (dense(w)) {
                // A run of well-filled words is tested where it lies, every
                // position of it (the extra answers are kept for the lists
                // that will ask), and its answers packed a word at a time.
                size_t end = w + 1;
                while (end < toWord && end - w < kBlock / 64 && dense(end))
                    ++end;
                m.filter->match(universe + w * 64, (end - w) * 64, matched.data());
                for (size_t k = w; k < end; ++k) {
                    const uint8_t* answers = matched.data() + (k - w) * 64;
                    // Eight answers (each 0 or 1) at a time: the multiplication
                    // gathers the low bits of eight bytes into one byte.
                    uint64_t word = 0;
                    for (int g = 0; g < 8; ++g) {
                        uint64_t eight;
                        std::memcpy(&eight, answers + 8 * g, sizeof eight);
                        word |= ((eight * 0x0102040810204080ull) >> 56) << (8 * g);
                    }
                    has[k] |= word;
                    known[k] = ~uint64_t{0};
                }
                if (!checkpoint((end - w) * 64))
                    return false;
                w = end - 1;
                continue;
            }
            while (bits) {
                const size_t p = (w << 6) + static_cast<size_t>(std::countr_zero(bits));
                bits &= bits - 1;
                block.push_back(universe[p]);
                where.push_back(p);
                if (block.size() == kBlock && !flush())
                    return false;
            }
        }
        if (!block.empty())
            flush();
        return true;
    };
    const size_t words = want.size();
    bool completed = true;
    const bool concurrent = m.column != nullptr || m.filter->concurrent();
    if (wanted.count() >= (size_t{1} << 20) && concurrent && std::thread::hardware_concurrency() >= 2) {
        const size_t mid = words / 2;
        std::atomic<bool> quit{false};
        std::exception_ptr error;
        std::thread worker([&] {
            try {
                run(mid, words, [&] { return quit.load(std::memory_order_relaxed); });
            } catch (...) {
                error = std::current_exception();
            }
        });
        try {
            completed = run(0, mid, stop);
        } catch (...) {
            quit = true;
            worker.join();
            throw;
        }
        if (!completed)
            quit = true;
        worker.join();
        if (error)
            std::rethrow_exception(error);
        // A worker told to quit may have left its half unfinished.
        completed = completed && !quit.load();
    } else {
        completed = run(0, words, stop);
    }
    // Only the words matter to the lists built from these sets; their counts
    // are never read.
    return completed;
}

// The lists of one part of the shared path: positions of the line's
// starting list. All-at-once applications test their selection through the
// line's match sets (each tested once per position however many variants
// ask); row-by-row ones, which depend on the list they meet, test only that
// list.
class PositionPartLists final : public PartLists {
public:
    using MatchLookup = std::function<MatchSet&(const std::vector<int>& rows)>;
    using MatchMaker = std::function<std::unique_ptr<MatchSet>(const std::vector<int>& rows)>;

    PositionPartLists(const TComb* universe, const PositionSet& in, PositionSet& out, PositionSet& saved, bool keep,
                      MatchLookup lookup, MatchMaker make, std::function<bool()> stop)
        : m_universe(universe),
          m_in(in),
          m_out(out),
          m_saved(saved),
          m_keep(keep),
          m_lookup(std::move(lookup)),
          m_make(std::move(make)),
          m_stop(std::move(stop))
    {
    }

    size_t inputCount() const override { return m_in.count(); }
    size_t outputCount() const override { return m_out.count(); }
    void outputFromInput() override { m_out = m_in; }
    void saveOutput() override { m_saved = m_out; }
    void outputFromSaved() override { m_out = m_saved; }
    bool apply(const std::vector<int>& rows, bool fromSaved, const QString& source, const QString& values,
               AppliedFilters& filters) override
    {
        const PositionSet& from = fromSaved ? m_saved : m_in;
        std::unique_ptr<MatchSet> own;
        MatchSet& m = fromSaved ? *(own = m_make(rows)) : m_lookup(rows);
        if (!fillMatches(m, m_universe, from, m_stop)) {
            m_out = from;
            return false;
        }
        if (m_keep)
            m_out.assignAnd(from, m.has);
        else
            m_out.assignAndNot(from, m.has);
        if (!from.empty())
            filters.add(source, values, m_out.count(), m_keep ? FilterMark::Keep : FilterMark::Delete);
        return true;
    }

private:
    const TComb* m_universe;
    const PositionSet& m_in;
    PositionSet& m_out;
    PositionSet& m_saved;
    bool m_keep;
    MatchLookup m_lookup;
    MatchMaker m_make;
    std::function<bool()> m_stop;
};

// What a variant's filters left, for the stakes: a plain list, or positions
// of the line's starting list turned into combinations only as far as the
// stake mode reads them.
struct VariantList {
    size_t count = 0;
    std::function<TComb(size_t)> at;
    std::function<const TComb*()> all;
};

// One survival entry of a pass run apart, for the run's report.
struct SurvivalEntry {
    int line = 0;
    int variant = 0;
    QString text;
    size_t listSize = 0;
    bool survived = false;
};

// What a pass run apart from the run leaves, for the run to take in in pass
// order as if it had run the pass itself.
struct PassOutcome {
    QStringList log;                      // its log lines (when logging)
    std::vector<StakeRecord> records;     // its stakes as placed, unchecked
    std::vector<ScriptStakeMade> made;    // recordIndex: into `records`
    std::vector<SurvivalEntry> survival;
    std::vector<std::pair<MessageKind, QString>> messages;  // the boxes it would have shown
    bool failed = false;                  // an error ended it (and the run)
    bool stopped = false;                 // it did not run to its end
    int lastMethod = -1;                  // the last filter it applied, -1: none
    int lastWindowLength = 0;
    int valueColumnsUsed = 0;
    bool hasList = false;                 // the list it left (the last pass only)
    CombList list;
    AppliedFilters filters;
};

}  // namespace

// The passes of a test handed to the threads, and what they made.
struct ScriptEngine::PassPool {
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<int> offsets;             // in pass order
    size_t next = 0;                      // the next pass to hand out
    std::map<size_t, PassOutcome> done;   // by pass index
    int running = 0;                      // threads still serving
    std::atomic<bool> stop{false};
    // What every thread starts from (copied on the run's thread).
    DataPaths paths{QString()};
    TStatList stats;
    TDrawsArray draws;
    bool prefetchs = false;

    bool take(size_t& index, int& offset)
    {
        std::lock_guard lock(mutex);
        if (stop.load() || next >= offsets.size())
            return false;
        index = next++;
        offset = offsets[index];
        return true;
    }
    void put(size_t index, PassOutcome outcome)
    {
        std::lock_guard lock(mutex);
        done.emplace(index, std::move(outcome));
        ready.notify_all();
    }
    void leave()
    {
        std::lock_guard lock(mutex);
        --running;
        ready.notify_all();
    }
};

// A pass thread's host: nothing is shown; the boxes are kept for the run to
// show in pass order, and the run's stop reaches the thread's engine.
class ScriptEngine::PassHost final : public Host {
public:
    PassHost(PassPool& pool) : m_pool(pool) {}
    void setEngine(ScriptEngine* engine) { m_engine = engine; }

    void setStatusText(int, const QString&) override {}
    bool showMessage(MessageKind kind, const QString& text, bool) override
    {
        messages.emplace_back(kind, text);
        return !isQuestion(kind);
    }
    void processEvents() override
    {
        if (m_engine && m_pool.stop.load())
            m_engine->m_stopRequested = true;
    }
    void busyChanged(bool) override {}
    void progressShow(const QString&, int, int) override {}
    void progressClose() override {}
    void waitShow(const QString&) override {}
    void waitClose() override {}
    void viewerMessage(const QString&, const QString&, uint32_t) override {}

    std::vector<std::pair<MessageKind, QString>> messages;

private:
    PassPool& m_pool;
    ScriptEngine* m_engine = nullptr;
};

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
          m_runSeed(options.seed ? *options.seed : engine.m_seedSource.generate64())
    {
        m_result.test = test;
        m_events.start();
        m_panelTimer.start();
    }

    ScriptRunResult& result() { return m_result; }
    ScriptLog& log() { return m_log; }

    void begin();
    void pass(int offset);
    // A test's passes to come: a stop before the last says how far it got.
    void planPasses(int k) { m_plannedPasses = k; }
    void end();
    uint64_t runSeed() const { return m_runSeed; }

    // A pass thread's run: log lines and survival entries are kept, not
    // written; no stake is checked and nothing synced (the run that takes the
    // pass in does both); the stakes file is its own.
    void becomePassThread() { m_passThread = true; }
    PassOutcome passAlone(int offset, std::vector<std::pair<MessageKind, QString>>& messages);
    // The run's side: takes in a pass another thread ran, as pass() would
    // have left it.
    void takePass(int offset, PassOutcome& outcome);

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
                     int variant, const VariantList& list);
    void stakeOne(const LineOptions& options, int line, int variant, const QString& comment,
                  const QString& stakeText, const TComb& comb, size_t listSize, bool bulk);
    void systemPlay(const LineOptions& options, int line, int variant, const QString& comment,
                    const QString& stakeText, const TComb* combs, size_t count);
    // The variant's parts over plain lists, everything computed anew (the
    // reference order); and over positions of the starting list, sharing
    // what earlier variants of the line computed. Both return false when
    // stopped.
    bool plainParts(const TFilterVar& variant, int parts, const TComb* start, size_t startCount,
                    AppliedFilters& steps);
    bool sharedParts(const TFilterVar& variant, int parts, const std::array<uint32_t, kFilterPartCount>& choices,
                     AppliedFilters& steps, int& depth);
    // A part's table and its sorted rows, after the checks of the part.
    const CachedTable& prepareTable(const TFilterPart& part, const std::function<void(const QString&)>& log);
    FilterPartRun partRun(const std::function<void(const QString&)>& log);
    std::unique_ptr<MatchSet> makeMatchSet(const TFilterPart& part, const TableKey& key, const CachedTable& table,
                                           const std::vector<int>& rows);
    // The line's starting list becomes the positions' list.
    void setUniverse(const TComb* combs, size_t count);
    void publishLast();
    void checkStakes();
    // Reads the results of the stakes made so far from the stakes file; with
    // `forget` the file is about to be emptied and they are read for the
    // last time.
    void collectResults(bool forget);
    bool holdsNextDraw(const TComb* combs, size_t count) const;
    TableKey tableKey(const TFilterPart& part, bool& needsNorm) const;
    void fail(const std::exception& e);
    void addSurvival(int line, int variant, const QString& text, size_t listSize, bool survived);
    // A pass begins: its offset, its count, the panels.
    void countPass(int offset);
    // Every pass starts a new group of stakes. Throws the file's failure.
    void startStakeGroup(StakesFile& stakes);
    // The pass's stakes and what its checks wrote reach the disk together.
    void syncPass(StakesFile& stakes);

    ScriptEngine& m_engine;
    Workspace& m_ws;
    TStatList& m_stats;
    const Script m_script;
    const ScriptRunOptions m_options;
    const bool m_test;
    const uint64_t m_runSeed;
    QRandomGenerator m_rng;  // the pass's
    bool m_passThread = false;
    QStringList m_capturedLog;
    std::vector<SurvivalEntry> m_capturedSurvival;
    ScriptRunResult m_result;
    ScriptLog m_log;
    ScriptPanels m_panels;
    QElapsedTimer m_events;
    QElapsedTimer m_panelTimer;
    int m_offset = 0;
    int m_plannedPasses = 0;
    int m_checkedThrough = 0;  // records before it are checked, or cannot be while the run lasts
    std::optional<TDraw> m_nextDraw;  // the draw that came after the pass's window (tests)
    bool m_systemMessageShown = false;

    // Shared work. The generated list depends on the generation settings
    // only; the excluded lists and the tables on the pass's offset too.
    CombList m_generated;
    bool m_generatedValid = false;
    std::map<int, CombList> m_excluded;  // by N, for the pass's offset
    std::map<TableKey, CachedTable> m_tables;
    std::map<int, std::optional<PrefetchSource>> m_norms;
    // The shared path's lists: positions of the line's starting list.
    const TComb* m_universe = nullptr;
    size_t m_universeCount = 0;
    PositionSet m_all;                  // the starting list itself
    std::vector<size_t> m_drawPositions;  // where the draw that came stands in it
    std::array<Level, kFilterPartCount + 1> m_levels;  // level d + 1: after part d
    PositionSet m_saved;                // the undo copy of row-by-row applications
    std::map<MatchKey, std::unique_ptr<MatchSet>> m_matches;
    ValueColumnStore m_columns;         // over the generated list, for the whole run
    CombList m_final;                   // a position list turned into combinations
    // The plain path's lists.
    CombList m_plainA, m_plainB, m_plainScratch;
    // The list the last completed variant of a line left, and its filter steps.
    bool m_haveLast = false;
    bool m_lastIsSet = false;
    PositionSet m_lastSet;
    CombList m_lastList;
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
    if (!m_options.logEnabled)
        return;
    if (m_passThread)
        m_capturedLog.append(line);
    else
        m_log.write(line);
}

void ScriptEngine::Run::addSurvival(int line, int variant, const QString& text, size_t listSize, bool survived)
{
    if (m_passThread)
        m_capturedSurvival.push_back({line, variant, text, listSize, survived});
    else
        m_result.survival.add(line, variant, text, listSize, survived, m_result.passes);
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
    m_panels = {m_test ? 0 : 1, 0, 0, tr("Выполнение сценария...")};
    showPanels();
    m_startCache = std::make_unique<StartCache>(m_ws.paths().startListCache);
    // What the archive can check of the stakes before the run is checked
    // (and rated) now; from here on a check reads only the stakes the run
    // placed, and the rating is saved once, at the end, while its journal
    // names the first of them.
    StakesFile* file = m_ws.stakes().file();
    if (!file || m_passThread)
        return;
    if (file->hasRecords())
        m_ws.stakes().checkAndRefresh();
    m_checkedThrough = file->count();
    m_ws.beginScriptRatings(m_checkedThrough);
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
    m_ws.endScriptRatings();
    collectResults(false);
    publishLast();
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
void ScriptEngine::Run::countPass(int offset)
{
    m_offset = offset;
    ++m_result.passes;
    m_panels.cycle = m_test ? m_result.passes : 1;
    m_panels.line = 0;
    setPanelText(tr("Выполнение сценария..."));
    m_result.offsets.push_back(offset);
}

void ScriptEngine::Run::startStakeGroup(StakesFile& stakes)
{
    if (stakes.endsWithStake()) {
        stakes.append(StakeRecord::separator());
        stakes.flush();
    }
}

void ScriptEngine::Run::syncPass(StakesFile& stakes)
{
    if (m_passThread)
        return;  // the run that takes the pass in syncs it
    try {
        stakes.sync();
    } catch (const std::exception& e) {
        fail(e);
    }
}

void ScriptEngine::Run::pass(int offset)
{
    m_rng = passGenerator(m_runSeed, offset);
    countPass(offset);
    m_tables.clear();
    m_excluded.clear();
    m_nextDraw.reset();
    const TDrawsArray& draws = m_ws.archive().draws();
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
    syncPass(stakes);
    m_stats.RestoreWeights();
    m_startCache->DropStartCache();
}

PassOutcome ScriptEngine::Run::passAlone(int offset, std::vector<std::pair<MessageKind, QString>>& messages)
{
    m_capturedLog.clear();
    m_capturedSurvival.clear();
    m_result.stakes.clear();
    m_result.lastMethod = -1;
    m_result.lastWindowLength = 0;
    const int columnsBefore = m_result.valueColumnsUsed;
    messages.clear();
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
    StakesFile& file = *m_ws.stakes().file();
    try {
        const int count = file.count();
        for (int i = 0; i < count; ++i)
            out.records.push_back(file.read(i));
        // Every pass starts from an empty file of its own.
        file.clear();
    } catch (const std::exception& e) {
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
    m_result.failed = false;
    return out;
}

void ScriptEngine::Run::takePass(int offset, PassOutcome& out)
{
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
    for (const SurvivalEntry& e : out.survival)
        addSurvival(e.line, e.variant, e.text, e.listSize, e.survived);
    if (out.lastMethod >= 0) {
        m_result.lastMethod = out.lastMethod;
        m_result.lastWindowLength = out.lastWindowLength;
    }
    m_result.valueColumnsUsed += out.valueColumnsUsed;
    if (out.failed) {
        m_result.failed = true;
        m_engine.m_stopRequested = true;
    }
    checkStakes();
    m_panels.stakes = static_cast<int>(m_result.stakes.size());
    showPanels();
    m_ws.stakes().refresh(true, m_ws.stakes().scrollEnabled());
    syncPass(stakes);
    if (out.hasList)
        m_ws.combs().takeScriptList(out.list.data(), out.list.count(), std::move(out.filters));
}

void ScriptEngine::Run::checkStakes()
{
    StakesFile* file = m_ws.stakes().file();
    if (!file || m_passThread)
        return;
    const int from = m_options.fullChecks ? 0 : m_checkedThrough;
    m_ws.stakes().checkAndRefresh(from);
    m_checkedThrough = file->count();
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
    // Each line has its own starting list: nothing shared carries over.
    m_universe = nullptr;
    m_universeCount = 0;
    m_matches.clear();
    for (Level& level : m_levels)
        level.valid = false;
    m_haveLast = false;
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
    if (m_test && m_nextDraw)
        addSurvival(index + 1, 0, stakeText, count, holdsNextDraw(combs, count));
    const TComb* data = combs;
    placeStakes(options, index + 1, stakeText, fields.comment, 0,
                VariantList{count, [data](size_t i) { return data[i]; }, [data] { return data; }});
    if (!m_engine.m_stopRequested && m_options.checkOnLine)
        checkStakes();
    // The next line starts from what this one leaves.
    m_ws.combs().takeScriptList(combs, count, {});
}

void ScriptEngine::Run::publishLast()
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

void ScriptEngine::Run::setUniverse(const TComb* combs, size_t count)
{
    m_universe = combs;
    m_universeCount = count;
    // The generated list stays as it is for the whole run, so columns over
    // it serve every line and pass that starts from it.
    if (m_options.valueColumns && !m_options.plain && m_generatedValid && combs == m_generated.data()
        && count == m_generated.count())
        m_columns.bind(combs, count);
    m_all.reset(count, true);
    m_drawPositions.clear();
    if (m_nextDraw) {
        // A combination can be the draw only when all its numbers were drawn.
        std::array<bool, 256> drawn{};
        for (uint8_t v : m_nextDraw->nums)
            drawn[v] = true;
        for (size_t i = 0; i < count; ++i) {
            const TComb& c = combs[i];
            if (drawn[c.n[0]] && drawn[c.n[1]] && drawn[c.n[2]] && drawn[c.n[3]] && drawn[c.n[4]]
                && sameNumbers(*m_nextDraw, c))
                m_drawPositions.push_back(i);
        }
    }
    for (Level& level : m_levels)
        level.valid = false;
    m_matches.clear();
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
            const PositionSet& set = depth == 0 ? m_all : m_levels[static_cast<size_t>(depth)].set;
            m_lastSet = set;
            m_lastIsSet = true;
            const TComb* universe = m_universe;
            const PositionSet* last = &m_lastSet;
            result.count = set.count();
            result.at = [universe, last](size_t i) { return universe[last->nth(i)]; };
            result.all = [this] {
                if (m_final.capacity() == 0)
                    m_final.reserveFullSet();
                m_final.clear();
                m_lastSet.forEach([&](size_t p) { return m_final.append(m_universe[p]); });
                return static_cast<const TComb*>(m_final.data());
            };
            for (size_t p : m_drawPositions)
                holds = holds || set.test(p);
        } else {
            if (!plainParts(variant, parts, startCombs, startCount, steps))
                break;
            m_lastIsSet = false;
            const TComb* data = m_lastList.data();
            result.count = m_lastList.count();
            result.at = [data](size_t i) { return data[i]; };
            result.all = [data] { return data; };
            holds = holdsNextDraw(m_lastList.data(), m_lastList.count());
        }
        m_haveLast = true;
        m_lastFilters = steps;
        if (m_test && m_nextDraw)
            addSurvival(lineIndex + 1, number, text, result.count, holds);
        placeStakes(options, lineIndex + 1, shortOptions + QStringLiteral(" + ") + text, fields.comment, number,
                    result);
        if (stopCheck())
            break;
        writeLog(ScriptLog::dashRule());
        if (m_options.checkOnLine)
            checkStakes();
    }
}

FilterPartRun ScriptEngine::Run::partRun(const std::function<void(const QString&)>& log)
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

const CachedTable& ScriptEngine::Run::prepareTable(const TFilterPart& part,
                                                   const std::function<void(const QString&)>& log)
{
    checkPart(part);
    if (m_options.logEnabled)
        log(fmt(tr("Анализ тиражей и расчет статистики \"%s\" для выборки в %d тиражей..."),
                m_stats.DisplayName(part.method, true), part.windowLength));
    m_stats.ApplyWeights(part.ownWeights, part.weights);
    const CachedTable& cached = tableFor(part, part.sortColumn);
    m_result.lastMethod = part.method;
    m_result.lastWindowLength = part.windowLength;
    return cached;
}

// The reference order: the parts applied one after another to plain lists,
// each table computed for the part alone.
bool ScriptEngine::Run::plainParts(const TFilterVar& variant, int parts, const TComb* start, size_t startCount,
                                   AppliedFilters& steps)
{
    for (CombList* l : {&m_plainA, &m_plainB, &m_plainScratch, &m_lastList})
        if (l->capacity() == 0)
            l->reserveFullSet();
    const TComb* combs = start;
    size_t count = startCount;
    CombList* out = &m_plainA;
    for (int d = 0; d < parts; ++d) {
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
    m_lastList.assign(combs, count);
    return true;
}

// The shared order: a level still valid for this variant's choice is taken
// as it stands (its log lines written again); the first one that is not is
// computed, and every deeper level with it.
bool ScriptEngine::Run::sharedParts(const TFilterVar& variant, int parts,
                                    const std::array<uint32_t, kFilterPartCount>& choices, AppliedFilters& steps,
                                    int& depth)
{
    const PositionSet* in = &m_all;
    for (int d = 0; d < parts; ++d) {
        if (in->count() <= 1)
            break;
        Level& level = m_levels[static_cast<size_t>(d + 1)];
        const TFilterPart& part = variant.parts[static_cast<size_t>(d)];
        const uint32_t choice = choices[static_cast<size_t>(d)];
        if (level.valid && level.choice == choice) {
            for (const QString& line : level.log)
                writeLog(line);
            m_result.lastMethod = part.method;
            m_result.lastWindowLength = part.windowLength;
        } else {
            for (int deeper = d + 1; deeper <= parts; ++deeper)
                m_levels[static_cast<size_t>(deeper)].valid = false;
            level.log.clear();
            level.filters.clear();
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
            bool needsNorm = false;
            const TableKey key = tableKey(part, needsNorm);
            auto lookup = [&](const std::vector<int>& rows) -> MatchSet& {
                MatchKey mk{part.method, {}, part.keep};
                for (int r : rows)
                    mk.keys.push_back(cached.table.item(r).Key.raw);
                std::sort(mk.keys.begin(), mk.keys.end());
                auto it = m_matches.find(mk);
                if (it == m_matches.end()) {
                    if (m_matches.size() >= kMaxMatchSets)
                        m_matches.clear();
                    it = m_matches.emplace(std::move(mk), makeMatchSet(part, key, cached, rows)).first;
                }
                return *it->second;
            };
            auto make = [&](const std::vector<int>& rows) { return makeMatchSet(part, key, cached, rows); };
            PositionPartLists lists(m_universe, *in, level.set, m_saved, part.keep, lookup, make,
                                    [this] { return stopCheck(); });
            const std::unique_ptr<TCustomStat> stat = m_stats.CreateStat(part.method);
            AppliedFilters partSteps;
            const FilterPartOutcome outcome =
                applyFilterPart(part, cached.table, order, *stat, lists, partSteps, partRun(log));
            if (outcome.stopped)
                return false;
            level.filters = partSteps.rows();
            level.choice = choice;
            level.valid = true;
        }
        for (const AppliedFilterRow& row : level.filters)
            steps.add(row.source, row.values, row.count, row.mark);
        in = &level.set;
        depth = d + 1;
        if (stopCheck())
            return false;
    }
    return true;
}

std::unique_ptr<MatchSet> ScriptEngine::Run::makeMatchSet(const TFilterPart& part, const TableKey&,
                                                          const CachedTable& table, const std::vector<int>& rows)
{
    auto m = std::make_unique<MatchSet>();
    const int end = filterWindowEnd(m_ws.archive().count(), m_offset);
    m->stat = m_stats.CreateStat(part.method);
    m->stat->LoadDraws(-1, end, m_options.sorted);
    m->selection = table.table.selectedItems(rows);
    if (m_columns.boundTo(m_universe, m_universeCount))
        m->column = m_columns.columnFor(m_stats, part.method, *m->stat);
    if (m->column != nullptr) {
        m->answers = m->column->answers(*m->stat, m->selection, end, m_options.sorted, !part.keep);
        ++m_result.valueColumnsUsed;
    } else
        m->filter = m->stat->PrepareFilter(m->selection, end, m_options.sorted, !part.keep);
    m->known.reset(m_universeCount, false);
    m->has.reset(m_universeCount, false);
    return m;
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

TableKey ScriptEngine::Run::tableKey(const TFilterPart& part, bool& needsNorm) const
{
    const TWeightCoefs& w = m_stats.Config.Weights;
    needsNorm = partNeedsNorm(part, w);
    const bool withNorms = m_stats.HasNorm(part.method) && (needsNorm || m_ws.prefetchsEnabled());
    return TableKey{part.method, part.windowLength, withNorms, w.CountCoef, w.DeviationCoef, w.DepthCoef,
                    w.UsePercents, w.UseAbsValues};
}

const CachedTable& ScriptEngine::Run::tableFor(const TFilterPart& part, int sortColumn)
{
    bool needsNorm = false;
    const TableKey key = tableKey(part, needsNorm);
    if (m_options.plain)
        m_tables.clear();
    auto it = m_tables.find(key);
    if (it == m_tables.end()) {
        const PrefetchSource* norms = nullptr;
        if (key.norms) {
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
        // The rating keeps what the stakes won; the journal cannot speak
        // for stakes that are gone, so the file takes it first.
        m_ws.flushScriptRatings();
        m_ws.stakes().clearForScript();
        m_checkedThrough = 0;
        m_ws.markScriptRatings(0);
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
                                    const QString& comment, int variant, const VariantList& list)
{
    const size_t count = list.count;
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
        stakeOne(options, line, variant, comment, stakeText, list.at(0), count, false);
    } else {
        switch (options.stakeMode) {
        case StakeFirst:
            stakeOne(options, line, variant, comment, stakeText, list.at(0), count, false);
            break;
        case StakeLast:
            stakeOne(options, line, variant, comment, stakeText, list.at(count - 1), count, false);
            break;
        case StakeAll: {
            const TComb* combs = list.all();
            for (size_t i = 0; i < count; ++i) {
                if (stopCheck())
                    break;
                stakeOne(options, line, variant, comment, stakeText, combs[i], count, true);
            }
            break;
        }
        case StakeSysA:
        case StakeSysC:
            systemPlay(options, line, variant, comment, stakeText, list.all(), count);
            break;
        default:  // RAND, and a mode byte outside the table
            stakeOne(options, line, variant, comment, stakeText, list.at(randomCombIndex(count, m_rng)), count,
                     false);
            break;
        }
    }
    // The variant's stakes go to the file (and its checks) now, and to the
    // disk with the rest of the pass.
    m_ws.stakes().file()->flush();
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

int scriptTestThreads(int jobs)
{
    if (jobs > 0)
        return jobs;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool ScriptEngine::passesIndependent(const Script& script)
{
    bool first = true;
    try {
        for (int i = 0; i < script.count(); ++i) {
            const QString& text = script.line(i);
            if (text.isEmpty())
                continue;
            const LineOptions options = parseOptions(readScriptLine(text).options);
            if (first && options.startType == StartCurr)
                return false;
            first = false;
            if (options.clearStakes || options.newOnly || options.stakeMode == StakeStop
                || options.stakeMode == StakeSysA || options.stakeMode == StakeSysC)
                return false;
        }
    } catch (const std::exception&) {
        return false;  // the run on one thread tells the error where it lies
    }
    return true;
}

void ScriptEngine::servePasses(const Script& script, const ScriptRunOptions& options, PassPool& pool)
{
    PassHost& host = static_cast<PassHost&>(m_ws.host());
    host.setEngine(this);
    Run run(*this, script, options, true);
    run.becomePassThread();
    m_run = &run;
    m_running = true;
    m_stopRequested = false;
    m_ws.setScriptRunning(true);
    run.begin();
    size_t index = 0;
    int offset = 0;
    while (!m_stopRequested && pool.take(index, offset)) {
        PassOutcome outcome = run.passAlone(offset, host.messages);
        const bool over = outcome.failed || outcome.stopped;
        pool.put(index, std::move(outcome));
        if (over)
            break;
    }
    m_ws.setScriptRunning(false);
    m_running = false;
    m_run = nullptr;
    host.setEngine(nullptr);
}

void ScriptEngine::runPassesAtOnce(Run& run, const Script& script, const ScriptRunOptions& options, int k,
                                   int threads)
{
    PassPool pool;
    for (int v = k; v >= 1; --v)
        pool.offsets.push_back(v);
    pool.paths = m_ws.paths();
    pool.stats = m_ws.statList();
    pool.draws = m_ws.archive().draws();
    pool.prefetchs = m_ws.prefetchsEnabled();
    ScriptRunOptions passOptions = options;
    passOptions.seed = run.runSeed();
    passOptions.jobs = 1;
    passOptions.openLog = false;

    // However this ends (a stop, an error thrown), the threads are told and
    // waited for.
    struct Workers {
        PassPool& pool;
        std::vector<std::thread> threads;
        ~Workers()
        {
            pool.stop = true;
            for (std::thread& t : threads)
                t.join();
        }
    } guard{pool, {}};
    std::vector<std::thread>& workers = guard.threads;
    pool.running = threads;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&pool, &script, passOptions] {
            try {
                QTemporaryDir scratch;
                DataPaths paths = pool.paths;
                // What a pass writes stays in the thread's own folder.
                const DataPaths own(scratch.path());
                paths.stakes = own.stakes;
                paths.startListCache = own.startListCache;
                paths.ratings = own.ratings;
                paths.ratingsJournal = own.ratingsJournal;
                paths.ini = own.ini;
                paths.frm = own.frm;
                paths.regulars = own.regulars;
                paths.script = own.script;
                PassHost host(pool);
                Workspace ws(paths, host, true);
                ws.archive().assign(pool.draws);
                ws.statList() = pool.stats;
                ws.statList().setDraws(&ws.archive().draws());
                ws.setPrefetchsEnabled(pool.prefetchs);
                if (scratch.isValid() && ws.holdDataDir() && ws.stakes().attach()) {
                    ws.combs().reserveFullSet();
                    ws.scriptEngine().servePasses(script, passOptions, pool);
                }
            } catch (const std::exception&) {
                // The passes this thread did not deliver are run by the run itself.
            }
            pool.leave();
        });
    }

    // The passes are taken in in order as they come; one no thread delivered
    // (a thread that could not start) is run here.
    for (size_t index = 0; index < pool.offsets.size() && !m_stopRequested; ++index) {
        const int offset = pool.offsets[index];
        std::optional<PassOutcome> outcome;
        while (!outcome) {
            {
                std::unique_lock lock(pool.mutex);
                pool.ready.wait_for(lock, std::chrono::milliseconds(kEventsIntervalMs), [&] {
                    return pool.done.count(index) != 0 || pool.running == 0;
                });
                auto it = pool.done.find(index);
                if (it != pool.done.end()) {
                    outcome = std::move(it->second);
                    pool.done.erase(it);
                } else if (pool.running == 0) {
                    break;
                }
            }
            if (!outcome && run.stopCheck())
                break;
        }
        if (m_stopRequested)
            break;
        run.writeLog(ScriptLog::offsetBanner(offset));
        m_ws.setDrawsOffset(offset);
        // A pass cut short by the threads' stop alone is run again here.
        if (outcome && (outcome->failed || !outcome->stopped))
            run.takePass(offset, *outcome);
        else
            run.pass(offset);
    }
}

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
    // A forecast replaces the user's working list: what it held is kept so
    // that "CombsUndo" can bring it back after the run.
    std::vector<TComb> listBefore;
    AppliedFilters filtersBefore;
    if (!test) {
        const CombList& list = m_ws.combs().list();
        listBefore.assign(list.begin(), list.end());
        filtersBefore = m_ws.combs().appliedFilters();
    }
    if (test)
        run.planPasses(k);
    run.begin();
    try {
        if (!test) {
            run.writeLog(ScriptLog::equalsRule());
            run.writeLog(ScriptLog::offsetBanner(userOffset));
            run.writeLog(ScriptLog::equalsRule());
            run.pass(userOffset);
        } else if (const int threads = std::min(scriptTestThreads(options.jobs), k);
                   threads > 1 && passesIndependent(script)) {
            runPassesAtOnce(run, script, options, k, threads);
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
    if (!test)
        m_ws.combs().keepUndoOfRun(listBefore, std::move(filtersBefore));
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
