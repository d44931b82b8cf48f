/*
 * Builds the test-count dialog: a count bounded by the caller's maximum and, only when a stored
 * level is given, the walk-forward box, the number of training passes and the significance level.
 * updateTrain keeps the training range and the enabled states in step with the count and the check
 * box whenever either changes. The static ask and askCount run the dialog modally and turn a
 * cancel into nothing or 0. choice packs the values and reports training passes only when
 * walk-forward is both shown and enabled.
 */
#include "ui/scripts/TFormTestCnt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "core/HolmAdjustment.h"
#include "core/Tr.h"
#include "ui/widgets/DialogRunner.h"

namespace zircon {

TFormTestCnt::TFormTestCnt(int maximum, std::optional<double> level, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormTestCnt"));
    setWindowTitle(zircon::tr("Количество тестов"));
    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("edTestCount"));
    // The max with 1 keeps the range valid when the archive gives a maximum of 0 or less; the
    // count is then fixed at 1.
    m_count->setRange(1, std::max(1, maximum));
    // For example, a maximum of 4 starts the count at 4 rather than 10.
    m_count->setValue(std::min(kInitialCount, m_count->maximum()));
    m_count->setToolTip(
        zircon::tr("Укажите количество последних тиражей, на которых будет производится тестирование"));
    m_count->setStatusTip(m_count->toolTip());
    auto* label = new QLabel(zircon::tr("Укажите количество тестов:"), this);
    label->setBuddy(m_count);

    m_walkForward = new QCheckBox(zircon::tr("&Выбрать лучший вариант по прошлому и проверить на будущем"), this);
    m_walkForward->setObjectName(QStringLiteral("cbWalkForward"));
    m_walkForward->setToolTip(zircon::tr(
        "Лучший вариант выбирается по первым (более старым) проходам, а проверяется только на следующих, которых "
        "выбор не видел: так видно, помог бы выбор по прошлому или нет"));
    m_train = new QSpinBox(this);
    m_train->setObjectName(QStringLiteral("edTrainPasses"));
    m_train->setToolTip(zircon::tr("Сколько первых проходов служат для выбора варианта"));
    m_level = new QDoubleSpinBox(this);
    m_level->setObjectName(QStringLiteral("edSignificanceLevel"));
    m_level->setDecimals(3);
    m_level->setRange(0.001, 0.5);
    m_level->setSingleStep(0.01);
    // A stored level that fails validation is replaced by the default rather than left for the
    // spin box to clamp.
    m_level->setValue(level && validSignificanceLevel(*level) ? *level : kDefaultSignificanceLevel);
    m_level->setToolTip(zircon::tr(
        "Вариант назван лучше случайного, когда его p-значение с поправкой на число вариантов меньше этого уровня"));
    auto* options = new QFormLayout;
    options->addRow(zircon::tr("Проходов для &выбора:"), m_train);
    options->addRow(zircon::tr("&Уровень значимости:"), m_level);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setToolTip(zircon::tr("Начать тестирование сценария"));
    buttons->button(QDialogButtonBox::Cancel)->setToolTip(zircon::tr("Отменить операцию и закрыть окно"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormTestCnt::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormTestCnt::reject);
    connect(m_count, &QSpinBox::valueChanged, this, &TFormTestCnt::updateTrain);
    connect(m_walkForward, &QCheckBox::toggled, this, &TFormTestCnt::updateTrain);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_count);
    layout->addWidget(m_walkForward);
    layout->addLayout(options);
    layout->addWidget(buttons);
    // Called by hand because the signals only fire on later changes. It also narrows the training
    // range before the value is set, so with a count of 10 the range becomes 1..9 and the value 5;
    // with a count of 1 the range is 1..1 and the value 1.
    updateTrain();
    // Half the passes to choose on, half to judge on, until the user says otherwise.
    m_train->setValue(std::max(1, m_count->value() / 2));
    // Without a level the extra widgets still exist but are hidden; the hidden check box is what
    // makes choice report 0 training passes.
    if (!level) {
        m_walkForward->hide();
        for (QWidget* w : {static_cast<QWidget*>(m_train), static_cast<QWidget*>(m_level)}) {
            w->hide();
            if (QWidget* caption = options->labelForField(w))
                caption->hide();
        }
    }
}

// The choice needs one pass at least and leaves one to judge at least: with
// fewer than two passes there is no walk-forward.
void TFormTestCnt::updateTrain()
{
    const int count = m_count->value();
    m_walkForward->setEnabled(count >= 2);
    // A count of 10 allows 1..9 training passes, leaving at least one newer pass to judge on; a
    // count of 1 gives the range 1..1 with the box disabled.
    m_train->setRange(1, std::max(1, count - 1));
    m_train->setEnabled(count >= 2 && m_walkForward->isChecked());
}

int TFormTestCnt::askCount(int maximum, QWidget* parent)
{
    TFormTestCnt dialog(maximum, std::nullopt, parent);
    // Cancel returns 0, which lies outside the count's range of 1 and up, so callers can tell the
    // two apart.
    if (runDialog(dialog) != QDialog::Accepted)
        return 0;
    return dialog.testCount();
}

int TFormTestCnt::testCount() const
{
    return m_count->value();
}

TestRunChoice TFormTestCnt::choice() const
{
    TestRunChoice c;
    c.count = m_count->value();
    // For example, with a count of 10, walk-forward checked and 5 training passes the result is 5;
    // unchecked, or with a count of 1, it is 0.
    c.trainPasses = m_train->isEnabled() && !m_walkForward->isHidden() ? m_train->value() : 0;
    c.level = m_level->value();
    return c;
}

std::optional<TestRunChoice> TFormTestCnt::ask(int maximum, double level, QWidget* parent)
{
    TFormTestCnt dialog(maximum, level, parent);
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

}  // namespace zircon
