/*
 * Builds the statistics page around a StatisticsView it owns: a method chooser with a search
 * field, a window-length field and a compute button, above a splitter that holds the sortable
 * table list and a chart of the window's values. The view reports back through three listeners,
 * which refill the chooser, reset the list and redraw the chart, or show the norm columns; the
 * destructor clears them. A choice or length entered while the workspace is busy is kept in
 * m_pendingChoice or m_pendingCompute and replayed by setBusy(false) on a zero timer. Chooser rows
 * map to view entries through kEntryRole.
 */
#include "ui/statistics/StatisticsTab.h"

#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGraphicsLayout>
#include <QHeaderView>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

#include "core/Format.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/CombCommands.h"
#include "shell/Workspace.h"
#include "stats/StatClassInfo.h"
#include "ui/main/ActionSet.h"
#include "ui/statistics/StatTableModel.h"
#include "ui/statistics/TFormFilterHelp.h"
#include "ui/statistics/TFormManager.h"
#include "ui/widgets/DrawsCountEdit.h"
#include "ui/widgets/FlowLayout.h"
#include "ui/widgets/StoredPaneHeight.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {

namespace {

// kActualColour draws the window's line and fills its point markers, and kTotalColour draws the
// full-set line.
const QColor kActualColour(0, 128, 0);
const QColor kMarkerOutline(Qt::magenta);
const QColor kTotalColour(Qt::red);
const QColor kSelectionColour(255, 140, 0);  // the selected rows' points
// A point marker reaches two pixels each way from its point.
constexpr int kMarkerSize = 5;
constexpr int kMinListHeight = 40;
constexpr int kLabelGap = 10;  // pixels between two labels of the value axis

// These columns only mean something with the full-set comparison on; showNormColumns hides or
// shows the three together.
const int kNormColumns[] = {StatTable::ColNorm, StatTable::ColDeviation, StatTable::ColDeviationPercent};

// The square of a window point: green inside, outlined in magenta.
QImage pointMarker()
{
    // A 5x5 image filled green; the one-pixel outline drawn from 0 to 4 covers its outer ring.
    QImage image(kMarkerSize, kMarkerSize, QImage::Format_ARGB32);
    image.fill(kActualColour);
    QPainter p(&image);
    p.setPen(kMarkerOutline);
    p.drawRect(0, 0, kMarkerSize - 1, kMarkerSize - 1);
    return image;
}

QFont smallFont(const QFont& base)
{
    QFont f = base;
    // One point smaller, never below 6: 9 pt gives 8, 6.5 pt gives 6, and a pixel-sized font,
    // whose point size reads as -1, also gets 6.
    f.setPointSizeF(std::max(6.0, base.pointSizeF() - 1.0));
    return f;
}

}  // namespace

