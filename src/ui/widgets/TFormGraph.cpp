/*
 * A dialog that shows a ChartData in a ChartWidget, with a check box that drives the chart's value
 * marks and a label for the data's notes. The constructor restores the placement from the
 * form-state store when one is given, and the destructor saves it under the same section.
 * showChart builds the window on the stack, fills it and runs it, so the placement is saved when
 * that call returns.
 */
#include "ui/widgets/TFormGraph.h"

#include <QCheckBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "charts/ChartWidget.h"
#include "core/Tr.h"
#include "ui/main/WindowStateStore.h"
#include "ui/widgets/DialogRunner.h"

namespace zircon {
namespace {

const QString kSection = QStringLiteral("TFormGraph");

}  // namespace

TFormGraph::TFormGraph(IniStore* formState, QWidget* parent) : QDialog(parent), m_formState(formState)
{
    setObjectName(QStringLiteral("TFormGraph"));
    setWindowTitle(zircon::tr("График"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setFont(QApplication::font("QMenu"));
    resize(900, 600);
    m_showMarks = new QCheckBox(zircon::tr("Отображать метки на графиках"), this);
    m_showMarks->setObjectName(QStringLiteral("cbShowMarks"));
    m_showMarks->setChecked(true);
    m_chart = new ChartWidget(this);
    m_chart->setObjectName(QStringLiteral("chGraph"));
    m_notes = new QLabel(this);
    m_notes->setObjectName(QStringLiteral("lbNotes"));
    m_notes->setWordWrap(true);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notes->hide();
    connect(m_showMarks, &QCheckBox::toggled, m_chart, &ChartWidget::setBoxMarksVisible);

    auto* panel = new QHBoxLayout;
    panel->addWidget(m_showMarks);
    panel->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(m_chart, 1);
    layout->addWidget(m_notes);
    if (m_formState)
        restoreWindowPlacement(*m_formState, this, kSection);
}

TFormGraph::~TFormGraph()
{
    if (m_formState) {
        // A destructor must not let an exception escape, so a failed save ends here.
        try {
            saveWindowPlacement(*m_formState, this, kSection);
        } catch (const std::exception&) {
            // The placement is a convenience; a file that cannot be written keeps the last one.
        }
    }
}

void TFormGraph::setData(const ChartData& data)
{
    // The box's state is pushed again with each data set, so the chart matches the box even before
    // any toggle.
    m_chart->setBoxMarksVisible(m_showMarks->isChecked());
    m_chart->setData(data);
    m_notes->setText(data.notes.join(u'\n'));
    // With no notes the label stays hidden and the chart takes its space.
    m_notes->setVisible(!data.notes.isEmpty());
}

void TFormGraph::showChart(const ChartData& data, const QString& caption, IniStore* formState, QWidget* parent)
{
    TFormGraph window(formState, parent);
    // The caller's caption replaces the default title set by the constructor.
    window.setWindowTitle(caption);
    window.setData(data);
    runDialog(window);
}

}  // namespace zircon
