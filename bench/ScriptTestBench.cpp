// The reference workload of a script test: the real archive, the full set,
// a test over the 10 latest draws of one FULL line with three filters, each
// with three window lengths and two condition values (216 variants a pass,
// 2,160 in all, each applying three filters). The engine's shared order
// against the plain one, which regenerates the list and recomputes every
// table for every variant; both make the same stakes (held by the tests).
//
// Threads runs the passes on a pool (Threads/2: two threads, Threads/0: one
// a core) with the stakes of one thread. Each figure comes with the run's
// data syncs of the stakes file and its CPU seconds beside the wall time;
// the data folder is a temporary folder of TMPDIR, which must lie on an
// ordinary disk (not tmpfs) for the syncs to cost what they cost a user.
//
//   ScriptTestBench --benchmark_filter=Shared
//   ScriptTestBench --benchmark_filter=Threads
//   ScriptTestBench --benchmark_filter=Plain/1     (one pass; the ten take minutes)
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <ctime>
#include <string>

#include "BenchArchive.h"
#include "core/host/Host.h"
#include "shell/ScriptEngine.h"
#include "shell/Workspace.h"

namespace {

using namespace zircon;

class SilentHost final : public Host {
public:
    void setStatusText(int, const QString&) override {}
    bool showMessage(MessageKind, const QString& text, bool) override
    {
        last = text;
        return true;
    }
    void processEvents() override {}
    void busyChanged(bool) override {}
    void progressShow(const QString&, int, int) override {}
    void progressClose() override {}
    void waitShow(const QString&) override {}
    void waitClose() override {}
    void viewerMessage(const QString&, const QString&, uint32_t) override {}

    QString last;  // the last message the run would have shown
};

const QStringList kScript{QStringLiteral("FULL:0#FIRST|BMD2#EVEN:30;60;90#CLV:2;4#SF:0|TMD2#SMAL:30;60;90#CLV:2;4#SF:0|"
                                         "TMD2#SUMS:30;60;90#CLV:0;1#SF:0| | | | |reference")};

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void scriptTest(benchmark::State& state, bool plain, int passes, int jobs)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        QFile::copy(bench::archivePath(), dir.filePath(QStringLiteral("Zircon_5x69.ldr")));
        QFile::setPermissions(dir.filePath(QStringLiteral("Zircon_5x69.ldr")), QFile::ReadOwner | QFile::WriteOwner);
        SilentHost host;
        Workspace ws(dir.path(), host);
        ws.rebuildRegistry();
        if (!ws.loadArchive() || !ws.openStakesFile()) {
            state.SkipWithError("the data directory could not be set up");
            return;
        }
        ws.combs().reserveFullSet();
        ScriptRunOptions options;
        options.seed = 1;
        options.plain = plain;
        options.openLog = false;
        options.jobs = jobs;
        const int syncsBefore = ws.stakes().file()->syncCount();
        const double cpuBefore = cpuSeconds();
        state.ResumeTiming();
        const ScriptRunResult r = ws.scriptEngine().runTest(Script(kScript), passes, options);
        state.PauseTiming();
        if (r.failed || r.stakesMade != 216 * passes) {
            state.SkipWithError(("the run did not make its stakes: " + std::to_string(r.stakesMade)
                                 + (r.failed ? " (failed)" : "") + " " + host.last.toStdString())
                                    .c_str());
            return;
        }
        state.counters["stakes"] = r.stakesMade;
        state.counters["syncs"] = ws.stakes().file()->syncCount() - syncsBefore;
        state.counters["cpu_s"] = cpuSeconds() - cpuBefore;
        state.ResumeTiming();
    }
}

void Shared(benchmark::State& state) { scriptTest(state, false, static_cast<int>(state.range(0)), 1); }
void Plain(benchmark::State& state) { scriptTest(state, true, static_cast<int>(state.range(0)), 1); }
// Ten passes on range(0) threads (0: one a core).
void Threads(benchmark::State& state) { scriptTest(state, false, 10, static_cast<int>(state.range(0))); }

}  // namespace

BENCHMARK(Shared)->Arg(10)->Arg(50)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(Threads)->Arg(2)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(Plain)->Arg(1)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
