#pragma once
// The way to the catalogue host for the window and the command line: the
// service address and trusted certificates of the settings ([NETWORK]
// "CatalogueService", "CAFile"), this installation's identity, and an HTTP
// client that keeps the window painting while a request runs.
#include <QString>

#include <memory>

#include "core/HttpClient.h"
#include "online/ScriptCatalogue.h"
#include "online/SystemsCatalogue.h"

namespace zircon {

class Workspace;

class CatalogueAccess {
public:
    explicit CatalogueAccess(Workspace& ws);

    // A different host or CA file than the settings name (the command line's
    // --service and --ca-file).
    void setServiceOverride(const QString& url) { m_serviceOverride = url; }
    void setCaFileOverride(const QString& file) { m_caFileOverride = file; }

    // The identity as stored; the installation identifier is made and kept
    // the first time (under the data directory's hold).
    CatalogueIdentity identity();
    // Keeps the user's name and e-mail; false (shown) when the settings file
    // cannot be written.
    bool storeUser(const QString& name, const QString& mail);

    // A client for the requests of one command, in the interface language.
    ScriptCatalogue scripts(int language);
    // The same for the systems catalogue of the same host.
    SystemsCatalogue systems(int language);

private:
    // The service address, with the client set up for it.
    QString prepareClient();

    Workspace& m_ws;
    QString m_serviceOverride;
    QString m_caFileOverride;
    std::unique_ptr<HttpClient> m_client;
};

}  // namespace zircon
