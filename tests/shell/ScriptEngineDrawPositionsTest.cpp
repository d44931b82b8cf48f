// A test's survival report says, for every variant, whether the list its
// filters left still held the draw that came. The shared order finds the
// draw's place in the line's starting list once per line (by a search where
// the list is in ascending order, else by a walk); the plain order looks
// through every list it makes. Both must tell the same.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <set>
#include <vector>

#include "shell/ScriptEngine.h"
#include "shell/Workspace.h"
#include "RandomScriptRuns.h"

using namespace zircon;
using zircon::test::RandomRun;
using zircon::test::ScriptWorkspace;

namespace {

struct Survival {
    QString text;
    int survived = 0;
    int rows = 0;
};

Survival runTest(const RandomRun& setup, bool plain)
{
    ScriptWorkspace data;
    EXPECT_TRUE(data.open(setup));
    ScriptRunOptions o;
    o.seed = 5;
    o.plain = plain;
    o.jobs = 1;
    o.openLog = false;
    const ScriptRunResult r = data.ws.scriptEngine().runTest(Script(setup.lines), setup.k, o);
    EXPECT_FALSE(r.failed);
    Survival out;
    out.text = r.survival.text();
    for (const SurvivalRow& row : r.survival.rows()) {
        out.survived += row.survived;
        ++out.rows;
    }
    return out;
}

}  // namespace

TEST(ScriptEngineDrawPositions, TheDrawsThatCameAreFoundWhereThePlainOrderFindsThem)
{
    RandomRun probe;
    probe.generation = QStringLiteral("1;2;3;4;5;6;7;8;9");
    ScriptWorkspace archive;
    ASSERT_TRUE(archive.open(probe));
    const TDrawsArray& draws = archive.ws.archive().draws();
    ASSERT_GE(draws.size(), 3u);

    // The chosen numbers hold the draws of the test's two passes, so every
    // line's starting list holds both.
    std::set<int> numbers;
    for (size_t back = 1; back <= 2; ++back)
        for (uint8_t v : draws[draws.size() - back].nums)
            numbers.insert(v);
    for (int v = 1; numbers.size() < 12; ++v)
        numbers.insert(v);
    // Ascending, the list is searched; in another order, walked.
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        std::vector<int> order(numbers.begin(), numbers.end());
        if (!ascending)
            std::reverse(order.begin(), order.end());
        QStringList words;
        for (int v : order)
            words.append(QString::number(v));
        RandomRun setup;
        setup.generation = words.join(u';');
        setup.k = 2;
        setup.lines = {QStringLiteral("FULL:0#NONE|BMD2#EVEN:10;30#CLV:1;2#SF:0|TMD2#SMAL:20#CLV:1#SF:0| | | | | |a"),
                       QStringLiteral("FULL:0#NONE|TMD2#SUMS:10;40#CLV:1;5#SF:0| | | | | | |b")};
        const Survival shared = runTest(setup, false);
        const Survival plain = runTest(setup, true);
        EXPECT_EQ(shared.text, plain.text);
        EXPECT_EQ(shared.survived, plain.survived);
        // Some variants kept the draws and some lost them, or the report
        // told nothing apart.
        EXPECT_GT(shared.survived, 0);
        EXPECT_LT(shared.survived, 2 * shared.rows);
    }
}
