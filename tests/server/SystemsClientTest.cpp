// The program's systems client against the real catalogue server: own
// systems saved, edited and deleted, another author's refused, downloads
// replacing the local file of the same number count, and zircon-cli.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

#include "core/Error.h"
#include "core/HttpClient.h"
#include "online/SystemsCatalogue.h"
#include "server/CatalogueServerFixture.h"
#include "support/CliRun.h"
#include "support/TempDir.h"
#include "systems/SystemFolder.h"
#include "systems/SystemLines.h"
#include "systems/SystemPlay.h"

using namespace zircon;

namespace {

// hwdid is read as Latin-1. Name and mail are read as UTF-8 so Cyrillic names survive.
CatalogueIdentity person(const char* name, const char* mail, const char* hwdid)
{
    CatalogueIdentity id;
    id.userName = QString::fromUtf8(name);
    id.userMail = QString::fromUtf8(mail);
    id.hwdid = QString::fromLatin1(hwdid);
    return id;
}

class SystemsClientTest : public test::CatalogueServerTest {
protected:
    QString url() const { return QStringLiteral("https://127.0.0.1:%1").arg(server->port()); }
    SystemsCatalogue as(const CatalogueIdentity& who)
    {
        // Sets the test CA on the shared client before each catalogue is made, so TLS to the test
        // server verifies.
        http.options().caFile = test::testPki().caFile;
        return SystemsCatalogue(http, url(), who, 1049);
    }
    // Takes nums, csize and the normalised lines from normaliseSystemList. Block 2 comes back as
    // the listed block.
    static SystemRecord draft(const CatalogueIdentity& who, const QString& title, const QString& list)
    {
        SystemRecord r;
        r.title = title;
        r.author = who.userName;
        r.authorMail = who.userMail;
        r.description = QStringLiteral("проверка");
        r.block = 2;
        const NormalisedSystem n = normaliseSystemList(list);
        r.combinations = n.lines;
        r.nums = n.nums;
        r.csize = n.csize;
        return r;
    }
    // Linear search by id. Returns nullopt when the id is not listed.
    static std::optional<SystemRecord> find(const std::vector<SystemRecord>& list, int id)
    {
        for (const SystemRecord& r : list)
            if (r.id == id)
                return r;
        return std::nullopt;
    }

    HttpClient http;
    test::TempDir data;
    const CatalogueIdentity ivan = person("Иван", "ivan@example.com", "0123456789abcdef0123456789abcdef");
    const CatalogueIdentity petr = person("Пётр", "petr@example.com", "fedcba9876543210fedcba9876543210");
};

}  // namespace

TEST_P(SystemsClientTest, OwnSystemsThroughTheServerAndTheLocalFolder)
{
    const QString systems = systemsDirectory(data.path());
    // Mixed separators, normalised before the save.
    SystemRecord first = draft(ivan, QStringLiteral("Двенадцать \"А\""),
                               QStringLiteral("1,2;3 4-5\r\n6 7 8 9 10\r\n8;9;10;11;12"));
    // nums is the largest number in the list: 12.
    ASSERT_EQ(first.nums, 12);
    ASSERT_EQ(checkSystem(first).field, SystemField::None);
    first.id = as(ivan).save(first);
    ASSERT_GT(first.id, 0);

    bool answered = false;
    // answered reports that the server replied, which tells an empty list apart from no answer.
    std::optional<SystemRecord> listed = find(as(ivan).list(&answered), first.id);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->title, first.title);
    EXPECT_EQ(listed->nums, 12);
    EXPECT_EQ(listed->block, 2);
    EXPECT_EQ(listed->csize, 3);
    // created is the fixture's clock, kTestNow, read as UTC.
    EXPECT_EQ(listed->created, QDateTime::fromSecsSinceEpoch(test::kTestNow, QTimeZone::utc()));
    EXPECT_TRUE(listed->ownedBy(ivan.userMail));
    EXPECT_FALSE(listed->ownedBy(petr.userMail));

    // Petr may download another author's system; only changes are tied to the owner.
    const QStringList lines = as(petr).download(*listed);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("01 02 03 04 05"), QStringLiteral("06 07 08 09 10"),
                                  QStringLiteral("08 09 10 11 12")}));
    storeSystemFile(systems, *listed, lines);
    // After storing, the local file matches the record.
    EXPECT_TRUE(systemFileCurrent(systems, *listed));

    // The list one line short of its count is not saved (nor accepted by the dialog).
    SystemRecord shortList = first;
    // Three lines but csize 4: checkSystem flags the list and the save throws.
    shortList.csize = 4;
    EXPECT_EQ(checkSystem(shortList).field, SystemField::List);
    EXPECT_THROW(as(ivan).save(shortList), Error);

    // A download that brings fewer lines than the list said keeps nothing.
    SystemRecord announcedMore = *listed;
    announcedMore.csize = 4;
    // A download that brings fewer lines than the record's csize throws.
    EXPECT_THROW(as(petr).download(announcedMore), Error);

    // Another author cannot change or delete the system.
    EXPECT_THROW(as(petr).remove(*listed), Error);
    SystemRecord stolen = *listed;
    stolen.combinations = first.combinations;
    stolen.author = petr.userName;
    stolen.authorMail = petr.userMail;
    EXPECT_THROW(as(petr).save(stolen), Error);

    // An edit keeps the id and gives a new created time: the local copy is
    // then out of date and is fetched again.
    now += 100;
    SystemRecord edited = first;
    edited.combinations.append(QStringLiteral("01 03 05 07 09"));
    edited.csize = 4;
    EXPECT_EQ(as(ivan).save(edited), first.id);
    listed = find(as(ivan).list(), first.id);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->csize, 4);
    // The stored file no longer matches because created changed.
    EXPECT_FALSE(systemFileCurrent(systems, *listed));
    storeSystemFile(systems, *listed, as(ivan).download(*listed));
    EXPECT_TRUE(systemFileCurrent(systems, *listed));

    // Petr's system for twelve numbers replaces Ivan's file.
    SystemRecord other = draft(petr, QStringLiteral("Другая"), QStringLiteral("12 11 10 9 8\r\n1 2 3 4 5"));
    other.id = as(petr).save(other);
    // Ids grow, so the later save gets a larger id.
    ASSERT_GT(other.id, first.id);
    const std::optional<SystemRecord> otherListed = find(as(ivan).list(), other.id);
    ASSERT_TRUE(otherListed);
    // storeSystemFile returns the names of the files it replaced, here Ivan's.
    EXPECT_EQ(storeSystemFile(systems, *otherListed, as(ivan).download(*otherListed)),
              QStringList{QFileInfo(systemFilePath(systems, *listed)).fileName()});
    EXPECT_FALSE(systemDownloaded(systems, *listed));
    EXPECT_TRUE(systemDownloaded(systems, *otherListed));

    as(ivan).remove(*listed);
    EXPECT_FALSE(find(as(ivan).list(), first.id));
    EXPECT_TRUE(find(as(ivan).list(), other.id));
}

