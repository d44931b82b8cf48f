/*
 * Shows a script's catalogue properties for editing or, when readOnly is set, for viewing only.
 * The constructor copies the given properties into the fields and keeps the whole struct.
 * properties() therefore returns that struct with only the edited fields replaced, and members
 * such as the id are carried over. accept requires a non-empty title, asks m_titleCheck (when one
 * is set) whether the title is free for this id, and then requires an author before it closes.
 */
#include "ui/scripts/TFormScriptProps.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Languages.h"
#include "core/Tr.h"
#include "core/host/Host.h"

namespace zircon {
namespace {

// The longest title or author name that can be typed.
constexpr int kMaxField = 64;

}  // namespace

TFormScriptProps::TFormScriptProps(const ScriptProperties& properties, bool readOnly, Host& host, QWidget* parent)
    : QDialog(parent), m_props(properties), m_host(host)
{
    setObjectName(QStringLiteral("TFormScriptProps"));
    setWindowTitle(zircon::tr("Свойства сценария"));
    m_title = new QLineEdit(properties.title, this);
    m_title->setObjectName(QStringLiteral("edTitle"));
    m_title->setMaxLength(kMaxField);
    m_author = new QLineEdit(properties.authorName, this);
    m_author->setObjectName(QStringLiteral("edAuthor"));
    m_author->setMaxLength(kMaxField);
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("cbLanguage"));
    for (const LanguageInfo& l : knownLanguages())
        m_language->addItem(QString::fromUtf8(l.name), l.lcid);
    // findData returns -1 for a language not in the known list, which leaves nothing selected.
    // properties() then falls back to kBaseLanguage.
    m_language->setCurrentIndex(m_language->findData(properties.language));
    m_description = new QPlainTextEdit(properties.description, this);
    m_description->setObjectName(QStringLiteral("mmDescription"));

    auto* access = new QGroupBox(zircon::tr("Доступность"), this);
    m_public = new QRadioButton(zircon::tr("Сценарий виден всем пользователям"), access);
    m_private = new QRadioButton(zircon::tr("Сценарий виден только мне"), access);
    (properties.isPublic ? m_public : m_private)->setChecked(true);
    auto* accessLayout = new QVBoxLayout(access);
    accessLayout->addWidget(m_public);
    accessLayout->addWidget(m_private);
    auto* scope = new QGroupBox(zircon::tr("Применяемость"), this);
    // completeBaseName drops only the last suffix, so "app.exe" gives "app".
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    m_thisProgram = new QRadioButton(fmt(zircon::tr("Только в \"%s\""), program), scope);
    m_anyProgram = new QRadioButton(zircon::tr("В любом приложении Kalyx"), scope);
    (properties.universal ? m_anyProgram : m_thisProgram)->setChecked(true);
    auto* scopeLayout = new QVBoxLayout(scope);
    scopeLayout->addWidget(m_thisProgram);
    scopeLayout->addWidget(m_anyProgram);

    auto* form = new QFormLayout;
    form->addRow(zircon::tr("Название:"), m_title);
    form->addRow(zircon::tr("Автор:"), m_author);
    form->addRow(zircon::tr("Язык:"), m_language);
    form->addRow(zircon::tr("Описание:"), m_description);
    // In read-only mode there is no OK button, so the dialog can only be closed. That is also why
    // the OK tooltip is guarded by a null check.
    auto* buttons = new QDialogButtonBox(readOnly ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         this);
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
        ok->setToolTip(zircon::tr("Отправить сценарий на сервер"));
    buttons->button(QDialogButtonBox::Cancel)->setToolTip(zircon::tr("Закрыть окно"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormScriptProps::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormScriptProps::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(access);
    layout->addWidget(scope);
    layout->addWidget(buttons);
    if (readOnly) {
        m_title->setReadOnly(true);
        m_author->setReadOnly(true);
        m_description->setReadOnly(true);
        // The language chooser and both groups are disabled rather than made read-only, because
        // combos and radio buttons have no read-only state.
        for (QWidget* w : {static_cast<QWidget*>(m_language), static_cast<QWidget*>(access), static_cast<QWidget*>(scope)})
            w->setEnabled(false);
    }
    resize(520, 460);
}

ScriptProperties TFormScriptProps::properties() const
{
    // Starts from the stored copy, so fields without a widget keep their given values.
    ScriptProperties p = m_props;
    p.title = m_title->text().trimmed();
    p.authorName = m_author->text().trimmed();
    p.language = m_language->currentIndex() >= 0 ? m_language->currentData().toInt() : kBaseLanguage;
    p.description = m_description->toPlainText();
    p.isPublic = m_public->isChecked();
    p.universal = m_anyProgram->isChecked();
    return p;
}

void TFormScriptProps::accept()
{
    // The checks run in order: title, uniqueness, author. The first failure keeps the dialog open.
    // The title is trimmed, so a title of spaces only counts as empty.
    const QString title = m_title->text().trimmed();
    if (title.isEmpty()) {
        m_host.showMessage(MessageKind::Error, zircon::tr("Название сценария должно быть указано обязательно!"));
        m_title->setFocus();
        return;
    }
    if (m_titleCheck) {
        try {
            // The check gets the script's id and the trimmed title; false means the title is
            // taken.
            if (!m_titleCheck(m_props.id, title)) {
                m_host.showMessage(MessageKind::Error,
                                   zircon::tr("Сценарий с таким названием уже существует!\rВыберите другое название."));
                m_title->setFocus();
                return;
            }
        } catch (const std::exception& e) {
            m_host.showMessage(MessageKind::Error,
                               fmt(zircon::tr("Ошибка проверки уникальности online-сценария!\r\r%s"), errorText(e)));
            return;
        }
    }
    if (m_author->text().trimmed().isEmpty()) {
        m_host.showMessage(MessageKind::Error, zircon::tr("Имя автора должно быть указано обязательно!"));
        m_author->setFocus();
        return;
    }
    // Reached only when all the checks above pass.
    QDialog::accept();
}

}  // namespace zircon
