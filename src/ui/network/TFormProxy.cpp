/*
 * Edits a TProxy: three radio buttons pick the mode, and four fields hold the manual server, port,
 * user name and password. The constructor copies the proxy into m_proxy, fills the fields and
 * checks the button for the stored mode. It then enables the fields through updateFields, which
 * each later toggle calls again. result() starts from that copy and overwrites only what the
 * dialog edits.
 */
#include "ui/network/TFormProxy.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Tr.h"

namespace zircon {

namespace {

// Shown for a stored port outside 1..65535, e.g. the port 0 that result() stores for the automatic
// search.
constexpr int kDefaultPort = 80;

}  // namespace

TFormProxy::TFormProxy(const TProxy& proxy, QWidget* parent) : QDialog(parent), m_proxy(proxy)
{
    setObjectName(QStringLiteral("TFormProxy"));
    setWindowTitle(zircon::tr("Параметры proxy-сервера"));

    // The three buttons share this dialog as parent, so Qt keeps exactly one of them checked at a
    // time.
    m_none = new QRadioButton(zircon::tr("Не использовать proxy-сервер"), this);
    m_none->setObjectName(QStringLiteral("rbNoProxy"));
    m_automatic = new QRadioButton(zircon::tr("Автоматический поиск сервера (возможны задержки)"), this);
    m_automatic->setObjectName(QStringLiteral("rbAutoProxy"));
    m_manual = new QRadioButton(zircon::tr("Ручной выбор proxy-сервера:"), this);
    m_manual->setObjectName(QStringLiteral("rbManualProxy"));

    m_server = new QLineEdit(proxy.server, this);
    m_server->setObjectName(QStringLiteral("edServer"));
    m_server->setToolTip(zircon::tr("Имя или адрес сервера"));
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("edPort"));
    m_port->setRange(1, 65535);
    m_port->setValue(proxy.port >= 1 && proxy.port <= 65535 ? proxy.port : kDefaultPort);
    m_user = new QLineEdit(proxy.username, this);
    m_user->setObjectName(QStringLiteral("edUsername"));
    m_user->setToolTip(zircon::tr("Имя пользователя (не обязательно)"));
    m_password = new QLineEdit(proxy.password, this);
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setToolTip(zircon::tr("Пароль (не обязательно)"));
    m_password->setEchoMode(QLineEdit::Password);

    auto* fields = new QFormLayout;
    fields->addRow(zircon::tr("Имя или адрес сервера:"), m_server);
    fields->addRow(zircon::tr("Порт:"), m_port);
    fields->addRow(zircon::tr("Имя пользователя:"), m_user);
    fields->addRow(zircon::tr("Пароль:"), m_password);
    // The left margin indents the fields under the manual choice.
    fields->setContentsMargins(24, 0, 0, 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_none);
    layout->addWidget(m_automatic);
    layout->addWidget(m_manual);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    // Modes above 2 act as none and show as none.
    switch (proxy.mode) {
    case TProxy::Automatic:
        m_automatic->setChecked(true);
        break;
    case TProxy::Manual:
        m_manual->setChecked(true);
        break;
    default:
        m_none->setChecked(true);
        break;
    }
    // Connected after the initial check, so updateFields first runs through the explicit call
    // below. A switch fires toggled on two buttons; updateFields bears this because it only reads
    // the manual button.
    for (QRadioButton* b : {m_none, m_automatic, m_manual})
        connect(b, &QRadioButton::toggled, this, &TFormProxy::updateFields);
    updateFields();
}

void TFormProxy::updateFields()
{
    const bool manual = m_manual->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_server, m_port, m_user, m_password})
        w->setEnabled(manual);
}

TProxy TFormProxy::result() const
{
    TProxy p = m_proxy;
    p.server = m_server->text().trimmed();
    p.port = m_port->value();
    // User name and password are kept as typed; only the server is trimmed.
    p.username = m_user->text();
    p.password = m_password->text();
    if (m_automatic->isChecked()) {
        p.mode = TProxy::Automatic;
        p.server.clear();
        // The automatic search keeps nothing of a manual setting, so the port goes to 0 rather
        // than the spin box's value.
        p.port = 0;
        p.username.clear();
        p.password.clear();
    } else {
        p.mode = m_manual->isChecked() ? TProxy::Manual : TProxy::None;
    }
    p.saved = false;
    return p;
}

}  // namespace zircon
