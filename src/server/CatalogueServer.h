#pragma once
// zircon-catalogue's HTTP side: HTTPS with the given certificate and key
// (plain HTTP only when asked, behind a reverse proxy that adds TLS), the
// catalogue's form posts answered by CatalogueService, and the update files
// streamed from their folder.
//
// The connections are served by an event loop (libmicrohttpd with poll), a
// few threads for any number of connections, so a client that holds its
// connection open or sends its request slowly costs a socket and a bounded
// buffer, not a thread. Every limit that keeps hostile clients from taking
// the server down is an option, so a test can make them short.
#include "server/CatalogueService.h"
#include "server/UpdateFiles.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct MHD_Daemon;
struct addrinfo;

namespace zircon::server {

class ConnectionWatch;

struct ServerOptions {
    std::string databasePath;  // the SQLite file
    std::string pgConninfo;    // not empty: the catalogue is in this PostgreSQL database instead
    std::string certFile;
    std::string keyFile;
    bool plainHttp = false;
    std::string host = "127.0.0.1";
    int port = 0;             // 0: any free port
    std::string updatesDir;   // empty: no update files
    std::string salt;         // empty: the salt kept in the database
    std::size_t bodyLimit = 16 * 1024 * 1024;  // the largest request body taken

    // Against slow and hostile clients.
    unsigned threads = 0;                 // event-loop threads; 0: the machine's hardware threads
    unsigned connectionLimit = 1000;      // open connections in all
    unsigned connectionsPerAddress = 32;  // open connections from one client address
    unsigned idleSeconds = 30;            // a connection silent this long is closed
    // From the connection's start (the TLS handshake included) or the end of
    // its previous answer until the request line and headers are in.
    unsigned headerSeconds = 10;
    unsigned bodySeconds = 120;           // from the headers until the whole body is in
    // Each connection's buffer, holding the request line and all its headers:
    // a larger header is answered 431 and closed.
    std::size_t connectionMemory = 32 * 1024;
    std::size_t bodyMemory = 256 * 1024 * 1024;  // request bodies held at once; beyond: 503
    unsigned requestsPerConnection = 100;        // then the answer closes the connection
    unsigned ratingsPerAddressPerDay = 20;       // see CatalogueService
};

class CatalogueServer {
public:
    explicit CatalogueServer(const ServerOptions& options, CatalogueService::Clock clock = {});
    ~CatalogueServer();
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    // Binds the address and starts serving on the server's own threads;
    // throws std::runtime_error when it cannot. Returns the port.
    int bind();
    // Waits until stop().
    void listen();
    // bind(), for the callers that do not wait.
    void start() { bind(); }
    void stop();
    // Reads the certificate and key files again and serves new connections
    // with them (certificates are renewed while the server runs): the
    // listening socket passes to a new daemon, connections already open end
    // on the old one. Throws std::runtime_error when the files cannot be read
    // or used; the server then goes on with the pair it had.
    void reloadCertificate();

    int port() const { return m_port; }
    bool tls() const { return !m_options.plainHttp; }

    // What libmicrohttpd calls; public for its C callbacks only.
    struct Calls;

private:
    void startReaper();  // with m_daemonMutex held
    MHD_Daemon* startDaemon(const addrinfo* address, int listenSocket, const std::string& cert, const std::string& key);

    ServerOptions m_options;
    CatalogueService m_service;
    std::optional<UpdateFiles> m_updates;
    std::string m_cert;
    std::string m_key;
    std::unique_ptr<ConnectionWatch> m_watch;
    MHD_Daemon* m_daemon = nullptr;
    std::mutex m_daemonMutex;  // the daemon swapped by a reload, the retired ones
    // Daemons a reload took the listening socket from, serving the
    // connections they had until those end or `until` passes.
    struct Retired {
        MHD_Daemon* daemon;
        std::chrono::steady_clock::time_point until;
    };
    std::vector<Retired> m_retired;
    std::thread m_reaper;
    std::condition_variable m_reaperWake;
    bool m_reaperRunning = false;
    bool m_reaperStop = false;  // set by stop()
    int m_family = 0;          // of the listening address
    int m_port = -1;
    std::atomic<std::size_t> m_bodyHeld{0};  // bytes of request bodies held now
    std::mutex m_stopMutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
};

}  // namespace zircon::server