StatisticsTab::StatisticsTab(Workspace& workspace, QWidget* parent)
    : QWidget(parent), m_ws(workspace), m_view(std::make_unique<StatisticsView>(workspace))
{
    setObjectName(QStringLiteral("tsDrawsStat"));

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbDrawsStatType"));
    m_type->setToolTip(zircon::tr("Вид расчета статистики"));
    m_type->setStatusTip(m_type->toolTip());
    // The closed chooser is sized for about 20 characters, not for its longest name;
    // showChosenInTip puts the full name in the tooltip.
    m_type->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_type->setMinimumContentsLength(20);
    m_type->setMaxVisibleItems(30);
    connect(m_type, &QComboBox::currentIndexChanged, this, &StatisticsTab::chooserChanged);

    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("edDrawsStatFind"));
    m_find->setPlaceholderText(zircon::tr("Найти метод..."));
    m_find->setToolTip(zircon::tr("Поиск метода по коду или по словам названия; Enter выбирает первый найденный"));
    m_find->setStatusTip(m_find->toolTip());
    m_find->setClearButtonEnabled(true);
    // The placeholder whole, beside the clear button and the frame.
    constexpr int kClearButtonAndFrame = 40;
    // The field is at least as wide as its placeholder plus 40 pixels, and at most 180.
    m_find->setMinimumWidth(m_find->fontMetrics().horizontalAdvance(m_find->placeholderText()) + kClearButtonAndFrame);
    m_find->setMaximumWidth(180);
    // The suggestion list belongs to the field and starts empty; fillChooser fills it.
    auto* completer = new QCompleter(new QStringListModel(m_find), m_find);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Matching ignores case and may hit anywhere in a suggestion, so either a word of the name or
    // the bracketed code finds it.
    completer->setFilterMode(Qt::MatchContains);
    completer->setMaxVisibleItems(20);
    m_find->setCompleter(completer);
    // The suggestions stand in entry order: the one taken names its entry.
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& text) {
        const auto* list = qobject_cast<QStringListModel*>(m_find->completer()->model());
        // indexOf gives the position of the first suggestion equal to the taken text, which is its
        // entry's index, or -1, which changes nothing. The new chooser row then computes or defers
        // through chooserChanged.
        const int entry = list ? static_cast<int>(list->stringList().indexOf(text)) : -1;
        if (entry >= 0)
            m_type->setCurrentIndex(chooserRow(entry));
    });
    connect(m_find, &QLineEdit::returnPressed, this, &StatisticsTab::findEntered);

    auto* length = new DrawsCountEdit(QStringLiteral("edDrawsStatLen"), StatisticsView::kMaxWindowLength,
                                      StatisticsView::kDefaultWindowLength, this);
    connect(length, &DrawsCountEdit::entered, this, &StatisticsTab::lengthEntered);
    m_length = length;
    // The next computation takes the field as it stands; Enter starts one.
    connect(m_length, &QSpinBox::valueChanged, this, [this](int value) { m_view->setWindowLength(value); });

    m_calc = new QToolButton(this);
    m_calc->setObjectName(QStringLiteral("btnDrawsStatCalc"));
    m_calc->setToolButtonStyle(Qt::ToolButtonTextOnly);

    m_model = new StatTableModel(*m_view, this);
    m_list = new TRSortListView(this);
    m_list->setObjectName(QStringLiteral("lvDrawsStat"));
    m_list->setSourceModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    QHeaderView* header = m_list->header();
    header->setSectionsMovable(false);
    header->setMinimumSectionSize(20);
    // Each column as wide as its caption, the value column a little wider
    // for the longer value texts (masks, pairs).
    const QFontMetrics fm(header->font());
    // Each column is at least 56 pixels wide (the value column 90), or its caption plus 20 if that
    // is wider.
    for (int c = 0; c < StatTable::kColumnCount; ++c)
        header->resizeSection(c, std::max(c == StatTable::ColValue ? 90 : 56,
                                          fm.horizontalAdvance(StatTable::columnCaption(c)) + 20));
    // The list starts sorted on the count column.
    m_list->setSortState(StatTable::ColCount, false);

    m_chart = new QChart;
    m_chart->setBackgroundRoundness(0);
    m_chart->setMargins(QMargins(2, 0, 6, 0));
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chart->legend()->setAlignment(Qt::AlignTop);
    m_chart->legend()->setFont(smallFont(font()));
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setObjectName(QStringLiteral("crtDrawsStat"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumHeight(40);
    // As many value labels as the plot's width holds.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { thinAxisLabels(false); });

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splDrawsStat"));
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(m_chartView);
    // Extra height goes to the list; the chart keeps its height as the window grows.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setChildrenCollapsible(false);
    // StoredPaneHeight holds the chart pane's height, which setChartHeight and chartHeight pass
    // through, with kMinListHeight given for the list.
    m_chartHeight = new StoredPaneHeight(m_splitter, m_chartView, kMinListHeight);

    m_favourites = new QToolButton(this);
    m_favourites->setObjectName(QStringLiteral("btnFiltersManager"));
    m_favourites->setText(zircon::tr("Избранное"));
    m_info = new QToolButton(this);
    m_info->setObjectName(QStringLiteral("btnFiltersInfo"));
    m_info->setText(zircon::tr("Описание статистики"));

    // The controls keep their widths and go on in a second row on a narrow
    // window, rather than squeezing the search field below its hint.
    auto* top = new FlowLayout(nullptr, 4);
    top->addWidget(m_type);
    top->addWidget(m_find);
    top->addWidget(m_length);
    top->addWidget(m_calc);
    top->addWidget(m_favourites);
    top->addWidget(m_info);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(m_splitter, 1);

    // A new chooser list refills the combo box, a new table resets the list and the chart, and the
    // comparison setting shows or hides the norm columns.
    m_view->setChoosersListener([this] { fillChooser(); });
    m_view->setTableListener([this] { tableChanged(); });
    m_view->setNormColumnsListener([this](bool shown) { showNormColumns(shown); });
    // The norm columns start out matching the workspace's comparison setting.
    showNormColumns(m_ws.prefetchsEnabled());
}

StatisticsTab::~StatisticsTab()
{
    // The listeners point into this page; the view may outlive none of it.
    m_view->setChoosersListener({});
    m_view->setTableListener({});
    m_view->setNormColumnsListener({});
}

QStringList StatisticsTab::menuOrder()
{
    // Command names in context-menu order; "-" stands for a separator.
    return {QStringLiteral("DrawsStatCalc"),
            QStringLiteral("-"),
            QStringLiteral("StatFilter_Include"),
            QStringLiteral("StatFilter_Exclude"),
            QStringLiteral("-"),
            QStringLiteral("DrawsStatePrefetchsEnabled"),
            QStringLiteral("DrawsStatShowTotalLine"),
            QStringLiteral("-"),
            QStringLiteral("FiltersManager"),
            QStringLiteral("FiltersReset"),
            QStringLiteral("FiltersInfo"),
            QStringLiteral("-"),
            QStringLiteral("DrawsStatExportToExcel")};
}

void StatisticsTab::addTo(ActionSet& actions)
{
    QAction* calc = actions.add({"DrawsStatCalc", ZT("Обновить"), ZT("Пересчитать статистику по выбранным параметрам"),
                                 QKeySequence(), [this] { return m_view->canCompute(); },
                                 [this] { m_view->ComputeStatTable(true); }, {}});
    // Toggles the full-set comparison; its check mark follows the workspace's setting.
    actions.add({"DrawsStatePrefetchsEnabled", ZT("Использовать сравнение с полным набором комбинаций"),
                 ZT("Сравнивать значения окна с их долей в полном наборе комбинаций (столбцы \"Норма\" и \"Отклонение\")"),
                 QKeySequence(), {},
                 [this] { m_view->togglePrefetchsEnabled(); }, [this] { return m_ws.prefetchsEnabled(); }});
    // The ideal line can be toggled only while the full-set comparison is on.
    actions.add({"DrawsStatShowTotalLine", ZT("График идеального распределения"),
                 ZT("Показывать на графике распределение значений в полном наборе комбинаций"), QKeySequence(), [this] { return m_ws.prefetchsEnabled(); },
                 [this] { m_view->toggleShowTotalLine(); }, [this] { return m_view->showTotalLine(); }});
    // Keep and delete are enabled only when the view accepts the current selection for filtering;
    // keep passes false to filterRows and delete passes true.
    actions.add({"StatFilter_Include", ZT("Оставить выделенные"),
                 ZT("В списке комбинаций оставить комбинации с выделенными характеристиками"),
                 QKeySequence(Qt::Key_F7), [this] { return m_view->canFilter(selectedRows()); },
                 [this] { m_view->filterRows(selectedRows(), false); }, {}});
    actions.add({"StatFilter_Exclude", ZT("Удалить выделенные"),
                 ZT("Из списка комбинаций удалить комбинации с выделенными характеристиками"),
                 QKeySequence(Qt::CTRL | Qt::Key_F7), [this] { return m_view->canFilter(selectedRows()); },
                 [this] { m_view->filterRows(selectedRows(), true); }, {}});
    // F7 and Ctrl+F7 stay with keeping and deleting: the favourites commands
    // are reached through their buttons and menu entries.
    QAction* manager = actions.add({"FiltersManager", ZT("Избранные статистики"),
                                    ZT("Настройка списка избранных видов статистики (фильтров)"), QKeySequence(), {},
                                    [this] { manageFavourites(); }, {}, kOpensDialog});
    actions.add({"FiltersReset", ZT("Все доступные статистики"), ZT("Отображать все доступные виды статистики (фильтры)"),
                 QKeySequence(), {}, [this] { resetFavourites(); }, {}});
    // Method help is enabled only while a method is chosen, and it describes that method from the
    // workspace's statistics list.
    QAction* info = actions.add({"FiltersInfo", ZT("Описание статистики"),
                                 ZT("Сведения о выбранном методе расчета статистики"), QKeySequence(Qt::Key_F8),
                                 [this] { return m_view->chosenMethod() >= 0; },
                                 [this] { ShowMethodHelp(m_ws.statList(), m_view->chosenMethod(), &m_ws.formState(), this); },
                                 {}, kOpensDialog});
    // The refresh button carries the command itself, with its text, hint and enabled state.
    m_calc->setDefaultAction(calc);
    // The short captions of the buttons; the commands give their hints and states.
    m_favourites->setToolTip(manager->statusTip());
    // The two buttons copy their command's hint and enabled state here, then follow its changed
    // signal; a click triggers the command.
    m_favourites->setEnabled(manager->isEnabled());
    connect(m_favourites, &QToolButton::clicked, manager, &QAction::trigger);
    connect(manager, &QAction::changed, m_favourites, [this, manager] { m_favourites->setEnabled(manager->isEnabled()); });
    m_info->setToolTip(info->statusTip());
    m_info->setEnabled(info->isEnabled());
    connect(m_info, &QToolButton::clicked, info, &QAction::trigger);
    connect(info, &QAction::changed, m_info, [this, info] { m_info->setEnabled(info->isEnabled()); });

    for (const QString& name : menuOrder()) {
        // A "-" entry adds a fresh separator owned by the list; a name with no registered action
        // is skipped.
        if (name == u'-') {
            auto* separator = new QAction(m_list);
            separator->setSeparator(true);
            m_list->addAction(separator);
        } else if (QAction* a = actions.action(name)) {
            m_list->addAction(a);
        }
    }
    // The filter commands follow the selection at once, not at the next idle update.
    ActionSet* set = &actions;
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, set, [set] { set->updateStates(); });
    // A new selection also redraws the chart's marks for the selected points.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { markSelection(); });
}

