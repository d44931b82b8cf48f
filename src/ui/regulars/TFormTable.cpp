/*
 * Dialog that edits a RegularDraft before a regular is created. setDraft fills the fields and
 * keeps both the prepared draft and the selected combinations. The start edit is enabled only for
 * a constant start that concerns at most one combination. On OK, tryAccept rebuilds the draft from
 * the prepared one plus the fields, runs the checks and stores the result only if all pass. accept
 * closes the dialog only then.
 */
#include "ui/regulars/TFormTable.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Format.h"
#include "core/Tr.h"
#include "core/host/Host.h"
#include "stakes/StakeAdding.h"

namespace zircon {

TFormTable::TFormTable(Host& host, const Regulars& existing, QWidget* parent)
    : QDialog(parent), m_host(host), m_existing(existing)
{
    setObjectName(QStringLiteral("TFormTable"));
    setWindowTitle(tr("Добавление регулярной ставки"));
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("edComment"));
    // The comment edit takes at most 64 characters.
    m_comment->setMaxLength(64);
    m_comment->setToolTip(tr("Комментарий к ставке"));
    m_useMyComb = new QRadioButton(tr("Использовать постоянную стартовую комбинацию:"), this);
    m_useMyComb->setObjectName(QStringLiteral("rbUseMyComb"));
    m_useMyComb->setChecked(true);
    m_start = new QLineEdit(this);
    m_start->setObjectName(QStringLiteral("edCombStart"));
    m_start->setToolTip(tr("Введите числа, разделенные точкой с запятой или запятой"));
    m_useLastDraw = new QRadioButton(tr("Использовать данные предыдущего тиража"), this);
    m_useLastDraw->setObjectName(QStringLiteral("rbUseLastDraw"));
    m_step = new QSpinBox(this);
    m_step->setObjectName(QStringLiteral("edStep"));
    // The spin box allows the step in either direction, up to the same magnitude.
    m_step->setRange(-kRegularStepMax, kRegularStepMax);
    m_step->setToolTip(tr("Шаг изменения элементов комбинации"));
    // toggled fires both when the radio is checked and when it is unchecked, so choosing the other
    // radio also updates the start edit.
    connect(m_useMyComb, &QRadioButton::toggled, this, [this] { updateStartEdit(); });

    auto* layout = new QVBoxLayout(this);
    auto* commentLabel = new QLabel(tr("Комментарий к ставке:"), this);
    commentLabel->setBuddy(m_comment);
    layout->addWidget(commentLabel);
    layout->addWidget(m_comment);
    layout->addWidget(m_useMyComb);
    layout->addWidget(m_start);
    layout->addWidget(m_useLastDraw);
    auto* stepRow = new QFormLayout;
    stepRow->addRow(tr("Шаг:"), m_step);
    layout->addLayout(stepRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormTable::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormTable::reject);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

void TFormTable::setDraft(const RegularDraft& prepared, const std::vector<ListedComb>& selected)
{
    m_prepared = prepared;
    // The result starts equal to the prepared draft, so draft() gives the prepared values until an
    // accept succeeds.
    m_result = prepared;
    m_selected = selected;
    m_comment->setText(prepared.comment);
    // A stored step outside the spin range is clamped into it, so it always shows within limits.
    m_step->setValue(std::clamp(prepared.step, -kRegularStepMax, kRegularStepMax));
    (prepared.baseFromDraw ? m_useLastDraw : m_useMyComb)->setChecked(true);
    // With several combinations selected the edit shows a placeholder and is disabled, because
    // each selected comb supplies its own start.
    if (m_selected.size() > 1)
        m_start->setText(tr("{...Выделенные комбинации...}"));
    else
        m_start->setText(regularCombText(prepared.start));
    updateStartEdit();
}

void TFormTable::updateStartEdit()
{
    m_start->setEnabled(m_useMyComb->isChecked() && startConcernsOne());
}

bool TFormTable::tryAccept()
{
    // Each attempt starts from the prepared draft, not the last result, so fields from a failed
    // attempt are not carried over.
    RegularDraft draft = m_prepared;
    draft.comment = m_comment->text();
    draft.baseFromDraw = m_useLastDraw->isChecked();
    draft.step = m_step->value();
    // A parse failure is an error only for a constant start. When the start comes from the
    // previous draw, a valid typed start is still copied and an invalid one is ignored.
    if (startConcernsOne()) {
        const std::optional<TShema> typed = parseStakeNumbers(m_start->text());
        if (!draft.baseFromDraw && !typed) {
            m_host.showMessage(MessageKind::Error, tr("Введена некорректная комбинация!"));
            m_start->setFocus();
            return false;
        }
        if (typed)
            std::copy_n(typed->nums.begin(), kMainCount, draft.start.n.begin());
    }
    if (draft.comment.trimmed().isEmpty()) {
        m_host.showMessage(MessageKind::Error, tr("Необходимо ввести комментарий!"));
        m_comment->setFocus();
        return false;
    }
    // Compared as the file keeps it.
    RegularRecord kept;
    // The comment is passed through setComment, so the duplicate check compares the form the
    // record would store.
    kept.setComment(draft.comment);
    if (m_existing.hasComment(kept.comment)) {
        m_host.showMessage(MessageKind::Error,
                           tr("Запись с таким комментарией уже присутствует в списке!\rВыберите другой комментарий."));
        m_comment->setFocus();
        return false;
    }
    // The comments the creation would generate from the draft and the selection are checked
    // against the list. An empty result means none clash.
    const QString taken = m_existing.takenComment(regularsFromDraft(draft, m_selected));
    if (!taken.isEmpty()) {
        m_host.showMessage(MessageKind::Error,
                           fmt(tr("Запись с комментарием \"%s\" уже присутствует в списке!\rВыберите другой "
                                  "комментарий."),
                               taken));
        m_comment->setFocus();
        return false;
    }
    // The result changes only when every check has passed.
    m_result = draft;
    return true;
}

void TFormTable::accept()
{
    if (tryAccept())
        QDialog::accept();
}

}  // namespace zircon
