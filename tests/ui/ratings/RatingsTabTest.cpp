/*
 * Checks the rating tab of a sample main window filled with three rating rows. It covers the tab's
 * page, list, row-count panel and sorting by column, which is written back to the ratings file,
 * and the efficiency display modes with their stored choice. It also covers turning selected rows
 * into script lines, the graph commands with their captions and shortcuts, and the CSV export.
 * SetUp sorts by mean, descending, and routes charts into the charts vector, so each test starts
 * from the same row order and can inspect every chart it opens.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QTabWidget>

#include "core/ChartData.h"
#include "core/TextCodec.h"
#include "shell/Workspace.h"
#include "stakes/Ratings.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/FileDialogs.h"
#include "ui/main/QtHost.h"
#include "ui/ratings/RatingsCommands.h"
#include "ui/ratings/RatingsTab.h"
#include "ui/SampleWindow.h"
#include "ui/scripts/ScriptTab.h"
#include "ui/widgets/TRSortListView.h"

using namespace zircon;

namespace {

// Builds a rating row whose hits[i] counts stakes that matched i numbers; stakes is their sum and
// matched weights each by i. For {1, 1, 2, 0, 0, 0}: stakes = 4, matched = 0 + 1 + 4 = 5, a mean
// of 5 / 4 = 1.250.
RatingRow row(const QString& key, std::array<uint32_t, 6> hits)
{
    RatingRow r;
    // Keys are held as cp1251 bytes, the form the first test compares against after reloading the
    // ratings file.
    r.key = toCp1251(key);
    r.hits = hits;
    for (size_t i = 0; i < hits.size(); ++i) {
        r.stakes += hits[i];
        r.matched += hits[i] * uint32_t(i);
    }
    return r;
}

const QString kScriptKey = QStringLiteral("01.002: note @ FULL:0#FIRST + TSF#NUMS:100#WMV:10#SV:2");

class RatingsTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ws().ratings().setRows({row(QStringLiteral("Вручную"), {5, 1, 0, 0, 0, 0}),
                                row(kScriptKey, {1, 1, 2, 0, 0, 0}), row(QStringLiteral("b"), {0, 0, 0, 3, 0, 0})});
        // Descending mean gives b (9 / 3), then the script row (5 / 4), then "Вручную" (1 / 6);
        // every test relies on this row order.
        ASSERT_TRUE(ws().sortRatings(RatingColMean, true));
        // Charts are collected with their captions instead of being shown, so the graph test can
        // inspect them.
        w->ratingsCommands()->setChartShower([this](const ChartData& data, const QString& caption) {
            charts.push_back({data, caption});
        });
    }
    // Clears the answerer the export test installs, whose lambda refers to a local path that would
    // dangle after that test.
    void TearDown() override { setFileDialogAnswerer({}); }

    Workspace& ws() { return w->workspace(); }
    TRSortListView* list() { return w->ratingsTab()->list(); }
    QString cell(int r, int c) { return list()->model()->index(r, c).data().toString(); }
    // Replaces the selection with whole rows given by index; an empty list leaves nothing
    // selected.
    void select(std::initializer_list<int> rows)
    {
        list()->clearSelection();
        for (int r : rows)
            list()->selectionModel()->select(list()->model()->index(r, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    bool enabled(const char* name) { return w->actions().enabledNow(QString::fromLatin1(name)); }

    test::SampleWindow w;
    std::vector<std::pair<ChartData, QString>> charts;
};

}  // namespace

TEST_F(RatingsTabTest, ListsTheRatingInItsOrderWithTheRowCountPanel)
{
    const int page = w->rightPages()->indexOf(w->ratingsTab());
    ASSERT_GE(page, 0);
    EXPECT_EQ(w->rightPages()->tabText(page), QStringLiteral("Рейтинг"));
    EXPECT_EQ(list()->objectName(), QStringLiteral("lvRatings"));
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list()->model()->columnCount(), kRatingColumns);
    EXPECT_EQ(w->host().statusText(kRatingsPanel), QStringLiteral("Рейтинг: 3"));
    // Sorted by "Среднее", descending: b (3.000), the script row (0.750), "Вручную" (0.167).
    EXPECT_EQ(cell(0, 0), QStringLiteral("b"));
    // Column 3 holds matched / stakes to three places, 5 / 4 for the script row.
    EXPECT_EQ(cell(1, 3), QStringLiteral("1.250"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("Вручную"));
    EXPECT_EQ(list()->header()->sortIndicatorSection(), RatingColMean);

    // A click on "Ставок" sorts the rating itself, ascending, and saves it.
    list()->headingClicked(RatingColStakes);
    // The click changes the workspace's own sort, not just the view, and a column other than the
    // current one starts ascending.
    EXPECT_EQ(ws().ratingsSortColumn(), RatingColStakes);
    EXPECT_FALSE(ws().ratingsDescending());
    // Ascending by stakes gives b (3), then the script row (4), then "Вручную" (6).
    EXPECT_EQ(cell(0, 0), QStringLiteral("b"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("Вручную"));
    Ratings saved;
    // Reloading the ratings file shows the new order was written, with b as the first stored row.
    saved.load(ws().paths().ratings);
    ASSERT_EQ(saved.count(), 3);
    EXPECT_EQ(saved.rows()[0].key, QByteArray("b"));
    // A second click on the same column reverses it, so the row with the most stakes comes first.
    list()->headingClicked(RatingColStakes);
    EXPECT_EQ(cell(0, 0), QStringLiteral("Вручную"));
}

TEST_F(RatingsTabTest, DisplayModesChangeTheEfficiencyColumnsAndAreStored)
{
    // Row 2 is "Вручную" under the order from SetUp; its text is kept to show that the mode change
    // alters it.
    const QString before = cell(2, RatingColEff0);
    EXPECT_TRUE(w->actions().action(QStringLiteral("RatingsEffMode1"))->isChecked());
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("RatingsEffMode0")));
    // Refreshes the actions' states before their check marks are read.
    w->actions().updateStates();
    EXPECT_TRUE(w->actions().action(QStringLiteral("RatingsEffMode0"))->isChecked());
    EXPECT_FALSE(w->actions().action(QStringLiteral("RatingsEffMode1"))->isChecked());
    // Six stakes expect 6 * 7624512 / 11238513 = 4.07 without a match.
    EXPECT_EQ(cell(2, RatingColEff0), QStringLiteral("4"));
    EXPECT_NE(before, cell(2, RatingColEff0));
    // The chosen mode is written to the form state under TFormMain as its index.
    EXPECT_EQ(ws().formState().loadOrEmpty().value(QStringLiteral("TFormMain"), QStringLiteral("RatingsEffMode")),
              QStringLiteral("0"));
}

TEST_F(RatingsTabTest, SelectedRowsBecomeScriptLinesAndTheScriptShows)
{
    EXPECT_FALSE(enabled("RatingsToScript"));
    select({1});
    ASSERT_TRUE(enabled("RatingsToScript"));
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("RatingsToScript")));
    ASSERT_EQ(ws().script().count(), 1);
    // The expected line begins with the filters that follow "@" in kScriptKey, with its " + "
    // written as "|".
    EXPECT_TRUE(ws().script().script().lines()[0].startsWith(QStringLiteral("FULL:0#FIRST|TSF#NUMS:100")));
    // The command also brings the script page forward, and for a usable key it shows no message.
    EXPECT_EQ(w->rightPages()->currentWidget(), static_cast<QWidget*>(w->scriptTab()));
    EXPECT_TRUE(w.shown.empty());

    // "Вручную" holds no filter: told by name, and the script stays.
    select({2});
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("RatingsToScript")));
    EXPECT_EQ(ws().script().count(), 1);
    ASSERT_EQ(w.shown.size(), 1u);
    EXPECT_TRUE(w.shown[0].contains(QStringLiteral("Вручную")));
}

TEST_F(RatingsTabTest, GraphsOpenWithTheirCaptionsAndStakeGraphsNeedStakes)
{
    EXPECT_FALSE(enabled("RatingsGraphOverlap"));
    EXPECT_FALSE(enabled("StakesGraphDraws"));
    select({0, 1});
    // Rows 0 and 1 are b and the script row; selecting them enables the rating graph but not the
    // stake overlap graph.
    EXPECT_FALSE(enabled("StakesGraphOverlap"));
    ASSERT_TRUE(enabled("RatingsGraphOverlap"));
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("RatingsGraphOverlap")));
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0].second, QStringLiteral("График количества совпадений для выделенных строк рейтинга"));
    // Three series for two selected rows: series 1 and 2 carry the row keys in list order, b first
    // and then the script key.
    ASSERT_EQ(charts[0].first.series.size(), 3u);
    EXPECT_EQ(charts[0].first.series[1].title, QStringLiteral("b"));
    EXPECT_EQ(charts[0].first.series[2].title, kScriptKey);
    EXPECT_EQ(w->host().statusText(kProgressPanel), QString());

    const struct {
        const char* name;
        QKeySequence key;
    } keys[] = {{"RatingsRefresh", QKeySequence(Qt::Key_F5)},
                {"StakesGraphDraws", QKeySequence(Qt::Key_F6)},
                {"StakesGraphOverlap", QKeySequence(Qt::CTRL | Qt::Key_F6)},
                {"StakesGraphProfits", QKeySequence(Qt::ALT | Qt::Key_F6)}};
    for (const auto& k : keys)
        EXPECT_EQ(w->actions().action(QString::fromLatin1(k.name))->shortcut(), k.key) << k.name;
}

TEST_F(RatingsTabTest, ExportWritesTheCsvTheDialogNames)
{
    // The answerer stands in for the save dialog: it checks that the request is a save with the
    // csv suffix and returns this path.
    const QString path = w.dir.file(QStringLiteral("out.csv"));
    setFileDialogAnswerer([&](const FileDialogRequest& r) {
        EXPECT_TRUE(r.save);
        EXPECT_EQ(r.defaultSuffix, QStringLiteral("csv"));
        return path;
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("RatingsExport")));
    // The file is decoded from cp1251 and split on CRLF into five pieces. lines[1] is the top row,
    // b, with its quoted key, stakes, matched and mean separated by ';'.
    const QStringList lines = fromCp1251(w.dir.read(QStringLiteral("out.csv"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"b\";3;9;3.000;")));
}