void StatisticsTab::manageFavourites()
{
    // When the manager dialog returns false, nothing is saved or refreshed.
    if (!RunFilterManager(m_ws, window()))
        return;
    {
        // The busy scope ends with this block: the list is saved and the choosers refilled while
        // busy, and every view is refreshed only afterwards.
        BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Подождите пожалуйста..."));
        m_ws.saveFilterList();
        m_view->FillStatChoosers(false, false);
    }
    m_ws.refreshAllViews(true);
}

void StatisticsTab::resetFavourites()
{
    // A declined question leaves the favourites unchanged.
    if (!m_ws.host().showMessage(MessageKind::Question,
                                 zircon::tr("Вы действительно хотите сбросить список избранных фильтров?"), true))
        return;
    BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Подождите пожалуйста..."));
    // Every statistic is shown again, the list is saved and the choosers are refilled, all within
    // one busy scope.
    m_ws.statList().ShowAll();
    m_ws.saveFilterList();
    m_view->FillStatChoosers(false, false);
}

void StatisticsTab::setWindowLength(int length)
{
    // The length is kept within 1 .. kMaxWindowLength, so 0 becomes 1. The view is also set
    // directly, because setValue with an unchanged value emits no valueChanged.
    const int n = std::clamp(length, 1, StatisticsView::kMaxWindowLength);
    m_length->setValue(n);
    m_view->setWindowLength(n);
}

