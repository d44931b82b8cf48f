/*
 * Serves the catalogue over HTTPS or plain HTTP with libmicrohttpd. Calls holds the static
 * callbacks: handle gathers a POST body within a per-request limit and a server-wide memory budget
 * and passes it to CatalogueService, and it answers a GET or HEAD with an update file streamed
 * from disk. connectionEvent, requestDone and queue move each connection through the
 * ConnectionWatch phases (header, body, answer). bind starts the daemon once. reloadCertificate
 * hands the listening socket to a new daemon and retires the old one, which a reaper thread stops
 * once it is idle or past its deadline. listen blocks until stop ends the reaper, every daemon and
 * the watch, in that order.
 */
#include "server/CatalogueServer.h"

#include "core/AtomicFile.h"
#include "core/Error.h"

#include "server/ConnectionWatch.h"
#include "server/PeerAddress.h"

#include <microhttpd.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <fcntl.h>
#include <netdb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace zircon::server {

namespace {

constexpr const char* kAnswerType = "text/html; charset=utf-8";

const char* contentTypeOf(const std::string& path)
{
    // Only the extension decides, and case counts: "a.TXT" is sent as application/octet-stream.
    for (const std::string_view ext : {".cfg", ".txt", ".inf", ".ini"}) {
        if (path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
            return "text/plain";
    }
    return "application/octet-stream";
}

// The certificate or key file whole, through the program's one reader.
std::string readWhole(const std::string& path, const char* what)
{
    QByteArray data;
    try {
        data = readWholeFile(QString::fromStdString(path));
    } catch (const Error& e) {
        throw std::runtime_error(std::string("cannot read the ") + what + ": " + path + ": " + e.what());
    }
    // An empty file is refused here, before the TLS setup sees it.
    if (data.isEmpty())
        throw std::runtime_error(std::string("the ") + what + " is empty: " + path);
    return data.toStdString();
}

// A renewed certificate and key are checked before the running pair is let
// go: both read as PEM and the key is the certificate's.
void checkPair(const std::string& cert, const std::string& key)
{
    const auto fail = [](const char* why) {
        // The thread's OpenSSL error queue is cleared before the exception leaves, so these errors
        // do not linger for later OpenSSL calls.
        ERR_clear_error();
        return std::runtime_error(std::string("the new certificate and key are not usable; the old ones stay: ") + why);
    };
    // The unique_ptr owners free the BIOs and the parsed objects on every exit, the throwing ones
    // included.
    std::unique_ptr<BIO, decltype(&BIO_free)> certBio(BIO_new_mem_buf(cert.data(), static_cast<int>(cert.size())),
                                                      BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(BIO_new_mem_buf(key.data(), static_cast<int>(key.size())),
                                                     BIO_free);
    if (!certBio || !keyBio)
        throw fail("out of memory");
    std::unique_ptr<X509, decltype(&X509_free)> x509(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr),
                                                     X509_free);
    if (!x509)
        throw fail("the certificate is not PEM");
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    if (!pkey)
        throw fail("the key is not PEM");
    // X509_check_private_key returns 1 only when the key matches the certificate's public key.
    if (X509_check_private_key(x509.get(), pkey.get()) != 1)
        throw fail("the key is not the certificate's");
}

// One request on its way through the handler.
struct Request {
    // handle allocates this on its first call for a request, and requestDone deletes it and
    // returns held to m_bodyHeld.
    bool post = false;
    bool get = false;          // or HEAD
    bool known = false;        // a path the catalogue answers
    std::string path;
    std::string body;
    std::size_t held = 0;      // bytes of body counted against the server's budget
    unsigned refusal = 0;      // 413 or 503 once the body is being thrown away
};

}  // namespace

struct CatalogueServer::Calls {
    // cls is the server pointer that startDaemon passes with each callback.
    static CatalogueServer& of(void* cls) { return *static_cast<CatalogueServer*>(cls); }

    static ConnectionWatch::Peer* peerOf(MHD_Connection* connection)
    {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        // socket_context is the Peer that connectionEvent stored for the connection, or null when
        // it stored none.
        return info ? static_cast<ConnectionWatch::Peer*>(info->socket_context) : nullptr;
    }

