#pragma once
// A client that talks to the server byte by byte, as an attacker would: from
// a chosen source address of 127.0.0.0/8 (Linux routes all of it to the
// loopback), stopping after the TCP connect or after the TLS handshake,
// sending a request a line at a time, or sending a header without end.
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

namespace zircon::test {

class RawTlsClient {
public:
    // Connects from `source` to 127.0.0.1:port; connected() tells whether it did.
    RawTlsClient(const std::string& source, int port)
    {
        // OpenSSL writes with write(): a write to a connection the server
        // has closed must fail, not end the test program.
        std::signal(SIGPIPE, SIG_IGN);
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, source.c_str(), &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            ::connect(m_fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            closeSocket();
        }
        timeval limit{10, 0};  // no step of a test waits for ever
        if (m_fd >= 0) {
            setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        }
    }
    ~RawTlsClient()
    {
        if (m_ssl)
            SSL_free(m_ssl);
        if (m_ctx)
            SSL_CTX_free(m_ctx);
        closeSocket();
    }
    RawTlsClient(const RawTlsClient&) = delete;
    RawTlsClient& operator=(const RawTlsClient&) = delete;

    bool connected() const { return m_fd >= 0; }

    // The TLS handshake (the server's certificate is not checked: an attacker
    // does not care).
    bool handshake()
    {
        if (m_fd < 0)
            return false;
        m_ctx = SSL_CTX_new(TLS_client_method());
        m_ssl = SSL_new(m_ctx);
        SSL_set_fd(m_ssl, m_fd);
        if (SSL_connect(m_ssl) != 1) {
            ERR_clear_error();
            return false;
        }
        return true;
    }

    // The serial number of the certificate the server showed; -1 before a
    // handshake.
    long peerSerial() const
    {
        if (!m_ssl)
            return -1;
        X509* cert = SSL_get1_peer_certificate(m_ssl);
        if (!cert)
            return -1;
        const long serial = ASN1_INTEGER_get(X509_get0_serialNumber(cert));
        X509_free(cert);
        return serial;
    }

    bool send(const std::string& bytes)
    {
        if (!m_ssl)
            return false;
        size_t done = 0;
        while (done < bytes.size()) {
            const int n = SSL_write(m_ssl, bytes.data() + done, static_cast<int>(bytes.size() - done));
            if (n <= 0) {
                ERR_clear_error();
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // What arrives until the server closes or `waitMs` pass without a byte.
    std::string receive(int waitMs = 5000)
    {
        return readUntil(waitMs, [](const std::string&) { return false; });
    }

    // One answer with a Content-Length body, read off a connection that stays open.
    std::string receiveAnswer(int waitMs = 5000)
    {
        return readUntil(waitMs, [](const std::string& out) {
            const size_t end = out.find("\r\n\r\n");
            const size_t length = out.find("Content-Length: ");
            return end != std::string::npos && length != std::string::npos && length < end &&
                   out.size() >= end + 4 + std::stoul(out.substr(length + 16));
        });
    }

    // Something (an answer, the end) is waiting to be read.
    bool readableNow() { return readable(0); }

    // True once the server has closed the connection (or reset it).
    bool closedByServer(int waitMs)
    {
        if (m_closed || m_fd < 0)
            return true;
        if (!readable(waitMs))
            return false;
        char byte;
        const ssize_t n = ::recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n > 0 && m_ssl) {
            // TLS records (a close alert, an answer) before the end.
            receive(waitMs);
            return m_closed;
        }
        m_closed = n <= 0;
        return m_closed;
    }

private:
    // Reads until `complete` says the text is whole, the server closes, or
    // `waitMs` pass without a byte.
    template <class Complete>
    std::string readUntil(int waitMs, Complete complete)
    {
        std::string out;
        char buffer[16384];
        while (m_ssl && readable(waitMs)) {
            const int n = SSL_read(m_ssl, buffer, sizeof buffer);
            if (n <= 0) {
                ERR_clear_error();
                m_closed = true;
                break;
            }
            out.append(buffer, static_cast<size_t>(n));
            if (complete(out))
                break;
        }
        return out;
    }

    bool readable(int waitMs)
    {
        if (m_ssl && SSL_pending(m_ssl) > 0)
            return true;
        pollfd p{m_fd, POLLIN, 0};
        return ::poll(&p, 1, waitMs) > 0;
    }
    void closeSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int m_fd = -1;
    SSL_CTX* m_ctx = nullptr;
    SSL* m_ssl = nullptr;
    bool m_closed = false;
};

}  // namespace zircon::test
