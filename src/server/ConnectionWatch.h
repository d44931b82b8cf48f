#pragma once
// The server's open connections, each with the phase its current request is
// in and when that phase began, and a thread that cuts a connection whose
// request line and headers (the TLS handshake included), or whose body, take
// longer than allowed. The event loop's own timeout only notices silence: a
// client sending one byte now and then would otherwise keep its connection
// for ever.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace zircon::server {

class ConnectionWatch {
public:
    enum class Phase {
        Header,  // waiting for the request line and headers
        Body,    // reading the body
        Answer,  // the answer is being sent: the idle timeout alone applies
    };
    struct Peer {
        int fd = -1;
        std::string address;  // the client's address (see PeerAddress.h)
        Phase phase = Phase::Header;
        std::chrono::steady_clock::time_point since;
        unsigned requests = 0;  // answers queued on this connection
    };

    ConnectionWatch(std::chrono::milliseconds header, std::chrono::milliseconds body);
    ~ConnectionWatch();
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    // A connection accepted on socket fd; the pointer stays valid until closed().
    Peer* opened(int fd, std::string address);
    // Called before the socket is closed, so it is never cut after its number
    // went to another connection.
    void closed(Peer* peer);
    void enter(Peer* peer, Phase phase);
    // Counts one more answer on the connection; returns the count.
    unsigned answered(Peer* peer);

    // Ends the thread; no connection is cut afterwards.
    void stop();

private:
    void run();
    const std::chrono::milliseconds m_header;
    const std::chrono::milliseconds m_body;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::unordered_map<Peer*, std::unique_ptr<Peer>> m_peers;
    std::thread m_thread;
};

}  // namespace zircon::server