void StatisticsTab::setChartHeight(int height)
{
    m_chartHeight->set(height);
}

int StatisticsTab::chartHeight() const
{
    return m_chartHeight->height();
}

void StatisticsTab::showNormColumns(bool shown)
{
    QHeaderView* header = m_list->header();
    for (int c : kNormColumns) {
        // A column that is shown gets kNormColumnWidth again each time.
        if (shown)
            header->resizeSection(c, kNormColumnWidth);
        header->setSectionHidden(c, !shown);
    }
}

void StatisticsTab::setBusy(bool busy)
{
    // While busy, the chooser and the length field are disabled unless they hold the focus, so the
    // user can still change them; such changes are kept as pending.
    m_type->setEnabled(!busy || m_type->hasFocus());
    m_length->setEnabled(!busy || m_length->hasFocus());
    // There is nothing to replay while work goes on, or when nothing was deferred.
    if (busy || (!m_pendingChoice && !m_pendingCompute))
        return;
    // Taken once the work has wholly ended, not inside its last step.
    QTimer::singleShot(0, this, [this] {
        // Other work may have started before the timer fired; the pending requests then wait for
        // the next end of work.
        if (m_ws.busy())
            return;
        if (m_pendingChoice) {
            const int index = *m_pendingChoice;
            m_pendingChoice.reset();
            // A deferred choice drops a deferred length computation, because the choice computes
            // with the window length the field has already passed to the view.
            m_pendingCompute = false;
            // The entry is looked up in the chooser as it now stands. An entry no longer there
            // gives row -1, which entryAt turns into -1, and chooserChanged ignores it.
            chooserChanged(chooserRow(index));
        } else if (m_pendingCompute) {
            m_pendingCompute = false;
            lengthEntered();
        }
    });
}

