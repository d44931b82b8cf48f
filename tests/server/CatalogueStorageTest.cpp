// The catalogue's database: what a restart keeps, the schema version, a
// database of a newer program refused, and a publish answered just before the
// server process was killed still there.
#include <QFile>
#include <QProcess>

#include <set>
#include <thread>

#include <csignal>

#include <sqlite3.h>

#include "server/CatalogueProcess.h"
#include "server/CatalogueServerFixture.h"
#include "server/CatalogueStore.h"

using namespace zircon::test;

// The script is saved private and universal with its own description, then rated, fetched and
// joined by a system, so the restart has each kind of row to keep.
TEST_P(CatalogueServerTest, RestartKeepsEverything)
{
    // Id -1 asks for a new script; a positive answer is the id the server gave it.
    const std::int64_t script = saveScript(-1, "Kept", "kept line", alice, false, true, "kept descr");
    ASSERT_GT(script, 0);
    // The script is private: only its owner sees, and so rates, it.
    ASSERT_EQ(errorOf(rate(script, 3, "note", alice)), "");
    const Fields scriptAsAlice = Fields{{"scr_id", std::to_string(script)}} + alice.identity();
    // Fetching the script's data counts one download, which is why the list taken before the
    // restart must show <downloads>1</downloads>.
    ASSERT_EQ(errorOf(client->rows("/scripts/scr_getdata.php", scriptAsAlice)), "");
    // The system's number list travels base64-encoded, like the program sends it.
    const Fields sys = Fields{{"del_mode", "0"}, {"sys_id", "0"}, {"nums", "6"}, {"clen", "5"}, {"olap", "1"},
                              {"title", "S"},    {"descr", "D"},  {"csize", "1"},
                              {"clist", QByteArray("1 2 3 4 5").toBase64().toStdString()},
                              {"url", ""}} +
                       alice.identity();
    ASSERT_EQ(errorOf(client->rows("/scripts/sys_putdata.php", sys)), "");

    const Fields listAsAlice = Fields{{"fltid", "0"}} + alice.identity();
    const Fields systemsAsAlice = Fields{{"comblen", "5"}, {"maxnums", "69"}} + alice.identity();
    // Raw answer bodies are kept so the answers after the restart can be compared byte for byte.
    const std::string scriptsBefore = client->post("/scripts/scr_getlist.php", listAsAlice);
    const std::string ratesBefore = client->post("/scripts/scr_getrates.php", scriptAsAlice);
    const std::string systemsBefore = client->post("/scripts/sys_getlist.php", systemsAsAlice);

    // The client and server are dropped and a new server is started over the same SQLite file or
    // PostgreSQL database.
    restartServer();

    EXPECT_EQ(client->post("/scripts/scr_getlist.php", listAsAlice), scriptsBefore);
    EXPECT_EQ(client->post("/scripts/scr_getrates.php", scriptAsAlice), ratesBefore);
    EXPECT_EQ(client->post("/scripts/sys_getlist.php", systemsAsAlice), systemsBefore);
    EXPECT_NE(scriptsBefore.find("<downloads>1</downloads>"), std::string::npos);
    // The owner is still known (the salt outlived the restart), others still refused.
    EXPECT_EQ(saveScript(script, "Kept", "changed", alice), script);
    // Bob saving Alice's script gets an error answer, which saveScript turns into -1000.
    EXPECT_EQ(saveScript(script, "Kept", "stolen", bob), -1000);
}

