#pragma once
// zircon-catalogue's HTTP side: HTTPS with the given certificate and key
// (plain HTTP only when asked, behind a reverse proxy that adds TLS), the
// catalogue's form posts answered by CatalogueService, and the update files
// served from their folder.
#include "server/CatalogueService.h"
#include "server/UpdateFiles.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace zircon::server {

struct ServerOptions {
    std::string databasePath;
    std::string certFile;
    std::string keyFile;
    bool plainHttp = false;
    std::string host = "127.0.0.1";
    int port = 0;             // 0: any free port
    std::string updatesDir;   // empty: no update files
    std::string salt;         // empty: the salt kept in the database
    std::size_t bodyLimit = 16 * 1024 * 1024;  // the largest request body taken
};

class CatalogueServer {
public:
    explicit CatalogueServer(const ServerOptions& options, CatalogueService::Clock clock = {});
    ~CatalogueServer();
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    // Binds the address; throws std::runtime_error when it cannot. Returns the port.
    int bind();
    // Serves until stop(); on the calling thread.
    void listen();
    // bind() and listen() on a thread of the server's own.
    void start();
    void stop();

    int port() const { return m_port; }
    bool tls() const { return !m_options.plainHttp; }

private:
    void route();
    ServerOptions m_options;
    CatalogueService m_service;
    std::optional<UpdateFiles> m_updates;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    int m_port = -1;
};

}  // namespace zircon::server
