// The program's own catalogue client (the window's pane and zircon-cli use
// it) against the real server: every command, the other installation's
// refusals, and the command-line round trip.
#include <gtest/gtest.h>

#include <QFile>

#include <optional>

#include "core/Error.h"
#include "core/HttpClient.h"
#include "online/ScriptCatalogue.h"
#include "server/CatalogueServerFixture.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

using namespace zircon;

namespace {

CatalogueIdentity person(const char* name, const char* mail, const char* hwdid)
{
    CatalogueIdentity id;
    id.userName = QString::fromUtf8(name);
    id.userMail = QString::fromUtf8(mail);
    id.hwdid = QString::fromLatin1(hwdid);
    return id;
}

class CatalogueClientTest : public test::CatalogueServerTest {
protected:
    // The server listens on loopback at the port it reports; the client trusts it through the test
    // PKI's CA file.
    QString url() const { return QStringLiteral("https://127.0.0.1:%1").arg(server->port()); }
    ScriptCatalogue as(const CatalogueIdentity& who)
    {
        // Sets the CA file on the shared HttpClient on every call, then builds a fresh catalogue
        // client for the given identity.
        http.options().caFile = test::testPki().caFile;
        return ScriptCatalogue(http, url(), who, 1049);
    }
    // A copy: the lists are temporaries.
    static std::optional<CatalogueEntry> find(const std::vector<CatalogueEntry>& list, int id)
    {
        for (const CatalogueEntry& e : list)
            if (e.id == id)
                return e;
        return std::nullopt;
    }

    HttpClient http;
    // Two identities that differ in name, mail and hwdid, standing for two installations.
    const CatalogueIdentity ivan = person("Иван", "ivan@example.com", "0123456789abcdef0123456789abcdef");
    const CatalogueIdentity petr = person("Пётр", "petr@example.com", "fedcba9876543210fedcba9876543210");
};

}  // namespace

