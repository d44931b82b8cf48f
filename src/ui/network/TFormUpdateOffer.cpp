/*
 * Builds the update offer dialog from an UpdateOffer: the two version labels with the new one in
 * bold, the read-only description, and the Install and Cancel buttons. Install has the accept role
 * and Cancel the reject role, so exec() returns Accepted only for Install. As the default button,
 * Install is also what Enter chooses.
 */
#include "ui/network/TFormUpdateOffer.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Tr.h"

namespace zircon {

TFormUpdateOffer::TFormUpdateOffer(const UpdateOffer& offer, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormUpdateOffer"));
    setWindowTitle(zircon::tr("Найдена новая версия программы"));
    auto* layout = new QVBoxLayout(this);
    auto* versions = new QFormLayout;
    m_current = new QLabel(offer.currentVersion, this);
    m_current->setObjectName(QStringLiteral("lbCurrentVersion"));
    m_new = new QLabel(offer.newVersion, this);
    m_new->setObjectName(QStringLiteral("lbNewVersion"));
    // The bold font is a copy of the label's font, so family and size stay.
    QFont bold = m_new->font();
    bold.setBold(true);
    m_new->setFont(bold);
    versions->addRow(zircon::tr("Текущая версия программы:"), m_current);
    versions->addRow(zircon::tr("Новая версия программы:"), m_new);
    layout->addLayout(versions);
    layout->addWidget(new QLabel(zircon::tr("Описание версии:"), this));
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("mmDescription"));
    m_description->setReadOnly(true);
    // The published texts carry CR LF lines.
    QString text = offer.text;
    // CR LF goes first; replacing single CRs first would turn each CR LF into two line breaks,
    // e.g. "a CR LF b CR c" becomes "a LF b LF c".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m_description->setPlainText(text);
    // Stretch 1 gives the description all the extra height.
    layout->addWidget(m_description, 1);
    auto* buttons = new QDialogButtonBox(this);
    m_install = buttons->addButton(zircon::tr("Установить"), QDialogButtonBox::AcceptRole);
    m_install->setObjectName(QStringLiteral("btInstall"));
    m_install->setToolTip(zircon::tr("Установить это обновление"));
    m_install->setDefault(true);
    m_cancel = buttons->addButton(QDialogButtonBox::Cancel);
    m_cancel->setObjectName(QStringLiteral("btCancel"));
    m_cancel->setToolTip(zircon::tr("Отказаться от обновления"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(480, 360);
}

}  // namespace zircon
