#pragma once
// The script engine: runs the working script (or any script) once for the
// current draws offset (a forecast for the next draw) or over the K latest
// draws (a test whose stakes are checked against the draws that came). For
// every step line it builds the starting list, expands the filters into
// their variants, applies each variant's filters by selecting rows of the
// statistics tables it computes itself (never through a widget), and turns
// what is left into stakes by the line's mode.
//
// The work is shared: a table depends only on its method, window, offset,
// weights and norms, so it is computed once per pass; variants come in an
// order where neighbours share their first filters, and the list after a
// shared prefix is kept, so only the differing tail is applied again; what a
// selection through a value column matched is kept for every pass and line
// that selects the same values of the method again. The plain order
// (everything regenerated and recomputed for every variant) is kept beside
// it as the reference the tests and the benchmark compare with.
#include <QRandomGenerator>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Types.h"
#include "scripts/Script.h"
#include "scripts/SurvivalReport.h"
#include "stats/ValueColumnStore.h"

namespace zircon {

class ScriptEngineRun;
class ScriptPassHost;
struct ScriptPassPool;
class Workspace;

// The script status bar's panels 2 to 5 ("Цикл: %d", "Строка: %d",
// "Ставок: %d" and the free text).
struct ScriptPanels {
    int cycle = 0;
    int line = 0;
    int stakes = 0;
    QString text;
};
QString scriptCycleText(int cycle);    // "Цикл: %d"
QString scriptLineText(int line);      // "Строка: %d"
QString scriptStakesText(int stakes);  // "Ставок: %d"

struct ScriptRunOptions {
    bool logEnabled = false;  // "ScriptLogEnabled"
    QString logPath;          // "" : "ScriptLog_<time>.txt" in the data directory
    bool checkOnLine = true;  // "StakesCheckOnLine": check after every variant, else after each pass
    // The reference of the checks: every check reads the whole stakes file
    // instead of the stakes placed since the run's last check. The archive
    // does not change during a run, so a stake a check left unchecked stays
    // so, and both make the same stakes file and rating.
    bool fullChecks = false;
    bool sorted = false;      // the draws' "sorted numbers" switch, as the statistics tab reads it
    bool plain = false;       // the reference order: no work shared between variants
    std::optional<uint64_t> seed;  // fixes RAND; otherwise one seed per program start
    bool openLog = true;      // open the log with the system's viewer at the end (the window)
    // Lines over the generated list test methods whose values depend on the
    // combination alone through value columns kept for the run (the shared
    // path only); the result is the same either way.
    bool valueColumns = true;
    // The memory those columns may hold at once (the least recently used
    // go first beyond it).
    size_t valueColumnBudget = ValueColumnStore::kDefaultBudget;
    // A test's survival report: the level its verdicts use, and the older
    // passes a walk-forward chooses its variant on (0: none).
    double significanceLevel = kDefaultSignificanceLevel;
    int trainPasses = 0;
    // A test's passes run at once on this many threads ("ScriptTestJobs";
    // 0: one a core), each with its own lists, and are taken into the stakes
    // file, the log, the rating and the report in pass order, so the run is
    // the one a single thread makes. A script whose passes are not
    // independent (a first line that goes on from the list the last pass
    // left, a line that empties the stakes file, stakes only new ones, stops
    // the run or plays a system) runs on one thread.
    int jobs = 1;
};

// Threads a test runs its passes on for `jobs` (0: one a core).
int scriptTestThreads(int jobs);

// One stake the run added to the stakes file.
struct ScriptStakeMade {
    int pass = 1;            // 1-based pass
    int recordIndex = -1;    // its record in the stakes file
    int32_t drawNumber = 0;
    TComb numbers{};         // ascending
    QString comment;
    // As the stakes file held it at the run's end (or before a line's "CLR"
    // emptied it): checked against its draw, the matches and the profit.
    bool checked = false;
    int matches = -1;
    int64_t profit = 0;      // ten-thousandths; minus the cost while unchecked
};

struct ScriptRunResult {
    bool test = false;
    bool stopped = false;    // stopped by the user, a STOP mode or an error
    bool failed = false;     // an error ended the run (its message was shown)
    int passes = 0;          // passes begun
    int stakesMade = 0;
    std::vector<ScriptStakeMade> stakes;
    // The offsets of the passes in order (K, K-1, ..., 1 for a test).
    std::vector<int> offsets;
    SurvivalReport survival;  // tests only
    QString logPath;          // the log written, "" when none
    // The method and window length of the last filter applied, for the
    // statistics tab to show; -1 / 0 when none was applied.
    int lastMethod = -1;
    int lastWindowLength = 0;
    int valueColumnsUsed = 0;  // selections tested through a value column
    // Of those, the ones answered by the words an earlier selection of the
    // same values evaluated (in this pass, an earlier one or another line).
    int columnWordsReused = 0;
};

class ScriptEngine {
public:
    explicit ScriptEngine(Workspace& ws);
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    // "ScriptEngineRun" / "ScriptTest": enabled when not busy, the script has a
    // line and the archive has a draw.
    bool canRun(const Script& script) const;
    // The test needs two draws at least: K runs 1 .. draws - 1.
    int maxTestCount() const;
    // "Для теста нужно не менее двух тиражей в архиве!".
    static QString testNeedsTwoDrawsText();