TEST_P(CatalogueClientTest, EveryCommandAgainstTheServer)
{
    // The trailing empty line is not kept; download returns only the first line.
    const QStringList lines{QStringLiteral("FULL:0#RAND|TSF#NUMS:100#WMV:10#SV:2| | | | | | |мой"), QString()};
    ScriptProperties props;
    // Quotes, a backslash and CRLF in the title must survive the round trip unchanged.
    props.title = QStringLiteral("Сценарий \"q\" 'x'? \\ и\r\nвторая строка");
    props.authorName = ivan.userName;
    props.language = 1049;
    props.description = QStringLiteral("описание");
    // -1 means no existing script, so the title is checked against every script.
    ASSERT_TRUE(as(ivan).titleFree(-1, props.title));
    const int id = as(ivan).save(props, lines);
    ASSERT_GT(id, 0);

    // list(1) is the default list, which includes others' scripts; list(2) holds only one's own.
    const auto mine = as(ivan).list(1);
    const std::optional<CatalogueEntry> own = find(mine, id);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->title, props.title);
    EXPECT_EQ(own->description, props.description);
    EXPECT_EQ(own->authorName, ivan.userName);
    EXPECT_TRUE(own->editable());
    EXPECT_TRUE(own->created.isValid());
    EXPECT_TRUE(find(as(ivan).list(2), id).has_value());

    // Another installation sees it, may download and rate it, and may not
    // touch it.
    EXPECT_FALSE(find(as(petr).list(2), id).has_value()) << "\"Только мои\" holds only one's own";
    std::optional<CatalogueEntry> theirs = find(as(petr).list(1), id);
    ASSERT_TRUE(theirs.has_value());
    EXPECT_FALSE(theirs->mine);
    EXPECT_TRUE(theirs->compatible);
    EXPECT_EQ(as(petr).download(id), QStringList{lines.first()});
    // After this rating, the entry shows one download (petr's), petr's own rating of 4, and an
    // average over one rating.
    as(petr).rate(id, 4, QStringLiteral("хорошо"));
    theirs = find(as(petr).list(1), id);
    ASSERT_TRUE(theirs.has_value());
    EXPECT_EQ(theirs->downloads, 1);
    EXPECT_EQ(theirs->ownRating, 4);
    EXPECT_EQ(theirs->ratingCount, 1);
    EXPECT_DOUBLE_EQ(theirs->ratingAverage, 4.0);
    const auto ratings = as(ivan).ratings(id);
    ASSERT_EQ(ratings.size(), 1u);
    EXPECT_EQ(ratings[0].name, petr.userName);
    EXPECT_EQ(ratings[0].notes, QStringLiteral("хорошо"));
    // Titles compare without regard to case, so the upper-cased title is taken for anyone.
    EXPECT_FALSE(as(petr).titleFree(-1, props.title.toUpper()));
    // Passing the script's own id excludes it, so its owner may keep the title.
    EXPECT_TRUE(as(ivan).titleFree(id, props.title));

    ScriptProperties stolen = props;
    stolen.id = id;
    stolen.title = QStringLiteral("чужой");
    // try/catch rather than EXPECT_THROW, so that the error text can be checked too.
    try {
        as(petr).save(stolen, lines);
        ADD_FAILURE() << "another installation replaced the script";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("другой установке"))) << e.text().toStdString();
    }
    EXPECT_THROW(as(petr).remove(stolen), Error);
    EXPECT_TRUE(find(as(ivan).list(1), id).has_value());

    // Hidden: gone from the default list, back under "all" and "hidden".
    as(petr).rate(id, -1, {});
    EXPECT_FALSE(find(as(petr).list(1), id).has_value());
    ASSERT_TRUE(find(as(petr).list(0), id).has_value());
    EXPECT_EQ(find(as(petr).list(0), id)->ownRating, -1);
    EXPECT_TRUE(find(as(petr).list(-1), id).has_value());
    as(petr).rate(id, 0, {});
    EXPECT_TRUE(find(as(petr).list(1), id).has_value());

    // The owner replaces and deletes.
    ScriptProperties changed = props;
    changed.id = id;
    changed.title = QStringLiteral("Новое название");
    // Saving with an existing id by its owner replaces both title and lines, and returns the same
    // id.
    EXPECT_EQ(as(ivan).save(changed, {QStringLiteral("CURR:0#ALL| | | | | | | |")}), id);
    EXPECT_EQ(find(as(petr).list(0), id)->title, changed.title);
    EXPECT_EQ(as(petr).download(id), QStringList{QStringLiteral("CURR:0#ALL| | | | | | | |")});
    as(ivan).remove(changed);
    // After removal the script is gone even from list(0), and downloading it throws.
    EXPECT_FALSE(find(as(ivan).list(0), id).has_value());
    EXPECT_THROW(as(ivan).download(id), Error);
}

// A private script through the program's own client: its publisher lists,
// downloads and reads its ratings; another installation, even one that
// claims the publisher's e-mail, finds no such script.
TEST_P(CatalogueClientTest, APrivateScriptIsItsPublishersAlone)
{
    const QStringList lines{QStringLiteral("FULL:0#ALL| | | | | | | |тайный")};
    ScriptProperties props;
    props.title = QStringLiteral("Только мне");
    props.authorName = ivan.userName;
    props.language = 1049;
    props.description = QStringLiteral("личное");
    // Marked private, unlike the previous test's script.
    props.isPublic = false;
    const int id = as(ivan).save(props, lines);
    ASSERT_GT(id, 0);

    ASSERT_TRUE(find(as(ivan).list(1), id).has_value());
    EXPECT_EQ(as(ivan).download(id), lines);
    EXPECT_TRUE(as(ivan).ratings(id).empty());

    // The impostor keeps petr's name and hwdid but claims ivan's mail, so matching mail alone must
    // not give access.
    CatalogueIdentity impostor = petr;
    impostor.userMail = ivan.userMail;
    for (const CatalogueIdentity& other : {petr, impostor}) {
        SCOPED_TRACE(other.userMail.toStdString());
        EXPECT_FALSE(find(as(other).list(0), id).has_value());
        EXPECT_THROW(as(other).download(id), Error);
        EXPECT_THROW(as(other).ratings(id), Error);
    }
}