TEST_P(CatalogueServerTest, SchemaIsAtTheCurrentVersionAndANewerOneIsRefused)
{
    // The server is stopped first so the store below opens the database with no server holding it.
    server.reset();
    {
        zircon::server::CatalogueStore store(database());
        EXPECT_EQ(store.schemaVersion(), zircon::server::CatalogueStore::currentSchemaVersion());
        // The salt the store keeps is expected to be 32 bytes.
        EXPECT_EQ(store.salt().size(), 32u);
        // On PostgreSQL the version is raised through the store's own connection, and reopening
        // must throw; the SQLite checks below do not apply, hence the return.
        if (engine() == Engine::Postgres) {
            store.engine().execute("UPDATE schema_version SET version = version + 1");
            EXPECT_THROW(zircon::server::CatalogueStore again(database()), zircon::server::DatabaseError);
            return;
        }
    }
    // The file is opened with the SQLite C API so the journal mode can be read and the version
    // changed outside the store.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    // Write-ahead logging is kept in the file itself.
    std::string mode;
    // The callback copies the first column of the answer; a null value gives an empty string,
    // which would fail the check below.
    sqlite3_exec(
        db, "PRAGMA journal_mode",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &mode, nullptr);
    EXPECT_EQ(mode, "wal");
    // After the check above, version + 1 is one past currentSchemaVersion, a database of a newer
    // program.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE schema_version SET version = version + 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_THROW(zircon::server::CatalogueStore store(dbPath()), zircon::server::DatabaseError);
}

TEST_P(CatalogueServerTest, KilledServerKeepsAnAnsweredPublish)
{
    server.reset();
    client.reset();
    // The real program runs here; its port stays 0 if no https address was printed within ten
    // seconds, which the assert reports with its stderr.
    CatalogueProcess process(databaseArgs());
    ASSERT_GT(process.port, 0) << process.errors().toStdString();

    CatalogueTestClient direct(process.port);
    const auto rows = direct.rows("/scripts/scr_putscript.php", putFields(0, -1, "Survivor", "kept\r\nlines", alice));
    ASSERT_EQ(rows.size(), 1u);
    const std::int64_t id = std::stoll(rows[0].at("id_scripts"));
    ASSERT_GT(id, 0);
    // SIGKILL gives the program no chance to shut down, so the script can only be found below if
    // it was stored before the answer went out.
    process.killHard();

    // The store reads the database directly, with no server in between.
    zircon::server::CatalogueStore store(database());
    const auto kept = store.script(id);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->title, "Survivor");
    EXPECT_EQ(kept->script, "kept\r\nlines");
}

TEST_P(CatalogueServerTest, OwnersFollowTheSaltFile)
{
    server.reset();
    client.reset();
    const QString saltFile = dir.filePath(QStringLiteral("salt.bin"));
    const QString otherSalt = dir.filePath(QStringLiteral("other-salt.bin"));
    const QStringList db = databaseArgs();
    std::int64_t id = 0;
    {
        // The salt file is given to the first run, which leaves a 32-byte file behind.
        CatalogueProcess process(db + QStringList{QStringLiteral("--salt-file"), saltFile});
        ASSERT_GT(process.port, 0) << process.errors().toStdString();
        CatalogueTestClient c(process.port);
        const auto rows = c.rows("/scripts/scr_putscript.php", putFields(0, -1, "Salted", "x", alice));
        ASSERT_EQ(rows.size(), 1u);
        id = std::stoll(rows[0].at("id_scripts"));
        // stop() is true only when SIGTERM ends the process normally with exit code 0.
        EXPECT_TRUE(process.stop());
    }
    ASSERT_GT(id, 0);
    EXPECT_EQ(QFile(saltFile).size(), 32);
    // A zero result means neither group nor others may read the salt.
    EXPECT_EQ(QFile(saltFile).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    {
        CatalogueProcess process(db + QStringList{QStringLiteral("--salt-file"), saltFile});
        ASSERT_GT(process.port, 0);
        CatalogueTestClient c(process.port);
        // The same salt file makes Alice the owner again, so her change is accepted with no error.
        EXPECT_EQ(errorOf(c.rows("/scripts/scr_putscript.php", putFields(0, id, "Salted", "y", alice))), "");
    }
    {
        // Another salt makes every stored owner a stranger.
        CatalogueProcess process(db + QStringList{QStringLiteral("--salt-file"), otherSalt});
        ASSERT_GT(process.port, 0);
        CatalogueTestClient c(process.port);
        // With the other salt file Alice's save of her own script is answered with an error.
        EXPECT_NE(errorOf(c.rows("/scripts/scr_putscript.php", putFields(0, id, "Salted", "z", alice))), "");
    }
}

TEST_P(CatalogueServerTest, ConcurrentPublishesAllLand)
{
    // Four threads of five publishes each, twenty ids expected in all.
    constexpr int kThreads = 4;
    constexpr int kEach = 5;
    std::vector<std::thread> threads;
    std::vector<std::vector<std::int64_t>> ids(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        // Each thread has its own client and its own installation, so the publishes come from four
        // owners at once.
        threads.emplace_back([&, t] {
            CatalogueTestClient c(server->port());
            const Installation who{"hw-" + std::to_string(t), "N", std::to_string(t) + "@example.org"};
            for (int i = 0; i < kEach; ++i) {
                const auto rows = c.rows("/scripts/scr_putscript.php",
                                         putFields(0, -1, "T" + std::to_string(t) + "-" + std::to_string(i), "x", who));
                // -1 marks a publish whose answer had no id, so the EXPECT_GT below catches it.
                ids[t].push_back(rows.size() == 1 && rows[0].count("id_scripts") ? std::stoll(rows[0].at("id_scripts"))
                                                                                 : -1);
            }
        });
    }
    for (auto& th : threads)
        th.join();
    // The set catches the same id given to two publishes: its size then falls below twenty.
    std::set<std::int64_t> distinct;
    for (const auto& v : ids) {
        for (const std::int64_t id : v) {
            EXPECT_GT(id, 0);
            distinct.insert(id);
        }
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kEach));
    // Every script is published public, so Alice's list with filter 0 holds all twenty though none
    // is hers.
    EXPECT_EQ(list(alice, 0).size(), static_cast<size_t>(kThreads * kEach));
}

