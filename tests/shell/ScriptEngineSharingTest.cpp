// The engine shares work between variants (tables once per pass, the list
// after a shared beginning of filters kept); the plain order regenerates and
// recomputes everything for every variant. On random scripts over the real
// methods and the real archive both must make the same stakes, leave the same
// list and write the same log.
#include <gtest/gtest.h>

#include <algorithm>

#include "scripts/FilterVariants.h"
#include "shell/ScriptEngine.h"
#include "shell/Workspace.h"
#include "stats/SelectionModes.h"
#include "RandomScriptRuns.h"

using namespace zircon;
using zircon::test::expectSameRun;
using zircon::test::RandomRun;
using zircon::test::RandomScripts;
using zircon::test::RunOutcome;
using zircon::test::RegistryOwner;
using zircon::test::ScriptWorkspace;

namespace {

RunOutcome runOnce(const RandomRun& setup, bool plain, bool valueColumns = true)
{
    ScriptWorkspace data;
    EXPECT_TRUE(data.open(setup));
    ScriptRunOptions o;
    o.seed = 12345;
    o.plain = plain;
    o.valueColumns = valueColumns;
    return runAndCollect(data, setup, o);
}

}  // namespace

TEST(ScriptEngineSharing, SharedWorkMakesTheSameStakesAsThePlainOrder)
{
    const RegistryOwner registryOwner;
    RandomScripts scripts(20261213);
    int staked = 0;
    for (int round = 0; round < 30; ++round) {
        const RandomRun setup = scripts.next(registryOwner.statList());
        SCOPED_TRACE(setup.lines.join(QStringLiteral("\n")).toStdString() + "\n" + setup.generation.toStdString());
        const RunOutcome shared = runOnce(setup, false);
        const RunOutcome plain = runOnce(setup, true);
        expectSameRun(shared, plain);
        staked += static_cast<int>(shared.stakes.size());
        if (HasFailure())
            break;
    }
    // The rounds must stake something, or they would compare nothing.
    EXPECT_GT(staked, 30);
}

// Value columns are built over generated lists in ascending order: with the
// chosen numbers ascending, the lines that start from the generated list
// test the methods asked more than once through columns, and the run must
// not tell.
TEST(ScriptEngineSharing, ValueColumnsMakeTheSameStakesAsThePreparedFilters)
{
    const RegistryOwner registryOwner;
    RandomScripts scripts(20261214);
    int used = 0;
    for (int round = 0; round < 30; ++round) {
        RandomRun setup = scripts.next(registryOwner.statList());
        QStringList words = setup.generation.split(u';');
        std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        setup.generation = words.join(u';');
        SCOPED_TRACE(setup.lines.join(QStringLiteral("\n")).toStdString() + "\n" + setup.generation.toStdString());
        const RunOutcome withColumns = runOnce(setup, false, true);
        const RunOutcome without = runOnce(setup, false, false);
        EXPECT_EQ(without.valueColumnsUsed, 0);
        expectSameRun(withColumns, without);
        used += withColumns.valueColumnsUsed;
        if (HasFailure())
            break;
    }
    // Some selections must have gone through a column, or nothing was compared.
    EXPECT_GT(used, 10);
}

// A shredding formula over the earlier draws answers longer calls than the
// other filters (runs of up to 65,536 positions, gathers as long): over a
// list of 6,188 combinations, more than the others are asked at once, the
// shared order still makes the plain order's stakes, list and log.
TEST(ScriptEngineSharing, AFormulaOverTheEarlierDrawsMakesThePlainOrdersStakesOverALongList)
{
    RandomRun setup;
    setup.generation = QStringLiteral("2;5;9;13;21;26;30;38;41;45;49;53;57;60;62;64;68");
    setup.test = true;
    setup.k = 2;
    setup.lines = {QStringLiteral("FULL:0#ALL|TMD2#SHR1:30;60#CLV:2;4#SF:0|BSF0#SHR1:10#CLV:1#SF:0| | | | | |first"),
                   QStringLiteral("FULL:0#FIRST|TSD0#SHR1:20#CLV:0;1#SF:0| | | | | | |second")};
    const auto run = [&setup](bool plain) {
        ScriptWorkspace data;
        EXPECT_TRUE(data.open(setup));
        data.ws.statList().Formula1 = QStringLiteral("(n1*n2+p2+t3)/(n4+p5+1)");
        data.ws.statList().Formula1Digits = 2;
        ScriptRunOptions o;
        o.seed = 777;
        o.plain = plain;
        return runAndCollect(data, setup, o);
    };
    const RunOutcome shared = run(false);
    const RunOutcome plain = run(true);
    EXPECT_FALSE(shared.failed);
    EXPECT_GT(shared.stakes.size(), 0);
    expectSameRun(shared, plain);
}