TEST_P(CatalogueClientTest, CommandLineRoundTrip)
{
    test::TempDir data;
    const QString service = url();
    const QString ca = test::testPki().caFile;
    // Appends the service URL and CA file to every command, so each call hits the same test
    // server.
    auto cli = [&](QStringList args) {
        return test::runCli(data, args << QStringLiteral("--service") << service << QStringLiteral("--ca-file") << ca);
    };
    data.write(QStringLiteral("mine.lsc"), "FULL:0#RAND| | | | | | | |one\r\nEXCL:2#FIRST| | | | | | | |two\r\n");
    const test::CliRun noUser = cli({QStringLiteral("catalogue"), QStringLiteral("put"), data.file(QStringLiteral("mine.lsc")),
                                     QStringLiteral("--title"), QStringLiteral("t")});
    // put with no user set exits with code 2.
    EXPECT_EQ(noUser.exitCode, 2);
    ASSERT_EQ(cli({QStringLiteral("catalogue"), QStringLiteral("user"), QStringLiteral("Иван"),
                   QStringLiteral("ivan@example.com")})
                  .exitCode,
              0);
    const test::CliRun put = cli({QStringLiteral("catalogue"), QStringLiteral("put"), data.file(QStringLiteral("mine.lsc")),
                                  QStringLiteral("--title"), QStringLiteral("Два шага"), QStringLiteral("--public")});
    ASSERT_EQ(put.exitCode, 0) << put.err.toStdString();
    // The new id is the last word of put's trimmed output.
    const QString id = put.out.trimmed().section(u' ', -1);
    ASSERT_GT(id.toInt(), 0) << put.out.toStdString();

    const test::CliRun list = cli({QStringLiteral("catalogue"), QStringLiteral("list")});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    // A header line plus one row. Row fields are tab-separated: id, ownership mark, title.
    ASSERT_EQ(list.lines().size(), 2);
    const QStringList row = list.lines()[1].split(u'\t');
    EXPECT_EQ(row.value(0), id);
    EXPECT_EQ(row.value(1), QStringLiteral("Мой"));
    EXPECT_EQ(row.value(2), QStringLiteral("Два шага"));

    const test::CliRun get = cli({QStringLiteral("catalogue"), QStringLiteral("get"), id, QStringLiteral("--append"),
                                  data.file(QStringLiteral("back.lsc"))});
    ASSERT_EQ(get.exitCode, 0) << get.err.toStdString();
    // Appending the script into a new file gives bytes identical to the published file.
    EXPECT_EQ(data.read(QStringLiteral("back.lsc")), data.read(QStringLiteral("mine.lsc")));
    EXPECT_EQ(cli({QStringLiteral("catalogue"), QStringLiteral("rate"), id, QStringLiteral("5"), QStringLiteral("--comment"),
                   QStringLiteral("отлично")})
                  .exitCode,
              0);
    // A rating of 9 is refused with code 2, while a taken title below gives code 1.
    EXPECT_EQ(cli({QStringLiteral("catalogue"), QStringLiteral("rate"), id, QStringLiteral("9")}).exitCode, 2);
    const test::CliRun again = cli({QStringLiteral("catalogue"), QStringLiteral("put"), data.file(QStringLiteral("mine.lsc")),
                                    QStringLiteral("--title"), QStringLiteral("два ШАГА")});
    EXPECT_EQ(again.exitCode, 1) << "the title is taken, ignoring case";
    ASSERT_EQ(cli({QStringLiteral("catalogue"), QStringLiteral("delete"), id}).exitCode, 0);
    // After deletion, only the header is left.
    EXPECT_EQ(cli({QStringLiteral("catalogue"), QStringLiteral("list")}).lines().size(), 1);
    const test::CliRun gone = cli({QStringLiteral("catalogue"), QStringLiteral("get"), id, QStringLiteral("--append"),
                                   data.file(QStringLiteral("back.lsc"))});
    // Getting a deleted script exits with 1 and writes its reason to stderr.
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_FALSE(gone.err.isEmpty());
}

ZIRCON_ON_BOTH_ENGINES(CatalogueClientTest);
