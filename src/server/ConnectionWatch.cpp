/*
 * Keeps a record for each open connection in a map, guarded by one mutex that the event loop's
 * calls and the watcher thread share. The event loop registers a socket with opened, moves it
 * between phases with enter and drops it with closed before closing the socket. The thread started
 * by the constructor wakes every tick and shuts down any socket whose header or body phase has run
 * past its limit. stop, which the destructor also calls, wakes the thread and joins it.
 */
#include "server/ConnectionWatch.h"

#include <algorithm>

#include <sys/socket.h>

namespace zircon::server {

using Clock = std::chrono::steady_clock;

ConnectionWatch::ConnectionWatch(std::chrono::milliseconds header, std::chrono::milliseconds body)
    : m_header(header), m_body(body)
{
    // The thread starts in the body, after every member is built, because run reads the limits,
    // the mutex and the map at once.
    m_thread = std::thread([this] { run(); });
}

ConnectionWatch::~ConnectionWatch()
{
    stop();
}

void ConnectionWatch::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // The joinable check makes a second stop, such as the destructor's after an explicit one, skip
    // the join.
    if (m_thread.joinable())
        m_thread.join();
}

ConnectionWatch::Peer* ConnectionWatch::opened(int fd, std::string address)
{
    auto peer = std::make_unique<Peer>();
    peer->fd = fd;
    peer->address = std::move(address);
    peer->since = Clock::now();
    // The Peer lives on the heap, so this pointer stays the same after the unique_ptr moves into
    // the map.
    Peer* p = peer.get();
    std::lock_guard lock(m_mutex);
    m_peers.emplace(p, std::move(peer));
    return p;
}

void ConnectionWatch::closed(Peer* peer)
{
    std::lock_guard lock(m_mutex);
    m_peers.erase(peer);
}

void ConnectionWatch::enter(Peer* peer, Phase phase)
{
    std::lock_guard lock(m_mutex);
    peer->phase = phase;
    peer->since = Clock::now();
}

unsigned ConnectionWatch::answered(Peer* peer)
{
    std::lock_guard lock(m_mutex);
    return ++peer->requests;
}

void ConnectionWatch::run()
{
    // Often enough that a connection is cut soon after its time is up.
    const auto tick = std::clamp(std::min(m_header, m_body) / 4, std::chrono::milliseconds(20),
                                 std::chrono::milliseconds(1000));
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, tick, [this] { return m_stop; })) {
        const auto now = Clock::now();
        for (auto& [key, peer] : m_peers) {
            const auto allowed = peer->phase == Phase::Header ? m_header : m_body;
            if (peer->phase == Phase::Answer || now - peer->since <= allowed)
                continue;
            // The event loop sees the socket end and closes the connection
            // as it closes any other; the socket stays open until then.
            ::shutdown(peer->fd, SHUT_RDWR);
            // Marking the peer as Answer means the loop skips it from now on, so each socket is
            // shut down at most once.
            peer->phase = Phase::Answer;
        }
    }
}

}  // namespace zircon::server