std::vector<int> StatisticsTab::selectedRows() const
{
    return m_list->selectedSourceRows();
}

void StatisticsTab::lengthEntered()
{
    // A text outside 1 .. 2147483647 (or no number at all) computes nothing.
    m_length->interpretText();
    if (!m_length->hasAcceptableInput())
        return;
    // While the workspace is busy, the computation is only remembered; setBusy(false) runs it
    // later.
    if (m_ws.busy()) {
        m_pendingCompute = true;
        return;
    }
    m_view->setWindowLength(m_length->value());
    m_view->ComputeStatTable(false);
}

namespace {
// The entry a chooser row stands for; group titles hold -1.
constexpr int kEntryRole = Qt::UserRole + 1;
}  // namespace

void StatisticsTab::fillChooser()
{
    // clear and addItem change the current index; m_filling keeps chooserChanged from computing at
    // each step.
    m_filling = true;
    m_type->clear();
    QStringList suggestions;
    const std::vector<StatChooserEntry>& entries = m_view->statEntries();
    // Titles only where the entries keep the registry's order: sorted by
    // name, the groups are mixed.
    const bool grouped = !m_ws.statList().Ordered;
    int group = -1;
    auto* model = qobject_cast<QStandardItemModel*>(m_type->model());
    for (size_t i = 0; i < entries.size(); ++i) {
        const StatChooserEntry& e = entries[i];
        // A title goes in before each entry whose group differs from the previous one: groups 0,
        // 0, 1 give a title before the first and the third entry. Titles need the chooser's model
        // to be a QStandardItemModel.
        if (grouped && e.group != group && model) {
            group = e.group;
            auto* title = new QStandardItem(statGroupTitle(group));
            // With no item flags, the title can't be chosen.
            title->setFlags(Qt::NoItemFlags);
            QFont bold = m_type->font();
            bold.setBold(true);
            title->setFont(bold);
            // -1 in kEntryRole lets entryAt and chooserRow tell a title from an entry.
            title->setData(-1, kEntryRole);
            title->setData(title->text(), Qt::ToolTipRole);
            model->appendRow(title);
        }
        // The method index goes in the item's user data and the entry's position in kEntryRole, so
        // rows and entries map both ways despite the titles between them.
        m_type->addItem(e.text, e.methodIndex);
        m_type->setItemData(m_type->count() - 1, static_cast<int>(i), kEntryRole);
        // A long method name is cut in the drop-down; its tip holds it all.
        m_type->setItemData(m_type->count() - 1, e.text, Qt::ToolTipRole);
        // One suggestion per entry, as "name [code]", in entry order; the completer's handler
        // relies on this to find an entry by position.
        suggestions << e.text + QStringLiteral(" [") + e.code + u']';
    }
    if (auto* list = qobject_cast<QStringListModel*>(m_find->completer()->model()))
        list->setStringList(suggestions);
    // The view's current entry is selected; if there is none, the chooser is left with no
    // selection.
    m_type->setCurrentIndex(chooserRow(m_view->statIndex()));
    m_filling = false;
    // The tip is refreshed once filling is over, and then choosersFilled is emitted.
    showChosenInTip();    emit choosersFilled();
}

int StatisticsTab::chooserRow(int entry) const
{
    // -1 for a negative entry or one that is not in the chooser.
    return entry < 0 ? -1 : m_type->findData(entry, kEntryRole);
}

int StatisticsTab::entryAt(int row) const
{
    const QVariant v = m_type->itemData(row, kEntryRole);
    // Title rows and rows out of range both give -1.
    return v.isValid() ? v.toInt() : -1;
}

