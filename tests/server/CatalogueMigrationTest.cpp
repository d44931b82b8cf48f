// The move of a SQLite catalogue into PostgreSQL with the program's own
// command: ten thousand scripts with their ratings and systems copied and
// verified, served afterwards exactly as before (owners included: the salt
// came along), ids never reused; a second run changes nothing; a target whose
// content differs is refused and left as it was.
#include <QProcess>

#include "server/CatalogueServerFixture.h"
#include "server/CatalogueStore.h"
#include "server/OwnerKey.h"

using namespace zircon::test;
using zircon::server::CatalogueStore;
using zircon::server::DatabaseLocation;

namespace {

class CatalogueMigrationTest : public CatalogueServerBase {
protected:
    Engine engine() const override { return Engine::Postgres; }

    // The command's exit code and what it printed.
    std::pair<int, std::string> migrate()
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(ZIRCON_CATALOGUE_PATH),
                {QStringLiteral("--migrate-from"), QString::fromStdString(sqlitePath()), QStringLiteral("--pg"),
                 QString::fromStdString(pgConninfo)});
        if (!p.waitForFinished(300000))
            return {-1, "did not finish"};
        return {p.exitCode(), p.readAll().toStdString()};
    }
    std::string sqlitePath() const { return dir.filePath(QStringLiteral("old.db")).toStdString(); }

    // What a client of each catalogue sees, asked through a server on it
    // (megabytes for ten thousand scripts: compared with sameAnswers).
    std::string answersOn(const DatabaseLocation& where)
    {
        zircon::server::ServerOptions o;
        o.databasePath = where.sqlitePath;
        o.pgConninfo = where.pgConninfo;
        o.plainHttp = true;
        zircon::server::CatalogueServer s(o, [] { return kTestNow; });
        s.start();
        httplib::Client c("127.0.0.1", s.port());
        c.set_read_timeout(60);
        std::string out;
        auto ask = [&](const std::string& path, const Fields& fields) {
            std::string body;
            for (const auto& [k, v] : fields)
                body += (body.empty() ? "" : "&") + k + "=" + httplib::detail::encode_query_param(v);
            auto res = c.Post(path, body, "application/x-www-form-urlencoded");
            out += res ? res->body : std::string("no answer");
            out += "\n";
        };
        ask("/scripts/scr_getlist.php", Fields{{"fltid", "0"}} + alice.identity());
        ask("/scripts/scr_getlist.php", Fields{{"fltid", "0"}} + bob.identity());
        ask("/scripts/scr_getrates.php", {{"scr_id", "2"}});
        ask("/scripts/sys_getlist.php", Fields{{"comblen", "5"}, {"maxnums", "69"}} + alice.identity());
        // (No download: it would count one and change what it compares.)
        return out;
    }
};

constexpr int kScripts = 10000;

::testing::AssertionResult sameAnswers(const std::string& a, const std::string& b)
{
    if (a == b)
        return ::testing::AssertionSuccess();
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const size_t offset = static_cast<size_t>(at.first - a.begin());
    return ::testing::AssertionFailure() << "the answers differ from byte " << offset << ": ..."
                                         << a.substr(offset > 100 ? offset - 100 : 0, 200) << "... against ..."
                                         << b.substr(offset > 100 ? offset - 100 : 0, 200) << "...";
}

// The digest the command reported for a table.
std::string digestIn(const std::string& report, const std::string& table)
{
    const size_t line = report.find(table + ": ");
    const size_t at = report.find("digest ", line);
    return line == std::string::npos || at == std::string::npos ? std::string() : report.substr(at + 7, 64);
}

