/*
 * Builds the "Графики" page and keeps its chart in step with the statistics page and the
 * workspace. The type combo mirrors the statistics view's graph entries and writes the chosen
 * index back, the length spin box feeds the graph length to the owned DrawGraphsView, and the
 * chart shows m_view->chart() after each successful rebuild. Rebuilds happen only while the page
 * is visible, and automatic ones are skipped while the workspace is busy or the view cannot draw.
 * Hiding or showing the page is stored in the form state before it takes effect.
 */
#include "ui/draws/DrawGraphsTab.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "charts/ChartWidget.h"
#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "ui/main/ActionSet.h"
#include "ui/statistics/StatisticsTab.h"

namespace zircon {

DrawGraphsTab::DrawGraphsTab(Workspace& workspace, StatisticsTab& statistics, QTabWidget* pages)
    : QWidget(pages),
      m_ws(workspace),
      m_statistics(statistics),
      m_pages(pages),
      m_view(std::make_unique<DrawGraphsView>(workspace, statistics.view()))
{
    setObjectName(QStringLiteral("tsDrawsGraph"));

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbDrawsGraphType"));
    m_type->setToolTip(zircon::tr("Тип графика"));
    m_type->setStatusTip(m_type->toolTip());
    m_type->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_type->setMinimumContentsLength(20);
    m_type->setMaxVisibleItems(30);
    // Every programmatic change of the list also emits this signal, which is why fillChooser sets
    // m_filling.
    connect(m_type, &QComboBox::currentIndexChanged, this, &DrawGraphsTab::typeChanged);

    m_length = new QSpinBox(this);
    m_length->setObjectName(QStringLiteral("edDrawsGraphLen"));
    m_length->setRange(1, DrawGraphsView::kMaxGraphLength);
    m_length->setValue(DrawGraphsView::kDefaultGraphLength);
    m_length->setToolTip(zircon::tr("Количество тиражей, использующихся для построения графиков"));
    m_length->setStatusTip(m_length->toolTip());
    m_length->setMinimumWidth(90);
    // The filter catches Enter in the spin box to redraw at once.
    m_length->installEventFilter(this);
    // A step of the arrows only changes the length; the chart is redrawn by Enter, "Обновить" or a
    // type change.
    connect(m_length, &QSpinBox::valueChanged, this, [this](int value) { m_view->setGraphLength(value); });

    m_draw = new QToolButton(this);
    m_draw->setObjectName(QStringLiteral("btnDrawsGraphDraw"));
    m_draw->setToolButtonStyle(Qt::ToolButtonTextOnly);

    m_marks = new QCheckBox(zircon::tr("Отображать метки на графике"), this);
    m_marks->setObjectName(QStringLiteral("cbDrawsGraphMarks"));
    m_marks->setChecked(false);

    m_chart = new ChartWidget(this);
    m_chart->setObjectName(QStringLiteral("crtDrawsGraph"));
    m_chart->setBoxMarksVisible(false);
    m_chart->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_marks, &QCheckBox::toggled, m_chart, &ChartWidget::setBoxMarksVisible);

    auto* top = new QHBoxLayout;
    top->addWidget(m_type, 1);
    top->addWidget(m_length);
    top->addWidget(m_draw);
    top->addWidget(m_marks);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(m_chart, 1);

    connect(&m_statistics, &StatisticsTab::choosersFilled, this, &DrawGraphsTab::fillChooser);
    // Filled once here and again each time the statistics page refills its choosers.
    fillChooser();
}

DrawGraphsTab::~DrawGraphsTab() = default;

void DrawGraphsTab::addTo(ActionSet& actions)
{
    actions.add({"TabGraps", ZT("Вкладка \"Графики\""), ZT("Скрыть / показать вкладку \"Графики\""), QKeySequence(),
                 {}, [this] { toggleTab(); }, [this] { return tabShown(); }});
    // The enabled-state lambda lets "Обновить" grey out whenever the view cannot draw; the same
    // action is the button's and the chart pop-up's.
    QAction* draw = actions.add({"DrawsGraphDraw", ZT("Обновить"), ZT("Построить графики по выбранным параметрам"),
                                 QKeySequence(), [this] { return m_view->canDraw(); }, [this] { rebuild(true); }, {}});
    m_draw->setDefaultAction(draw);
    m_chart->addAction(draw);
}

void DrawGraphsTab::fillChooser()
{
    // clear() and each addItem move the current index (to -1, then 0), which without the guard
    // would overwrite the statistics view's graph index and start rebuilds.
    m_filling = true;
    m_type->clear();
    for (const StatChooserEntry& e : m_statistics.view().graphEntries()) {
        m_type->addItem(e.text);
        m_type->setItemData(m_type->count() - 1, e.text, Qt::ToolTipRole);
    }
    // Restores the statistics view's own choice once all entries are in.
    m_type->setCurrentIndex(m_statistics.view().graphIndex());
    m_filling = false;
}

void DrawGraphsTab::typeChanged(int index)
{
    if (m_filling)
        return;
    m_statistics.view().setGraphIndex(index);
    // A type change redraws without forcing, and not while the workspace is busy.
    if (!m_ws.busy() && m_view->canDraw())
        rebuild(false);
}

bool DrawGraphsTab::tabShown() const
{
    const int at = m_pages->indexOf(const_cast<DrawGraphsTab*>(this));
    // A page that is not in the tab widget counts as hidden.
    return at >= 0 && m_pages->isTabVisible(at);
}

void DrawGraphsTab::setTabShown(bool shown)
{
    const int at = m_pages->indexOf(this);
    if (at >= 0)
        m_pages->setTabVisible(at, shown);
}

void DrawGraphsTab::toggleTab()
{
    const bool shown = !tabShown();
    // Stored before the page changes, as the other toggles do.
    storeMainFormToggle(m_ws.formState(), mainform::kTabGraphs, shown);
    setTabShown(shown);
    if (shown) {
        m_pages->setCurrentWidget(this);
        // Forced because refresh skipped this page while it was hidden.
        rebuild(true);
    }
}

void DrawGraphsTab::refresh(bool force)
{
    // A visible page that is not the current one is not rebuilt; a forced refresh then only resets
    // the view's build key.
    if (tabShown() && m_pages->currentWidget() == this)
        rebuild(force);
    else if (force)
        m_view->resetBuildKey();
}

void DrawGraphsTab::rebuild(bool force)
{
    if (!tabShown())
        return;
    // The chart is replaced only when the view reports that it rebuilt.
    if (m_view->rebuild(force))
        m_chart->setData(m_view->chart());
}

void DrawGraphsTab::setGraphLength(int length)
{
    // For example 0 becomes 1, and anything above kMaxGraphLength becomes kMaxGraphLength.
    const int n = std::clamp(length, 1, DrawGraphsView::kMaxGraphLength);
    m_length->setValue(n);
    // Set directly too, since setValue emits nothing when the value is already n.
    m_view->setGraphLength(n);
}

bool DrawGraphsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_length && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Commits the typed text first, so value() is what the user sees rather than the last
            // committed number.
            m_length->interpretText();
            if (m_length->hasAcceptableInput() && !m_ws.busy() && m_view->canDraw()) {
                m_view->setGraphLength(m_length->value());
                rebuild(false);
            }
        }
    }
    // The key is not consumed, so the spin box still handles Enter itself.
    return QWidget::eventFilter(watched, event);
}

}  // namespace zircon
