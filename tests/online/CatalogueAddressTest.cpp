// The catalogue's address: the installation identifier and the e-mail go
// only over https, or over plain http to this machine itself.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/Error.h"
#include "core/HttpClient.h"
#include "online/CatalogueAddress.h"
#include "online/ScriptCatalogue.h"
#include "online/SystemsCatalogue.h"
#include "support/TestHttpServer.h"

using namespace zircon;
using namespace zircon::test;

TEST(CatalogueAddress, PlainHttpOnlyToThisMachine)
{
    const struct {
        const char* url;
        bool safe;
    } cases[] = {
        {"https://catalogue.example", true},
        {"HTTPS://Catalogue.Example:8443/base", true},
        {"https://127.0.0.1:8443", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost", true},
        {"http://LOCALHOST:81/zircon", true},
        {"http://[::1]:8080", true},
        {"http://catalogue.example", false},
        {"HTTP://catalogue.example", false},
        {"http://127.0.0.2:8080", false},
        {"http://192.168.1.10", false},
        {"http://127.0.0.1@catalogue.example/", false},
        {"http://localhost.catalogue.example", false},
        {"http://127.0.0.1.catalogue.example", false},
        {"ftp://127.0.0.1/", false},
        {"catalogue.example", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(catalogueAddressSafe(QString::fromLatin1(c.url)), c.safe);
    }
}

namespace {

// A plain HTTP server on another loopback address than 127.0.0.1 (so the
// catalogue takes it for another machine) that counts what reaches it.
class CountingPlainHost {
public:
    CountingPlainHost()
    {
        m_server.Post(".*", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content("<result></result>", "text/html");
        });
        m_port = m_server.bind_to_any_port("127.0.0.2");
        EXPECT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 500 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // stop must come first: it ends listen_after_bind, without which join would never return.
    ~CountingPlainHost()
    {
        m_server.stop();
        m_thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.2:%1").arg(m_port); }

    // Atomic, because the server thread increments it while the test thread reads it.
    std::atomic<int> requests{0};

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = -1;
};

// An identity holding an installation identifier and an e-mail, the credentials the address rule
// keeps off plain http.
CatalogueIdentity someone()
{
    CatalogueIdentity id;
    id.hwdid = QStringLiteral("0123456789abcdef0123456789abcdef");
    id.userName = QStringLiteral("Иван");
    id.userMail = QStringLiteral("ivan@example.com");
    return id;
}

// Returns the text of the Error the call throws, or a marker when it throws nothing; exceptions of
// other types pass through.
template <class F>
QString failureOf(F request)
{
    try {
        request();
    } catch (const Error& e) {
        return e.text();
    }
    return QStringLiteral("<no failure>");
}

}  // namespace

TEST(CatalogueAddress, NeitherCatalogueSendsTheCredentialOverPlainHttpToAnotherMachine)
{
    CountingPlainHost other;
    HttpClient client;
    ScriptCatalogue scripts(client, other.url(), someone(), 1049);
    SystemsCatalogue systems(client, other.url(), someone(), 1049);
    const QString failures[] = {
        failureOf([&] { scripts.list(2); }),
        failureOf([&] { scripts.rate(5, 4, QStringLiteral("хорошо")); }),
        failureOf([&] { systems.list(); }),
    };
    for (const QString& failure : failures) {
        EXPECT_TRUE(failure.contains(QStringLiteral("https://"))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(other.url())) << failure.toStdString();
    }
    EXPECT_EQ(other.requests.load(), 0);

    // The same catalogue over plain http on this machine is asked.
    std::atomic<int> localRequests{0};
    // With TLS off on this machine, the two list calls succeed with empty results and reach the
    // server once each, two requests in all.
    TestHttpServer local(TestHttpServer::Tls::Off);
    local.http().Post(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++localRequests;
        res.set_content("<result></result>", "text/html");
    });
    local.start();
    ScriptCatalogue localScripts(client, local.url(), someone(), 1049);
    SystemsCatalogue localSystems(client, local.url(), someone(), 1049);
    EXPECT_TRUE(localScripts.list(2).empty());
    EXPECT_TRUE(localSystems.list().empty());
    EXPECT_EQ(localRequests.load(), 2);
}