TEST_P(SystemsClientTest, CommandLineListAndGet)
{
    // Six numbers, three lines, block 2.
    SystemRecord six = draft(ivan, QStringLiteral("Шесть"), QStringLiteral("1 2 3 4 5\r\n2 3 4 5 6\r\n1 3 4 5 6"));
    six.id = as(ivan).save(six);
    ASSERT_GT(six.id, 0);
    const QString service = url();
    const QString ca = test::testPki().caFile;
    // Adds the service address and CA file to every call.
    auto cli = [&](QStringList args) {
        return test::runCli(data, args << QStringLiteral("--service") << service << QStringLiteral("--ca-file") << ca);
    };
    const test::CliRun get = cli({QStringLiteral("systems"), QStringLiteral("get"), QString::number(six.id)});
    ASSERT_EQ(get.exitCode, 0) << get.err.toStdString();
    // The file name carries the id zero-padded to four digits; for example, id 7 gives "0007".
    const QString file = QStringLiteral("Systems/5-06-2_%1.dat").arg(six.id, 4, 10, QLatin1Char('0'));
    // Every line, the last included, ends with CRLF.
    EXPECT_EQ(data.read(file), QByteArray("01 02 03 04 05\r\n02 03 04 05 06\r\n01 03 04 05 06\r\n"));

    const test::CliRun list = cli({QStringLiteral("systems"), QStringLiteral("list")});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    // A header line and the one system.
    ASSERT_EQ(list.lines().size(), 2);
    const QStringList row = list.lines()[1].split(u'\t');
    EXPECT_EQ(row.value(0), QString::number(six.id));
    EXPECT_EQ(row.value(1), QStringLiteral("Шесть"));
    EXPECT_EQ(row.value(3), QStringLiteral("06"));
    EXPECT_EQ(row.value(7), QStringLiteral("Загружена"));

    // Played with the six numbers 3, 17, 40, 41, 55, 60: index 1 is 3, index 6 is 60.
    const SystemPlay play = loadSystemPlay(systemsDirectory(data.path()), {3, 17, 40, 41, 55, 60});
    ASSERT_TRUE(play.ok);
    ASSERT_EQ(play.combs.size(), 3u);
    // The second line, 02 03 04 05 06, maps through the played numbers to 17 40 41 55 60.
    EXPECT_EQ(play.combs[1].n, (std::array<uint8_t, 5>{17, 40, 41, 55, 60}));

    // An unknown id exits with 1, while a non-numeric id exits with 2.
    EXPECT_EQ(cli({QStringLiteral("systems"), QStringLiteral("get"), QStringLiteral("999")}).exitCode, 1);
    EXPECT_EQ(cli({QStringLiteral("systems"), QStringLiteral("get"), QStringLiteral("x")}).exitCode, 2);
}

ZIRCON_ON_BOTH_ENGINES(SystemsClientTest);