TEST(CatalogueServerPlain, PlainHttpOnlyWhenAsked)
{
    QTemporaryDir dir;
    zircon::server::ServerOptions o;
    o.databasePath = dir.filePath(QStringLiteral("c.db")).toStdString();
    // Without a certificate and key and without plainHttp the server refuses to be built.
    EXPECT_THROW(zircon::server::CatalogueServer{o}, std::runtime_error);
    o.plainHttp = true;
    zircon::server::CatalogueServer server(o);
    server.start();
    httplib::Client c("127.0.0.1", server.port());
    auto res = c.Post("/scripts/scr_getlist.php", "fltid=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // An empty catalogue answers the list with an empty result element.
    EXPECT_EQ(res->body, "<result></result>");
}

TEST_F(CatalogueServerBase, AFullDiskStillServesReadsAndSaysSoOnWrites)
{
    server.reset();
    client.reset();
    // The catalogue's folder on a small file system of its own: a mount
    // namespace where the server alone sees a 2 MB tmpfs over that folder.
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "no mount namespace can be made here (unshare -rm)";
    const QString folder = dir.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString db = folder + QStringLiteral("/catalogue.db");
    // The wrapper runs sh with the folder as $0: it mounts a 2 MB tmpfs over it and execs the
    // program, whose path and options arrive as "$@".
    CatalogueProcess process(
        {QStringLiteral("--db"), db},
        {QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
         QStringLiteral("mount -t tmpfs -o size=2m tmpfs \"$0\" && exec \"$@\""), folder});
    ASSERT_GT(process.port, 0) << process.errors().toStdString();
    CatalogueTestClient c(process.port);

    // -1 stands for a save whose answer had no id, caught by the assert below.
    const std::int64_t script = [&] {
        const auto rows = c.rows("/scripts/scr_putscript.php", putFields(0, -1, "Before", "a line", alice));
        return rows.size() == 1 && rows[0].count("id_scripts") ? std::stoll(rows[0].at("id_scripts")) : -1;
    }();
    ASSERT_GT(script, 0);
    const auto sysRows = c.rows("/scripts/sys_putdata.php",
                                Fields{{"del_mode", "0"}, {"sys_id", "0"}, {"nums", "6"}, {"clen", "5"},
                                       {"olap", "1"}, {"title", "S"}, {"descr", "D"}, {"csize", "1"},
                                       {"clist", QByteArray("1 2 3 4 5").toBase64().toStdString()}, {"url", ""}} +
                                    alice.identity());
    ASSERT_EQ(sysRows.size(), 1u);
    // An empty id, when the answer lacks one, makes the system checks further down fail.
    const std::string system = sysRows[0].count("id_systems") ? sysRows[0].at("id_systems") : "";

    // Fill the file system, through the server's own view of it.
    const QString filler = QStringLiteral("/proc/%1/root%2/filler").arg(process.pid()).arg(folder);
    {
        QFile f(filler);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.errorString().toStdString();
        // 64 blocks of 64 KiB is 4 MiB, more than the 2 MB mount holds, so the loop ends at the
        // first short write or failed flush.
        const QByteArray block(64 * 1024, 'x');
        for (int i = 0; i < 64 && f.write(block) == block.size() && f.flush(); ++i) {
        }
        // What is left (less than a block) goes a byte range at a time.
        const QByteArray small(512, 'x');
        // At most 256 pieces of 512 bytes, 128 KiB, fill what the large blocks left.
        for (int i = 0; i < 256 && f.write(small) == small.size() && f.flush(); ++i) {
        }
    }

    // The exact error text every refused write is expected to carry.
    const std::string full = "На сервере каталога закончилось место.";
    // Reads answer, downloads included (their count waits for room).
    const auto listed = c.rows("/scripts/scr_getlist.php", Fields{{"fltid", "0"}} + alice.identity());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(fromBase64(listed[0].at("title")), "Before");
    // Bob reads Alice's public script, a read that also counts a download.
    const auto data = c.rows("/scripts/scr_getdata.php", Fields{{"scr_id", std::to_string(script)}} + bob.identity());
    ASSERT_EQ(errorOf(data), "");
    EXPECT_EQ(fromBase64(data.at(0).at("script")), "a line");
    EXPECT_EQ(errorOf(c.rows("/scripts/scr_getrates.php", {{"scr_id", std::to_string(script)}})), "");
    EXPECT_EQ(c.rows("/scripts/sys_getlist.php", Fields{{"comblen", "5"}, {"maxnums", "69"}} + bob.identity()).size(),
              1u);
    const auto sysData = c.rows("/scripts/sys_getdata.php", {{"sys_id", system}});
    ASSERT_EQ(errorOf(sysData), "");
    EXPECT_EQ(fromBase64(sysData.at(0).at("clist")), "01 02 03 04 05");

    // Writes say what is wrong.
    EXPECT_EQ(errorOf(c.rows("/scripts/scr_putscript.php", putFields(0, -1, "After", std::string(20000, 'y'), alice))),
              full);
    // A rating from a new installation, with long notes, has to add a row.
    EXPECT_EQ(errorOf(c.rows("/scripts/scr_setrate.php", Fields{{"scr_id", std::to_string(script)},
                                                                {"rate_value", "5"},
                                                                {"rate_notes", std::string(1500, 'n')}} +
                                                             Installation{"hw-c", "C", "c@example.org"}.identity())),
              full);
    // del_mode 1 asks to delete the script; even that write is refused while the disk is full.
    EXPECT_EQ(errorOf(c.rows("/scripts/scr_putscript.php", putFields(1, script, "Before", "", alice))), full);

    // Room again: everything works as before.
    ASSERT_TRUE(QFile::remove(filler));
    // With the filler gone the same delete now succeeds.
    EXPECT_EQ(errorOf(c.rows("/scripts/scr_putscript.php", putFields(1, script, "Before", "", alice))), "");
    // The deleted script was the only one, so Alice's list comes back empty.
    EXPECT_TRUE(c.rows("/scripts/scr_getlist.php", Fields{{"fltid", "0"}} + alice.identity()).empty());
}
