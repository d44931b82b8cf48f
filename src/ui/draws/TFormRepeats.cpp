/*
 * Builds the repeats-analysis dialog: two spin fields for the window length and the look-back
 * depth, a button that runs the analysis, and a vertical splitter with the result list above the
 * chart. calculate passes the field values to runRepeatsAnalysis, moves its rows into the model
 * behind the list and gives its chart data to the chart widget. The constructor reads the lengths,
 * the chart height, the window placement and the list columns from the workspace's form-state
 * store under one section, and the destructor writes them back through storeState. showEvent sizes
 * the splitter once the dialog's real height is known.
 */
#include "ui/draws/TFormRepeats.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

#include "charts/ChartWidget.h"
#include "core/Error.h"
#include "core/Tr.h"
#include "shell/ArchiveTools.h"
#include "shell/Workspace.h"
#include "ui/draws/RepeatsModel.h"
#include "ui/main/ActionSet.h"
#include "ui/main/WindowStateStore.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/ListCopy.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {
namespace {

const QString kSection = QStringLiteral("TFormRepeats");
const QString kListName = QStringLiteral("lvRepeats");
constexpr QStringView kLengthKey = u"DrawsLength";
constexpr QStringView kDepthKey = u"DrawsDeep";
constexpr QStringView kHeightKey = u"GraphHeight";
// The largest int, so the fields accept any positive count a QSpinBox can hold.
constexpr int kMaxLength = 2147483647;
constexpr int kMaxHeight = 10000;
// The floor showEvent applies to the stored chart height, so a chart saved very low comes back
// readable.
constexpr int kReadableChartHeight = 280;

// Both fields share this range and default, and their tooltip doubles as the label text in the
// form.
QSpinBox* lengthField(QWidget* parent, const char* name, const QString& hint)
{
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(1, kMaxLength);
    field->setValue(TFormRepeats::kDefaultLength);
    field->setToolTip(hint);
    field->setMinimumWidth(90);
    return field;
}

}  // namespace

TFormRepeats::TFormRepeats(Workspace& workspace, QWidget* parent) : QDialog(parent), m_ws(workspace)
{
    setObjectName(QStringLiteral("TFormRepeats"));
    setWindowTitle(zircon::tr("Количество повторов в зависимости от тиража"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setFont(QApplication::font("QMenu"));
    resize(900, 640);

    m_length = lengthField(this, "edDrawsLength", zircon::tr("Количество тиражей, использующихся для расчета статистики"));
    m_depth = lengthField(this, "edDrawsDeep",
                          zircon::tr("Количество тиражей, просматриваемых \"в глубину\" для поиска совпадений"));
    // The filter lets Return or Enter in either field run calculate instead of reaching the
    // dialog.
    m_length->installEventFilter(this);
    m_depth->installEventFilter(this);
    m_calc = new QPushButton(zircon::tr("Рассчитать"), this);
    m_calc->setObjectName(QStringLiteral("btnCalc"));
    // Without this the button could become the dialog's default and also fire on Enter;
    // eventFilter handles Enter in the fields instead.
    m_calc->setAutoDefault(false);
    connect(m_calc, &QPushButton::clicked, this, &TFormRepeats::calculate);

    m_model = new RepeatsModel(this);
    m_list = new TRSortListView(this);
    m_list->setObjectName(kListName);
    m_list->setSourceModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformRowHeights(true);
    m_list->header()->resizeSection(RepeatsModel::ColDraw, 70);
    m_list->header()->resizeSection(RepeatsModel::ColMatches, 90);
    m_list->header()->resizeSection(RepeatsModel::ColCount, 110);
    // The list of draws takes the rest of the width; its tip holds it all.
    m_list->header()->setStretchLastSection(true);

    m_chart = new ChartWidget(this);
    m_chart->setObjectName(QStringLiteral("crtRepeats"));
    m_chart->setMinimumHeight(60);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splRepeats"));
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(m_chart);
    m_splitter->setChildrenCollapsible(false);

    auto* fields = new QFormLayout;
    fields->addRow(new QLabel(m_length->toolTip() + u':', this), m_length);
    fields->addRow(new QLabel(m_depth->toolTip() + u':', this), m_depth);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addWidget(m_calc, 0, Qt::AlignBottom);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_splitter, 1);

    // Ctrl+C copies the selected rows, as in every list of the program.
    m_actions = std::make_unique<ActionSet>(m_ws.host(), [this] { return m_ws.busy(); });
    addCopyCommands(*m_actions, this);

    const IniStore& state = m_ws.formState();
    // The reads pass the fields' own range 1..kMaxLength, with kDefaultLength as the fallback.
    m_length->setValue(state.readInt(kSection, kLengthKey, kDefaultLength, 1, kMaxLength));
    m_depth->setValue(state.readInt(kSection, kDepthKey, kDefaultLength, 1, kMaxLength));
    // A stored height of 0 is accepted here; showEvent raises it to kReadableChartHeight.
    m_chartHeight = state.readInt(kSection, kHeightKey, kDefaultHeight, 0, kMaxHeight);
    restoreWindowPlacement(state, this, kSection);
    try {
        restoreListState(state, kSection, m_list, kListName);
    } catch (const std::exception&) {
        // A damaged sort key keeps the list unsorted, in the order of the analysis.
    }
}

TFormRepeats::~TFormRepeats()
{
    try {
        // Exceptions must not leave a destructor, so a failing write is swallowed.
        storeState();
    } catch (const std::exception&) {
        // The dialog's state is a convenience; a file that cannot be written keeps the last one.
    }
}

void TFormRepeats::storeState()
{
    IniStore& state = m_ws.formState();
    saveWindowPlacement(state, this, kSection);
    saveListState(state, kSection, m_list, kListName);
    state.writeInt(kSection, kLengthKey, m_length->value());
    state.writeInt(kSection, kDepthKey, m_depth->value());
    // The chart's actual height is stored, so a splitter the user dragged comes back the same way.
    state.writeInt(kSection, kHeightKey, m_chart->height());
}

void TFormRepeats::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Example: a splitter 600 high with a 5 px handle gives total 595; a stored 131 is raised to
    // 280, clamp(280, 60, 495) keeps 280, and the list gets 315. With total 100 the upper bound is
    // max(60, 0) = 60, so the chart gets 60 and the list 40.
    const int total = m_splitter->height() - m_splitter->handleWidth();
    // The stored height, but never so low that the chart's axes and legend
    // crowd out its lines.
    const int chart = std::clamp(std::max(m_chartHeight, kReadableChartHeight), 60, std::max(60, total - 100));
    // std::max keeps the list's share from going negative when total is below the chart height.
    m_splitter->setSizes({std::max(0, total - chart), chart});
}

void TFormRepeats::calculate()
{
    // A second press while the analysis lets events run waits for the first.
    if (m_ws.busy())
        return;
    // interpretText commits text typed but not yet accepted, so value() matches what the field
    // shows when Enter is pressed mid-edit.
    m_length->interpretText();
    m_depth->interpretText();
    RepeatsRun run = runRepeatsAnalysis(m_ws, m_length->value(), m_depth->value());
    m_model->setRows(std::move(run.result.rows));
    m_chart->setData(run.chart);
}

bool TFormRepeats::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_length || watched == m_depth) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            calculate();
            // Returning true consumes the key, so neither the spin box nor the dialog sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog lives on the stack; its destructor stores the state once runDialog returns.
void TFormRepeats::run(Workspace& workspace, QWidget* parent)
{
    TFormRepeats dialog(workspace, parent);
    dialog.calculate();
    runDialog(dialog);
}

}  // namespace zircon