    // A forecast: one pass at the current draws offset.
    ScriptRunResult runForecast(const Script& script, const ScriptRunOptions& options);
    // A test over k past draws: passes at offsets k, k-1, ..., 1, then the
    // offset the user had is restored, after a stop or an error as well.
    ScriptRunResult runTest(const Script& script, int k, const ScriptRunOptions& options);

    bool running() const { return m_running; }
    bool stopRequested() const { return m_stopRequested; }
    // "ScriptStop" after its question: writes the stop banner and asks the
    // run to end at its next stop check.
    void requestStop();
    // "Остановить выполнение сценария?".
    static QString stopQuestionText();

    // The window's bindings: the panels after every change, the line being
    // run (-1 when none, the list then clears its selection), and the run's
    // start and end (the tabs are disabled meanwhile).
    void setPanelsListener(std::function<void(const ScriptPanels&)> listener) { m_panels = std::move(listener); }
    void setLineListener(std::function<void(int index)> listener) { m_lineListener = std::move(listener); }
    void setRunningListener(std::function<void(bool running)> listener) { m_runningListener = std::move(listener); }
    // Opens a finished log with the system's viewer (the window sets it).
    void setLogOpener(std::function<void(const QString& path)> opener) { m_logOpener = std::move(opener); }

    // Whether the passes of a test of this script depend only on the archive
    // (and so may run at once).
    static bool passesIndependent(const Script& script);
    // Whether a line of the script starts from the combination list as it
    // stands.
    static bool readsCurrentList(const Script& script);

private:
    friend class ScriptEngineRun;
    friend class ScriptPassHost;

    ScriptRunResult execute(const Script& script, const ScriptRunOptions& options, bool test, int k);
    // The passes of a test on `threads` threads, taken in by `run` in order.
    void runPassesAtOnce(ScriptEngineRun& run, const Script& script, const ScriptRunOptions& options, int k,
                         int threads);
    // A thread's share of them, on this (the thread's own) workspace.
    void servePasses(const Script& script, const ScriptRunOptions& options, ScriptPassPool& pool);

    Workspace& m_ws;
    QRandomGenerator m_seedSource;  // seeds each run's generator unless the run fixes its own
    bool m_running = false;
    bool m_stopRequested = false;
    ScriptEngineRun* m_run = nullptr;
    std::function<void(const ScriptPanels&)> m_panels;
    std::function<void(int)> m_lineListener;
    std::function<void(bool)> m_runningListener;
    std::function<void(const QString&)> m_logOpener;
};

}  // namespace zircon
