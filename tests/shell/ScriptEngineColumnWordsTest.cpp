// Selections tested through value columns are answered for the whole
// starting list at once and their words kept for the passes and lines that
// select the same values again. However the column store lets columns go,
// a test must leave the stakes file, the rating, the log and the survival
// report of the plain order, byte for byte.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <random>

#include "shell/ScriptEngine.h"
#include "shell/Workspace.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"
#include "stats/ValueColumn.h"
#include "RandomScriptRuns.h"

using namespace zircon;
using zircon::test::expectSameRun;
using zircon::test::RandomRun;
using zircon::test::RandomScripts;
using zircon::test::RunOutcome;
using zircon::test::RegistryOwner;
using zircon::test::ScriptWorkspace;

namespace {

RunOutcome runTest(const RandomRun& setup, bool plain, size_t columnBudget, int jobs = 1)
{
    ScriptWorkspace data;
    EXPECT_TRUE(data.open(setup));
    ScriptRunOptions o;
    o.seed = 4242;
    o.plain = plain;
    o.jobs = jobs;
    o.valueColumnBudget = columnBudget;
    return runAndCollect(data, setup, o);
}

// The codes of the registry's methods that may have a column.
QStringList columnedCodes(const TStatList& registry)
{
    QStringList codes;
    for (int i = 0; i < registry.Count(); ++i) {
        if (!registry.IsAvailable(i) || !registry.IsListed(i))
            continue;
        const std::unique_ptr<TCustomStat> stat = registry.CreateStat(i);
        if (stat && ValueColumn::columnable(registry, i, *stat))
            codes.append(registry.ItemCode(i));
    }
    return codes;
}

// The line with the method of each of its filters replaced by one of `codes`.
QString withMethodsOf(const QString& line, const QStringList& codes, std::mt19937& rng)
{
    QStringList fields = line.split(u'|');
    for (qsizetype f = 1; f + 1 < fields.size(); ++f) {
        QString& filter = fields[f];
        const qsizetype hash = filter.indexOf(u'#');
        const qsizetype colon = filter.indexOf(u':', hash);
        if (hash < 0 || colon < 0)
            continue;
        const auto pick = std::uniform_int_distribution<qsizetype>(0, codes.size() - 1)(rng);
        filter.replace(hash + 1, colon - hash - 1, codes[pick]);
    }
    return fields.join(u'|');
}

// The combinations over `numbers` chosen numbers.
size_t listSize(int numbers)
{
    size_t n = 1;
    for (int i = 0; i < 5; ++i)
        n = n * static_cast<size_t>(numbers - i) / static_cast<size_t>(i + 1);
    return n;
}

}  // namespace

// The chosen numbers ascending, so lines over the generated list test the
// methods asked more than once through columns; tests of two to four passes,
// so later passes find the words earlier ones kept; every other round with a
// store that holds one column, so columns go while sets made from them stay.
// The same tests on three threads share one store of columns and words
// between their passes and still make the plain order's test.
TEST(ScriptEngineColumnWords, KeptWordsMakeThePlainOrdersTestOnRandomScripts)
{
    const RegistryOwner registryOwner;
    RandomScripts scripts(20261216);
    std::mt19937 rng(77);
    const QStringList codes = columnedCodes(registryOwner.statList());
    ASSERT_GE(codes.size(), 3);
    int reused = 0;
    int reusedOnThreads = 0;
    int reusedWithOneColumn = 0;
    int staked = 0;
    for (int round = 0; round < 24; ++round) {
        RandomRun setup = scripts.next(registryOwner.statList());
        QStringList words = setup.generation.split(u';');
        std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        setup.generation = words.join(u';');
        setup.test = true;
        setup.k = std::uniform_int_distribution<int>(2, 4)(rng);
        for (QString& line : setup.lines)
            line = withMethodsOf(line, codes, rng);
        const size_t budget =
            round % 2 == 0 ? listSize(static_cast<int>(words.size())) : ValueColumnStore::kDefaultBudget;
        SCOPED_TRACE(setup.lines.join(QStringLiteral("\n")).toStdString() + "\n" + setup.generation.toStdString()
                     + "\nbudget " + std::to_string(budget));
        const RunOutcome shared = runTest(setup, false, budget);
        const RunOutcome plain = runTest(setup, true, budget);
        expectSameRun(shared, plain);
        const RunOutcome threads = runTest(setup, false, budget, 3);
        expectSameRun(threads, plain);
        reusedOnThreads += threads.columnWordsReused;
        EXPECT_EQ(plain.columnWordsReused, 0);
        EXPECT_LE(shared.columnWordsReused, shared.valueColumnsUsed);
        reused += shared.columnWordsReused;
        if (round % 2 == 0)
            reusedWithOneColumn += shared.columnWordsReused;
        staked += static_cast<int>(shared.stakes.size());
        if (HasFailure())
            break;
    }
    // Kept words must have answered selections, and the runs staked, or
    // nothing was compared.
    EXPECT_GT(reused, 10);
    EXPECT_GT(reusedOnThreads, 10);
    EXPECT_GT(reusedWithOneColumn, 10);
    EXPECT_GT(staked, 30);
}

// Three methods with columns, each asked again and again, over a store that
// holds one column: every column built lets the one before go while the
// line's sets made from it are still asked. The first filter keeps one sum
// a window, so each window leaves the second another sparse list to test
// its one selection over.
TEST(ScriptEngineColumnWords, ColumnsLetGoLeaveTheSetsMadeFromThemSound)
{
    RandomRun setup;
    setup.generation = QStringLiteral("2;7;11;19;23;30;38;41;47;52;58;63;69");
    setup.test = true;
    setup.k = 3;
    setup.lines = {QStringLiteral("FULL:0#ALL|TMF2#SUMS:10;20;30;40;50#CLV:1#SF:0|TMD2#EVEN:30#CLV:1#SF:0|"
                                  "TMD2#SMAL:10;30#CLV:1;2#SF:0| | | | |columns"),
                   QStringLiteral("FULL:0#FIRST|BMD2#SUMS:20;40#CLV:2;4#SF:0|TMD2#EVEN:20;40#CLV:1;3#SF:0| | | | | "
                                  "|again")};
    const size_t oneColumn = listSize(13);
    const RunOutcome shared = runTest(setup, false, oneColumn);
    const RunOutcome plain = runTest(setup, true, oneColumn);
    expectSameRun(shared, plain);
    EXPECT_FALSE(shared.failed);
    EXPECT_GT(shared.valueColumnsUsed, 6);
    EXPECT_GT(shared.columnWordsReused, 0);
    EXPECT_FALSE(shared.stakes.isEmpty());
}
