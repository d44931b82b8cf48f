/*
 * Drives the main window's statistics tab over a copied draw archive, checking its method chooser,
 * table, chart, search field, window-length field and the state it saves. Each test builds a
 * TFormMain on the temporary data directory through open(), which records every message and
 * answers Yes only to questions containing m_yesTo. The helpers read the table in its shown,
 * sorted order, select rows by their value text and choose a method by its code. Expected
 * combination counts for the filter commands come from choose(), against kFullSet, the C(69, 5)
 * combinations present before any filter.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLineSeries>
#include <QStringListModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>
#include <memory>

#include "core/DrawArchive.h"
#include "core/Lottery.h"
#include "core/MainFormKeys.h"
#include "shell/CombCommands.h"
#include "shell/StatisticsView.h"
#include "shell/Workspace.h"
#include "support/OfflineStart.h"
#include "support/TempDir.h"
#include "ui/main/ActionSet.h"
#include "ui/combs/CombsTab.h"
#include "stats/StatClassInfo.h"
#include "ui/main/QtHost.h"
#include "ui/statistics/StatTableModel.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/main/TFormMain.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {
namespace {

// C(n, k) for the hand counts of the filter results.
long long choose(int n, int k)
{
    // Each step multiplies before dividing, and the running value is always a binomial
    // coefficient, so the division is exact: choose(68, 4) goes 65, 2145, 47905, 814385.
    long long r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// C(69, 5) = 11238513, the count of all five-number combinations before any filter.
const long long kFullSet = choose(69, 5);

class StatisticsTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::keepStartOffline(m_dir);
        m_dir.copyArchive();
        // Loads the same archive file the window will read, so expected window ends come from the
        // data under test.
        m_fixture.load(m_dir.file(QStringLiteral("Zircon_5x69.ldr")));
    }

    // Builds a new window on each call, which lets a test close one window and open a second on
    // the same directory.
    std::unique_ptr<TFormMain> open()
    {
        TFormMain::StartOptions options;
        options.dataDir = m_dir.path();
        auto w = std::make_unique<TFormMain>(options);
        w->host().setAnswerer([this](MessageKind, const QString& text, bool) {
            m_shown.push_back(text);
            // Yes only when m_yesTo is set and appears in the text; every other question, and
            // every question while m_yesTo is empty, gets No.
            return !m_yesTo.isEmpty() && text.contains(m_yesTo);
        });
        w->setProgramEnder([] {});
        w->runStartupNow();
        QCoreApplication::processEvents();
        return w;
    }

    // Questions holding this text are answered Yes, all others No.
    QString m_yesTo;

    static StatisticsTab& tab(TFormMain& w) { return *w.statisticsTab(); }
    static TRSortListView* list(TFormMain& w) { return tab(w).list(); }
    // Reads through the list's model, so viewRow is the row as shown after sorting, not a row of
    // the underlying table.
    static QString cell(TFormMain& w, int viewRow, int column)
    {
        return list(w)->model()->index(viewRow, column).data().toString();
    }
    // The list row (as shown, sorted) of a value text, or -1.
    static int viewRowOf(TFormMain& w, const QString& value)
    {
        for (int r = 0; r < list(w)->model()->rowCount(); ++r)
            if (cell(w, r, StatTable::ColValue) == value)
                return r;
        return -1;
    }
    // Replaces the selection with whole rows for the given values, then refreshes command states
    // so that enabledNow sees the new selection.
    static void selectValues(TFormMain& w, std::initializer_list<const char*> values)
    {
        auto* sel = list(w)->selectionModel();
        sel->clearSelection();
        for (const char* v : values) {
            const int r = viewRowOf(w, QString::fromLatin1(v));
            ASSERT_GE(r, 0) << v;
            sel->select(list(w)->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        w.updateCommandStates();
    }
    // The chooser also holds group title rows, so an entry's index is turned into its chooser row
    // through chooserRow.
    static void chooseMethod(TFormMain& w, const char* code)
    {
        const auto& entries = tab(w).view().statEntries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].code == QLatin1String(code)) {
                tab(w).typeChooser()->setCurrentIndex(tab(w).chooserRow(static_cast<int>(i)));
                return;
            }
        FAIL() << "no entry " << code;
    }
    static size_t combCount(TFormMain& w) { return w.workspace().combs().list().count(); }
    static int filterRows(TFormMain& w) { return w.combsTab()->filtersList()->model()->rowCount(); }
    static QList<QAbstractSeries*> series(TFormMain& w) { return tab(w).chartView()->chart()->series(); }
    // sendEvent delivers the press and release at once, so the handler has run when this returns
    // and the widget need not be shown.
    static void pressEnter(QWidget* target)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }

    test::TempDir m_dir;
    DrawArchive m_fixture;
    QStringList m_shown;
};

TEST_F(StatisticsTabTest, TheTabComputesNumsOverTheFixture)
{
    auto w = open();
    ASSERT_TRUE(w->startupDone());
    EXPECT_EQ(w->rightPages()->currentWidget(), &tab(*w));
    EXPECT_EQ(w->rightPages()->tabText(0), QStringLiteral("Статистика"));
    // The chooser shows the view's entries with their texts, each group
    // under its title.
    const auto& entries = tab(*w).view().statEntries();
    QComboBox* chooser = tab(*w).typeChooser();
    int shownEntries = 0;
    // Title rows give entryAt -1 and are skipped; each other row must map to an entry whose text
    // it shows, and back to the same row.
    for (int row = 0; row < chooser->count(); ++row) {
        const int entry = tab(*w).entryAt(row);
        if (entry < 0)
            continue;
        ++shownEntries;
        EXPECT_EQ(chooser->itemText(row), entries[static_cast<size_t>(entry)].text);
        EXPECT_EQ(tab(*w).chooserRow(entry), row);
    }
    EXPECT_EQ(shownEntries, static_cast<int>(entries.size()));
    // Row 0 is the title of the first entry's group, with that entry directly under it.
    EXPECT_EQ(tab(*w).entryAt(0), -1);
    EXPECT_EQ(chooser->itemText(0), statGroupTitle(entries[0].group));
    EXPECT_EQ(chooser->itemText(1), entries[0].text);
    chooseMethod(*w, "NUMS");
    EXPECT_EQ(tab(*w).typeChooser()->currentText(), QStringLiteral("{ num } Числа тиража [ N ]"));
    ASSERT_EQ(list(*w)->model()->rowCount(), kMainMax);
    EXPECT_EQ(list(*w)->model()->columnCount(), StatTable::kColumnCount);
    EXPECT_EQ(list(*w)->model()->headerData(StatTable::ColFact, Qt::Horizontal).toString(), QStringLiteral("Факт"));

    // 1000 draws ending at the newest one, five numbers each.
    long long total = 0;
    for (int r = 0; r < kMainMax; ++r)
        total += cell(*w, r, StatTable::ColCount).toLongLong();
    // 1000 draws of five numbers each: the counts of all numbers add up to 5000.
    EXPECT_EQ(total, 5000);
    // Sorted ascending by "Количество".
    EXPECT_EQ(list(*w)->sortColumn(), StatTable::ColCount);
    EXPECT_FALSE(list(*w)->sortDescending());
    for (int r = 1; r < kMainMax; ++r)
        EXPECT_LE(cell(*w, r - 1, StatTable::ColCount).toInt(), cell(*w, r, StatTable::ColCount).toInt());
    EXPECT_TRUE(m_shown.isEmpty()) << (m_shown.isEmpty() ? "" : m_shown.front().toStdString());
}

TEST_F(StatisticsTabTest, KeepAndDeleteTheSelectedNumbers)
{
    auto w = open();
    chooseMethod(*w, "NUMS");
    ASSERT_EQ(combCount(*w), static_cast<size_t>(kFullSet));
    ActionSet& actions = w->actions();
    // With nothing selected both filter commands are disabled.
    EXPECT_FALSE(actions.enabledNow(QStringLiteral("StatFilter_Include")));
    EXPECT_FALSE(actions.enabledNow(QStringLiteral("StatFilter_Exclude")));
    const int filtersBefore = filterRows(*w);

    // Keeping 1: the combinations of 1 with four of the other 68.
    selectValues(*w, {"1"});
    ASSERT_TRUE(actions.enabledNow(QStringLiteral("StatFilter_Include")));
    ASSERT_TRUE(actions.trigger(QStringLiteral("StatFilter_Include")));
    // Keeping 1 leaves the combinations holding 1: choose four of the other 68, 814385.
    EXPECT_EQ(combCount(*w), static_cast<size_t>(choose(68, 4)));
    EXPECT_EQ(combCount(*w), 814385u);
    EXPECT_EQ(filterRows(*w), filtersBefore + 1);
    // Undo must restore both the full set and the list of applied filters.
    ASSERT_TRUE(actions.trigger(QStringLiteral("CombsUndo")));
    EXPECT_EQ(combCount(*w), static_cast<size_t>(kFullSet));
    EXPECT_EQ(filterRows(*w), filtersBefore);

    // Keeping 1 or 2: all but the combinations of the other 67.
    selectValues(*w, {"1", "2"});
    ASSERT_TRUE(actions.trigger(QStringLiteral("StatFilter_Include")));
    // Keeping 1 or 2 removes only the combinations that hold neither, C(67, 5) of them.
    EXPECT_EQ(combCount(*w), static_cast<size_t>(kFullSet - choose(67, 5)));
    const AppliedFilterRow& kept = w->workspace().combs().appliedFilters().rows().back();
    EXPECT_EQ(kept.values, QStringLiteral("1; 2"));
    // The applied filter records the selected values joined by "; " and the chooser text of the
    // method it came from.
    EXPECT_EQ(kept.source, tab(*w).typeChooser()->currentText());
    ASSERT_TRUE(actions.trigger(QStringLiteral("CombsUndo")));

    // Deleting 1: the combinations of the other 68.
    selectValues(*w, {"1"});
    ASSERT_TRUE(actions.enabledNow(QStringLiteral("StatFilter_Exclude")));
    ASSERT_TRUE(actions.trigger(QStringLiteral("StatFilter_Exclude")));
    // Deleting 1 leaves the combinations of the other 68 numbers, C(68, 5).
    EXPECT_EQ(combCount(*w), static_cast<size_t>(choose(68, 5)));
    EXPECT_EQ(filterRows(*w), filtersBefore + 1);
    EXPECT_EQ(w->workspace().combs().appliedFilters().rows().back().mark, FilterMark::Delete);

    // The shortcuts are the commands'.
    EXPECT_EQ(actions.action(QStringLiteral("StatFilter_Include"))->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(actions.action(QStringLiteral("StatFilter_Exclude"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F7));
    EXPECT_TRUE(m_shown.isEmpty()) << (m_shown.isEmpty() ? "" : m_shown.front().toStdString());
}

TEST_F(StatisticsTabTest, NormColumnsAndChartFollowPrefetching)
{
    auto w = open();
    chooseMethod(*w, "NUMS");
    QHeaderView* header = list(*w)->header();
    const int norms[] = {StatTable::ColNorm, StatTable::ColDeviation, StatTable::ColDeviationPercent};
    // The fixture starts with prefetching off: the three norm columns are zero wide, norm cells
    // read "-", and the chart has only the actual line.
    ASSERT_FALSE(w->workspace().prefetchsEnabled());
    for (int c : norms)
        EXPECT_EQ(header->sectionSize(c), 0) << c;
    EXPECT_EQ(cell(*w, 0, StatTable::ColNorm), QStringLiteral("-"));
    ActionSet& actions = w->actions();
    EXPECT_FALSE(actions.enabledNow(QStringLiteral("DrawsStatShowTotalLine")));
    ASSERT_EQ(series(*w).size(), 1);
    auto* actual = qobject_cast<QLineSeries*>(series(*w).front());
    ASSERT_TRUE(actual);
    EXPECT_EQ(actual->name(), QStringLiteral("Фактические данные"));
    EXPECT_EQ(actual->count(), kMainMax);
    EXPECT_EQ(actual->pen().color(), QColor(0, 128, 0));
    EXPECT_EQ(actual->pen().width(), 2);
    EXPECT_TRUE(actual->pointsVisible());

    // Ticked, the comparison first says how many files it will build.
    m_yesTo = QStringLiteral("сначала будут созданы");
    ASSERT_TRUE(actions.trigger(QStringLiteral("DrawsStatePrefetchsEnabled")));
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_TRUE(m_shown.front().contains(m_yesTo)) << m_shown.front().toStdString();
    m_shown.clear();
    EXPECT_TRUE(w->workspace().prefetchsEnabled());
    EXPECT_TRUE(actions.action(QStringLiteral("DrawsStatePrefetchsEnabled"))->isChecked());
    for (int c : norms)
        EXPECT_EQ(header->sectionSize(c), StatisticsTab::kNormColumnWidth) << c;
    EXPECT_NE(cell(*w, 0, StatTable::ColNorm), QStringLiteral("-"));
    ASSERT_EQ(series(*w).size(), 2);
    // With prefetching on, the ideal line is the second series, after the actual data.
    auto* total = qobject_cast<QLineSeries*>(series(*w).back());
    ASSERT_TRUE(total);
    EXPECT_EQ(total->name(), QStringLiteral("Все возможные комбинации"));
    EXPECT_EQ(total->count(), kMainMax);
    EXPECT_EQ(total->pen().color(), QColor(Qt::red));
    EXPECT_FALSE(total->pointsVisible());

    // The ideal line goes and comes back with its command.
    ASSERT_TRUE(actions.enabledNow(QStringLiteral("DrawsStatShowTotalLine")));
    // Each trigger toggles the action's checked state and adds or removes the ideal series.
    ASSERT_TRUE(actions.trigger(QStringLiteral("DrawsStatShowTotalLine")));
    EXPECT_FALSE(actions.action(QStringLiteral("DrawsStatShowTotalLine"))->isChecked());
    EXPECT_EQ(series(*w).size(), 1);
    ASSERT_TRUE(actions.trigger(QStringLiteral("DrawsStatShowTotalLine")));
    EXPECT_EQ(series(*w).size(), 2);

    // Unticking hides the norm columns and the ideal line again without asking anything.
    ASSERT_TRUE(actions.trigger(QStringLiteral("DrawsStatePrefetchsEnabled")));
    for (int c : norms)
        EXPECT_EQ(header->sectionSize(c), 0) << c;
    EXPECT_EQ(series(*w).size(), 1);
    EXPECT_TRUE(m_shown.isEmpty()) << (m_shown.isEmpty() ? "" : m_shown.front().toStdString());
}

TEST_F(StatisticsTabTest, TheSearchFieldFindsAMethodByCodeOrWords)
{
    auto w = open();
    QLineEdit* find = tab(*w).findEdit();
    struct Case {
        const char* text;
        // An empty code means the search finds nothing, so the chosen method must stay SUMS.
        const char* code;  // the method chosen, "" none found
    };
    const Case cases[] = {
        {"KNM2", "KNM2"},
        {"knm2", "KNM2"},
        {"тиража числа", "NUMS"},  // words in any order
        {"zzz nothing", ""},
    };
    for (const Case& c : cases) {
        // Starting each case from SUMS makes a miss visible as SUMS remaining chosen.
        chooseMethod(*w, "SUMS");
        find->setText(QString::fromUtf8(c.text));
        pressEnter(find);
        const QString expected = *c.code ? QString::fromLatin1(c.code) : QStringLiteral("SUMS");
        EXPECT_EQ(tab(*w).view().chosenCode(), expected) << c.text;
        // The table's method must follow the chosen code, found in the stat list by FindCode.
        EXPECT_EQ(tab(*w).view().tableMethod(), w->workspace().statList().FindCode(expected)) << c.text;
        if (!*c.code) {
            EXPECT_TRUE(w->host().statusText(6).contains(QStringLiteral("не найден"))) << c.text;
        }
    }

    // A suggestion taken from the list chooses the method it names.
    QCompleter* completer = find->completer();
    ASSERT_NE(completer, nullptr);
    // The completer's model is read as a string list to find the suggestion that ends with the
    // KNM3 code.
    const QStringList suggestions = qobject_cast<QStringListModel*>(completer->model())->stringList();
    const auto at = std::find_if(suggestions.begin(), suggestions.end(),
                                 [](const QString& s) { return s.endsWith(QStringLiteral("[KNM3]")); });
    ASSERT_NE(at, suggestions.end());
    chooseMethod(*w, "SUMS");
    // Emitting activated stands in for the user picking the suggestion from the popup.
    emit completer->activated(*at);
    EXPECT_EQ(tab(*w).view().chosenCode(), QStringLiteral("KNM3"));
}

// The row of controls above the table: on a narrow window it goes on in a
// second row instead of squeezing the search field below its hint or
// pushing a control out of the page; on a wide one it is one row.
TEST_F(StatisticsTabTest, TheControlsRowWrapsRatherThanCutTheSearchField)
{
    auto w = open();
    StatisticsTab& page = tab(*w);
    QLineEdit* find = page.findEdit();
    const QList<QWidget*> controls = {page.typeChooser(), find, page.lengthEdit()};
    // Pixel width of the placeholder hint, which the search field must exceed at both window
    // widths.
    const int hint = find->fontMetrics().horizontalAdvance(find->placeholderText());
    struct Case {
        int windowWidth;
        bool oneRow;
    };
    // At 800 pixels the row must wrap; at 2400 it must fit in one row.
    for (const Case c : {Case{800, false}, Case{2400, true}}) {
        w->resize(c.windowWidth, 700);
        w->show();
        QCoreApplication::processEvents();
        SCOPED_TRACE(c.windowWidth);
        EXPECT_GT(find->width(), hint);
        for (QWidget* control : controls) {
            // Each control's rectangle in page coordinates must lie inside the page horizontally.
            const QRect at(control->mapTo(&page, QPoint(0, 0)), control->size());
            EXPECT_GE(at.left(), 0) << control->objectName().toStdString();
            EXPECT_LE(at.right(), page.width()) << control->objectName().toStdString();
        }
        const auto* info = page.findChild<QWidget*>(QStringLiteral("btnFiltersInfo"));
        ASSERT_NE(info, nullptr);
        const int infoTop = info->mapTo(&page, QPoint(0, 0)).y();
        const int chooserTop = page.typeChooser()->mapTo(&page, QPoint(0, 0)).y();
        // The info button shares the chooser's top exactly when the controls fit in one row.
        EXPECT_EQ(infoTop == chooserTop, c.oneRow);
        EXPECT_LE(info->mapTo(&page, QPoint(info->width(), 0)).x(), page.width());
        // The table starts below every control.
        EXPECT_GE(page.list()->mapTo(&page, QPoint(0, 0)).y(), infoTop + info->height());
    }
}

TEST_F(StatisticsTabTest, EnterInTheWindowFieldRecomputesWhenInRange)
{
    auto w = open();
    chooseMethod(*w, "NUMS");
    QSpinBox* length = tab(*w).lengthEdit();
    EXPECT_EQ(length->value(), 1000);
    EXPECT_EQ(length->minimum(), 1);
    // The upper limit is the largest int, so any positive count can be typed in.
    EXPECT_EQ(length->maximum(), 2147483647);
    EXPECT_EQ(length->toolTip(), QStringLiteral("Количество тиражей, использующихся для расчета статистики"));

    struct Case {
        const char* text;
        int window;  // the computed window's length afterwards
    };
    // The cases run in order on the same field: "0" is below the minimum and leaves the previous
    // window of 100, and "2000" is computed as a 1241-draw window.
    const Case cases[] = {{"100", 100}, {"0", 100}, {"2000", 1241}, {"7", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        length->setFocus();
        // Text goes into the spin box's own line edit, and Enter is what commits and recomputes
        // it.
        length->findChild<QLineEdit*>()->setText(QString::fromLatin1(c.text));
        pressEnter(length);
        EXPECT_EQ(tab(*w).view().table().window().length, c.window);
    }
}

TEST_F(StatisticsTabTest, WindowLengthAndListStateAreKeptBetweenRuns)
{
    {
        auto w = open();
        tab(*w).setWindowLength(250);
        list(*w)->setSortState(StatTable::ColDepth, true);
        tab(*w).setChartHeight(180);
        // Closing the window writes the length and the chart height into the form file read below.
        w->close();
    }
    IniStore frm(m_dir.file(QStringLiteral("Zircon_5x69.frm")));
    EXPECT_EQ(frm.readInt(kMainFormSection, mainform::kDrawsStatLen, 0), 250);
    EXPECT_EQ(frm.readInt(kMainFormSection, mainform::kDrawsStatHeight, 0), 180);
    // A second window on the same directory must restore the length, the chart height and the
    // descending sort by depth.
    auto w = open();
    EXPECT_EQ(tab(*w).lengthEdit()->value(), 250);
    EXPECT_EQ(tab(*w).view().windowLength(), 250);
    EXPECT_EQ(tab(*w).chartHeight(), 180);
    EXPECT_EQ(list(*w)->sortColumn(), StatTable::ColDepth);
    EXPECT_TRUE(list(*w)->sortDescending());
    EXPECT_EQ(tab(*w).view().table().window().length, 250);
}

TEST_F(StatisticsTabTest, AHiddenTabRecomputesWhenItShowsAgain)
{
    auto w = open();
    chooseMethod(*w, "NUMS");
    // At offset 0 the window ends at the fixture's high().
    ASSERT_EQ(tab(*w).view().table().window().end, m_fixture.high());
    // Another page in front: the offset changes behind the statistics.
    auto* other = new QWidget(w->rightPages());
    w->rightPages()->addTab(other, QStringLiteral("other"));
    w->rightPages()->setCurrentWidget(other);
    // The offset changes while the tab is hidden: the table keeps its old end until the tab is
    // shown again.
    ASSERT_TRUE(w->workspace().setDrawsOffset(4));
    EXPECT_EQ(tab(*w).view().table().window().end, m_fixture.high());
    w->rightPages()->setCurrentWidget(&tab(*w));
    EXPECT_EQ(tab(*w).view().table().window().end, m_fixture.high() - 4);

    // The engine settings are not part of the key; their forced refresh,
    // found hidden, still leaves the table to be computed anew when it shows.
    // With the count coefficient 1 the weight is Count + Depth instead of Depth.
    const int one = viewRowOf(*w, QStringLiteral("1"));
    const int count = cell(*w, one, StatTable::ColCount).toInt();
    const int depth = cell(*w, one, StatTable::ColDepth).toInt();
    // Before the change the weight of number 1 is its depth written with two decimals.
    ASSERT_EQ(cell(*w, one, StatTable::ColWeight), QStringLiteral("%1.00").arg(depth));
    w->rightPages()->setCurrentWidget(other);
    // A copy of the current configuration with only CountCoef changed, applied while the tab is
    // hidden.
    TConfigData config = w->workspace().statList().Config;
    config.Weights.CountCoef = 1.0;
    w->workspace().applyConfig(config);
    w->rightPages()->setCurrentWidget(&tab(*w));
    const int again = viewRowOf(*w, QStringLiteral("1"));
    // Shown again, the table is recomputed, and the weight becomes count + depth.
    EXPECT_EQ(cell(*w, again, StatTable::ColWeight), QStringLiteral("%1.00").arg(count + depth));
}

}  // namespace
}  // namespace zircon
