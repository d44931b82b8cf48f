/*
 * Builds the week page and routes its commands to the WeekView it owns. The length spin box feeds
 * the view's window length. rebuild() asks the view to recount and, on success, refreshes
 * WeekGridModel and redraws the chart for the grid's current cell. The current index picks the
 * chart's number from its column and its day from its row. The selection gives the number range
 * for the two filter commands. Work happens only while the page is visible in the page control;
 * otherwise a forced refresh only calls resetBuildKey on the view.
 */
#include "ui/statistics/WeekTab.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "charts/ChartWidget.h"
#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "ui/main/ActionSet.h"
#include "ui/statistics/WeekGridModel.h"
#include "ui/widgets/DrawsCountEdit.h"
#include "ui/widgets/StoredPaneHeight.h"

namespace zircon {
namespace {

// The cell size in pixels is used by both headers as their minimum and default section size, and
// kCellHeight also sets the grid's maximum height.
constexpr int kCellWidth = 30;
constexpr int kCellHeight = 18;
constexpr int kMinGridHeight = 60;

}  // namespace

WeekTab::WeekTab(Workspace& workspace, QTabWidget* pages)
    : QWidget(pages), m_ws(workspace), m_pages(pages), m_view(std::make_unique<WeekView>(workspace))
{
    setObjectName(QStringLiteral("tsWeek"));

    auto* length = new DrawsCountEdit(QStringLiteral("edWeekLen"), WeekView::kMaxWindowLength,
                                      WeekView::kDefaultWindowLength, this);
    connect(length, &DrawsCountEdit::entered, this, &WeekTab::lengthEntered);
    m_length = length;
    // Every change of the spin box, typed or stepped, sets the view's window length at once; only
    // lengthEntered and the commands recount.
    connect(m_length, &QSpinBox::valueChanged, this, [this](int value) { m_view->setWindowLength(value); });

    m_calc = new QToolButton(this);
    m_calc->setObjectName(QStringLiteral("btnWeekStatCalc"));
    m_calc->setToolButtonStyle(Qt::ToolButtonTextOnly);

    m_model = new WeekGridModel(m_view->counts(), this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("sgWeek"));
    m_grid->setModel(m_model);
    // ContiguousSelection keeps the selection a single block, which selectedColumns reduces to a
    // left and a right number for the filters.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The pop-up menu shows the QActions that addTo adds to the grid.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->horizontalHeader()->setMinimumSectionSize(kCellWidth);
    m_grid->horizontalHeader()->setDefaultSectionSize(kCellWidth);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setMinimumSectionSize(kCellHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(kCellHeight);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QFont small = m_grid->font();
    // The font is one point smaller but never below 6 points: a 9-point font becomes 8, and a
    // 6.5-point font becomes 6.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1.0));
    m_grid->setFont(small);
    m_grid->horizontalHeader()->setFont(small);
    m_grid->verticalHeader()->setFont(small);
    // Moving the current cell by mouse or keys redraws the chart for that cell; a change of
    // selection alone does not.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { redrawChart(); });
    // The grid is never taller than its seven rows and scroll bar: the
    // chart below takes the rest of the page.
    m_grid->setMaximumHeight(m_grid->horizontalHeader()->sizeHint().height() + kWeekDays * kCellHeight
                             + m_grid->horizontalScrollBar()->sizeHint().height() + 2 * m_grid->frameWidth() + 2);

    m_chart = new ChartWidget(this);
    m_chart->setObjectName(QStringLiteral("crtWeek"));
    m_chart->setMinimumHeight(40);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splWeek"));
    m_splitter->addWidget(m_grid);
    m_splitter->addWidget(m_chart);
    // Only the chart stretches when the splitter grows.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // Neither pane can be dragged down to nothing.
    m_splitter->setChildrenCollapsible(false);
    // The grid is never given more than its rows need; the chart takes the rest.
    m_chartHeight = new StoredPaneHeight(m_splitter, m_chart, kMinGridHeight, [this](int total, int wanted) {
        // The chart gets at least the wanted height, and more when the page is taller than the
        // grid's maximum. With total 500, a grid maximum of 180 and wanted 200, the result is
        // max(200, 320) = 320.
        return std::max(wanted, total - m_grid->maximumHeight());
    });

    auto* top = new QHBoxLayout;
    auto* lengthLabel = new QLabel(zircon::tr("Тиражей:"), this);
    lengthLabel->setBuddy(m_length);
    top->addWidget(lengthLabel);
    top->addWidget(m_length);
    top->addWidget(m_calc);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(m_splitter, 1);
}

WeekTab::~WeekTab() = default;

QStringList WeekTab::menuOrder()
{
    // Entries of "-" become separators; addTo walks this list to fill the grid's pop-up menu in
    // this order.
    return {QStringLiteral("WeekStatCalc"),      QStringLiteral("-"),
            QStringLiteral("WeekFilter_Include"), QStringLiteral("WeekFilter_Exclude"),
            QStringLiteral("-"),                 QStringLiteral("ViewWeekChartMode"),
            QStringLiteral("ViewWeekChartType")};
}

void WeekTab::addTo(ActionSet& actions)
{
    // The fields after the key are the enabled test, the handler and the checked test. TabWeek
    // passes no enabled test, and its checked state follows tabShown().
    actions.add({"TabWeek", ZT("Вкладка \"Неделя\""), ZT("Скрыть / показать вкладку \"Неделя\""), QKeySequence(), {},
                 [this] { toggleTab(); }, [this] { return tabShown(); }});
    // This handler forces a rebuild; setDefaultAction below makes the same action drive the
    // "Обновить" button.
    QAction* calc = actions.add({"WeekStatCalc", ZT("Обновить"), ZT("Пересчитать статистику по выбранным параметрам"),
                                 QKeySequence(), [this] { return tabShown() && m_view->canRebuild(); },
                                 [this] { rebuild(true); }, {}});
    actions.add({"ViewWeekChartMode", ZT("График по дням недели"), ZT("Режим графика на вкладке \"дни недели\""),
                 QKeySequence(), [this] { return tabShown(); },
                 [this] {
                     m_view->toggleChartMode();
                     redrawChart();
                 },
                 [this] { return m_view->chartMode() == WeekChartMode::NumberAcrossDays; }});
    actions.add({"ViewWeekChartType", ZT("График / диаграмма"), ZT("Вид графика на вкладке \"Дни недели\""),
                 QKeySequence(), [this] { return tabShown(); },
                 [this] {
                     m_view->toggleChartType();
                     redrawChart();
                 },
                 [this] { return m_view->lineChart(); }});
    // The hint of the delete command keeps its two blanks before "значениями".
    actions.add({"WeekFilter_Include", ZT("Оставить выделенные"),
                 ZT("В списке комбинаций оставить комбинации с выделенными значениями"), QKeySequence(),
                 [this] { return tabShown() && m_view->canFilter(); },
                 [this] {
                     // left and right are reset to 0 on failure because selectedColumns may
                     // already have written to them before returning false.
                     int left = 0, right = 0;
                     if (!selectedColumns(left, right))
                         left = right = 0;  // no numbers: the view says so
                     m_view->filter(left, right, false);
                 },
                 {}});
    actions.add({"WeekFilter_Exclude", ZT("Удалить выделенные"),
                 ZT("Из списка комбинаций удалить комбинации с выделенными  значениями"), QKeySequence(),
                 [this] { return tabShown() && m_view->canFilter(); },
                 [this] {
                     int left = 0, right = 0;
                     if (!selectedColumns(left, right))
                         left = right = 0;
                     // The range is the same as for the include command; the last argument is
                     // true, to delete instead of keep.
                     m_view->filter(left, right, true);
                 },
                 {}});
    // The button takes the action's text, enabled state and trigger, so it needs no handler of its
    // own.
    m_calc->setDefaultAction(calc);
    for (const QString& name : menuOrder()) {
        if (name == u'-') {
            // Separators are new actions owned by the grid and are made again on each call to
            // addTo.
            auto* separator = new QAction(m_grid);
            separator->setSeparator(true);
            m_grid->addAction(separator);
        } else if (QAction* a = actions.action(name)) {
            m_grid->addAction(a);
        }
    }
}

bool WeekTab::tabShown() const
{
    // indexOf takes a non-const pointer, hence the cast. A page that is not in the control gives
    // -1 and counts as hidden.
    const int at = m_pages->indexOf(const_cast<WeekTab*>(this));
    return at >= 0 && m_pages->isTabVisible(at);
}

void WeekTab::setTabShown(bool shown)
{
    const int at = m_pages->indexOf(this);
    if (at >= 0)
        m_pages->setTabVisible(at, shown);
}

void WeekTab::toggleTab()
{
    const bool shown = !tabShown();
    // The new state is stored under mainform::kTabWeek before the page is shown or hidden.
    storeMainFormToggle(m_ws.formState(), mainform::kTabWeek, shown);
    setTabShown(shown);
    if (shown) {
        m_pages->setCurrentWidget(this);
        // Showing the page also makes it current and forces a recount.
        rebuild(true);
    }
}

void WeekTab::refresh(bool force)
{
    // Both conditions count: a visible page that is behind another tab is not recounted either.
    if (tabShown() && m_pages->currentWidget() == this)
        rebuild(force);
    else if (force)
        m_view->resetBuildKey();
}

void WeekTab::rebuild(bool force)
{
    if (!tabShown())
        return;
    // Only a true result from the view refreshes the model and redraws the chart.
    if (m_view->rebuild(force)) {
        m_model->refresh();
        // The chart shows a cell from the start: Monday of number 1 until
        // the user picks another.
        if (!m_grid->currentIndex().isValid())
            m_grid->setCurrentIndex(m_model->index(0, 0));
        redrawChart();
    }
}

void WeekTab::redrawChart()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid()) {
        // With no current cell, the chart is asked for number 0 and day 0.
        m_chart->setData(m_view->chart(0, 0));
        return;
    }
    m_chart->setData(
        m_view->chart(WeekGridModel::numberOf(current.column()), WeekGridModel::dayOf(current.row())));
}