    static void connectionEvent(void* cls, MHD_Connection* connection, void** socketContext,
                                MHD_ConnectionNotificationCode code)
    {
        CatalogueServer& s = of(cls);
        // When a connection starts, its descriptor and client key are registered and the returned
        // Peer becomes the socket context. At close that Peer is released once and the context
        // cleared, so a further notification does nothing.
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            const MHD_ConnectionInfo* addr = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            *socketContext = s.m_watch->opened(fd ? fd->connect_fd : -1, clientKey(addr ? addr->client_addr : nullptr));
        } else if (*socketContext) {
            s.m_watch->closed(static_cast<ConnectionWatch::Peer*>(*socketContext));
            *socketContext = nullptr;
        }
    }

    static void requestDone(void* cls, MHD_Connection* connection, void** requestContext,
                            MHD_RequestTerminationCode)
    {
        CatalogueServer& s = of(cls);
        auto* request = static_cast<Request*>(*requestContext);
        if (request) {
            // The request's share of the server-wide body budget is given back whether the request
            // ended normally or not.
            s.m_bodyHeld -= request->held;
            delete request;
            *requestContext = nullptr;
        }
        // The connection now waits for its next request, which must arrive in time.
        if (ConnectionWatch::Peer* peer = peerOf(connection))
            s.m_watch->enter(peer, ConnectionWatch::Phase::Header);
    }

    static MHD_Result queue(CatalogueServer& s, MHD_Connection* connection, unsigned status, MHD_Response* response)
    {
        if (!response)
            return MHD_NO;
        // Without a peer, no phase is entered and no close header is added.
        ConnectionWatch::Peer* peer = peerOf(connection);
        if (peer) {
            s.m_watch->enter(peer, ConnectionWatch::Phase::Answer);
            // A connection that has had its share makes room for others.
            if (s.m_watch->answered(peer) >= s.m_options.requestsPerConnection)
                MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        }
        // The queued response is held by libmicrohttpd, so destroying it here only drops this
        // reference.
        const MHD_Result result = MHD_queue_response(connection, status, response);
        MHD_destroy_response(response);
        return result;
    }

