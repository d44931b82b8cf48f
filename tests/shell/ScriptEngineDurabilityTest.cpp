// A back-test is durable once per pass: its stakes reach the disk together
// at the end of each pass, the rating file is rewritten once, at the end of
// the run, and meanwhile the ratings journal lets the next start count what
// a killed run had checked. Checks read only the stakes placed since the
// last one, with the result of a full check.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <random>

#include "core/ExclusiveFile.h"
#include "core/NumberText.h"
#include "core/Shema.h"
#include "shell/ScriptEngine.h"
#include "shell/Workspace.h"
#include "stakes/Ratings.h"
#include "stakes/StakeAdding.h"
#include "stakes/StakesFile.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "RandomScriptRuns.h"

using namespace zircon;
using zircon::test::FakeHost;
using zircon::test::RandomRun;
using zircon::test::RandomScripts;
using zircon::test::RegistryOwner;
using zircon::test::ScriptWorkspace;
using zircon::test::TempDir;
using zircon::test::testDataPath;

namespace {

// Four variants a pass, each staking its first combination.
const QStringList kScript{QStringLiteral("FULL:0#FIRST|TMF2#EVEN:10;20#CMV:1;2#SF:0| | | | | | |durable")};

RandomRun smallList()
{
    RandomRun run;
    run.generation = QStringLiteral("1;2;3;4;5;6;8;19;27;34;41;55");
    return run;
}

// The data directory of a workspace as a run leaves it at one moment: what a
// process killed then would leave, since a kill loses nothing written.
void copyDataFiles(const TempDir& from, const TempDir& to)
{
    for (const char* name : {"Zircon_5x69.ldr", "Zircon_5x69.lsk", "Zircon_5x69.lrt", "Zircon_5x69.lrj"}) {
        const QString source = from.file(QString::fromUtf8(name));
        if (QFile::exists(source))
            to.write(QString::fromUtf8(name), from.read(QString::fromUtf8(name)));
    }
}

std::vector<RatingRow> byKey(Ratings ratings)
{
    ratings.sort(RatingColKey, false);
    return ratings.rows();
}

// What "ratings refresh" makes of the stakes file.
std::vector<RatingRow> recomputed(StakesFile& file)
{
    Ratings fresh;
    fresh.recompute(file);
    return byKey(fresh);
}

// Opens a data directory as the program starts on it, and tells whether its
// rating is the one the stakes file gives.
void expectRatingFollowsStakes(const TempDir& dir)
{
    FakeHost host;
    Workspace ws(dir.path(), host);
    ASSERT_TRUE(ws.openStakesFile());
    // A kill in the middle of a write may leave part of a record, which the
    // start cuts off and tells; nothing else is amiss.
    for (const auto& m : host.messages) {
        EXPECT_EQ(m.kind, MessageKind::Warning) << m.text.toStdString();
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Файл ставок оканчивается неполной записью")))
            << m.text.toStdString();
    }
    EXPECT_EQ(byKey(ws.ratings()), recomputed(*ws.stakes().file()));
    // The journal was taken in and the rating file holds it now.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Zircon_5x69.lrj"))));
    Ratings saved;
    saved.load(dir.file(QStringLiteral("Zircon_5x69.lrt")));
    EXPECT_EQ(byKey(saved), byKey(ws.ratings()));
}

}  // namespace

TEST(ScriptEngineDurability, ATestSyncsItsStakesOncePerPassAndRewritesTheRatingAtItsEnd)
{
    ScriptWorkspace data;
    ASSERT_TRUE(data.open(smallList()));
    const TempDir& dir = data.dir;
    Workspace& ws = data.ws;
    // A rating from before the run, which the run must leave alone until its end.
    Ratings before;
    StakeRecord old = makeStakeRecord(StakeKind::Manual, ws.archive().draws().back().number, 1,
                                      TComb{{1, 2, 3, 4, 5}}, QStringLiteral("before"), ws.statList());
    ws.stakes().file()->append(old);
    ws.stakes().file()->flush();
    ws.stakes().checkAndRefresh();
    const QByteArray ratingBefore = dir.read(QStringLiteral("Zircon_5x69.lrt"));
    ASSERT_FALSE(ratingBefore.isEmpty());
    const int syncsBefore = ws.stakes().file()->syncCount();

    int calls = 0, ratingRewritten = 0, journalMissing = 0;
    ws.scriptEngine().setPanelsListener([&](const ScriptPanels& panels) {
        if (panels.cycle == 0)
            return;  // before the first pass and after the last
        ++calls;
        ratingRewritten += dir.read(QStringLiteral("Zircon_5x69.lrt")) != ratingBefore;
        journalMissing += !QFile::exists(dir.file(QStringLiteral("Zircon_5x69.lrj")));
    });
    constexpr int kPasses = 5;
    ScriptRunOptions options;
    options.seed = 7;
    options.openLog = false;
    const ScriptRunResult r = ws.scriptEngine().runTest(Script(kScript), kPasses, options);
    ASSERT_FALSE(r.failed);
    ASSERT_EQ(r.stakesMade, 4 * kPasses);

    EXPECT_GT(calls, kPasses);
    EXPECT_EQ(ratingRewritten, 0);
    EXPECT_EQ(journalMissing, 0);
    const int syncs = ws.stakes().file()->syncCount() - syncsBefore;
    EXPECT_GE(syncs, kPasses);
    EXPECT_LE(syncs, kPasses + 1);
    // At the end the file holds the whole rating and the journal is gone.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Zircon_5x69.lrj"))));
    Ratings saved;
    saved.load(dir.file(QStringLiteral("Zircon_5x69.lrt")));
    EXPECT_EQ(byKey(saved), recomputed(*ws.stakes().file()));
    EXPECT_EQ(byKey(saved), byKey(ws.ratings()));
    for (const ScriptStakeMade& made : r.stakes)
        EXPECT_TRUE(made.checked) << made.comment.toStdString();
}

