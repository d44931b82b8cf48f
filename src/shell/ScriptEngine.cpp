/*
 * Runs a script either as a forecast, which is one pass at the user's draws offset, or as a test,
 * which is one pass per offset from k down to 1. A test whose lines allow it is split over worker
 * threads. Each worker builds its own Workspace in a temporary folder from copies kept in a shared
 * ScriptPassPool, takes offsets from the pool and puts outcomes back. The calling thread takes
 * these outcomes in order and runs any missing pass itself. m_run, m_running and m_stopRequested
 * describe the run in progress and are reset when it ends.
 */
#include "shell/ScriptEngine.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "core/DataDir.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "scripts/LineOptions.h"
#include "scripts/ScriptLine.h"
#include "scripts/ScriptLog.h"
#include "shell/ScriptPassHost.h"
#include "shell/ScriptPassPool.h"
#include "shell/ScriptEngineRun.h"
#include "shell/Workspace.h"

namespace zircon {

QString scriptCycleText(int cycle) { return fmt(tr("Цикл: %d"), cycle); }
QString scriptLineText(int line) { return fmt(tr("Строка: %d"), line); }
QString scriptStakesText(int stakes) { return fmt(tr("Ставок: %d"), stakes); }

// A jobs value above 0 is used as given. Otherwise the hardware thread count is used, at least 1
// because hardware_concurrency may report 0.
int scriptTestThreads(int jobs)
{
    if (jobs > 0)
        return jobs;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Only the first non-empty line is barred from starting from the current list. Any line with
// clearStakes, newOnly or stake mode Stop, SysA or SysC gives false, and the test then runs on one
// thread.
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

// Unlike passesIndependent, this checks every non-empty line, and a line that cannot be read
// throws to the caller.
bool ScriptEngine::readsCurrentList(const Script& script)
{
    for (int i = 0; i < script.count(); ++i) {
        const QString& text = script.line(i);
        if (text.isEmpty())
            continue;
        if (parseOptions(readScriptLine(text).options).startType == StartCurr)
            return true;
    }
    return false;
}

// The worker side of a test. The workspace's host must be a ScriptPassHost, as the workers create
// it. The run uses the pool's share, and each outcome is delivered under its index.
void ScriptEngine::servePasses(const Script& script, const ScriptRunOptions& options, ScriptPassPool& pool)
{
    ScriptPassHost& host = static_cast<ScriptPassHost&>(m_ws.host());
    host.setEngine(this);
    ScriptEngineRun run(*this, script, options, true);
    run.becomePassThread();
    run.shareWith(pool.share);
    m_run = &run;
    m_running = true;
    m_stopRequested = false;
    m_ws.setScriptRunning(true);
    run.begin();
    size_t index = 0;
    int offset = 0;
    while (!m_stopRequested && pool.take(index, offset)) {
        PassOutcome outcome = run.passAlone(offset, host.messages);
        // A failed or stopped pass is still delivered, and then this thread takes no more offsets.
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

void ScriptEngine::runPassesAtOnce(ScriptEngineRun& run, const Script& script, const ScriptRunOptions& options, int k,
                                   int threads)
{
    ScriptPassPool pool;
    // Offsets go from k down to 1, so index 0 holds offset k. With k = 3 the pool holds 3, 2, 1,
    // the order of the single-thread loop.
    for (int v = k; v >= 1; --v)
        pool.offsets.push_back(v);
    pool.paths = m_ws.paths();
    pool.stats = m_ws.statList();
    pool.draws = m_ws.archive().draws();
    pool.prefetchs = m_ws.prefetchsEnabled();
    pool.share = run.share();
    ScriptRunOptions passOptions = options;
    // Every worker pass uses the run's seed, runs with one job and does not open the log.
    passOptions.seed = run.runSeed();
    passOptions.jobs = 1;
    passOptions.openLog = false;

    // However this ends (a stop, an error thrown), the threads are told and
    // waited for.
    struct Workers {
        ScriptPassPool& pool;
        std::vector<std::thread> threads;
        ~Workers()
        {
            pool.stop = true;
            for (std::thread& t : threads)
                t.join();
        }
    } guard{pool, {}};
    std::vector<std::thread>& workers = guard.threads;
    // running is set to the thread count before any thread starts. Each thread body calls leave on
    // every way out, after its catch.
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
                ScriptPassHost host(pool);
                Workspace ws(paths, host, true);
                ws.archive().assign(pool.draws);
                ws.statList() = pool.stats;
                ws.statList().setDraws(&ws.archive().draws());
                ws.setPrefetchsEnabled(pool.prefetchs);
                // If the folder, the hold or the stakes attach fails, the thread serves no pass
                // and only leaves.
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
                // The wait is cut into intervals of kEventsIntervalMs, so stopCheck runs between
                // them even while no outcome arrives.
                pool.ready.wait_for(lock, std::chrono::milliseconds(ScriptEngineRun::kEventsIntervalMs), [&] {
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

// Each engine seeds its seed source once from the system's secure source.
ScriptEngine::ScriptEngine(Workspace& ws) : m_ws(ws), m_seedSource(QRandomGenerator::securelySeeded()) {}
ScriptEngine::~ScriptEngine() = default;

bool ScriptEngine::canRun(const Script& script) const
{
    return !m_ws.busy() && !m_running && script.count() > 0 && m_ws.archive().count() > 0;
}

int ScriptEngine::maxTestCount() const { return m_ws.archive().count() - 1; }

QString ScriptEngine::testNeedsTwoDrawsText() { return tr("Для теста нужно не менее двух тиражей в архиве!"); }

QString ScriptEngine::stopQuestionText() { return tr("Остановить выполнение сценария?"); }

// Only a running engine without a pending stop takes the request. The stop banner is logged before
// the flag is set, so it is written once.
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
    ScriptEngineRun run(*this, script, options, test);
    m_run = &run;
    m_running = true;
    m_stopRequested = false;
    m_ws.setScriptRunning(true);
    if (m_runningListener)
        m_runningListener(true);
    // The offset before the run, written into the forecast's log banner and put back after a test.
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
            // Here threads is the jobs count capped at k. For example, jobs 0 on 8 hardware
            // threads with k = 3 gives 3, while k = 1 gives 1 and the single-thread loop runs
            // instead.
            runPassesAtOnce(run, script, options, k, threads);
        } else {
            // stopCheck runs between every step, so a stop can land after the offset has moved but
            // before its pass.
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
        // An error ends the run like a stop: the result is marked failed, the message is shown,
        // and the cleanup below still runs.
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
    // Every run flag is cleared before the views refresh and before the log is opened.
    m_stopRequested = false;
    m_ws.setScriptRunning(false);
    if (m_runningListener)
        m_runningListener(false);
    m_ws.refreshAllViews(true);
    // The log opens only when logging was on, openLog asked for it, an opener is set and the run
    // wrote a log path.
    if (options.logEnabled && options.openLog && m_logOpener && !result.logPath.isEmpty())
        m_logOpener(result.logPath);
    return result;
}

}  // namespace zircon
