// The catalogue's database: what a restart keeps, the schema version, a
// database of a newer program refused, and a publish answered just before the
// server process was killed still there.
#include <QProcess>

#include <csignal>

#include <sqlite3.h>

#include "server/CatalogueServerFixture.h"
#include "server/CatalogueStore.h"

using namespace zircon::test;

TEST_F(CatalogueServerTest, RestartKeepsEverything)
{
    const std::int64_t script = saveScript(-1, "Kept", "kept line", alice, false, true, "kept descr");
    ASSERT_GT(script, 0);
    ASSERT_EQ(errorOf(rate(script, 3, "note", bob)), "");
    ASSERT_EQ(client->rows("/scripts/scr_getdata.php", {{"scr_id", std::to_string(script)}}).size(), 1u);
    const Fields sys = Fields{{"del_mode", "0"}, {"sys_id", "0"}, {"nums", "6"}, {"clen", "5"}, {"olap", "1"},
                              {"title", "S"},    {"descr", "D"},  {"csize", "1"},
                              {"clist", QByteArray("1 2 3 4 5").toBase64().toStdString()},
                              {"url", ""}} +
                       alice.identity();
    ASSERT_EQ(errorOf(client->rows("/scripts/sys_putdata.php", sys)), "");

    const Fields listAsAlice = Fields{{"fltid", "0"}} + alice.identity();
    const Fields systemsAsAlice = Fields{{"comblen", "5"}, {"maxnums", "69"}} + alice.identity();
    const std::string scriptsBefore = client->post("/scripts/scr_getlist.php", listAsAlice);
    const std::string ratesBefore = client->post("/scripts/scr_getrates.php", {{"scr_id", std::to_string(script)}});
    const std::string systemsBefore = client->post("/scripts/sys_getlist.php", systemsAsAlice);

    restartServer();

    EXPECT_EQ(client->post("/scripts/scr_getlist.php", listAsAlice), scriptsBefore);
    EXPECT_EQ(client->post("/scripts/scr_getrates.php", {{"scr_id", std::to_string(script)}}), ratesBefore);
    EXPECT_EQ(client->post("/scripts/sys_getlist.php", systemsAsAlice), systemsBefore);
    EXPECT_NE(scriptsBefore.find("<downloads>1</downloads>"), std::string::npos);
    // The owner is still known (the salt outlived the restart), others still refused.
    EXPECT_EQ(saveScript(script, "Kept", "changed", alice), script);
    EXPECT_EQ(saveScript(script, "Kept", "stolen", bob), -1000);
}

TEST_F(CatalogueServerTest, SchemaIsAtTheCurrentVersionAndANewerOneIsRefused)
{
    server.reset();
    {
        zircon::server::CatalogueStore store(dbPath());
        EXPECT_EQ(store.schemaVersion(), zircon::server::CatalogueStore::currentSchemaVersion());
        EXPECT_EQ(store.salt().size(), 32u);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE schema_version SET version = version + 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_THROW(zircon::server::CatalogueStore store(dbPath()), zircon::server::SqliteError);
}

TEST_F(CatalogueServerTest, KilledServerKeepsAnAnsweredPublish)
{
    server.reset();
    client.reset();
    QProcess process;
    process.setProgram(QStringLiteral(ZIRCON_CATALOGUE_PATH));
    process.setArguments({QStringLiteral("--db"), QString::fromStdString(dbPath()), QStringLiteral("--cert"),
                          testPki().certFile, QStringLiteral("--key"), testPki().keyFile, QStringLiteral("--port"),
                          QStringLiteral("0")});
    process.start();
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(process.waitForReadyRead(10000)) << process.readAllStandardError().toStdString();
    const QString url = QString::fromUtf8(process.readLine()).trimmed();
    ASSERT_TRUE(url.startsWith(QStringLiteral("https://127.0.0.1:"))) << url.toStdString();
    const int port = url.section(QLatin1Char(':'), -1).toInt();

    CatalogueTestClient direct(port);
    const auto rows = direct.rows("/scripts/scr_putscript.php", putFields(0, -1, "Survivor", "kept\r\nlines", alice));
    ASSERT_EQ(rows.size(), 1u);
    const std::int64_t id = std::stoll(rows[0].at("id_scripts"));
    ASSERT_GT(id, 0);
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);

    zircon::server::CatalogueStore store(dbPath());
    const auto kept = store.script(id);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->title, "Survivor");
    EXPECT_EQ(kept->script, "kept\r\nlines");
}
