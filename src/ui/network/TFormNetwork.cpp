/*
 * Shows the network settings in five line edits, one of them with a file-chooser button, and hands
 * the edited values back. The constructor fills each edit from the given NetworkSettings and wires
 * OK and Cancel to accept and reject. result() then reads the edits, trims them and puts the
 * defaults back into the draws and proxy-list fields when they are empty. chooseCaFile resolves
 * the certificate path against m_dataDir only to pick the folder the chooser starts in.
 */
#include "ui/network/TFormNetwork.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Tr.h"
#include "ui/widgets/FileDialogs.h"

namespace zircon {

namespace {

QLineEdit* addressEdit(const QString& name, const QString& text, const QString& placeholder, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    // Wide enough for 48 'x' characters in the edit's own font, so a whole address fits; the edit
    // is parented to the dialog, which deletes it.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(48, u'x')));
    return edit;
}

}  // namespace

TFormNetwork::TFormNetwork(const NetworkSettings& settings, const QString& dataDir, QWidget* parent)
    : QDialog(parent), m_dataDir(dataDir)
{
    setObjectName(QStringLiteral("TFormNetwork"));
    setWindowTitle(zircon::tr("Сетевые службы"));
    // The catalogue and update fields have no default and show this text when empty, while the
    // draws and proxy-list fields show the default address that result() falls back to.
    const QString none = zircon::tr("не задан");
    m_draws = addressEdit(QStringLiteral("edDrawsService"), settings.drawsService,
                          QString::fromLatin1(kDefaultDrawsService), this);
    m_proxyList = addressEdit(QStringLiteral("edProxyListService"), settings.proxyListService,
                              QString::fromLatin1(kDefaultProxyListService), this);
    m_catalogue = addressEdit(QStringLiteral("edCatalogueService"), settings.catalogueService, none, this);
    m_update = addressEdit(QStringLiteral("edUpdateService"), settings.updateService, none, this);
    m_caFile = addressEdit(QStringLiteral("edCaFile"), settings.caFile, zircon::tr("только сертификаты системы"), this);
    m_caFileButton = new QToolButton(this);
    m_caFileButton->setObjectName(QStringLiteral("btnCaFile"));
    m_caFileButton->setText(QStringLiteral("..."));
    m_caFileButton->setToolTip(zircon::tr("Выбор файла"));
    connect(m_caFileButton, &QToolButton::clicked, this, &TFormNetwork::chooseCaFile);

    auto* caRow = new QHBoxLayout;
    // Stretch 1 gives the row's spare width to the path edit; the button keeps its own size.
    caRow->addWidget(m_caFile, 1);
    caRow->addWidget(m_caFileButton);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(zircon::tr("Результаты тиражей:"), m_draws);
    form->addRow(zircon::tr("Список прокси-серверов:"), m_proxyList);
    form->addRow(zircon::tr("Online-каталог:"), m_catalogue);
    form->addRow(zircon::tr("Обновления программы:"), m_update);
    form->addRow(zircon::tr("Файл сертификатов (PEM):"), caRow);
    auto* note = new QLabel(zircon::tr("Адрес вида https://host:port. Пустое поле - значение по умолчанию."), this);
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // result() reads the edits however the dialog was closed.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

NetworkSettings TFormNetwork::result() const
{
    NetworkSettings s;
    s.drawsService = m_draws->text().trimmed();
    s.proxyListService = m_proxyList->text().trimmed();
    s.catalogueService = m_catalogue->text().trimmed();
    s.updateService = m_update->text().trimmed();
    s.caFile = m_caFile->text().trimmed();
    // An emptied field takes the default again, as a missing key does.
    if (s.drawsService.isEmpty())
        s.drawsService = QString::fromLatin1(kDefaultDrawsService);
    // Only these two fields have defaults; the catalogue, update and certificate fields stay empty
    // when emptied.
    if (s.proxyListService.isEmpty())
        s.proxyListService = QString::fromLatin1(kDefaultProxyListService);
    return s;
}

void TFormNetwork::chooseCaFile()
{
    FileDialogRequest request{false, zircon::tr("Файл сертификатов"),
                              zircon::tr("Сертификаты (*.pem *.crt);;Все файлы (*)"), QString()};
    const QString current = m_caFile->text().trimmed();
    if (!current.isEmpty())
        request.directory = QFileInfo(QDir(m_dataDir).absoluteFilePath(current)).absolutePath();
    const QString file = chooseFile(this, request);
    // An empty answer leaves the field as it was; a chosen file is stored exactly as returned.
    if (!file.isEmpty())
        m_caFile->setText(file);
}

}  // namespace zircon