// The run's files as a kill at several moments would leave them: the next
// start finds a rating equal to the one the stakes file gives.
TEST(ScriptEngineDurability, TheNextStartAfterARunCutShortCountsWhatTheRunHadChecked)
{
    ScriptWorkspace data;
    ASSERT_TRUE(data.open(smallList()));
    const TempDir& dir = data.dir;
    Workspace& ws = data.ws;
    // Stakes from before the run, checked and in the rating file already:
    // the journal's mark lies after them.
    ws.stakes().file()->append(makeStakeRecord(StakeKind::Manual, ws.archive().draws().back().number, 1,
                                               TComb{{1, 2, 3, 4, 5}}, QStringLiteral("01.001: @ before"),
                                               ws.statList()));
    ws.stakes().file()->flush();
    ASSERT_EQ(ws.stakes().checkAndRefresh(), 1);
    std::vector<std::unique_ptr<TempDir>> moments;
    int calls = 0;
    ws.scriptEngine().setPanelsListener([&](const ScriptPanels& panels) {
        if (panels.cycle == 0 || ++calls % 5 != 0)
            return;
        moments.push_back(std::make_unique<TempDir>());
        copyDataFiles(dir, *moments.back());
    });
    ScriptRunOptions options;
    options.seed = 7;
    options.openLog = false;
    ASSERT_FALSE(ws.scriptEngine().runTest(Script(kScript), 4, options).failed);
    ASSERT_GE(moments.size(), 2u);
    int withJournal = 0;
    for (const auto& moment : moments) {
        withJournal += QFile::exists(moment->file(QStringLiteral("Zircon_5x69.lrj")));
        expectRatingFollowsStakes(*moment);
    }
    EXPECT_EQ(withJournal, static_cast<int>(moments.size()));
}

// The real thing: "script test" killed with SIGKILL at random points of its
// stakes file. The file stays whole records, holds a beginning of what the
// whole run makes, and the rating the next start reads is the one "ratings
// refresh" would compute from it.
TEST(ScriptEngineDurability, AScriptTestKilledAtRandomMomentsLeavesItsFilesConsistent)
{
    const auto prepare = [](const TempDir& dir) {
        dir.copyArchive();
        dir.write(QStringLiteral("Zircon_5x69.ini"),
                  "[GLOBAL]\r\nCombsGenerateMode=2\r\nCombsGenerateParameters=1;2;3;4;5;6;8;19;27;34;41;55\r\n"
                  "[STAKES]\r\nCost=2\r\nProfits=1\r\nProfit_0_Overlap=2\r\nProfit_0_Profit=3\r\n");
        dir.write(QStringLiteral("test.lsc"),
                  "FULL:0#ALL|TMF2#EVEN:10;20;30#CMV:1;2#SF:0|BMD2#SMAL:10;30#CLV:2;3#SF:0| | | | | |killed\r\n");
    };
    const auto args = [](const TempDir& dir) {
        return QStringList{QStringLiteral("--data-dir"), dir.path(), QStringLiteral("script"), QStringLiteral("test"),
                           QStringLiteral("12"), dir.file(QStringLiteral("test.lsc")), QStringLiteral("--seed"),
                           QStringLiteral("3")};
    };
    const auto stakeTexts = [](const TempDir& dir) {
        ExclusiveFile hold;
        EXPECT_TRUE(hold.open(dir.file(QStringLiteral("Zircon_5x69.lsk"))));
        StakesFile file(hold);
        file.checkAtStartUp(false);
        QStringList texts;
        for (int i = 0; i < file.count(); ++i) {
            const StakeRecord r = file.read(i);
            texts.append(QStringLiteral("%1 %2 %3").arg(r.drawNumber).arg(ShemaText(r.numbers, QStringLiteral(";")), r.comment()));
        }
        return texts;
    };

    TempDir whole;
    prepare(whole);
    QProcess complete;
    complete.start(QStringLiteral(ZIRCON_CLI_PATH), args(whole));
    ASSERT_TRUE(complete.waitForFinished(300000));
    ASSERT_EQ(complete.exitCode(), 0) << complete.readAllStandardError().toStdString();
    const QStringList all = stakeTexts(whole);
    ASSERT_GT(all.size(), 40);

    std::mt19937 rng(20261214);
    int cutShort = 0;
    for (int round = 0; round < 6; ++round) {
        TempDir dir;
        prepare(dir);
        const qint64 target = std::uniform_int_distribution<qint64>(1, all.size() - 2)(rng) * kStakeRecordSize;
        SCOPED_TRACE(target / kStakeRecordSize);
        QProcess run;
        run.start(QStringLiteral(ZIRCON_CLI_PATH), args(dir));
        ASSERT_TRUE(run.waitForStarted());
        const QString stakes = dir.file(QStringLiteral("Zircon_5x69.lsk"));
        while (run.state() == QProcess::Running && QFileInfo(stakes).size() < target)
            QThread::usleep(200);
        if (run.state() == QProcess::Running) {
            ::kill(static_cast<pid_t>(run.processId()), SIGKILL);
            ++cutShort;
        }
        run.waitForFinished(60000);
        const QStringList left = stakeTexts(dir);
        ASSERT_LE(left.size(), all.size());
        EXPECT_EQ(left, all.mid(0, left.size()));
        expectRatingFollowsStakes(dir);
    }
    // The rounds must have cut runs short, or they proved nothing.
    EXPECT_GE(cutShort, 3);
}