    static MHD_Result text(CatalogueServer& s, MHD_Connection* connection, unsigned status, const std::string& body,
                           const char* type)
    {
        MHD_Response* response =
            MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
        if (response && type)
            MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, type);
        return queue(s, connection, status, response);
    }

    static MHD_Result status(CatalogueServer& s, MHD_Connection* connection, unsigned code)
    {
        return text(s, connection, code, std::string(), nullptr);
    }

    // An update file, read from disk piece by piece as the client takes it.
    static MHD_Result file(CatalogueServer& s, MHD_Connection* connection, const std::string& url)
    {
        const std::string_view prefix = UpdateFiles::kPrefix;
        // Only a URL longer than the prefix and starting with it is resolved, using the rest of
        // the URL. Any other URL, or a server without an updates folder, gets 404.
        const auto path = s.m_updates && url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0
                              ? s.m_updates->resolve(std::string_view(url).substr(prefix.size()))
                              : std::nullopt;
        if (!path)
            return status(s, connection, MHD_HTTP_NOT_FOUND);
        const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        // fstat on the opened descriptor checks the file actually opened, so a directory or device
        // is answered 404.
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            return status(s, connection, MHD_HTTP_NOT_FOUND);
        }
        // The response owns the descriptor from here on.
        MHD_Response* response = MHD_create_response_from_fd64(static_cast<std::uint64_t>(st.st_size), fd);
        if (!response) {
            ::close(fd);
            return MHD_NO;
        }
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, contentTypeOf(*path));
        return queue(s, connection, MHD_HTTP_OK, response);
    }

    static MHD_Result handle(void* cls, MHD_Connection* connection, const char* url, const char* method,
                             const char*, const char* upload, size_t* uploadSize, void** requestContext)
    {
        CatalogueServer& s = of(cls);
        auto* request = static_cast<Request*>(*requestContext);
        // The first call for a request brings the headers only, so the Request is made and
        // attached here.
        if (!request) {
            // The request line and headers are in.
            request = new Request;
            *requestContext = request;
            request->path = url ? url : "";
            request->post = std::strcmp(method, MHD_HTTP_METHOD_POST) == 0;
            if (ConnectionWatch::Peer* peer = peerOf(connection))
                s.m_watch->enter(peer, ConnectionWatch::Phase::Body);
            request->get = std::strcmp(method, MHD_HTTP_METHOD_GET) == 0 ||
                           std::strcmp(method, MHD_HTTP_METHOD_HEAD) == 0;
            // Answered once the request is whole (queued earlier, the answer
            // would cost the connection its keep-alive).
            if (!request->post)
                return MHD_YES;
            request->known = CatalogueService::serves(request->path);
            const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
            // A declared length over bodyLimit is refused before any byte is read. A length that
            // does not parse reads as 0, and the running check below still applies.
            if (length && std::strtoull(length, nullptr, 10) > s.m_options.bodyLimit)
                request->refusal = MHD_HTTP_CONTENT_TOO_LARGE;
            return MHD_YES;
        }
        if (!request->post) {
            // Setting *uploadSize to 0 tells libmicrohttpd the chunk is consumed, so an unasked
            // body is read and dropped.
            if (*uploadSize > 0) {
                *uploadSize = 0;  // a body nobody asked for
                return MHD_YES;
            }
            if (!request->get)
                return status(s, connection, MHD_HTTP_METHOD_NOT_ALLOWED);
            return file(s, connection, request->path);
        }
        if (*uploadSize > 0) {
            const std::size_t n = *uploadSize;
            *uploadSize = 0;
            if (request->refusal || !request->known)
                return MHD_YES;  // read and thrown away, so the client hears the answer
            // There are two limits: bodyLimit for this request and bodyMemory across all requests.
            // fetch_add reserves the chunk atomically and backs out when over: with 900 of 1000
            // held, a 200-byte chunk sees 1100, gives 200 back and draws 503.
            if (request->body.size() + n > s.m_options.bodyLimit) {
                request->refusal = MHD_HTTP_CONTENT_TOO_LARGE;
            } else if (s.m_bodyHeld.fetch_add(n) + n > s.m_options.bodyMemory) {
                s.m_bodyHeld -= n;
                request->refusal = MHD_HTTP_SERVICE_UNAVAILABLE;
            } else {
                request->held += n;
                request->body.append(upload, n);
                return MHD_YES;
            }
            // A refused request frees what it held, and the swap releases the buffer's capacity.
            // Later chunks are dropped by the refusal check above.
            s.m_bodyHeld -= request->held;
            request->held = 0;
            std::string().swap(request->body);
            return MHD_YES;
        }
        // The whole body is in.
        if (!request->known)
            return status(s, connection, MHD_HTTP_NOT_FOUND);
        if (request->refusal)
            return status(s, connection, request->refusal);
        ConnectionWatch::Peer* peer = peerOf(connection);
        const auto answer = s.m_service.answer(request->path, request->body, peer ? peer->address : std::string());
        // An answer of nothing is sent as an empty 200 body.
        return text(s, connection, MHD_HTTP_OK, answer.value_or(std::string()), kAnswerType);
    }

    static void log(void*, const char* format, va_list args)
    {
        std::fputs("zircon-catalogue: ", stderr);
        std::vfprintf(stderr, format, args);
    }
};

CatalogueServer::CatalogueServer(const ServerOptions& options, CatalogueService::Clock clock)
    : m_options(options),
      m_service(DatabaseLocation{options.databasePath, options.pgConninfo}, options.salt, std::move(clock), options.ratingsPerAddressPerDay)
{
    // Update files are served only when an updates folder is configured.
    if (!options.updatesDir.empty())
        m_updates.emplace(options.updatesDir);
    if (!options.plainHttp) {
        if (options.certFile.empty() || options.keyFile.empty())
            throw std::runtime_error("a certificate and its key are needed (--cert, --key), or --plain-http");
        // The pair is read at construction, so a missing or empty file fails before anything
        // binds.
        m_cert = readWhole(options.certFile, "certificate");
        m_key = readWhole(options.keyFile, "key");
    }
}

CatalogueServer::~CatalogueServer()
{
    stop();
}

