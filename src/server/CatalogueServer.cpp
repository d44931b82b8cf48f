#include "server/CatalogueServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zircon::server {

namespace {

constexpr const char* kAnswerType = "text/html; charset=utf-8";

std::string contentTypeOf(const std::string& path)
{
    for (const char* ext : {".cfg", ".txt", ".inf", ".ini"}) {
        const std::string e(ext);
        if (path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0)
            return "text/plain";
    }
    return "application/octet-stream";
}

}  // namespace

CatalogueServer::CatalogueServer(const ServerOptions& options, CatalogueService::Clock clock)
    : m_options(options), m_service(options.databasePath, options.salt, std::move(clock))
{
    if (!options.updatesDir.empty())
        m_updates.emplace(options.updatesDir);
    if (options.plainHttp) {
        m_http = std::make_unique<httplib::Server>();
    } else {
        if (options.certFile.empty() || options.keyFile.empty())
            throw std::runtime_error("a certificate and its key are needed (--cert, --key), or --plain-http");
        m_http = std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
    }
    if (!m_http->is_valid())
        throw std::runtime_error("the certificate or the key cannot be used: " + options.certFile + ", " +
                                 options.keyFile);
    route();
}

CatalogueServer::~CatalogueServer()
{
    stop();
}

void CatalogueServer::route()
{
    m_http->set_payload_max_length(m_options.bodyLimit);
    m_http->set_read_timeout(std::chrono::seconds(20));
    m_http->set_write_timeout(std::chrono::seconds(60));

    // The body is read here rather than by the library, whose own form
    // parsing stops at a few kilobytes: scripts and combination lists are larger.
    m_http->Post(R"(/scripts/[A-Za-z_]+\.php)", [this](const httplib::Request& req, httplib::Response& res,
                                                        const httplib::ContentReader& reader) {
        if (!CatalogueService::serves(req.path)) {
            res.status = 404;
            return;
        }
        std::string body;
        bool tooLarge = false;
        reader([&](const char* data, size_t length) {
            if (body.size() + length > m_options.bodyLimit) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        if (tooLarge) {
            res.status = 413;
            return;
        }
        const auto answer = m_service.answer(req.path, body);
        res.set_content(answer.value_or(std::string()), kAnswerType);
    });

    m_http->Get(R"(/files/autoupdates/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string_view prefix = UpdateFiles::kPrefix;
        const auto path = m_updates && req.path.size() > prefix.size()
                              ? m_updates->resolve(std::string_view(req.path).substr(prefix.size()))
                              : std::nullopt;
        if (!path) {
            res.status = 404;
            return;
        }
        std::ifstream in(*path, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            res.status = 500;
            return;
        }
        res.set_content(std::move(data), contentTypeOf(*path).c_str());
    });
}

int CatalogueServer::bind()
{
    if (m_options.port == 0) {
        m_port = m_http->bind_to_any_port(m_options.host);
    } else {
        m_port = m_http->bind_to_port(m_options.host, m_options.port) ? m_options.port : -1;
    }
    if (m_port <= 0)
        throw std::runtime_error("cannot listen on " + m_options.host + ":" + std::to_string(m_options.port));
    return m_port;
}

void CatalogueServer::listen()
{
    m_http->listen_after_bind();
}

void CatalogueServer::start()
{
    bind();
    m_thread = std::thread([this] { listen(); });
    for (int i = 0; i < 500 && !m_http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void CatalogueServer::stop()
{
    m_http->stop();
    if (m_thread.joinable())
        m_thread.join();
}

}  // namespace zircon::server
