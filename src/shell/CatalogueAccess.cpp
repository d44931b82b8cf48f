/*
 * Builds catalogue clients from the settings file, with the command-line overrides taking
 * precedence. It also reads or stores this installation's identity under the data directory's
 * hold. Every catalogue goes through the one HTTP client, whose options are set again before each
 * catalogue is made.
 */
#include "shell/CatalogueAccess.h"

#include "core/Error.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/NetworkSettings.h"
#include "core/Tr.h"
#include "shell/Workspace.h"

namespace zircon {

CatalogueAccess::CatalogueAccess(Workspace& ws) : m_ws(ws), m_client(std::make_unique<HttpClient>()) {}

CatalogueIdentity CatalogueAccess::identity()
{
    m_ws.holdDataDir();
    return CatalogueIdentity::load(m_ws.settings());
}

bool CatalogueAccess::storeUser(const QString& name, const QString& mail)
{
    // Without the data directory's hold nothing is loaded or written, and false comes back.
    if (!m_ws.holdDataDir())
        return false;
    CatalogueIdentity id = identity();
    id.userName = name.trimmed();
    id.userMail = mail.trimmed();
    try {
        id.storeUser(m_ws.settings());
        return true;
    } catch (const std::exception& e) {
        m_ws.host().showMessage(MessageKind::Error,
                                fmt(tr("Ошибка сохранения параметров программы!\r\r%s"), errorText(e)));
        return false;
    }
}

QString CatalogueAccess::prepareClient()
{
    NetworkSettings settings;
    settings.load(m_ws.settings().loadOrEmpty());
    // An override replaces the service from the settings and is trimmed; the value from the
    // settings is used as read.
    QString service = m_serviceOverride.isEmpty() ? settings.catalogueService : m_serviceOverride.trimmed();
    HttpOptions options;
    options.caFile = m_caFileOverride.isEmpty() ? settings.caFilePath(m_ws.paths().dir) : m_caFileOverride;
    // The pump lets the host handle events during a request, and since it always returns true it
    // never asks the request to stop.
    options.pump = [this] {
        m_ws.host().processEvents();
        return true;
    };
    m_client->options() = options;
    return service;
}

ScriptCatalogue CatalogueAccess::scripts(int language)
{
    const QString service = prepareClient();
    return ScriptCatalogue(*m_client, service, identity(), language);
}

SystemsCatalogue CatalogueAccess::systems(int language)
{
    const QString service = prepareClient();
    return SystemsCatalogue(*m_client, service, identity(), language);
}

}  // namespace zircon
