/*
 * Asks how many of the latest draws a script test should run on, using one spin box with OK and
 * Cancel. ask() builds the dialog, runs it, and returns the chosen count, or 0 when the user
 * cancels. Callers therefore need no direct access to the dialog.
 */
#include "ui/TFormTestCnt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Tr.h"
#include "ui/DialogRunner.h"

namespace zircon {

TFormTestCnt::TFormTestCnt(int maximum, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormTestCnt"));
    setWindowTitle(zircon::tr("Количество тестов"));
    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("edTestCount"));
    // A maximum below 1, as with an archive of a single draw, still gives the usable range 1 to 1.
    m_count->setRange(1, std::max(1, maximum));
    // The initial 10 drops to the maximum when that is smaller, so with maximum 4 the box starts
    // at 4.
    m_count->setValue(std::min(kInitialCount, m_count->maximum()));
    m_count->setToolTip(
        zircon::tr("Укажите количество последних тиражей, на которых будет производится тестирование"));
    m_count->setStatusTip(m_count->toolTip());
    auto* label = new QLabel(zircon::tr("Укажите количество тестов:"), this);
    label->setBuddy(m_count);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setToolTip(zircon::tr("Начать тестирование сценария"));
    buttons->button(QDialogButtonBox::Cancel)->setToolTip(zircon::tr("Отменить операцию и закрыть окно"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormTestCnt::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormTestCnt::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_count);
    layout->addWidget(buttons);
}

int TFormTestCnt::testCount() const
{
    return m_count->value();
}

int TFormTestCnt::ask(int maximum, QWidget* parent)
{
    TFormTestCnt dialog(maximum, parent);
    // 0 is outside the spin box's range, so it cannot be mistaken for a chosen count.
    if (runDialog(dialog) != QDialog::Accepted)
        return 0;
    return dialog.testCount();
}

}  // namespace zircon
