/*
 * Edits the three shredding formulas, each paired with the number of decimal places it uses. They
 * sit in a grid of label, formula field and digits spin box, above a note on the variables a
 * formula may use. The constructor fills the widgets from the given ShreddingSettings and keeps
 * pointers to them by row. result() reads them back into a fresh ShreddingSettings once the caller
 * has accepted the dialog.
 */
#include "ui/TFormShredding.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Tr.h"
#include "stats/ShreddingFormula.h"

namespace zircon {
namespace {

constexpr int kMinDigits = 1;
constexpr int kMaxDigits = 5;

}  // namespace

TFormShredding::TFormShredding(const ShreddingSettings& settings, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormShredding"));
    setWindowTitle(zircon::tr("Методы шинковки"));

    const char* const labels[3] = {ZT("Формула 1:"), ZT("Формула 2:"), ZT("Формула 3:")};
    auto* rows = new QGridLayout;
    rows->setColumnStretch(1, 1);
    // Each pass builds one row: the label in column 0, the formula in column 1 (the only column
    // that stretches) and the digits box in column 2.
    for (int r = 0; r < 3; ++r) {
        const auto i = static_cast<size_t>(r);
        auto* formula = new QLineEdit(this);
        formula->setMaxLength(kMaxFormulaLength);
        formula->setObjectName(QStringLiteral("edFormula%1").arg(r + 1));
        formula->setToolTip(zircon::tr("Используемая формула"));
        formula->setStatusTip(formula->toolTip());
        formula->setText(settings.formulas[i]);
        // The field is made wide enough for 36 'n' characters in its own font, so a typical
        // formula fits without scrolling.
        formula->setMinimumWidth(formula->fontMetrics().horizontalAdvance(QLatin1Char('n')) * 36);
        auto* digits = new QSpinBox(this);
        digits->setObjectName(QStringLiteral("edDigits%1").arg(r + 1));
        digits->setToolTip(zircon::tr("Количество используемых знаков после запятой"));
        digits->setStatusTip(digits->toolTip());
        // The range is set before the value, so a stored count outside 1 to 5 is clamped when
        // shown. A stored 0 shows as 1 and a stored 7 as 5, and result() returns the clamped
        // value.
        digits->setRange(kMinDigits, kMaxDigits);
        digits->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        digits->setValue(settings.digits[i]);
        auto* label = new QLabel(zircon::tr(labels[r]), this);
        label->setBuddy(formula);
        rows->addWidget(label, r, 0);
        rows->addWidget(formula, r, 1);
        rows->addWidget(digits, r, 2);
        // Array index i matches row r, so result() reads back each formula and digit count from
        // the same row it was shown in.
        m_formulas[i] = formula;
        m_digits[i] = digits;
    }

    auto* info = new QLabel(this);
    info->setObjectName(QStringLiteral("lbInfo"));
    info->setText(zircon::tr("Используемые переменные:") + u'\n'
                  + zircon::tr("n1, n2, n3, ..., nX - числа текущего тиража") + u'\n'
                  + zircon::tr("p1, p2, p3, ..., pX - числа предыдущего тиража"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(zircon::tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(zircon::tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addSpacing(6);
    layout->addWidget(info);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // A fixed size constraint makes the dialog exactly as large as its layout needs and stops the
    // user resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ShreddingSettings TFormShredding::result() const
{
    ShreddingSettings s;
    for (size_t i = 0; i < 3; ++i) {
        s.formulas[i] = m_formulas[i]->text();
        s.digits[i] = m_digits[i]->value();
    }
    return s;
}

}  // namespace zircon
