#pragma once
// A real zircon-catalogue server on 127.0.0.1 with the test certificate, its
// update folder in a temporary directory, its database there (SQLite) or in
// a fresh database of the tests' own PostgreSQL cluster, and a clock the test
// sets; plus the requests the program sends, built field by field.
//
// CatalogueServerTest and the suites made from it run each test on both
// engines (ZIRCON_ON_BOTH_ENGINES); CatalogueServerBase alone is SQLite, for
// what is about the HTTP side or about the SQLite file itself.
#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include "server/CatalogueServer.h"
#include "server/CatalogueTestClient.h"
#include "server/PgCluster.h"
#include "support/TestCertificates.h"

namespace zircon::test {

inline constexpr std::int64_t kTestNow = 1800000000;  // 2027-01-15 08:00:00 UTC

enum class Engine { Sqlite, Postgres };

inline std::string engineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

#define ZIRCON_ON_BOTH_ENGINES(Suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                   \
                             ::testing::Values(::zircon::test::Engine::Sqlite, ::zircon::test::Engine::Postgres), \
                             ::zircon::test::engineName)

class CatalogueServerBase : public ::testing::Test {
protected:
    virtual Engine engine() const { return Engine::Sqlite; }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("updates"));
        if (engine() == Engine::Postgres) {
            std::string problem;
            PgCluster* cluster = PgCluster::shared(&problem);
            ASSERT_NE(cluster, nullptr) << problem;
            pgConninfo = cluster->createDatabase();
        }
        startServer();
    }
    void TearDown() override
    {
        client.reset();
        server.reset();
    }

    std::string dbPath() const { return dir.filePath(QStringLiteral("catalogue.db")).toStdString(); }
    QString updatesDir() const { return dir.filePath(QStringLiteral("updates")); }
    server::DatabaseLocation database() const
    {
        return engine() == Engine::Postgres ? server::DatabaseLocation{{}, pgConninfo}
                                            : server::DatabaseLocation{dbPath(), {}};
    }
    // The same database as zircon-catalogue's options.
    QStringList databaseArgs() const
    {
        return engine() == Engine::Postgres
                   ? QStringList{QStringLiteral("--pg"), QString::fromStdString(pgConninfo)}
                   : QStringList{QStringLiteral("--db"), QString::fromStdString(dbPath())};
    }

    void startServer()
    {
        server = anotherInstance();
        client = std::make_unique<CatalogueTestClient>(server->port());
    }
    // One more server over the same database, started, as a second
    // instance behind a load balancer would be.
    std::unique_ptr<server::CatalogueServer> anotherInstance()
    {
        server::ServerOptions o;
        o.databasePath = dbPath();
        o.pgConninfo = engine() == Engine::Postgres ? pgConninfo : std::string();
        o.certFile = testPki().certFile.toStdString();
        o.keyFile = testPki().keyFile.toStdString();
        o.updatesDir = updatesDir().toStdString();
        tune(o);
        auto instance = std::make_unique<server::CatalogueServer>(o, [this] { return now.load(); });
        instance->start();
        return instance;
    }
    // A fixture that needs other limits sets them here.
    virtual void tune(server::ServerOptions&) {}
    void restartServer()
    {
        client.reset();
        server.reset();
        startServer();
    }

    // The save request of a script, fields in the program's order.
    static Fields putFields(int delMode, std::int64_t id, const std::string& title, const std::string& script,
                            const Installation& who, bool isPublic = true, bool universal = false,
                            const std::string& descr = "about")
    {
        Fields f = {{"del_mode", std::to_string(delMode)},
                    {"scr_id", std::to_string(id)},
                    {"scr_uniapps", universal ? "1" : "0"},
                    {"scr_publics", isPublic ? "1" : "0"},
                    {"scr_title", escapeField(title)},
                    {"scr_descr", escapeField(descr)}};
        if (delMode == 0)
            f.push_back({"scr_script", escapeField(script)});
        return f + who.identity();
    }

    // The answer's id of a save; -1000 when the answer had an error or no id.
    std::int64_t saveScript(std::int64_t id, const std::string& title, const std::string& script,
                            const Installation& who, bool isPublic = true, bool universal = false,
                            const std::string& descr = "about")
    {
        const auto rows = client->rows("/scripts/scr_putscript.php",
                                       putFields(0, id, title, script, who, isPublic, universal, descr));
        if (!errorOf(rows).empty() || rows.size() != 1 || !rows[0].count("id_scripts"))
            return -1000;
        return std::stoll(rows[0].at("id_scripts"));
    }
    std::int64_t publish(const std::string& title, const Installation& who, bool isPublic = true)
    {
        return saveScript(-1, title, "line of " + title, who, isPublic);
    }

    std::vector<Row> list(const Installation& who, int fltid)
    {
        return client->rows("/scripts/scr_getlist.php", Fields{{"fltid", std::to_string(fltid)}} + who.identity());
    }

    std::vector<Row> rate(std::int64_t id, int value, const std::string& notes, const Installation& who)
    {
        return client->rows("/scripts/scr_setrate.php", Fields{{"scr_id", std::to_string(id)},
                                                               {"rate_value", std::to_string(value)},
                                                               {"rate_notes", escapeField(notes)}} +
                                                            who.identity());
    }

    // The one row of an answer that must be an error, its text.
    static std::string errorOf(const std::vector<Row>& rows)
    {
        if (rows.size() != 1)
            return {};
        auto it = rows[0].find("error");
        return it == rows[0].end() ? std::string() : it->second;
    }

    QTemporaryDir dir;
    std::string pgConninfo;
    std::atomic<std::int64_t> now{kTestNow};
    std::unique_ptr<server::CatalogueServer> server;
    std::unique_ptr<CatalogueTestClient> client;

    const Installation alice{"hw-alice-1", "Алиса", "alice@example.org"};
    const Installation bob{"hw-bob-2", "Bob", "bob@example.org"};
};

class CatalogueServerTest : public CatalogueServerBase, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const override { return GetParam(); }
};

}  // namespace zircon::test
