/*
 * Tests the shell's archive views and tools on a three-draw archive written into a temporary
 * folder: week counts and charts, week filters on the full combination list, draw graphs, repeats
 * and sums distribution. Before each test the fixture writes the archive, builds a Workspace on a
 * FakeHost, loads the archive and rebuilds the registry. Every view takes that workspace, and
 * DrawGraphsView also reads the graph type chosen in a StatisticsView. FakeHost records panels,
 * messages and progress calls, so the tests check what the user would see. A graph method that
 * throws on one draw shows how a failure during a build is reported.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <memory>

#include "core/DrawArchive.h"
#include "core/MainFormKeys.h"
#include "shell/ArchiveTools.h"
#include "shell/DrawGraphsView.h"
#include "shell/StatisticsView.h"
#include "shell/WeekView.h"
#include "shell/Workspace.h"
#include "core/Error.h"
#include "stats/StatClassInfo.h"
#include "stats/TCustomStat.h"
#include "support/DrawFixtures.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::FakeHost;
using zircon::test::makeDraw;
using zircon::test::TempDir;

namespace {

// C(n, 5).
uint64_t choose5(uint64_t n)
{
    // The product is divided only at the end, so it stays exact. For example, 69 gives
    // 69·68·67·66·65/120 = 11238513.
    return n < 5 ? 0 : n * (n - 1) * (n - 2) * (n - 3) * (n - 4) / 120;
}

// A graph method whose value is the draw's first number, failing on the
// draw numbered 13.
class ZFirstOrFail : public TCustomGraphStat {
public:
    using TCustomGraphStat::TCustomGraphStat;
    // Keys each combination by its first number.
    void CombKeys(const uint8_t* nums, KeyList& keys) const override { keys.addK1(nums[0]); }
    bool CombMatches(const TComb&, const TStatDrawArray&, int, bool, bool) override { return false; }
    // Throws on draw 13; otherwise it gives the base class's value.
    int32_t CombGraphValue(const uint8_t* nums, int index, int end, bool sorted) override
    {
        if (GetDraw(index, sorted).number == 13)
            throw Error(QStringLiteral("сбой метода"));
        return TCustomGraphStat::CombGraphValue(nums, index, end, sorted);
    }
};
// Registered alone in the last test, so it is the only graph entry there.
const StatClassInfo kFirstOrFail = statClass<ZFirstOrFail>(
    StatClassInfo{.className = "ZFirstOrFail", .codeFormat = "ZF", .titleFormat = "сбойный", .group = 0, .flags = 0});

class ArchiveViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Monday 5, Tuesday 6 and Wednesday 7 January 2026.
        dir.write(QStringLiteral("Zircon_5x69.ldr"),
                  encodeArchive({makeDraw(11, {1, 2, 3, 4, 5}, 1, "01/05/2026"),
                                 makeDraw(12, {1, 20, 30, 40, 50}, 1, "01/06/2026"),
                                 makeDraw(13, {5, 6, 7, 8, 9}, 1, "01/07/2026")}));
        ws = std::make_unique<Workspace>(dir.path(), host);
        ASSERT_TRUE(ws->loadArchive());
        ws->rebuildRegistry();
    }
    void fullList()
    {
        // Generates all C(69,5) combinations, so filter results can be counted exactly.
        ws->combs().reserveFullSet();
        ASSERT_TRUE(ws->combs().generate(0, {}));
    }

    TempDir dir;
    FakeHost host;
    std::unique_ptr<Workspace> ws;
};

TEST_F(ArchiveViewsTest, WeekRebuildsOnlyWhenItsInputsChange)
{
    WeekView week(*ws);
    EXPECT_TRUE(week.rebuild(false));
    // counts().at(number, day), with Monday as 1: number 1 on Monday from draw 11, number 5 on
    // Wednesday from draw 13.
    EXPECT_EQ(week.counts().at(1, 1), 1);
    EXPECT_EQ(week.counts().at(5, 3), 1);
    EXPECT_EQ(host.panels[kProgressPanel], QString());  // cleared after the build
    // false means nothing was rebuilt because no input changed; passing true forces a rebuild.
    EXPECT_FALSE(week.rebuild(false));
    EXPECT_TRUE(week.rebuild(true));
    // The offset hides the Wednesday draw.
    ASSERT_TRUE(ws->setDrawsOffset(1));
    EXPECT_TRUE(week.rebuild(false));
    EXPECT_EQ(week.counts().at(5, 3), 0);
    // With draw 13 hidden, number 1 on Tuesday still comes from draw 12.
    EXPECT_EQ(week.counts().at(1, 2), 1);
    // A window of one draw.
    ASSERT_TRUE(week.setWindowLength(1));
    // A window of 0 is refused and the length stays 1.
    EXPECT_FALSE(week.setWindowLength(0));
    EXPECT_EQ(week.windowLength(), 1);
    EXPECT_TRUE(week.rebuild(false));
    // A window of one covers only the latest visible draw, draw 12 on Tuesday.
    EXPECT_EQ(week.counts().at(1, 1), 0);
    EXPECT_EQ(week.counts().at(1, 2), 1);
}

TEST_F(ArchiveViewsTest, WeekChartModeAndTypeAreStoredWhenToggled)
{
    WeekView week(*ws);
    week.rebuild(true);
    week.toggleChartMode();
    EXPECT_EQ(int(week.chartMode()), 1);
    EXPECT_EQ(MainFormKeys::read(ws->formState()).weekChartMode, 1);
    // Number 1 across the days.
    ASSERT_EQ(week.chart(1, 1).series.size(), 1u);
    // Seven points, one per weekday.
    EXPECT_EQ(week.chart(1, 1).series[0].points.size(), 7u);
    week.toggleChartMode();
    EXPECT_EQ(int(week.chartMode()), 0);
    EXPECT_EQ(MainFormKeys::read(ws->formState()).weekChartMode, 0);
    week.toggleChartType();
    EXPECT_TRUE(week.lineChart());
    EXPECT_TRUE(MainFormKeys::read(ws->formState()).weekChartType);
    EXPECT_EQ(int(week.chart(1, 1).series[0].kind), int(ChartSeries::Kind::Line));
}

TEST_F(ArchiveViewsTest, WeekFilterKeepsOrDeletesTheSelectedNumberColumns)
{
    fullList();
    WeekView week(*ws);
    ASSERT_TRUE(week.canFilter());
    // Columns 10 to 12 on any rows, empty cells or not.
    ASSERT_TRUE(week.filter(10, 12, false));
    // Keeping numbers 10 to 12 leaves every combination holding at least one of them: C(69,5) −
    // C(66,5).
    EXPECT_EQ(ws->combs().list().count(), choose5(69) - choose5(66));
    ASSERT_EQ(ws->combs().appliedFilters().count(), 1);
    EXPECT_EQ(ws->combs().appliedFilters().row(0).source, QStringLiteral("Неделя"));
    EXPECT_EQ(ws->combs().appliedFilters().row(0).values, QStringLiteral("10; 11; 12"));
    EXPECT_EQ(ws->combs().appliedFilters().row(0).mark, FilterMark::Keep);
    ASSERT_TRUE(ws->combs().undo());

    // A selection reaching into the day names' column takes its numbers only.
    ASSERT_TRUE(week.filter(0, 1, true));
    // Column 0 holds day names, so only number 1 is deleted, leaving C(68,5).
    EXPECT_EQ(ws->combs().list().count(), choose5(68));
    EXPECT_EQ(ws->combs().appliedFilters().row(0).values, QStringLiteral("1"));
    EXPECT_EQ(ws->combs().appliedFilters().row(0).mark, FilterMark::Delete);
}

TEST_F(ArchiveViewsTest, AWeekSelectionWithoutNumbersIsRefusedBeforeTheUndoCopy)
{
    fullList();
    WeekView week(*ws);
    // Column numbers are the numbers themselves, so this deletes every combination holding 5.
    ASSERT_TRUE(week.filter(5, 5, true));
    const size_t afterFirst = ws->combs().list().count();
    ASSERT_TRUE(ws->combs().canUndo());
    // Only the day names selected: the message, and the previous step can
    // still be undone to the full list.
    EXPECT_FALSE(week.filter(0, 0, false));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("В выделенном диапазоне нет значений для фильтра!"));
    EXPECT_EQ(ws->combs().list().count(), afterFirst);
    EXPECT_EQ(ws->combs().appliedFilters().count(), 1);
    ASSERT_TRUE(ws->combs().undo());
    EXPECT_EQ(ws->combs().list().count(), choose5(69));
}

TEST_F(ArchiveViewsTest, DrawGraphOfTheChosenGraphType)
{
    StatisticsView choosers(*ws);
    choosers.FillStatChoosers(false, false);
    DrawGraphsView graphs(*ws, choosers);
    int sums = -1;
    // Finds the index of the SUMS entry. The last match wins if the code occurs twice.
    for (size_t i = 0; i < choosers.graphEntries().size(); ++i)
        if (choosers.graphEntries()[i].code == QStringLiteral("SUMS"))
            sums = int(i);
    ASSERT_GE(sums, 0);
    choosers.setGraphIndex(sums);
    ASSERT_TRUE(graphs.canDraw());
    EXPECT_TRUE(graphs.rebuild(false));
    // Sums 15, 141, 35.
    ASSERT_EQ(graphs.graph().points.size(), 3u);
    // Draw 12 sums to 1+20+30+40+50 = 141.
    EXPECT_EQ(graphs.graph().points[1], (DrawGraphPoint{12, 141}));
    EXPECT_DOUBLE_EQ(graphs.graph().average, (15 + 141 + 35) / 3.0);
    EXPECT_EQ(graphs.graph().mostFrequent, 15);
    ASSERT_EQ(graphs.chart().series.size(), 3u);
    EXPECT_EQ(graphs.chart().series[0].title, choosers.graphEntries()[size_t(sums)].text);
    // Same inputs, so no rebuild.
    EXPECT_FALSE(graphs.rebuild(false));

    ASSERT_TRUE(graphs.setGraphLength(1));
    EXPECT_TRUE(graphs.rebuild(false));
    // A length of one keeps only draw 13, whose sum is 5+6+7+8+9 = 35.
    EXPECT_EQ(graphs.graph().points, (std::vector<DrawGraphPoint>{{13, 35}}));

    // Without a chosen type there is nothing to draw.
    choosers.setGraphIndex(-1);
    EXPECT_FALSE(graphs.canDraw());
    // With no type chosen, a rebuild clears the chart without a message.
    EXPECT_TRUE(graphs.rebuild(false));
    EXPECT_TRUE(graphs.chart().series.empty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ArchiveViewsTest, RepeatsRunBehindTheProgressWindowOverTheWholeArchive)
{
    // The offset does not apply to the tool.
    ASSERT_TRUE(ws->setDrawsOffset(2));
    const RepeatsRun run = runRepeatsAnalysis(*ws, 100, 100);
    // 13 shares 5 with 11; 12 shares 1 with 11.
    const std::vector<RepeatsRow> expected{{13, 1, {11}}, {12, 1, {11}}};
    EXPECT_EQ(run.result.rows, expected);
    ASSERT_EQ(run.chart.series.size(), 1u);
    EXPECT_EQ(run.chart.series[0].points.size(), 2u);
    ASSERT_FALSE(host.progressUpdates.empty());
    EXPECT_EQ(host.progressUpdates.front().text, QStringLiteral("Идет сбор статистики...."));
    // The maximum of 3 is the whole archive's draw count, offset ignored.
    EXPECT_EQ(host.progressUpdates.front().maximum, 3);
    EXPECT_EQ(host.progressUpdates.back().text, QStringLiteral("Создание графиков..."));
    EXPECT_EQ(host.progressCloses, 2);
    EXPECT_FALSE(ws->busy());

    // A progress window already open: the tool says so and shows nothing.
    ws->progress().start(QStringLiteral("другая работа"), 10);
    // Refused because the progress window was opened above.
    const RepeatsRun refused = runRepeatsAnalysis(*ws, 100, 100);
    ws->progress().close();
    EXPECT_TRUE(refused.result.rows.empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("Окно индикатора уже создано!"));
    EXPECT_FALSE(ws->busy());
}

TEST_F(ArchiveViewsTest, SumsDistributionChartOfTheWholeArchive)
{
    ASSERT_TRUE(ws->setDrawsOffset(2));
    const ChartData chart = runSumsDistribution(*ws);
    ASSERT_EQ(chart.series.size(), 5u);
    // Sums 15, 141 and 35 once each, whatever the offset.
    EXPECT_EQ(chart.series[0].points.size(), 3u);
    EXPECT_EQ(host.panels[kProgressPanel], QString());
    EXPECT_FALSE(ws->busy());
}

TEST_F(ArchiveViewsTest, AFailingGraphKeepsItsValuesSoFarAndIsTriedAgain)
{
    // Only the failing class is registered, so the chooser has one graph entry.
    ws->statList().setRegistrationTable({&kFirstOrFail});
    ws->statList().RegisterAll();
    StatisticsView choosers(*ws);
    choosers.FillStatChoosers(false, false);
    ASSERT_EQ(choosers.graphEntries().size(), 1u);
    choosers.setGraphIndex(0);
    DrawGraphsView graphs(*ws, choosers);
    EXPECT_TRUE(graphs.rebuild(false));
    // Draws 11 and 12 were valued; 13 failed: no average, no mode.
    EXPECT_EQ(graphs.graph().points, (std::vector<DrawGraphPoint>{{11, 1}, {12, 1}}));
    EXPECT_FALSE(graphs.graph().complete);
    ASSERT_EQ(graphs.chart().series.size(), 1u);
    EXPECT_EQ(graphs.chart().series[0].points.size(), 2u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("сбой метода"));
    EXPECT_FALSE(ws->busy());
    EXPECT_EQ(host.panels[kProgressPanel], QString());
    // The same inputs build again instead of keeping the broken graph.
    EXPECT_TRUE(graphs.rebuild(false));
    // A second message shows the failing build really ran again.
    EXPECT_EQ(host.messages.size(), 2u);
    // Without the failing draw the graph is whole.
    ASSERT_TRUE(ws->setDrawsOffset(1));
    EXPECT_TRUE(graphs.rebuild(false));
    EXPECT_TRUE(graphs.graph().complete);
    // A complete graph has three series, while the broken one had only its value series.
    EXPECT_EQ(graphs.chart().series.size(), 3u);
}

}  // namespace
