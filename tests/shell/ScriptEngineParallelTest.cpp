// The passes of a test run at once on several threads, each with its own
// lists, and are taken in in pass order: the stakes file, the rating, the
// log, the survival report, the stakes listed and the list left must be
// those of the run on one thread with the same seed, byte for byte.
#include <gtest/gtest.h>

#include "shell/ScriptEngine.h"
#include "shell/Workspace.h"
#include "RandomScriptRuns.h"

using namespace zircon;
using zircon::test::expectSameRun;
using zircon::test::RandomRun;
using zircon::test::RandomScripts;
using zircon::test::RunOutcome;
using zircon::test::RegistryOwner;
using zircon::test::ScriptWorkspace;

namespace {

RunOutcome runWith(const RandomRun& setup, int jobs, bool checkOnLine = true)
{
    ScriptWorkspace data;
    EXPECT_TRUE(data.open(setup));
    data.ws.setDrawsOffset(2);
    ScriptRunOptions o;
    o.seed = 4242;
    o.jobs = jobs;
    o.checkOnLine = checkOnLine;
    return runAndCollect(data, setup, o);
}

}  // namespace

TEST(ScriptEngineParallel, PassesOnSeveralThreadsMakeTheRunOfOneOnRandomScripts)
{
    const RegistryOwner registryOwner;
    RandomScripts scripts(20261216);
    int parallelRuns = 0;
    int staked = 0;
    for (int round = 0; round < 40 && parallelRuns < 16; ++round) {
        RandomRun setup = scripts.next(registryOwner.statList());
        if (!ScriptEngine::passesIndependent(Script(setup.lines)))
            continue;
        setup.test = true;
        setup.k = 3 + round % 3;
        SCOPED_TRACE(setup.lines.join(QStringLiteral("\n")).toStdString() + "\n" + setup.generation.toStdString());
        const bool checkOnLine = round % 4 != 0;
        const RunOutcome serial = runWith(setup, 1, checkOnLine);
        const RunOutcome parallel = runWith(setup, 2 + round % 2, checkOnLine);
        expectSameRun(parallel, serial);
        ++parallelRuns;
        staked += static_cast<int>(serial.stakes.size());
        if (HasFailure())
            break;
    }
    EXPECT_GE(parallelRuns, 16);
    // The runs must stake something, or they would compare nothing.
    EXPECT_GT(staked, 40);
}

// The reference shape: random stakes (each pass its own generator), every
// variant staking, a line that goes on from the list of the one before.
TEST(ScriptEngineParallel, RandomStakesAndLinesThatGoOnAreTheSameOnThreads)
{
    RandomRun setup;
    setup.generation = QStringLiteral("2;5;9;14;20;27;33;41;48;56;62;68");
    setup.k = 6;
    setup.lines = QStringList{
        QStringLiteral("FULL:0#RAND|BMD2#EVEN:10;30#CLV:2;3#SF:0|TMD2#SMAL:10;30#CLV:1;2#SF:0| | | | | |first"),
        QStringLiteral("CURR:0#ALL|TMF2#SUMS:20#CMV:0;1#SF:0| | | | | | |second"),
        QStringLiteral("EXCL:3#LAST|TMF2#EVEN:10;20#CMV:1#SF:0| | | | | | |third"),
    };
    ASSERT_TRUE(ScriptEngine::passesIndependent(Script(setup.lines)));
    const RunOutcome serial = runWith(setup, 1);
    const RunOutcome parallel = runWith(setup, 2);
    const RunOutcome many = runWith(setup, 5);
    ASSERT_GT(serial.stakes.size(), 12);
    EXPECT_FALSE(serial.failed);
    expectSameRun(parallel, serial);
    expectSameRun(many, serial);
}

// A script whose passes hang together runs on one thread whatever is asked;
// a script that reads the list as it stands before the run has the command
// line make it first.
TEST(ScriptEngineParallel, ScriptsWhosePassesHangTogetherAreToldApart)
{
    const QString filters = QStringLiteral("|TMF2#EVEN:10#CMV:1#SF:0| | | | | | |c");
    struct Case {
        QStringList lines;
        bool independent;
        bool readsCurrent;
    };
    const std::vector<Case> cases{
        {{QStringLiteral("FULL:0#RAND") + filters}, true, false},
        {{QStringLiteral("FULL:0#ALL") + filters, QStringLiteral("CURR:0#FIRST") + filters}, true, true},
        {{QString(), QStringLiteral("EXCL:2#LAST") + filters}, true, false},
        {{QStringLiteral("CURR:0#RAND") + filters}, false, true},  // goes on from the last pass's list
        {{QString(), QStringLiteral("CURR:0#RAND") + filters}, false, true},
        {{QStringLiteral("FULL:0#RAND#CLR") + filters}, false, false},  // empties the stakes file
        {{QStringLiteral("FULL:0#RAND#NEX") + filters}, false, false},  // reads the stakes of the file
        {{QStringLiteral("FULL:0#RAND") + filters, QStringLiteral("FULL:0#STOP") + filters}, false, false},
        {{QStringLiteral("FULL:0#SYSA") + filters}, false, false},
        {{QStringLiteral("FULL:0#SYSC") + filters}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(QStringLiteral("\n")).toStdString());
        EXPECT_EQ(ScriptEngine::passesIndependent(Script(c.lines)), c.independent);
        EXPECT_EQ(ScriptEngine::readsCurrentList(Script(c.lines)), c.readsCurrent);
    }
}

TEST(ScriptEngineParallel, JobsZeroMeansOneThreadACore)
{
    EXPECT_EQ(scriptTestThreads(3), 3);
    EXPECT_EQ(scriptTestThreads(1), 1);
    EXPECT_GE(scriptTestThreads(0), 1);
    EXPECT_EQ(scriptTestThreads(0), std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
}