int CatalogueServer::bind()
{
    // A second call returns the bound port without starting another daemon.
    if (m_daemon)
        return m_port;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_NUMERICHOST does no name lookup, so the host must be a literal address.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(m_options.port);
    if (getaddrinfo(m_options.host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        throw std::runtime_error("not a numeric address to listen on: " + m_options.host);
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> address(found, freeaddrinfo);

    // The watch exists before the daemon because the callbacks use it from the first connection.
    // It is dropped again if the daemon fails.
    m_watch = std::make_unique<ConnectionWatch>(std::chrono::seconds(m_options.headerSeconds),
                                                std::chrono::seconds(m_options.bodySeconds));
    m_family = found->ai_family;
    m_daemon = startDaemon(found, -1, m_cert, m_key);
    if (!m_daemon) {
        m_watch.reset();
        throw std::runtime_error("cannot serve on " + m_options.host + ":" + port +
                                 (m_options.plainHttp ? std::string() : " (or the certificate and key are not usable)"));
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
    // With port 0 the system picks a port, and the daemon reports which.
    m_port = info ? info->port : m_options.port;
    return m_port;
}

MHD_Daemon* CatalogueServer::startDaemon(const addrinfo* address, int listenSocket, const std::string& cert,
                                         const std::string& key)
{
    // Zero threads means one per hardware thread, at least one since hardware_concurrency may
    // report 0.
    const unsigned threads = m_options.threads ? m_options.threads : std::max(1u, std::thread::hardware_concurrency());
    // The wake-up channel lets a certificate reload hand the listening
    // socket over to a new daemon (quiesce) without a moment of refusals.
    // poll(), not epoll: libmicrohttpd's quiesce takes the listening socket
    // out of each worker's epoll set from the reloading thread while the
    // worker may be taking it out itself, and aborts the program when it
    // finds it already gone. With poll a worker only stops listening on its
    // next turn, woken by the channel.
    unsigned flags = MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG | MHD_USE_ITC;
    if (address->ai_family == AF_INET6)
        flags |= MHD_USE_IPv6;
    std::vector<MHD_OptionItem> o = {
        {MHD_OPTION_EXTERNAL_LOGGER, reinterpret_cast<intptr_t>(&Calls::log), nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, static_cast<intptr_t>(threads), nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(m_options.connectionLimit), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<intptr_t>(m_options.connectionsPerAddress), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(m_options.idleSeconds), nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(m_options.connectionMemory), nullptr},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Calls::connectionEvent), this},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Calls::requestDone), this},
    };
    // A reload passes the quiesced listening socket, while bind passes the address to bind anew.
    if (listenSocket >= 0)
        o.push_back({MHD_OPTION_LISTEN_SOCKET, listenSocket, nullptr});
    else
        o.push_back({MHD_OPTION_SOCK_ADDR, 0, address->ai_addr});
    if (!m_options.plainHttp) {
        flags |= MHD_USE_TLS;
        o.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(cert.c_str())});
        o.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(key.c_str())});
        // Only TLS 1.2 and 1.3 are offered, and the server's cipher order wins.
        o.push_back({MHD_OPTION_HTTPS_PRIORITIES, 0,
                     const_cast<char*>("NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2:%SERVER_PRECEDENCE")});
    }
    o.push_back({MHD_OPTION_END, 0, nullptr});
    return MHD_start_daemon(flags, 0, nullptr, nullptr, &Calls::handle, this, MHD_OPTION_ARRAY, o.data(),
                            MHD_OPTION_END);
}