// A SQLite catalogue as a server made it: scripts of two owners, some
// private, ratings, downloads, a system, and the newest script deleted (so
// its id must not be given again).
void fillOldCatalogue(const std::string& path, const std::string& aliceOwner, const std::string& bobOwner)
{
    CatalogueStore store(path);
    // Setting up only: the copy itself reads what a server wrote.
    store.engine().script("PRAGMA synchronous=OFF");
    for (int i = 1; i <= kScripts + 1; ++i) {
        zircon::server::StoredScript s;
        s.title = "Script " + std::to_string(i) + (i % 7 == 0 ? " «юникод»" : "");
        s.titleKey = "script " + std::to_string(i);
        s.descr = "descr\r\n" + std::to_string(i);
        s.script = "line one\r\nline " + std::to_string(i);
        s.authorName = i % 2 ? "Алиса" : "Bob";
        s.authorMail = i % 2 ? "alice@example.org" : "bob@example.org";
        s.ownerKey = i % 2 ? aliceOwner : bobOwner;
        s.lcid = 1049;
        s.appName = "Zircon_5x69";
        s.appVer = "1.0.0";
        s.universal = i % 3 == 0;
        s.isPublic = i % 5 != 0;
        s.created = kTestNow - i;
        store.insertScript(s);
    }
    store.deleteScript(kScripts + 1);
    for (int r = 0; r < 4; ++r) {
        zircon::server::StoredRating rating{"Rater", 1 + r, "note " + std::to_string(r), kTestNow, "Zircon_5x69", "1.0.0"};
        store.setRating(2, "installation-" + std::to_string(r), 1 + r, rating);
    }
    store.setRating(3, "installation-0", -1, {"Rater", -1, "", kTestNow, "Zircon_5x69", "1.0.0"});
    store.countScriptDownload(2, kTestNow + 5);
    zircon::server::StoredSystem sys;
    sys.nums = 6;
    sys.title = "Wheel";
    sys.descr = "D";
    sys.csize = 1;
    sys.clist = "01 02 03 04 05";
    sys.authorName = "Алиса";
    sys.authorMail = "alice@example.org";
    sys.ownerKey = aliceOwner;
    sys.created = kTestNow;
    store.insertSystem(sys);
}

}  // namespace

TEST_F(CatalogueMigrationTest, TenThousandScriptsMoveWholeAndASecondRunChangesNothing)
{
    server.reset();
    client.reset();
    std::string salt;
    {
        CatalogueStore probe(sqlitePath());
        salt = probe.salt();
    }
    fillOldCatalogue(sqlitePath(), zircon::server::ownerKey(salt, alice.hwdid, alice.mail),
                     zircon::server::ownerKey(salt, bob.hwdid, bob.mail));
    const std::string before = answersOn({sqlitePath(), {}});
    ASSERT_NE(before.find("<id>10000</id>"), std::string::npos);

    const auto [code, output] = migrate();
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("scripts: 10000 rows, 10000 copied now"), std::string::npos) << output;
    EXPECT_NE(output.find("ratings: 5 rows, 5 copied now"), std::string::npos) << output;
    EXPECT_TRUE(sameAnswers(answersOn({{}, pgConninfo}), before));

    const auto [again, secondOutput] = migrate();
    ASSERT_EQ(again, 0) << secondOutput;
    EXPECT_NE(secondOutput.find("scripts: 10000 rows, 0 copied now"), std::string::npos) << secondOutput;
    // The same rows, so the same digests.
    for (const char* table : {"meta", "scripts", "ratings", "systems"})
        EXPECT_EQ(digestIn(secondOutput, table), digestIn(output, table)) << table;
    EXPECT_TRUE(sameAnswers(answersOn({{}, pgConninfo}), before));

    // Owners are known in the new home, and a deleted script's id stays given.
    startServer();
    EXPECT_EQ(saveScript(1, "Script 1", "changed by its owner", alice), 1);
    EXPECT_EQ(saveScript(2, "Script 2", "stolen", alice), -1000);
    EXPECT_EQ(publish("After the move", bob), kScripts + 2);
}

TEST_F(CatalogueMigrationTest, ATargetThatDiffersIsRefusedAndKeptAsItWas)
{
    server.reset();
    client.reset();
    fillOldCatalogue(sqlitePath(), "owner-a", "owner-b");
    ASSERT_EQ(migrate().first, 0);
    {
        CatalogueStore target(database());
        target.engine().execute("UPDATE scripts SET downloads = 99 WHERE id = 1");
        target.engine().execute("DELETE FROM scripts WHERE id = 4");
    }
    const std::string changed = answersOn({{}, pgConninfo});
    const auto [code, output] = migrate();
    EXPECT_EQ(code, 1);
    EXPECT_NE(output.find("nothing was changed"), std::string::npos) << output;
    EXPECT_TRUE(sameAnswers(answersOn({{}, pgConninfo}), changed));

    // A missing source file copies nothing (and makes no empty catalogue).
    QFile::remove(QString::fromStdString(sqlitePath()));
    EXPECT_EQ(migrate().first, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(sqlitePath())));
}
