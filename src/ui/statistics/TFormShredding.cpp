/*
 * Builds the shredding dialog from a ShreddingSettings: three rows, each a label, a formula edit
 * and a digits spin box, kept in m_formulas and m_digits by row index so that accept() and
 * result() can walk them in step. accept() checks the formulas with formulaSyntaxError in row
 * order and closes the dialog only when none of them fails. The first failure goes to the hidden
 * red label, and the cursor is moved to it. result() reads the fields back as they stand.
 */
#include "ui/statistics/TFormShredding.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Format.h"
#include "core/Tr.h"
#include "stats/ShreddingFormula.h"

namespace zircon {
namespace {

// The range of each spin box: a formula keeps from 1 to 5 digits after the point. A stored value
// outside this range is clamped by QSpinBox::setValue.
constexpr int kMinDigits = 1;
constexpr int kMaxDigits = 5;

}  // namespace

TFormShredding::TFormShredding(const ShreddingSettings& settings, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormShredding"));
    setWindowTitle(zircon::tr("Методы шинковки"));

    // The captions are kept as raw strings and go through zircon::tr only when each label is made
    // below.
    const char* const labels[3] = {ZT("Формула 1:"), ZT("Формула 2:"), ZT("Формула 3:")};
    auto* rows = new QGridLayout;
    rows->setColumnStretch(1, 1);
    for (int r = 0; r < 3; ++r) {
        const auto i = static_cast<size_t>(r);
        auto* formula = new QLineEdit(this);
        formula->setMaxLength(kMaxFormulaLength);
        formula->setObjectName(QStringLiteral("edFormula%1").arg(r + 1));
        formula->setToolTip(zircon::tr("Используемая формула"));
        formula->setStatusTip(formula->toolTip());
        formula->setText(settings.formulas[i]);
        // The edit is wide enough for about 36 widths of the letter "n" in its own font.
        formula->setMinimumWidth(formula->fontMetrics().horizontalAdvance(QLatin1Char('n')) * 36);
        auto* digits = new QSpinBox(this);
        digits->setObjectName(QStringLiteral("edDigits%1").arg(r + 1));
        digits->setToolTip(zircon::tr("Количество используемых знаков после запятой"));
        digits->setStatusTip(digits->toolTip());
        digits->setRange(kMinDigits, kMaxDigits);
        digits->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        digits->setValue(settings.digits[i]);
        auto* label = new QLabel(zircon::tr(labels[r]), this);
        // The buddy lets the label's mnemonic move the focus to the formula edit.
        label->setBuddy(formula);
        rows->addWidget(label, r, 0);
        rows->addWidget(formula, r, 1);
        rows->addWidget(digits, r, 2);
        m_formulas[i] = formula;
        m_digits[i] = digits;
    }

    auto* info = new QLabel(this);
    info->setObjectName(QStringLiteral("lbInfo"));
    info->setText(zircon::tr("Используемые переменные:") + u'\n'
                  + zircon::tr("n1, n2, n3, ..., nX - числа текущего тиража") + u'\n'
                  + zircon::tr("p1, p2, p3, ..., pX - числа предыдущего тиража"));

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("lbError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #b00000"));
    // The label stays hidden until accept() finds a formula that does not read; errorText() then
    // returns its text.
    m_error->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addSpacing(6);
    layout->addWidget(info);
    layout->addWidget(m_error);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // SetFixedSize keeps the dialog at its layout's size hint, so showing or hiding the error
    // label resizes the window instead of squeezing the rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TFormShredding::errorText() const
{
    return m_error->text();
}

void TFormShredding::accept()
{
    // The loop stops at the first failing row, so only that formula is reported even when several
    // of them fail.
    for (size_t i = 0; i < m_formulas.size(); ++i) {
        const std::optional<FormulaSyntaxError> error = formulaSyntaxError(m_formulas[i]->text());
        if (!error)
            continue;
        // The row is shown 1-based: a failure in the second edit at position 4 reads "Формула 2,
        // позиция 4: ...".
        m_error->setText(fmt(zircon::tr("Формула %d, позиция %d: %s."), static_cast<int>(i) + 1, error->position,
                             error->reason));
        m_error->show();
        m_formulas[i]->setFocus();
        // The reported position is taken as 1-based and the cursor position as 0-based: position 4
        // puts the cursor at index 3, just before the fourth character.
        m_formulas[i]->setCursorPosition(error->position - 1);
        return;
    }
    // A clean pass clears any message left by an earlier failed attempt before the dialog closes.
    m_error->clear();
    m_error->hide();
    QDialog::accept();
}

ShreddingSettings TFormShredding::result() const
{
    ShreddingSettings s;
    // No check happens here, so the caller gets the fields even when accept() was never reached.
    for (size_t i = 0; i < 3; ++i) {
        s.formulas[i] = m_formulas[i]->text();
        s.digits[i] = m_digits[i]->value();
    }
    return s;
}

}  // namespace zircon