void StatisticsTab::findEntered()
{
    // The first found entry is chosen; if none is found, the progress panel names the text that
    // was sought.
    const std::vector<int> found = m_view->findEntries(m_find->text());
    if (found.empty()) {
        m_ws.host().setStatusText(kProgressPanel, fmt(zircon::tr("Метод \"%s\" не найден"), m_find->text()));
        return;
    }
    m_type->setCurrentIndex(chooserRow(found.front()));
}

bool StatisticsTab::chooseMethod(const QString& code)
{
    if (!m_view->chooseCode(code))
        return false;
    // The view has already taken the code, so the index change must not start a computation.
    m_filling = true;
    m_type->setCurrentIndex(chooserRow(m_view->statIndex()));
    m_filling = false;
    showChosenInTip();
    return true;
}

void StatisticsTab::chooserChanged(int row)
{
    if (m_filling)
        return;
    const int index = entryAt(row);
    if (index < 0)
        return;
    showChosenInTip();
    // While busy, only the latest choice is kept, and setBusy(false) applies it.
    if (m_ws.busy()) {
        m_pendingChoice = index;
        return;
    }
    m_view->setStatIndex(index);
    m_view->ComputeStatTable(false);
}

void StatisticsTab::showChosenInTip()
{
    // The closed chooser may cut the chosen name; its tip names it in full.
    const QString hint = zircon::tr("Вид расчета статистики");
    const QString chosen = m_type->currentText();
    m_type->setToolTip(chosen.isEmpty() ? hint : hint + u'\n' + chosen);
}

void StatisticsTab::tableChanged()
{
    m_model->refresh();
    rebuildChart();
}

