// The server against clients that try to take it down: many idle TLS
// connections, clients sending their headers a line at a time, a header that
// never ends, one address opening connection after connection, one
// connection kept for ever. Real requests from 127.0.0.1 keep being answered
// promptly throughout; the limits are set short so each test takes seconds.
#include <QFile>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include "server/CatalogueServerFixture.h"
#include "server/RawTlsClient.h"

using namespace zircon::test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr unsigned kHeaderSeconds = 3;
constexpr unsigned kPerAddress = 5;
constexpr unsigned kRequestsPerConnection = 3;
const char* const kConfig = "[Zircon_5x69]\r\nVerId=1.0.0.2\r\n";

int statusOf(const std::string& answer)
{
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12)
        return -1;
    return std::stoi(answer.substr(9, 3));
}

}  // namespace

class HostileClientsTest : public CatalogueServerBase {
protected:
    void SetUp() override
    {
        // A write to a connection the server has closed must fail, not end the test.
        std::signal(SIGPIPE, SIG_IGN);
        CatalogueServerBase::SetUp();
        QFile f(updatesDir() + QStringLiteral("/Kalyx_AU.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kConfig);
    }
    void tune(zircon::server::ServerOptions& o) override
    {
        o.threads = 2;
        o.headerSeconds = kHeaderSeconds;
        o.bodySeconds = kHeaderSeconds;
        o.idleSeconds = 60;  // the deadlines, not silence, must end the slow ones
        o.connectionsPerAddress = kPerAddress;
        o.requestsPerConnection = kRequestsPerConnection;
    }

    // A real request of the program from 127.0.0.1: answered, and within a second.
    void expectPromptAnswer()
    {
        const auto start = Clock::now();
        CatalogueTestClient c(server->port());
        const std::string answer = c.post("/scripts/scr_getlist.php", Fields{{"fltid", "1"}} + alice.identity());
        const auto took = Clock::now() - start;
        EXPECT_EQ(c.lastStatus, 200);
        EXPECT_EQ(answer.rfind("<result>", 0), 0u) << answer;
        EXPECT_LT(took, std::chrono::seconds(1))
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }

    std::string getConfig() const
    {
        return "GET /files/autoupdates/Kalyx_AU.cfg HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    }
};

TEST_F(HostileClientsTest, IdleAndSlowClientsDelayNobodyAndAreCutInTime)
{
    ASSERT_GT(publish("Listed", alice), 0);
    // 50 idle connections from ten addresses of 127/8, five each: half never
    // start TLS, half stop after the handshake.
    std::vector<std::unique_ptr<RawTlsClient>> idle;
    for (int i = 0; i < 50; ++i) {
        auto c = std::make_unique<RawTlsClient>("127.0.0." + std::to_string(2 + i / 5), server->port());
        ASSERT_TRUE(c->connected()) << i;
        if (i % 2 == 0) {
            ASSERT_TRUE(c->handshake()) << i;
        }
        idle.push_back(std::move(c));
    }
    // 10 clients sending a header line every half second, which keeps the
    // connection from ever being silent.
    std::vector<std::unique_ptr<RawTlsClient>> slow;
    const auto attackStart = Clock::now();
    for (int i = 0; i < 10; ++i) {
        auto c = std::make_unique<RawTlsClient>("127.0.1." + std::to_string(1 + i), server->port());
        ASSERT_TRUE(c->handshake()) << i;
        ASSERT_TRUE(c->send("POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
        slow.push_back(std::move(c));
    }
    std::vector<bool> cut(slow.size(), false);
    std::vector<Clock::duration> cutAfter(slow.size());
    // Bounded: twice the header time and a margin, in half-second steps.
    for (int step = 0; step < 2 * static_cast<int>(kHeaderSeconds) * 2 + 6; ++step) {
        if (step < 2 * static_cast<int>(kHeaderSeconds) - 1)
            expectPromptAnswer();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        for (size_t i = 0; i < slow.size(); ++i) {
            if (cut[i])
                continue;
            if (!slow[i]->send("X-Slow-" + std::to_string(step) + ": still here\r\n") || slow[i]->closedByServer(100)) {
                cut[i] = true;
                cutAfter[i] = Clock::now() - attackStart;
            }
        }
        if (std::all_of(cut.begin(), cut.end(), [](bool b) { return b; }))
            break;
    }
    for (size_t i = 0; i < slow.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(cut[i]) << "a client sending its header slowly kept its connection";
        EXPECT_LT(cutAfter[i], std::chrono::seconds(kHeaderSeconds + 3));
    }
    // The idle ones too: none got past its header time.
    for (size_t i = 0; i < idle.size(); ++i)
        EXPECT_TRUE(idle[i]->closedByServer(1000)) << i;
    expectPromptAnswer();
}

TEST_F(HostileClientsTest, OneAddressGetsItsShareOfConnectionsOnly)
{
    std::vector<std::unique_ptr<RawTlsClient>> held;
    for (unsigned i = 0; i < kPerAddress; ++i) {
        held.push_back(std::make_unique<RawTlsClient>("127.0.0.9", server->port()));
        ASSERT_TRUE(held.back()->handshake()) << i;
    }
    RawTlsClient oneTooMany("127.0.0.9", server->port());
    EXPECT_FALSE(oneTooMany.handshake()) << "the address got more connections than its share";
    // Another address is not held back by this one.
    RawTlsClient other("127.0.0.10", server->port());
    EXPECT_TRUE(other.handshake());
    expectPromptAnswer();
    // Once one of its connections ends, the address may open another.
    held.pop_back();
    bool again = false;
    for (int i = 0; i < 20 && !again; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        again = RawTlsClient("127.0.0.9", server->port()).handshake();
    }
    EXPECT_TRUE(again);
}

TEST_F(HostileClientsTest, AnEndlessHeaderIsRefusedAndTheServerServesOn)
{
    const struct {
        const char* what;
        std::string start;
        std::string chunk;
        int status;  // request line too long: 414; headers too large: 431
    } floods[] = {
        {"one huge header", "GET /files/autoupdates/Kalyx_AU.cfg HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Flood: ",
         std::string(16 * 1024, 'a'), 431},
        {"countless small headers", "GET /files/autoupdates/Kalyx_AU.cfg HTTP/1.1\r\nHost: 127.0.0.1\r\n",
         [] {
             std::string lines;
             for (int i = 0; i < 1000; ++i)
                 lines += "X-" + std::to_string(i) + ": v\r\n";
             return lines;
         }(),
         431},
        {"a huge request line", "GET /files/autoupdates/", std::string(16 * 1024, 'b'), 414},
    };
    for (const auto& f : floods) {
        SCOPED_TRACE(f.what);
        RawTlsClient c("127.0.0.3", server->port());
        ASSERT_TRUE(c.handshake());
        ASSERT_TRUE(c.send(f.start));
        // Up to 200 MB, as an attacker would; the server must answer long before.
        // (What was sent counts little: the kernel buffers megabytes the
        // server never reads.)
        std::string answer;
        for (int i = 0; i < 200 * 1024 * 1024 / static_cast<int>(f.chunk.size()); ++i) {
            if (c.readableNow()) {
                answer = c.receive(2000);
                break;
            }
            if (!c.send(f.chunk))
                break;
        }
        if (answer.empty())
            answer = c.receive(2000);
        const int status = statusOf(answer);
        EXPECT_EQ(status, f.status) << answer.substr(0, 200);
        EXPECT_TRUE(c.closedByServer(2000));
    }
    expectPromptAnswer();
}

TEST_F(HostileClientsTest, AConnectionServesItsShareOfRequestsThenCloses)
{
    RawTlsClient c("127.0.0.4", server->port());
    ASSERT_TRUE(c.handshake());
    for (unsigned i = 1; i <= kRequestsPerConnection; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(c.send(getConfig()));
        const std::string answer = c.receiveAnswer();
        EXPECT_EQ(statusOf(answer), 200) << answer;
        EXPECT_EQ(answer.substr(answer.size() - std::string(kConfig).size()), kConfig);
        const bool closing = answer.find("Connection: close") != std::string::npos;
        EXPECT_FALSE(closing && i < kRequestsPerConnection) << answer;
        EXPECT_EQ(closing, i == kRequestsPerConnection);
    }
    EXPECT_TRUE(c.closedByServer(2000));
}

TEST_F(HostileClientsTest, AKeptAliveConnectionMustSendItsNextRequestInTime)
{
    RawTlsClient c("127.0.0.5", server->port());
    ASSERT_TRUE(c.handshake());
    ASSERT_TRUE(c.send(getConfig()));
    EXPECT_EQ(statusOf(c.receiveAnswer()), 200);
    const auto start = Clock::now();
    EXPECT_TRUE(c.closedByServer((kHeaderSeconds + 3) * 1000));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(kHeaderSeconds + 3));
}
