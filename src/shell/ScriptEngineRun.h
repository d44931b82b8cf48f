#pragma once
// One forecast or test of the script engine: the state that lives as long
// as the run. A pass runs every line of the script at one draws offset; a
// line builds its starting list, runs the variants of its filters (over
// plain lists in the reference order, else over positions of the starting
// list, sharing what earlier variants computed) and stakes what each left.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/Types.h"
#include "core/host/Host.h"
#include "scripts/FilterPartApply.h"
#include "scripts/FilterVariants.h"
#include "scripts/LineOptions.h"
#include "scripts/PositionSet.h"
#include "scripts/Script.h"
#include "scripts/ScriptLine.h"
#include "scripts/ScriptLog.h"
#include "shell/MatchSets.h"
#include "shell/ScriptEngine.h"
#include "shell/ScriptPassOutcome.h"
#include "shell/ScriptRunShare.h"
#include "shell/ScriptStaking.h"
#include "shell/StatTableCache.h"
#include "workbench/AppliedFilters.h"
#include "workbench/CombList.h"
#include "workbench/StartCache.h"

namespace zircon {

class StakesFile;
class TStatList;
class Workspace;

// The list a level of a variant ends with (as positions of the line's
// starting list), and what it took to get there.
struct Level {
    PositionSet set;
    bool valid = false;
    uint32_t choice = 0;         // the filter's choice that made it
    QStringList log;             // the lines its part wrote, replayed for variants that share it
    std::vector<AppliedFilterRow> filters;
};

class ScriptEngineRun {
public:
    // The message loop runs at most this often while the engine works, so
    // the stop button answers well within a tenth of a second without the
    // polls costing the run its speed.
    static constexpr int64_t kEventsIntervalMs = 20;

    ScriptEngineRun(ScriptEngine& engine, const Script& script, const ScriptRunOptions& options, bool test);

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
    // The generated list, its columns and words, shared by every pass of the
    // run whichever thread runs it.
    const std::shared_ptr<ScriptRunShare>& share() const { return m_share; }
    void shareWith(std::shared_ptr<ScriptRunShare> share) { m_share = std::move(share); }
    PassOutcome passAlone(int offset, std::vector<std::pair<MessageKind, QString>>& messages);
    // The run's side: takes in a pass another thread ran, as pass() would
    // have left it.
    void takePass(int offset, PassOutcome& outcome);

    bool stopCheck();
    bool stopRequested() const;
    // The run ends at its next stop check (a STOP mode, an error).
    void requestStop();
    void writeLog(const QString& line);

private:
    friend class ScriptStaking;

    void showPanels();
    void setPanelText(const QString& text);
    void executeLine(int index, const QString& text);
    void runVariants(int lineIndex, const ScriptLineFields& fields, const LineOptions& options,
                     const FilterVariants& variants);
    // The starting list of a variant, with its log lines and the clear flag.
    std::pair<const TComb*, size_t> startList(const LineOptions& options);
    const CombList& generatedList();
    void checkPart(const TFilterPart& part);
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
    std::unique_ptr<MatchSet> makeMatchSet(const TFilterPart& part, const CachedTable& table,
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
    int m_offset = 0;
    int m_plannedPasses = 0;
    int m_checkedThrough = 0;  // records before it are checked, or cannot be while the run lasts
    std::optional<TDraw> m_nextDraw;  // the draw that came after the pass's window (tests)
    ScriptStaking m_staking;

    // Shared work. The generated list depends on the generation settings
    // only; the excluded lists and the tables on the pass's offset too.
    std::shared_ptr<ScriptRunShare> m_share;
    CombList m_plainGenerated;                 // the reference order's, made anew each time
    const CombList* m_generated = nullptr;     // the generated list last asked for
    bool m_generatedAscending = false;         // every combination and the list ascending
    std::map<int, CombList> m_excluded;  // by N, for the pass's offset
    StatTableCache m_tables;
    // The shared path's lists: positions of the line's starting list.
    const TComb* m_universe = nullptr;
    size_t m_universeCount = 0;
    PositionSet m_all;                  // the starting list itself
    std::vector<size_t> m_drawPositions;  // where the draw that came stands in it
    std::array<Level, kFilterPartCount + 1> m_levels;  // level d + 1: after part d
    PositionSet m_saved;                // the undo copy of row-by-row applications
    MatchSets m_matches;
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

}  // namespace zircon
