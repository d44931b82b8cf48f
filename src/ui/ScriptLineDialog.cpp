/*
 * Builds the editor for one script line: a label, one line-edit preloaded with the line's text,
 * and OK and Cancel buttons stacked vertically. The caller picks the title with newLineTitle or
 * editLineTitle, runs the dialog, and reads the edited text back with text() once it is accepted.
 * The dialog itself does no checking of what was typed.
 */
#include "ui/ScriptLineDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Tr.h"

namespace zircon {

namespace {

constexpr int kMinimumWidth = 640;  // a step line with its filters is long

}  // namespace

ScriptLineDialog::ScriptLineDialog(const QString& title, const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormScriptLine"));
    setWindowTitle(title);
    setMinimumWidth(kMinimumWidth);
    // The field is a child of the dialog, so it lives as long as the dialog does and text() can
    // always read it.
    m_line = new QLineEdit(text, this);
    m_line->setObjectName(QStringLiteral("edScriptLine"));
    m_line->setToolTip(zircon::tr("Опции, семь фильтров и комментарий, разделенные символом \"|\""));
    m_line->setStatusTip(m_line->toolTip());
    auto* label = new QLabel(zircon::tr("Строка сценария:"), this);
    label->setBuddy(m_line);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setToolTip(zircon::tr("Сохранить строку в сценарии"));
    buttons->button(QDialogButtonBox::Cancel)->setToolTip(zircon::tr("Отменить операцию и закрыть окно"));
    // Accept and reject close the dialog with the result code that the caller tests after running
    // it.
    connect(buttons, &QDialogButtonBox::accepted, this, &ScriptLineDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ScriptLineDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_line);
    layout->addWidget(buttons);
}

QString ScriptLineDialog::text() const
{
    return m_line->text();
}

QString ScriptLineDialog::newLineTitle()
{
    return zircon::tr("Создание новой строки");
}

QString ScriptLineDialog::editLineTitle()
{
    return zircon::tr("Редактирование строки");
}

}  // namespace zircon
