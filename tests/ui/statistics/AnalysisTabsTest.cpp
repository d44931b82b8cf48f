/*
 * Runs the main window over a copy of the sample archive, with startup kept offline, to check the
 * analysis pages: the week grid and its filter, the draws graph tab, the repeats dialog and the
 * sums distribution window. The fixture also loads the same archive into m_fixture, so expected
 * figures are computed independently of the window. open() builds a window whose answerer records
 * messages and answers no. Settings are checked by reading the .frm file with IniStore after the
 * window closes, or by opening a second window.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

#include <memory>

#include "core/DrawArchive.h"
#include "core/DrawDate.h"
#include "core/IniStore.h"
#include "core/MainFormKeys.h"
#include "shell/Workspace.h"
#include "support/OfflineStart.h"
#include "support/TempDir.h"
#include "ui/main/ActionSet.h"
#include "charts/ChartWidget.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/draws/DrawGraphsTab.h"
#include "ui/main/QtHost.h"
#include "ui/draws/RepeatsModel.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/widgets/TFormGraph.h"
#include "ui/main/TFormMain.h"
#include "ui/draws/TFormRepeats.h"
#include "ui/statistics/WeekGridModel.h"
#include "ui/statistics/WeekTab.h"
#include "views/RepeatsAnalysis.h"

namespace zircon {
namespace {

// Binomial coefficient C(n,5). The product of five consecutive integers is divisible by 120, so
// the division is exact. For n=69: 69·68·67·66·65/120 = 11238513.
long long choose5(long long n)
{
    return n * (n - 1) * (n - 2) * (n - 3) * (n - 4) / 120;
}

class AnalysisTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::keepStartOffline(m_dir);
        m_dir.copyArchive();
        // Loaded from the copied archive, so expectations use the same draws the window reads.
        m_fixture.load(m_dir.file(QStringLiteral("Zircon_5x69.ldr")));
    }
    void TearDown() override { setDialogRunner({}); }

    // Each call builds a fresh window from the same data directory, which lets a test close one
    // window and reopen to check stored settings.
    std::unique_ptr<TFormMain> open()
    {
        TFormMain::StartOptions options;
        options.dataDir = m_dir.path();
        auto w = std::make_unique<TFormMain>(options);
        w->host().setAnswerer([this](MessageKind, const QString& text, bool) {
            m_shown.push_back(text);
            return false;
        });
        // Replaces the program ender with one that does nothing.
        w->setProgramEnder([] {});
        w->runStartupNow();
        QCoreApplication::processEvents();
        return w;
    }

    test::TempDir m_dir;
    DrawArchive m_fixture;
    QStringList m_shown;
};

TEST_F(AnalysisTabsTest, WeekGridShowsTheCountsOfItsWindowByTheDrawDates)
{
    auto w = open();
    WeekTab& week = *w->weekTab();
    w->rightPages()->setCurrentWidget(&week);
    const QAbstractItemModel* grid = week.grid()->model();
    ASSERT_EQ(grid->rowCount(), 7);
    ASSERT_EQ(grid->columnCount(), 69);
    EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString(), QStringLiteral("1"));
    EXPECT_EQ(grid->headerData(6, Qt::Vertical).toString(), weekDayName(7));
    // The last 1000 draws, counted here from their dates.
    int expected[70][8] = {};
    // high() is the index of the last draw, so the loop covers the last 1000 draws, the window the
    // grid is expected to count.
    for (int i = m_fixture.high() - 999; i <= m_fixture.high(); ++i) {
        const TDraw& d = m_fixture.draws()[size_t(i)];
        const int day = ParseDrawDate(QString::fromLatin1(d.date())).dayOfWeek();
        for (uint8_t n : d.nums)
            ++expected[n][day];
    }
    int max = 0;
    for (int n = 1; n <= 69; ++n)
        for (int d = 1; d <= 7; ++d) {
            // Grid row d-1 is weekday d and column n-1 is number n; a zero count shows as empty
            // text.
            const QString text = grid->index(d - 1, n - 1).data().toString();
            ASSERT_EQ(text, expected[n][d] ? QString::number(expected[n][d]) : QString()) << n << " " << d;
            max = std::max(max, expected[n][d]);
        }
    // The largest count is pure red, an empty cell keeps its background.
    for (int n = 1; n <= 69; ++n)
        for (int d = 1; d <= 7; ++d) {
            const QVariant bg = grid->index(d - 1, n - 1).data(Qt::BackgroundRole);
            // Only the extremes are checked: the largest count must be pure red, and a zero cell
            // must have no background value.
            if (expected[n][d] == max) {
                EXPECT_EQ(bg.value<QColor>(), QColor(255, 0, 0));
            } else if (expected[n][d] == 0) {
                EXPECT_FALSE(bg.isValid());
            }
        }
    // The chart of the current cell: Monday across the numbers.
    ASSERT_EQ(week.chart()->data().series.size(), 1u);
    // One point per number, 1 to 69.
    EXPECT_EQ(week.chart()->data().series[0].points.size(), 69u);
}

// The first window selects a block, filters with it, changes the chart options and window length,
// recalculates and hides the tab. After it closes, both the .frm file and a second window must
// reflect all of those settings.
TEST_F(AnalysisTabsTest, WeekFilterKeepsTheSelectedNumberColumnsAndItsOptionsAreKept)
{
    {
        auto w = open();
        WeekTab& week = *w->weekTab();
        w->rightPages()->setCurrentWidget(&week);
        ActionSet& actions = w->actions();
        // Columns of numbers 10 to 12, from Tuesday to Sunday.
        auto* selection = week.grid()->selectionModel();
        // Rows 1 to 6 are Tuesday to Sunday, and columns 9 to 11 are numbers 10 to 12;
        // selectedColumns reports numbers, not column indexes.
        selection->select(QItemSelection(week.grid()->model()->index(1, 9), week.grid()->model()->index(6, 11)),
                          QItemSelectionModel::ClearAndSelect);
        int left = 0, right = 0;
        ASSERT_TRUE(week.selectedColumns(left, right));
        EXPECT_EQ(left, 10);
        EXPECT_EQ(right, 12);
        // Refreshes command states so the filter command sees the new selection.
        w->updateCommandStates();
        ASSERT_TRUE(actions.trigger(QStringLiteral("WeekFilter_Include")));
        // Including 10 to 12 keeps every combination with at least one of them: C(69,5) − C(66,5)
        // = 11238513 − 8936928 = 2301585.
        EXPECT_EQ(static_cast<long long>(w->workspace().combs().list().count()), choose5(69) - choose5(66));
        EXPECT_EQ(w->workspace().combs().appliedFilters().row(0).values, QStringLiteral("10; 11; 12"));

        ASSERT_TRUE(actions.trigger(QStringLiteral("ViewWeekChartMode")));
        ASSERT_TRUE(actions.trigger(QStringLiteral("ViewWeekChartType")));
        week.setWindowLength(300);
        ASSERT_TRUE(actions.trigger(QStringLiteral("WeekStatCalc")));
        // Hidden, the tab's commands wait.
        ASSERT_TRUE(actions.trigger(QStringLiteral("TabWeek")));
        EXPECT_FALSE(week.tabShown());
        EXPECT_FALSE(actions.enabledNow(QStringLiteral("WeekStatCalc")));
        EXPECT_FALSE(actions.enabledNow(QStringLiteral("WeekFilter_Exclude")));
        // The settings are expected in the .frm file once the window is closed.
        w->close();
    }
    IniStore frm(m_dir.file(QStringLiteral("Zircon_5x69.frm")));
    EXPECT_EQ(frm.readInt(kMainFormSection, mainform::kWeekLen, 0), 300);
    // Triggering the mode and type commands once each is expected to store mode 1 and a chart type
    // of true.
    EXPECT_EQ(frm.readInt(kMainFormSection, mainform::kWeekChartMode, 0), 1);
    EXPECT_TRUE(frm.readBool(kMainFormSection, mainform::kWeekChartType, false));
    EXPECT_FALSE(frm.readBool(kMainFormSection, mainform::kTabWeek, true));
    auto w = open();
    EXPECT_FALSE(w->weekTab()->tabShown());
    EXPECT_EQ(w->weekTab()->view().windowLength(), 300);
    EXPECT_EQ(int(w->weekTab()->view().chartMode()), 1);
    EXPECT_TRUE(w->weekTab()->view().lineChart());
}

// The graph tab's chooser must list the statistics view's graph entries. Choosing SUMS gives three
// series, the first with 100 points ending at the last draw's number and sum. The marks box
// switches the first series' point labels, and a length of 10 applies at the next DrawsGraphDraw
// and is saved on close.
TEST_F(AnalysisTabsTest, GraphTabChartsTheChosenGraphStatistic)
{
    auto w = open();
    DrawGraphsTab& graphs = *w->graphsTab();
    // The same entries as the statistics view's graph chooser.
    const auto& entries = w->statisticsTab()->view().graphEntries();
    ASSERT_EQ(graphs.typeChooser()->count(), int(entries.size()));
    int sums = -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].code == QStringLiteral("SUMS"))
            sums = int(i);
    ASSERT_GE(sums, 0);
    w->rightPages()->setCurrentWidget(&graphs);
    graphs.typeChooser()->setCurrentIndex(sums);
    const ChartData& chart = graphs.chart()->data();
    ASSERT_EQ(chart.series.size(), 3u);
    ASSERT_EQ(chart.series[0].points.size(), 100u);
    EXPECT_EQ(chart.series[0].points.back().x, m_fixture.draws().back().number);
    EXPECT_EQ(chart.series[0].points.back().y, m_fixture.draws().back().sum());
    // The marks box shows the values' marks.
    auto* values = qobject_cast<QLineSeries*>(graphs.chart()->chart()->series().value(0));
    ASSERT_NE(values, nullptr);
    EXPECT_FALSE(values->pointLabelsVisible());
    graphs.marksBox()->setChecked(true);
    EXPECT_TRUE(values->pointLabelsVisible());

    // A shorter window on Enter of the length field takes effect at the next build.
    graphs.setGraphLength(10);
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsGraphDraw")));
    EXPECT_EQ(graphs.chart()->data().series[0].points.size(), 10u);
    w->close();
    IniStore frm(m_dir.file(QStringLiteral("Zircon_5x69.frm")));
    EXPECT_EQ(frm.readInt(kMainFormSection, mainform::kDrawsGraphLen, 0), 10);
}

TEST_F(AnalysisTabsTest, RepeatsDialogListsTheRowsAndKeepsItsFields)
{
    auto w = open();
    int shown = 0;
    // On the first open, the runner checks that the initial analysis used 100 and 100, then
    // recalculates with 5 and 1241 and compares against analyzeRepeats. The dialog is rejected,
    // yet both fields must still be stored, and the second open must start with the results for 5
    // and 1241.
    setDialogRunner([&](QDialog& dialog) {
        auto* repeats = qobject_cast<TFormRepeats*>(&dialog);
        EXPECT_NE(repeats, nullptr);
        if (!repeats)
            return int(QDialog::Rejected);
        ++shown;
        // Analysed once before it shows, with the defaults.
        const RepeatsResult expected = analyzeRepeats(m_fixture.draws(), 100, 100);
        EXPECT_EQ(repeats->model()->rows(), expected.rows);
        // One series per match count, up to maxMatches.
        EXPECT_EQ(repeats->chart()->data().series.size(), size_t(expected.maxMatches));
        repeats->lengthEdit()->setValue(5);
        repeats->depthEdit()->setValue(1241);
        repeats->calculate();
        EXPECT_EQ(repeats->model()->rows(), analyzeRepeats(m_fixture.draws(), 5, 1241).rows);
        // The draws column of each row shows that row's earlierText.
        EXPECT_EQ(repeats->model()->index(0, RepeatsModel::ColDraws).data().toString(),
                  repeats->model()->rows()[0].earlierText());
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("AnalyzeRepeats")));
    EXPECT_EQ(shown, 1);
    IniStore frm(m_dir.file(QStringLiteral("Zircon_5x69.frm")));
    EXPECT_EQ(frm.readInt(u"TFormRepeats", u"DrawsLength", 0), 5);
    EXPECT_EQ(frm.readInt(u"TFormRepeats", u"DrawsDeep", 0), 1241);
    setDialogRunner([&](QDialog& dialog) {
        auto* repeats = qobject_cast<TFormRepeats*>(&dialog);
        EXPECT_NE(repeats, nullptr);
        if (repeats) {
            EXPECT_EQ(repeats->model()->rows().size(), analyzeRepeats(m_fixture.draws(), 5, 1241).rows.size());
        }
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("AnalyzeRepeats")));
}

TEST_F(AnalysisTabsTest, SumsDistributionOpensTheGraphWindow)
{
    auto w = open();
    QString caption;
    size_t seriesCount = 0;
    size_t actualPoints = 0;
    // The caption, series count and first-series size are copied out inside the runner so they can
    // be checked after trigger returns.
    setDialogRunner([&](QDialog& dialog) {
        auto* graph = qobject_cast<TFormGraph*>(&dialog);
        EXPECT_NE(graph, nullptr);
        if (graph) {
            caption = graph->windowTitle();
            seriesCount = graph->chart()->data().series.size();
            actualPoints = graph->chart()->data().series[0].points.size();
        }
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("TotalSumCombs")));
    EXPECT_EQ(caption, QStringLiteral("Распределение сумм тиражей и всех возможных комбинаций"));
    EXPECT_EQ(seriesCount, 5u);
    // One point per sum that some draw of the archive has.
    std::set<int> sums;
    for (const TDraw& d : m_fixture.draws())
        sums.insert(d.sum());
    // The first series has one point per distinct draw sum; the set removes repeated sums.
    EXPECT_EQ(actualPoints, sums.size());
}

}  // namespace
}  // namespace zircon
