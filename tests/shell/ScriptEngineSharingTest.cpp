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