bool WeekTab::selectedColumns(int& left, int& right) const
{
    const QItemSelection selection = m_grid->selectionModel()->selection();
    if (selection.isEmpty())
        return false;
    // The bounds start from the opposite ends so that any range pulls them in. Ranges over columns
    // 2–4 and 9–10 give left 3 and right 11.
    left = kMainMax;
    right = 1;
    for (const QItemSelectionRange& range : selection) {
        left = std::min(left, WeekGridModel::numberOf(range.left()));
        right = std::max(right, WeekGridModel::numberOf(range.right()));
    }
    return left <= right;
}

void WeekTab::setWindowLength(int length)
{
    // Out-of-range values, such as those from a stored setting, are clamped: 0 becomes 1.
    const int n = std::clamp(length, 1, WeekView::kMaxWindowLength);
    m_length->setValue(n);
    // The view is also set directly, because setValue emits no valueChanged when the value does
    // not change.
    m_view->setWindowLength(n);
}

void WeekTab::setChartHeight(int height)
{
    m_chartHeight->set(height);
}

int WeekTab::chartHeight() const
{
    return m_chartHeight->height();
}

void WeekTab::lengthEntered()
{
    // interpretText commits the typed text to the value first, so pressing Enter right after
    // typing uses what was typed.
    m_length->interpretText();
    // Bad input or a busy workspace makes Enter do nothing. The rebuild is not forced, so the view
    // decides for itself whether to recount.
    if (!m_length->hasAcceptableInput() || m_ws.busy())
        return;
    m_view->setWindowLength(m_length->value());
    rebuild(false);
}

}  // namespace zircon
