/*
 * Exercises HttpClient against two local servers, one with TLS and one plain, whose routes are
 * registered in SetUp before each server starts. Each route serves a fixed body, echoes what the
 * request carried, or records what it saw into fixture state: received headers under m_mutex, hits
 * on the plain server, and bytes produced for endless downloads. The tests read that state back
 * after each request. failureOf turns a thrown Error into its text so that expected messages can
 * be compared as strings. The cases cover headers, decompression, text decoding, status handling,
 * redirects, cookies, forms, file downloads and size limits, certificates, schemes, timeouts, the
 * pump callback and proxies.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "core/Error.h"
#include "core/HttpClient.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"
#include "support/TestProxy.h"

using namespace zircon;
using namespace zircon::test;

namespace {

// The answers of the tests: what each path serves and what it saw.
class HttpClientTest : public ::testing::Test {
protected:
    // Routes for the TLS server are all added before server.start(), and those for the plain
    // server before plain.start(). /utf8 and /never are added later by their own tests.
    void SetUp() override
    {
        auto& http = server.http();
        http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("plain answer", "text/plain");
        });
        http.Get("/gzip", [](const httplib::Request&, httplib::Response& res) {
            setCompressed(res, "[{\"compressed\":\"gzip\"}]", true);
        });
        http.Get("/deflate", [](const httplib::Request&, httplib::Response& res) {
            setCompressed(res, "[{\"compressed\":\"deflate\"}]", false);
        });
        // The handler runs on a server thread while the test reads the result through header(), so
        // the copy is taken under m_mutex.
        http.Get("/headers", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            m_headers = req.headers;
            res.set_content("ok", "text/plain");
        });
        // The status comes from the path, so /status/404 answers 404. A 204 gets no body because
        // that status carries none.
        http.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            if (res.status != 204)
                res.set_content("status page", "text/plain");
        });
        // This redirect stays on the TLS server. /to-http sends the client to the plain server
        // instead, where any hit would be counted in m_plainHits.
        http.Get("/to-https", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(server.url(QStringLiteral("/hello")).toStdString());
        });
        http.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(plain.url(QStringLiteral("/hello")).toStdString());
        });
        // The cookie set here is what /cookie later echoes back, which shows whether the client
        // stored it.
        http.Get("/set-cookie", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "session=abc123; Path=/");
            res.set_content("set", "text/plain");
        });
        http.Get("/cookie", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        });
        // The header, both decoded fields and the raw body are joined with '|' so that one string
        // shows both what the server parsed and the exact encoding that was sent.
        http.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_param_value("title") + "|"
                                + req.get_param_value("text") + "|" + req.body,
                            "text/plain");
        });
        http.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            setCompressed(res, "new content", true);
        });
        // /bytes/N answers exactly N bytes of 'b'. The limit test uses this to ask for exactly
        // 1000 bytes and then for 1001.
        http.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
        });
        // A gigabyte that is made while it is sent, declared or chunked; the
        // server notes how much it made before the client hung up.
        http.Get("/endless/declared", [this](const httplib::Request&, httplib::Response& res) {
            // The declared length is 1 GiB, but each call produces at most 64 KiB. m_produced
            // therefore only grows as far as the client keeps reading.
            res.set_content_provider(size_t{1} << 30, "application/octet-stream",
                                     [this](size_t, size_t length, httplib::DataSink& sink) {
                                         return produce(std::min<size_t>(length, 64 * 1024), sink);
                                     });
        });
        http.Get("/endless/chunked", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                // The chunked stream ends with sink.done() once 1 GiB has been produced. Before
                // that, every call writes another 64 KiB.
                if (offset >= size_t{1} << 30) {
                    sink.done();
                    return true;
                }
                return produce(64 * 1024, sink);
            });
        });
        http.Get("/wait", [this](const httplib::Request&, httplib::Response& res) {
            // The handler thread blocks here until a test or TearDown opens m_gate, so this answer
            // is late on purpose.
            m_gate.wait();
            res.set_content("late answer", "text/plain");
        });
        server.start();
        plain.http().Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            // This hit count lets a test prove that a redirect from HTTPS never reached the plain
            // server.
            ++m_plainHits;
            res.set_content("plain http", "text/plain");
        });
        plain.http().Get("/to-https", [this](const httplib::Request&, httplib::Response& res) {
            // A redirect from plain HTTP up to the TLS server, which the client may follow.
            res.set_redirect(server.url(QStringLiteral("/hello")).toStdString());
        });
        plain.start();
    }
    void TearDown() override
    {
        // The gate is opened first so that no /wait handler is left blocked when the servers stop.
        m_gate.open();
        server.stop();
        plain.stop();
    }

    // Options trusting the test authority's CA file, so that the TLS server's certificate
    // verifies.
    static HttpOptions trusting()
    {
        HttpOptions o;
        o.caFile = testPki().caFile;
        return o;
    }
    QString url(const char* path) const { return server.url(QString::fromLatin1(path)); }
    std::string header(const char* name)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_headers.find(name);
        return it == m_headers.end() ? std::string("<none>") : it->second;
    }
    // Returns the Error's text, or "<no failure>" when the request returns normally. Exceptions of
    // other types pass through.
    static QString failureOf(const std::function<void()>& request)
    {
        try {
            request();
        } catch (const Error& e) {
            return e.text();
        }
        return QStringLiteral("<no failure>");
    }

    // The chunk is counted before it is written, so a write refused after the client hangs up
    // still counts. The write's result goes back to the provider, where false ends the response.
    bool produce(size_t size, httplib::DataSink& sink)
    {
        const std::string chunk(size, 'x');
        m_produced += static_cast<long long>(size);
        return sink.write(chunk.data(), chunk.size());
    }

    // server and plain are declared before the state their handlers touch. m_plainHits and
    // m_produced are atomic because server threads update them while the test reads them.
    TestHttpServer server{TestHttpServer::Tls::On};
    TestHttpServer plain{TestHttpServer::Tls::Off};
    Gate m_gate;
    std::mutex m_mutex;
    httplib::Headers m_headers;
    std::atomic<int> m_plainHits{0};
    std::atomic<long long> m_produced{0};
};

}  // namespace

// The header values must match exactly. Accept-Encoding names only gzip and deflate.
TEST_F(HttpClientTest, SendsTheProgramsHeadersAndNeverOffersSdch)
{
    HttpClient client(trusting());
    EXPECT_EQ(client.get(url("/headers")), QByteArray("ok"));
    EXPECT_EQ(header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(header("Accept-Encoding"), "gzip, deflate");
    EXPECT_EQ(header("User-Agent"),
              "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/47.0.2526.80 "
              "Safari/537.36");
    EXPECT_EQ(client.lastStatus(), 200);
}

TEST_F(HttpClientTest, CompressedAnswersArriveDecompressed)
{
    struct Case {
        const char* path;
        const char* body;
    };
    HttpClient client(trusting());
    // /hello shows that an uncompressed body passes unchanged. The other two must come back
    // decoded to the very text the server compressed.
    for (const Case& c : {Case{"/hello", "plain answer"}, Case{"/gzip", "[{\"compressed\":\"gzip\"}]"},
                          Case{"/deflate", "[{\"compressed\":\"deflate\"}]"}})
        EXPECT_EQ(client.get(url(c.path)), QByteArray(c.body)) << c.path;
}

TEST_F(HttpClientTest, TextIsDecodedOnlyWhenAsked)
{
    server.http().Get("/utf8", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("\xD0\xA2\xD0\xB8\xD1\x80\xD0\xB0\xD0\xB6", "text/plain");  // "Тираж" in UTF-8
    });
    HttpClient client(trusting());
    // With true, the five Cyrillic letters are decoded from ten UTF-8 bytes. With false, each byte
    // becomes one character, so the first one is 0xD0.
    EXPECT_EQ(client.getText(url("/utf8"), true), QStringLiteral("Тираж"));
    const QString raw = client.getText(url("/utf8"), false);
    ASSERT_EQ(raw.size(), 10) << "one character per byte";
    EXPECT_EQ(raw[0].unicode(), 0xD0);
}

TEST_F(HttpClientTest, AnAnswerOtherThan2xxIsAFailure)
{
    struct Case {
        int status;
        bool ok;
    };
    HttpClient client(trusting());
    // Redirects are off, so a 302 counts as an ordinary non-2xx answer rather than being followed.
    client.options().followRedirects = false;
    for (const Case c : {Case{200, true}, Case{204, true}, Case{302, false}, Case{404, false}, Case{500, false},
                         Case{503, false}}) {
        const QString path = QStringLiteral("/status/%1").arg(c.status);
        const QString failure = failureOf([&] { client.get(server.url(path)); });
        if (c.ok) {
            EXPECT_EQ(failure, QStringLiteral("<no failure>")) << c.status;
        } else {
            EXPECT_EQ(failure, QStringLiteral("Сервер ответил ошибкой HTTP %1 на запрос \"%2\"")
                                   .arg(c.status)
                                   .arg(server.url(path)))
                << c.status;
        }
        // lastStatus is recorded even when the call throws, for example 404 after a failure.
        EXPECT_EQ(client.lastStatus(), c.status);
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedButNeverFromHttpsToHttp)
{
    HttpClient client(trusting());
    // TLS /to-https leads to TLS /hello. Plain /to-https then goes up to the same TLS /hello.
    EXPECT_EQ(client.get(url("/to-https")), QByteArray("plain answer"));
    EXPECT_EQ(client.get(plain.url(QStringLiteral("/to-https"))), QByteArray("plain answer")) << "http may go to https";

    // The redirect from HTTPS to plain HTTP is refused before any request is sent. m_plainHits
    // staying 0 proves that.
    const QString failure = failureOf([&] { client.get(url("/to-http")); });
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Сервер перенаправил запрос на недопустимый адрес")))
        << failure.toStdString();
    EXPECT_EQ(m_plainHits.load(), 0) << "the http address is never asked";

    // With following turned off, a 3xx answer throws instead of returning a body.
    client.options().followRedirects = false;
    EXPECT_NE(failureOf([&] { client.get(url("/to-https")); }), QStringLiteral("<no failure>"))
        << "an unfollowed redirect is no answer";
}

TEST_F(HttpClientTest, CookiesLiveAsLongAsTheClient)
{
    HttpClient client(trusting());
    // Before /set-cookie, the request carries no Cookie header, so the echo is empty. The cookie
    // store then lasts as long as this client object.
    EXPECT_EQ(client.get(url("/cookie")), QByteArray());
    client.get(url("/set-cookie"));
    EXPECT_EQ(client.get(url("/cookie")), QByteArray("session=abc123"));
    EXPECT_EQ(client.get(url("/cookie")), QByteArray("session=abc123")) << "kept across requests";
    HttpClient other(trusting());
    EXPECT_EQ(other.get(url("/cookie")), QByteArray()) << "another client has its own";
}

TEST_F(HttpClientTest, PostsFormFieldsPercentEncoded)
{
    HttpClient client(trusting());
    // "a b&c=d" is sent as a%20b%26c%3Dd, and the two bytes D0 A2 as %D0%A2. The server decodes
    // them back to the originals, which appear in the middle fields.
    const QByteArray echo = client.post(url("/form"), {{"title", "a b&c=d"}, {"text", QByteArray("\xD0\xA2", 2)}});
    EXPECT_EQ(echo, QByteArray("application/x-www-form-urlencoded|a b&c=d|\xD0\xA2|title=a%20b%26c%3Dd&text=%D0%A2"));
    // postText with true decodes the answer as text. The missing "text" field echoes as an empty
    // field.
    EXPECT_EQ(client.postText(url("/form"), {{"title", "x"}}, true),
              QStringLiteral("application/x-www-form-urlencoded|x||title=x"));
}

TEST_F(HttpClientTest, GetIntoAFileReplacesItWholeOrNotAtAll)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("SelfUpdates.inf"));
    HttpClient client(trusting());

    // A missing file is created.
    client.getToFile(url("/file"), path, 1024);
    EXPECT_EQ(dir.read(QStringLiteral("SelfUpdates.inf")), QByteArray("new content"));

    // A longer old file leaves no bytes behind.
    dir.write(QStringLiteral("SelfUpdates.inf"), QByteArray("old content that is much longer than the new one"));
    client.getToFile(url("/file"), path, 1024);
    EXPECT_EQ(dir.read(QStringLiteral("SelfUpdates.inf")), QByteArray("new content"));

    // A failed download leaves the old file whole and no temporary file.
    dir.write(QStringLiteral("SelfUpdates.inf"), QByteArray("the good old copy"));
    // Neither a 500, a 404 nor a refused connection may touch the old file.
    for (const char* failing : {"/status/500", "/status/404"})
        EXPECT_NE(failureOf([&] { client.getToFile(url(failing), path, 1024); }), QStringLiteral("<no failure>"))
            << failing;
    EXPECT_NE(
        failureOf([&] {
            client.getToFile(QStringLiteral("https://127.0.0.1:%1/").arg(closedLoopbackPort()), path, 1024);
        }),
        QStringLiteral("<no failure>"));
    EXPECT_EQ(dir.read(QStringLiteral("SelfUpdates.inf")), QByteArray("the good old copy"));
    // The directory must hold only the target file, so no temporary copy is left behind by any
    // failure.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("SelfUpdates.inf")});
}

TEST_F(HttpClientTest, ADownloadStopsAsSoonAsItPassesItsLimit)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("SelfUpdate_1.upd"));
    HttpClient client(trusting());
    constexpr qint64 kLimit = 1000;

    // Exactly the limit is taken, into the file and into memory.
    client.getToFile(url("/bytes/1000"), path, kLimit);
    EXPECT_EQ(dir.read(QStringLiteral("SelfUpdate_1.upd")), QByteArray(1000, 'b'));
    EXPECT_EQ(client.get(url("/bytes/1000"), kLimit).size(), 1000);

    // One byte more fails: the old file stays whole and no temporary file is left.
    const QString tooLong = failureOf([&] { client.getToFile(url("/bytes/1001"), path, kLimit); });
    EXPECT_TRUE(tooLong.contains(QStringLiteral("слишком велик"))) << tooLong.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("SelfUpdate_1.upd")), QByteArray(1000, 'b'));
    // QDir::Hidden is included so that a hidden temporary file would also show up and fail the
    // check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("SelfUpdate_1.upd")});
    EXPECT_TRUE(failureOf([&] { client.get(url("/bytes/1001"), kLimit); }).contains(QStringLiteral("слишком велик")));

    // A gigabyte is cut where it passes the limit, not read to its end:
    // what the server made is the limit and what the socket buffers held.
    constexpr qint64 kMegabyte = 1024 * 1024;
    // The declared and chunked streams are both 1 GiB. A 1 MiB limit must stop each one long
    // before its end. m_produced is reset per case and must stay under 64 MiB, which leaves room
    // for what the socket buffers held.
    for (const char* endless : {"/endless/declared", "/endless/chunked"}) {
        SCOPED_TRACE(endless);
        m_produced = 0;
        const QString failure = failureOf([&] { client.getToFile(url(endless), path, kMegabyte); });
        EXPECT_TRUE(failure.contains(QStringLiteral("слишком велик"))) << failure.toStdString();
        EXPECT_LT(m_produced.load(), 64 * kMegabyte);
        EXPECT_EQ(dir.read(QStringLiteral("SelfUpdate_1.upd")), QByteArray(1000, 'b'));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("SelfUpdate_1.upd")});
    }
}

TEST(HttpAnswerExcerpt, QuotesOnlyTheStartOfALongAnswer)
{
    // A text of exactly kExcerptLength characters is returned unchanged. Only a longer one is cut
    // to kExcerptLength characters, with "..." appended, however long its tail.
    EXPECT_EQ(HttpClient::answerExcerpt(QStringLiteral("short answer")), QStringLiteral("short answer"));
    const QString exact(HttpClient::kExcerptLength, u'a');
    EXPECT_EQ(HttpClient::answerExcerpt(exact), exact);
    const QString hostile = QString(HttpClient::kExcerptLength, u'a') + QString(10 * 1024 * 1024, u'z');
    EXPECT_EQ(HttpClient::answerExcerpt(hostile), exact + QStringLiteral("..."));
}

TEST_F(HttpClientTest, TheServerCertificateIsVerified)
{
    struct Case {
        const char* name;
        QString caFile;
        bool accepted;
    };
    // An empty caFile means only the system authorities are used, so they reject the test server
    // just as an unrelated authority does. Only the test authority is accepted.
    for (const Case& c : {Case{"system certificates only", QString(), false},
                          Case{"an unrelated authority", testPki().otherCaFile, false},
                          Case{"the test authority", testPki().caFile, true}}) {
        HttpOptions o;
        o.caFile = c.caFile;
        HttpClient client(o);
        const QString failure = failureOf([&] { client.get(url("/hello")); });
        if (c.accepted)
            EXPECT_EQ(failure, QStringLiteral("<no failure>")) << c.name;
        else
            EXPECT_TRUE(failure.startsWith(QStringLiteral("Сертификат сервера не прошел проверку: ")))
                << c.name << ": " << failure.toStdString();
    }
    // A CA file that cannot be read gives its own failure, naming the path, rather than a
    // certificate failure.
    HttpOptions missing;
    missing.caFile = QStringLiteral("/nonexistent/ca.pem");
    HttpClient client(missing);
    EXPECT_TRUE(failureOf([&] { client.get(url("/hello")); })
                    .startsWith(QStringLiteral("Не удалось прочитать файл сертификатов \"/nonexistent/ca.pem\"")));
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreAsked)
{
    HttpClient client(trusting());
    // A file or ftp scheme, an address with no scheme and an empty string are all refused with the
    // same message, which quotes the address as given.
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1/hello", ""})
        EXPECT_EQ(failureOf([&] { client.get(QString::fromLatin1(address)); }),
                  QStringLiteral("Неподдерживаемый адрес \"%1\": допускаются только адреса http:// и https://")
                      .arg(QString::fromLatin1(address)))
            << address;
    EXPECT_EQ(client.get(url("/hello").replace(QStringLiteral("https://"), QStringLiteral("HTTPS://"))),
              QByteArray("plain answer"))
        << "the scheme's letter case does not matter";
}

TEST_F(HttpClientTest, ASilentServerTimesOut)
{
    HttpOptions o = trusting();
    // /wait stays blocked until TearDown, so the 300 ms read timeout must fire. The message quotes
    // the timeout value.
    o.readTimeoutMs = 300;
    HttpClient client(o);
    EXPECT_EQ(failureOf([&] { client.get(url("/wait")); }),
              QStringLiteral("Сервер не ответил за отведенное время (300 мс)"));

    // SilentListener's port is used with a 300 ms connect timeout, which must give the
    // connect-timeout message rather than the read one.
    SilentListener silent;
    o.connectTimeoutMs = 300;
    HttpClient connecting(o);
    EXPECT_EQ(failureOf([&] { connecting.get(QStringLiteral("https://127.0.0.1:%1/").arg(silent.port())); }),
              QStringLiteral("Не удалось соединиться с сервером за отведенное время (300 мс)"));
}

TEST_F(HttpClientTest, ThePumpRunsWhileWaitingAndCanStop)
{
    // The answer cannot come before the pump has run three times.
    int pumps = 0;
    HttpOptions o = trusting();
    // The third pump call opens the gate, so an answer proves that the pump ran at least three
    // times while waiting. Returning true lets the wait go on.
    o.pump = [&] {
        if (++pumps == 3)
            m_gate.open();
        return true;
    };
    HttpClient client(o);
    EXPECT_EQ(client.get(url("/wait")), QByteArray("late answer"));
    EXPECT_GE(pumps, 3);
    EXPECT_FALSE(client.lastStopped());

    Gate never;
    server.http().Get("/never", [&never](const httplib::Request&, httplib::Response& res) {
        never.wait();
        res.set_content("too late", "text/plain");
    });
    HttpOptions stopping = trusting();
    // A pump that returns false stops the request with the stop message and sets lastStopped.
    stopping.pump = [] { return false; };
    HttpClient stopped(stopping);
    EXPECT_EQ(failureOf([&] { stopped.get(url("/never")); }), QStringLiteral("Загрузка прервана пользователем"));
    EXPECT_TRUE(stopped.lastStopped());
    // never is a local captured by the /never handler, so it is opened before it goes out of scope
    // to release that handler.
    never.open();
}

TEST_F(HttpClientTest, RequestsGoThroughHttpAndSocksProxies)
{
    struct Case {
        const char* name;
        TestProxy::Protocol protocol;
        const char* prefix;
        std::string user;
        std::string password;
        std::string seenCredentials;
    };
    // seenCredentials is what the proxy reports. HTTP and SOCKS5 join user and password with ':',
    // and a password that itself holds ':' passes whole. SOCKS4 sends only the user. With no
    // prefix, the kind is HTTP.
    const Case cases[] = {
        {"http", TestProxy::Protocol::HttpConnect, "", "", "", ""},
        {"http with password", TestProxy::Protocol::HttpConnect, "http://", "ivan", "s3cret:x", "ivan:s3cret:x"},
        {"socks4", TestProxy::Protocol::Socks4, "socks4://", "ivan", "", "ivan"},
        {"socks5", TestProxy::Protocol::Socks5, "socks5://", "", "", ""},
        {"socks5 with password", TestProxy::Protocol::Socks5, "socks5://", "ivan", "s3cret", "ivan:s3cret"},
    };
    // Neither the environment's proxy nor its exceptions take part.
    qputenv("no_proxy", "127.0.0.1,localhost");
    for (const Case& c : cases) {
        TestProxy proxy(c.protocol, c.user, c.password);
        HttpClient client(trusting());
        client.setProxy(HttpProxy::fromServer(QString::fromLatin1(c.prefix) + QStringLiteral("127.0.0.1"), proxy.port(),
                                              QString::fromStdString(c.user), QString::fromStdString(c.password)));
        EXPECT_EQ(client.get(url("/hello")), QByteArray("plain answer")) << c.name;
        const std::string target = "127.0.0.1:" + std::to_string(server.port());
        // Each proxy must see exactly one target: the TLS server's address and port.
        EXPECT_EQ(proxy.targets(), std::vector<std::string>{target}) << c.name;
        EXPECT_EQ(proxy.credentials(), std::vector<std::string>{c.seenCredentials}) << c.name;
    }
    qunsetenv("no_proxy");

    TestProxy guarded(TestProxy::Protocol::HttpConnect, "ivan", "right");
    HttpClient wrong(trusting());
    wrong.setProxy(HttpProxy::fromServer(QStringLiteral("127.0.0.1"), guarded.port(), QStringLiteral("ivan"),
                                         QStringLiteral("wrong")));
    // A proxy that requires a password and is given the wrong one must produce a failure.
    EXPECT_NE(failureOf([&] { wrong.get(url("/hello")); }), QStringLiteral("<no failure>"))
        << "a proxy that refuses the password gives no answer";
}

TEST_F(HttpClientTest, NoProxyMeansNoneFromTheEnvironmentEither)
{
    // Every proxy variable points at a closed loopback port. If the client used any of them, the
    // request would fail.
    const QByteArray dead = "http://127.0.0.1:" + QByteArray::number(closedLoopbackPort());
    qputenv("https_proxy", dead);
    qputenv("HTTPS_PROXY", dead);
    qputenv("all_proxy", dead);
    HttpClient client(trusting());
    const QByteArray body = client.get(url("/hello"));
    // The environment is restored before the check so that later tests see the variables unset.
    qunsetenv("https_proxy");
    qunsetenv("HTTPS_PROXY");
    qunsetenv("all_proxy");
    EXPECT_EQ(body, QByteArray("plain answer"));
}

TEST(HttpProxy, TheServerFieldMayNameTheKind)
{
    struct Case {
        const char* server;
        HttpProxy::Kind kind;
        const char* host;
    };
    // The server text is trimmed, and its scheme is matched regardless of letter case. socks4a
    // maps to Socks4, socks5h maps to Socks5, and no scheme means Http. An empty host leaves the
    // proxy disabled while port and user still pass through.
    for (const Case& c :
         {Case{"10.0.0.1", HttpProxy::Kind::Http, "10.0.0.1"},
          Case{" http://proxy.example.net ", HttpProxy::Kind::Http, "proxy.example.net"},
          Case{"SOCKS4://10.0.0.2", HttpProxy::Kind::Socks4, "10.0.0.2"},
          Case{"socks4a://10.0.0.2", HttpProxy::Kind::Socks4, "10.0.0.2"},
          Case{"socks5://gate", HttpProxy::Kind::Socks5, "gate"},
          Case{"socks5h://gate", HttpProxy::Kind::Socks5, "gate"}, Case{"", HttpProxy::Kind::Http, ""}}) {
        const HttpProxy p = HttpProxy::fromServer(QString::fromLatin1(c.server), 1080, QStringLiteral("u"));
        EXPECT_EQ(p.kind, c.kind) << c.server;
        EXPECT_EQ(p.host, QString::fromLatin1(c.host)) << c.server;
        EXPECT_EQ(p.port, 1080);
        EXPECT_EQ(p.user, QStringLiteral("u"));
        EXPECT_EQ(p.enabled(), *c.host != 0) << c.server;
    }
}
