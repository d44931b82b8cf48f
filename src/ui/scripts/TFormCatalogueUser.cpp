/*
 * A dialog that asks for the name and e-mail shown in the online catalogue, starting from the
 * values it is given. OK goes through the overridden accept. It checks the trimmed fields in turn
 * and reports a bad entry through the host's error message, moving focus to that field, and the
 * dialog stays open. name() and mail() trim the same way, so they return exactly the text that
 * accept checked.
 */
#include "ui/scripts/TFormCatalogueUser.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/Tr.h"
#include "core/host/Host.h"

namespace zircon {

TFormCatalogueUser::TFormCatalogueUser(const QString& name, const QString& mail, Host& host, QWidget* parent)
    : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("TFormCatalogueUser"));
    setWindowTitle(zircon::tr("Пользователь online-каталога"));
    auto* note = new QLabel(zircon::tr("Имя показывается в каталоге как автор Ваших сценариев; по адресу e-mail "
                                       "каталог узнает Ваши сценарии и оценки."),
                            this);
    note->setWordWrap(true);
    m_name = new QLineEdit(name, this);
    m_name->setObjectName(QStringLiteral("edUserName"));
    m_name->setMaxLength(64);
    m_mail = new QLineEdit(mail, this);
    m_mail->setObjectName(QStringLiteral("edUserMail"));
    m_mail->setMaxLength(128);
    auto* form = new QFormLayout;
    form->addRow(zircon::tr("Ваше имя:"), m_name);
    form->addRow(zircon::tr("Ваш e-mail:"), m_mail);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormCatalogueUser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormCatalogueUser::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString TFormCatalogueUser::name() const
{
    return m_name->text().trimmed();
}

QString TFormCatalogueUser::mail() const
{
    return m_mail->text().trimmed();
}

void TFormCatalogueUser::accept()
{
    // The name is checked first, so when both fields are bad only the name error is shown.
    if (name().isEmpty()) {
        m_host.showMessage(MessageKind::Error, zircon::tr("Необходимо ввести имя!"));
        m_name->setFocus();
        return;
    }
    const QString m = mail();
    // The check is on characters only. Trimming comes first, so " a@b " passes as "a@b", while "a
    // b@c" fails on its inner space and "ab" fails for lack of '@'.
    if (m.isEmpty() || !m.contains(u'@') || m.contains(u' ')) {
        m_host.showMessage(MessageKind::Error, zircon::tr("Введите корректный адрес e-mail!"));
        m_mail->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace zircon