void StatisticsTab::rebuildChart()
{
    m_chart->removeAllSeries();
    m_selectionMarks = nullptr;  // removed and deleted with the others
    // removeAxis only detaches an axis, so each one is deleted here.
    for (QAbstractAxis* axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    const StatChart& data = m_view->chart();
    // An empty chart stays without axes; markSelection and thinAxisLabels then find none and do
    // nothing.
    if (data.empty())
        return;

    auto* xAxis = new QCategoryAxis;
    // Category labels stand on their values, not between them; thinAxisLabels supplies them.
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    xAxis->setLabelsFont(smallFont(font()));
    xAxis->setGridLineVisible(false);
    xAxis->setTitleFont(smallFont(font()));
    xAxis->setTitleText(StatTable::columnCaption(StatTable::ColValue));
    auto* yAxis = new QValueAxis;
    yAxis->setLabelsFont(smallFont(font()));
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    yAxis->setTitleFont(smallFont(font()));
    yAxis->setTitleText(StatTable::columnCaption(StatTable::ColCount));
    m_chart->addAxis(xAxis, Qt::AlignBottom);
    m_chart->addAxis(yAxis, Qt::AlignLeft);

    double top = 0.0;
    // first starts at 0 and takes the first point's x; first, last and top are gathered over both
    // series.
    int first = 0;
    int last = 0;
    const auto add = [&](const StatChartSeries& s, const QColor& colour, int width, bool markers) {
        auto* line = new QLineSeries;
        line->setName(s.name);
        QPen pen(colour);
        pen.setWidth(width);
        line->setPen(pen);
        if (markers) {
            line->setMarkerSize(kMarkerSize);
            // Only the window's line gets point markers, drawn with the image from pointMarker.
            line->setLightMarker(pointMarker());
            line->setPointsVisible(true);
        }
        for (const StatChartPoint& p : s.points) {
            line->append(p.x, p.y);
            top = std::max(top, p.y);
            first = first == 0 ? p.x : std::min(first, p.x);
            last = std::max(last, p.x);
        }
        m_chart->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
    };
    add(data.actual, kActualColour, 2, true);
    // The thin red full-set line is drawn only when the view provides one.
    if (data.total)
        add(*data.total, kTotalColour, 1, false);

    // Half a step beyond the outermost values keeps the end points off the frame: values 1 to 36
    // give a range of 0.5 to 36.5.
    xAxis->setRange(first - 0.5, last + 0.5);
    xAxis->setStartValue(first - 0.5);
    // 5% headroom above the highest count; with no count above 0, the range is 0 to 1.
    yAxis->setRange(0.0, top > 0.0 ? top * 1.05 : 1.0);
    // Nice numbers pick round steps for about as many ticks as the height holds.
    yAxis->setTickCount(std::clamp(m_chartView->height() / 30, 2, 6));
    // A 150-pixel chart asks for 5 ticks, a 300-pixel one for 6, and a 40-pixel one for 2.
    yAxis->applyNiceNumbers();
    // Forced, because the new axis has no labels yet, whatever the last step was.
    thinAxisLabels(true);
    // The previous marks were removed with removeAllSeries; they are drawn again on the new axes.
    markSelection();
}

void StatisticsTab::markSelection()
{
    // The selected rows' points stand out on the chart, in one series kept
    // apart from the lines and their legend.
    if (m_selectionMarks) {
        m_chart->removeSeries(m_selectionMarks);
        delete m_selectionMarks;
        m_selectionMarks = nullptr;
    }
    const auto xAxes = m_chart->axes(Qt::Horizontal);
    const auto yAxes = m_chart->axes(Qt::Vertical);
    // No axes means an empty chart, so there are no marks.
    if (xAxes.isEmpty() || yAxes.isEmpty())
        return;
    // The view turns the selected rows into chart points; with no points, there are no marks.
    const std::vector<StatChartPoint> points = m_view->chartPointsOfRows(selectedRows());
    if (points.empty())
        return;
    m_selectionMarks = new QScatterSeries;
    m_selectionMarks->setName(zircon::tr("Выделенные значения"));
    m_selectionMarks->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    m_selectionMarks->setMarkerSize(11);
    m_selectionMarks->setColor(kSelectionColour);
    m_selectionMarks->setBorderColor(kSelectionColour.darker(150));
    for (const StatChartPoint& p : points)
        m_selectionMarks->append(p.x, p.y);
    m_chart->addSeries(m_selectionMarks);
    m_selectionMarks->attachAxis(xAxes.front());
    m_selectionMarks->attachAxis(yAxes.front());
    // The marks get no legend entry.
    for (QLegendMarker* marker : m_chart->legend()->markers(m_selectionMarks))
        marker->setVisible(false);
}

void StatisticsTab::thinAxisLabels(bool force)
{
    const auto axes = m_chart->axes(Qt::Horizontal);
    if (axes.isEmpty())
        return;
    auto* xAxis = qobject_cast<QCategoryAxis*>(axes.front());
    if (!xAxis)
        return;
    // Every value's label, the full-set series naming the values the window
    // lacks; then as many of them as fit side by side.
    const StatChart& data = m_view->chart();
    std::map<int, QString> labels;
    // emplace keeps the first label for an x, so the window's label wins over the full-set one;
    // the map orders the labels by x.
    for (const StatChartPoint& p : data.actual.points)
        labels.emplace(p.x, p.label);
    if (data.total)
        for (const StatChartPoint& p : data.total->points)
            labels.emplace(p.x, p.label);
    if (labels.empty())
        return;
    const QFontMetrics fm(xAxis->labelsFont());
    int widest = 1;
    for (const auto& [x, label] : labels)
        widest = std::max(widest, fm.horizontalAdvance(label));
    // Before layout the plot area has no width; the view's width less 60, but at least 100, is
    // used instead.
    const int plotWidth = m_chart->plotArea().width() > 0 ? static_cast<int>(m_chart->plotArea().width())
                                                           : std::max(100, m_chartView->width() - 60);
    const int fit = std::max(1, plotWidth / (widest + kLabelGap));
    // step is the label count divided by fit, rounded up: 36 labels at most 14 pixels wide in a
    // 300-pixel plot fit 300 / 24 = 12 to a row, so every third label is kept.
    const int step = std::max<int>(1, static_cast<int>((labels.size() + static_cast<size_t>(fit) - 1) / fit));
    // New labels may move the plot area again; the same step changes nothing.
    if (!force && step == m_labelStep)
        return;
    m_labelStep = step;

    // All old labels are removed before the new ones are appended.
    for (const QString& l : xAxis->categoriesLabels())
        xAxis->remove(l);
    std::set<QString> used;
    int i = 0;
    for (const auto& [x, label] : labels) {
        // Every step-th x, in order, gets its label, and a label text already used is skipped,
        // since a category axis takes each label only once.
        if (i++ % step == 0 && used.insert(label).second)
            xAxis->append(label, x);
    }
}

}  // namespace zircon
