/*
 * Builds the delete-by-condition dialog: a combo box of comparison operations and a match count
 * from 0 to 5. packedResult folds both into one 16-bit value, and condition turns that value back
 * into a StakeFilterCondition.
 */
#include "ui/stakes/TFormStakeFilter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Tr.h"

namespace zircon {

TFormStakeFilter::TFormStakeFilter(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormStakeFilter"));
    setWindowTitle(tr("Удаление по условию"));
    m_condition = new QComboBox(this);
    m_condition->setObjectName(QStringLiteral("cbCondition"));
    m_condition->addItems(stakeFilterOpTexts());
    m_condition->setToolTip(tr("Режим сравнения с количеством совпадений"));
    m_value = new QSpinBox(this);
    m_value->setObjectName(QStringLiteral("edValue"));
    m_value->setRange(0, 5);
    m_value->setToolTip(tr("Количество совпадений"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setToolTip(tr("Удалить ставки"));
    buttons->button(QDialogButtonBox::Cancel)->setToolTip(tr("Отменить операцию и закрыть окно"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormStakeFilter::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormStakeFilter::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(m_condition, 1);
    row->addWidget(m_value);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Выберите условие:"), this));
    layout->addLayout(row);
    layout->addWidget(buttons);
}

uint16_t TFormStakeFilter::packedResult() const
{
    // The combo index sits in the low byte and the count in the high one: index 2 with a count of
    // 3 packs to 0x0302, that is 770.
    return static_cast<uint16_t>((m_value->value() << 8) | (m_condition->currentIndex() & 0xFF));
}

StakeFilterCondition TFormStakeFilter::condition() const
{
    // When fromPacked yields nothing, a default-constructed condition is returned.
    return StakeFilterCondition::fromPacked(packedResult()).value_or(StakeFilterCondition{});
}

}  // namespace zircon
