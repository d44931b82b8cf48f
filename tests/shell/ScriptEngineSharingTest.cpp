// The engine shares work between variants (tables once per pass, the list
// after a shared beginning of filters kept); the plain order regenerates and
// recomputes everything for every variant. On random scripts over the real
// methods and the real archive both must make the same stakes, leave the same
// list and write the same log.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/NumberText.h"
#include "scripts/FilterVariants.h"
#include "shell/ScriptEngine.h"
#include "shell/Workspace.h"
#include "stats/SelectionModes.h"
#include "RandomScriptRuns.h"

using namespace zircon;
using zircon::test::RandomRun;
using zircon::test::RandomScripts;
using zircon::test::RegistryOwner;
using zircon::test::ScriptWorkspace;

namespace {

struct Outcome {
    QStringList stakes;  // draw, numbers and comment of each stake
    QStringList list;    // the list the run left
    QStringList log;     // without the time stamps
    QString survival;
    QStringList messages;
    bool failed = false;
    bool stopped = false;
    int valueColumnsUsed = 0;
};

Outcome runOnce(const RandomRun& setup, bool plain, bool valueColumns = true)
{
    ScriptWorkspace data;
    EXPECT_TRUE(data.open(setup));
    Workspace& ws = data.ws;

    ScriptRunOptions o;
    o.seed = 12345;
    o.plain = plain;
    o.valueColumns = valueColumns;
    o.openLog = false;
    o.logEnabled = true;
    o.logPath = data.dir.file(QStringLiteral("run.log"));
    const Script script(setup.lines);
    const ScriptRunResult r =
        setup.test ? ws.scriptEngine().runTest(script, setup.k, o) : ws.scriptEngine().runForecast(script, o);

    Outcome out;
    for (const ScriptStakeMade& s : r.stakes)
        out.stakes.append(QStringLiteral("%1 %2 %3").arg(s.drawNumber).arg(CombText(s.numbers), s.comment));
    for (const TComb& c : ws.combs().list())
        out.list.append(CombText(c));
    out.log = data.logLines(QStringLiteral("run.log"));
    out.survival = r.survival.text();
    for (const auto& m : data.host.messages)
        out.messages.append(m.text);
    out.failed = r.failed;
    out.stopped = r.stopped;
    out.valueColumnsUsed = r.valueColumnsUsed;
    return out;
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
        const Outcome shared = runOnce(setup, false);
        const Outcome plain = runOnce(setup, true);
        EXPECT_EQ(shared.stakes, plain.stakes);
        EXPECT_EQ(shared.list, plain.list);
        EXPECT_EQ(shared.log, plain.log);
        EXPECT_EQ(shared.survival, plain.survival);
        EXPECT_EQ(shared.messages, plain.messages);
        EXPECT_EQ(shared.failed, plain.failed);
        EXPECT_EQ(shared.stopped, plain.stopped);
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
        const Outcome withColumns = runOnce(setup, false, true);
        const Outcome without = runOnce(setup, false, false);
        EXPECT_EQ(without.valueColumnsUsed, 0);
        EXPECT_EQ(withColumns.stakes, without.stakes);
        EXPECT_EQ(withColumns.list, without.list);
        EXPECT_EQ(withColumns.log, without.log);
        EXPECT_EQ(withColumns.survival, without.survival);
        EXPECT_EQ(withColumns.messages, without.messages);
        EXPECT_EQ(withColumns.failed, without.failed);
        used += withColumns.valueColumnsUsed;
        if (HasFailure())
            break;
    }
    // Some selections must have gone through a column, or nothing was compared.
    EXPECT_GT(used, 10);
}