void CatalogueServer::reloadCertificate()
{
    // Plain HTTP has no pair to reload, so the call returns quietly.
    if (m_options.plainHttp)
        return;
    std::string cert = readWhole(m_options.certFile, "certificate");
    std::string key = readWhole(m_options.keyFile, "key");
    // The pair is checked before the lock is taken, so a bad pair throws with the running daemon
    // untouched.
    checkPair(cert, key);
    std::unique_lock lock(m_daemonMutex);
    // m_reaperStop set means stop has begun, so no new daemon is started.
    if (!m_daemon || m_reaperStop)
        throw std::runtime_error("the server is not serving");
    // With a listening socket given, the address matters only for its family, which sets the IPv6
    // flag. ai_addr points at unused zeroed storage.
    addrinfo address{};
    sockaddr_storage ignored{};
    address.ai_family = m_family;
    address.ai_addr = reinterpret_cast<sockaddr*>(&ignored);
    // After quiesce the old daemon accepts nothing new but keeps serving its open connections.
    const MHD_socket listening = MHD_quiesce_daemon(m_daemon);
    if (listening == MHD_INVALID_SOCKET)
        throw std::runtime_error("cannot hand the listening socket over");
    MHD_Daemon* fresh = startDaemon(&address, listening, cert, key);
    if (!fresh) {
        // The old daemon no longer accepts: a new one with the old pair
        // takes the socket over.
        fresh = startDaemon(&address, listening, m_cert, m_key);
        if (!fresh)
            ::close(listening);
        // The deadline is now, so the reaper stops the old daemon on its first pass whatever
        // connections it has.
        m_retired.push_back({m_daemon, std::chrono::steady_clock::now()});
        m_daemon = fresh;
        startReaper();
        throw std::runtime_error("the new certificate and key are not usable; the old ones stay");
    }
    // Connections already open finish on the old daemon; it is stopped once
    // they have, or after the longest a request may take.
    m_retired.push_back({m_daemon, std::chrono::steady_clock::now()
                                       + std::chrono::seconds(m_options.headerSeconds + m_options.bodySeconds)});
    m_daemon = fresh;
    m_cert = std::move(cert);
    m_key = std::move(key);
    // startReaper runs with m_daemonMutex held. The reaper thread takes that mutex itself, so its
    // first pass waits until this reload returns.
    startReaper();
}

void CatalogueServer::startReaper()
{
    // A running reaper picks up the new retired daemon on its next pass. m_reaperRunning is read
    // and written under m_daemonMutex.
    if (m_reaperRunning)
        return;
    // A reaper that has ended is past its last use of the mutex held here.
    if (m_reaper.joinable())
        m_reaper.join();
    m_reaperRunning = true;
    m_reaper = std::thread([this] {
        std::unique_lock lock(m_daemonMutex);
        while (!m_retired.empty() && !m_reaperStop) {
            const auto now = std::chrono::steady_clock::now();
            for (auto it = m_retired.begin(); it != m_retired.end();) {
                const MHD_DaemonInfo* info = MHD_get_daemon_info(it->daemon, MHD_DAEMON_INFO_CURRENT_CONNECTIONS);
                // A daemon is stopped when its connection count is unknown or zero, or when its
                // deadline has passed.
                if (!info || info->num_connections == 0 || now >= it->until) {
                    MHD_stop_daemon(it->daemon);
                    it = m_retired.erase(it);
                } else {
                    ++it;
                }
            }
            // wait_for releases the mutex between passes. The reaper wakes every 50 ms, or sooner
            // when stop notifies it.
            m_reaperWake.wait_for(lock, std::chrono::milliseconds(50));
        }
        // The flag is cleared while the mutex is still held, so startReaper never sees a reaper
        // that has left its loop as running.
        m_reaperRunning = false;
    });
}

void CatalogueServer::listen()
{
    std::unique_lock lock(m_stopMutex);
    // The predicate covers spurious wakeups and a stop that came before listen.
    m_stopped.wait(lock, [this] { return m_stopping; });
}

void CatalogueServer::stop()
{
    {
        std::lock_guard lock(m_stopMutex);
        // m_stopping is set under the mutex, so a listen about to wait cannot miss the
        // notification.
        m_stopping = true;
    }
    m_stopped.notify_all();
    if (m_watch)
        m_watch->stop();
    {
        std::lock_guard lock(m_daemonMutex);
        m_reaperStop = true;
    }
    m_reaperWake.notify_all();
    // The reaper is stopped and joined before the daemons below are stopped, so no daemon is
    // stopped by both.
    if (m_reaper.joinable())
        m_reaper.join();
    {
        std::lock_guard lock(m_daemonMutex);
        // Retired daemons are stopped here whatever connections they still hold.
        for (const Retired& r : m_retired)
            MHD_stop_daemon(r.daemon);
        m_retired.clear();
        if (m_daemon) {
            MHD_stop_daemon(m_daemon);
            m_daemon = nullptr;
        }
    }
    // The watch goes last, after every daemon whose callbacks use it has stopped.
    m_watch.reset();
}

}  // namespace zircon::server