// Checks that read only the stakes placed since the last one leave the same
// stakes file, rating and results as checks that read it all, with stakes
// from before the run in the file (one the archive can check, one it cannot).
TEST(ScriptEngineDurability, ChecksOfTheNewStakesAloneEqualFullChecksOnRandomScripts)
{
    const RegistryOwner registryOwner;
    RandomScripts scripts(20261215);
    int checkedByRuns = 0;
    for (int round = 0; round < 20; ++round) {
        const RandomRun setup = scripts.next(registryOwner.statList());
        SCOPED_TRACE(setup.lines.join(QStringLiteral("\n")).toStdString() + "\n" + setup.generation.toStdString());
        struct Outcome {
            QByteArray stakesFile;
            QByteArray ratingFile;
            std::vector<RatingRow> rating;
            QStringList results;
            QStringList messages;
        };
        const auto runWith = [&](bool fullChecks) {
            ScriptWorkspace data;
            EXPECT_TRUE(data.open(setup));
            const TempDir& dir = data.dir;
            Workspace& ws = data.ws;
            StakesFile& file = *ws.stakes().file();
            const TDrawsArray& draws = ws.archive().draws();
            file.append(makeStakeRecord(StakeKind::Manual, draws[draws.size() - 3].number, 1, TComb{{1, 2, 3, 4, 5}},
                                        QStringLiteral("checkable"), ws.statList()));
            file.append(makeStakeRecord(StakeKind::Manual, draws.back().number + 5, 1, TComb{{6, 7, 8, 9, 10}},
                                        QStringLiteral("future"), ws.statList()));
            file.flush();
            ScriptRunOptions o;
            o.seed = 99;
            o.openLog = false;
            o.fullChecks = fullChecks;
            o.checkOnLine = round % 3 != 0;
            const Script script(setup.lines);
            const ScriptRunResult r =
                setup.test ? ws.scriptEngine().runTest(script, setup.k, o) : ws.scriptEngine().runForecast(script, o);
            Outcome out;
            file.flush();
            out.stakesFile = dir.read(QStringLiteral("Zircon_5x69.lsk"));
            out.ratingFile = dir.read(QStringLiteral("Zircon_5x69.lrt"));
            out.rating = ws.ratings().rows();
            for (const ScriptStakeMade& s : r.stakes)
                out.results.append(QStringLiteral("%1 %2 %3 %4 %5")
                                       .arg(s.drawNumber)
                                       .arg(CombText(s.numbers))
                                       .arg(s.checked ? s.matches : -9)
                                       .arg(s.profit)
                                       .arg(s.comment));
            for (const auto& m : data.host.messages)
                out.messages.append(m.text);
            return out;
        };
        const Outcome incremental = runWith(false);
        const Outcome full = runWith(true);
        EXPECT_EQ(incremental.stakesFile, full.stakesFile);
        EXPECT_EQ(incremental.ratingFile, full.ratingFile);
        EXPECT_EQ(incremental.rating, full.rating);
        EXPECT_EQ(incremental.results, full.results);
        EXPECT_EQ(incremental.messages, full.messages);
        for (const QString& line : incremental.results)
            checkedByRuns += !line.contains(QStringLiteral(" -9 "));
        if (HasFailure())
            break;
    }
    // The runs must have checked stakes of their own, or nothing was compared.
    EXPECT_GT(checkedByRuns, 20);
}
