// The systems catalogue's client against a host that answers what the test
// says (answers the real server never gives: an id of 0, a short or hostile
// list), the normalising of the dialog's list, its checks, and the local
// Systems folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <map>
#include <mutex>

#include "core/Error.h"
#include "core/HttpClient.h"
#include "online/SystemsCatalogue.h"
#include "support/AnsweringCatalogueHost.h"
#include "support/TempDir.h"
#include "systems/SystemFolder.h"
#include "systems/SystemLines.h"
#include "systems/SystemPlay.h"

using namespace zircon;
using zircon::test::TempDir;

namespace {

// The catalogue's paths answered with what each test says.
struct AnsweringHost : test::AnsweringCatalogueHost {
    // Only these three catalogue paths are answered. Each test puts a reply body into answers
    // under its path, and fields keeps the form fields of the latest request, which the checks
    // below read back.
    AnsweringHost()
        : AnsweringCatalogueHost({"/scripts/sys_getlist.php", "/scripts/sys_getdata.php", "/scripts/sys_putdata.php"})
    {
    }
    // Builds a SystemsCatalogue that sends its requests to this host rather than to a real server,
    // so every reply is the one the test set.
    SystemsCatalogue catalogue() { return AnsweringCatalogueHost::catalogue<SystemsCatalogue>(); }
};

// The host sends title, description and combination list in base64 (the decoded values checked
// below show this), so the tests encode UTF-8 bytes the same way before putting them in an answer.
std::string b64(const char* utf8)
{
    return QByteArray(utf8).toBase64().toStdString();
}

// A record that checkSystem accepts (the "sound" case): six numbers, block 3, and two distinct
// five-number lines within 1..6, with csize 2 matching the line count. An id of 0 marks a system
// not yet in the catalogue.
SystemRecord ownSystem(int id = 0)
{
    SystemRecord r;
    r.id = id;
    r.nums = 6;
    r.block = 3;
    r.csize = 2;
    r.title = QStringLiteral("Шесть");
    r.author = QStringLiteral("Иван");
    r.authorMail = QStringLiteral("ivan@example.com");
    r.description = QStringLiteral("две строки");
    r.combinations = {QStringLiteral("01 02 03 04 05"), QStringLiteral("02 03 04 05 06")};
    return r;
}

// Returns the text of a thrown Error, or an empty string when the call returns normally. Only
// Error is caught, so any other exception still fails the test.
QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.text();
    }
    return {};
}

}  // namespace

// One row carrying every column, then a reply that is not a result at all, to see that the two
// outcomes are told apart.
TEST(SystemsCatalogue, ListReadsEveryColumnAndTellsAnAnswerWithoutResult)
{
    AnsweringHost host;
    host.answers["/scripts/sys_getlist.php"] =
        "<result><row><id>4</id><nums>12</nums><olap>3</olap><csize>22</csize><title>" + b64("Двенадцать") +
        "</title><descr>" + b64("о системе") + "</descr><author>Пётр</author><cl_mail>PETR@x.org</cl_mail>"
        "<url>http://x.org/s</url><created>2027-01-15 08:00:00</created><downloads>7</downloads>"
        "<last_download>0000-00-00 00:00:00</last_download></row></result>";
    SystemsCatalogue catalogue = host.catalogue();
    bool answered = false;
    const auto list = catalogue.list(&answered);
    EXPECT_TRUE(answered);
    // The list request is pinned to these exact field values; a change to them changes what the
    // server is asked for.
    EXPECT_EQ(host.fields["comblen"], "5");
    EXPECT_EQ(host.fields["maxnums"], "69");
    EXPECT_EQ(host.fields["cl_lcid"], "1049");
    ASSERT_EQ(list.size(), 1u);
    const SystemRecord& r = list[0];
    EXPECT_EQ(r.id, 4);
    EXPECT_EQ(r.nums, 12);
    EXPECT_EQ(r.block, 3);
    EXPECT_EQ(r.csize, 22);
    EXPECT_EQ(r.title, QStringLiteral("Двенадцать"));
    EXPECT_EQ(r.description, QStringLiteral("о системе"));
    EXPECT_EQ(r.author, QStringLiteral("Пётр"));
    // ownedBy compares the cl_mail column without regard to letter case. Another mail never
    // matches, and neither does an empty one.
    EXPECT_TRUE(r.ownedBy(QStringLiteral("petr@X.org")));
    EXPECT_FALSE(r.ownedBy(QStringLiteral("ivan@example.com")));
    EXPECT_FALSE(r.ownedBy(QString()));
    // The created column is read as universal time. The all-zero last_download gives an invalid
    // QDateTime rather than a real moment.
    EXPECT_EQ(r.created, QDateTime(QDate(2027, 1, 15), QTime(8, 0), QTimeZone::utc()));
    EXPECT_FALSE(r.lastDownload.isValid());
    EXPECT_EQ(r.downloads, 7);

    // With no result element, list returns nothing and leaves answered false. That lets the caller
    // tell "no systems" apart from "no answer".
    host.answers["/scripts/sys_getlist.php"] = "Service unavailable";
    EXPECT_TRUE(catalogue.list(&answered).empty());
    EXPECT_FALSE(answered);
}

// The same reply serves both calls. save needs an id above zero; remove succeeds only on exactly
// 0. A negative id, a missing row or an error row fails both.
TEST(SystemsCatalogue, SaveNeedsAnIdAboveZeroAndDeleteExactlyZero)
{
    AnsweringHost host;
    SystemsCatalogue catalogue = host.catalogue();
    const struct {
        const char* answer;
        int saved;    // 0: the save fails
        bool deleted;
    } cases[] = {
        {"<result><row><id_systems>17</id_systems></row></result>", 17, false},
        {"<result><row><id_systems>0</id_systems></row></result>", 0, true},
        {"<result><row><id_systems>-5</id_systems></row></result>", 0, false},
        {"<result><row><id_systems>x</id_systems></row><row><id_systems>9</id_systems></row></result>", 9, false},
        {"<result></result>", 0, false},
        {"<result><row><error>Система принадлежит другой установке программы.</error></row></result>", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        host.answers["/scripts/sys_putdata.php"] = c.answer;
        // saved is 0 for every reply that save must refuse, so the branch turns on that marker.
        if (c.saved > 0) {
            EXPECT_EQ(catalogue.save(ownSystem()), c.saved);
        } else {
            EXPECT_THROW(catalogue.save(ownSystem()), Error);
        }
        // Only the reply with id 0 lets remove pass; even the reply that gives save id 17 makes
        // remove throw.
        if (c.deleted) {
            EXPECT_NO_THROW(catalogue.remove(ownSystem(3)));
        } else {
            EXPECT_THROW(catalogue.remove(ownSystem(3)), Error);
        }
    }
    // The fields of the last request (a delete): mode 1 and no list.
    EXPECT_EQ(host.fields["del_mode"], "1");
    // A delete sends the record's own id (3 here) and an empty combination list.
    EXPECT_EQ(host.fields["sys_id"], "3");
    EXPECT_EQ(host.fields["clist"], "");
    // A fresh save, so the fields checked next belong to a save and not to the delete above.
    host.answers["/scripts/sys_putdata.php"] = "<result><row><id_systems>17</id_systems></row></result>";
    catalogue.save(ownSystem());
    EXPECT_EQ(host.fields["del_mode"], "0");
    EXPECT_EQ(host.fields["nums"], "6");
    EXPECT_EQ(host.fields["clen"], "5");
    EXPECT_EQ(host.fields["olap"], "3");
    EXPECT_EQ(host.fields["csize"], "2");
    // clen is the five numbers per line, and olap carries the record's block. The list joins its
    // lines with a literal backslash-r-backslash-n text, not with a carriage return and line feed.
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(host.fields["clist"])),
              QByteArray("01 02 03 04 05\\r\\n02 03 04 05 06"));
}

// download checks several things: the decoded line count must equal csize, each line must hold
// five indices in 1..nums with no repeats, and no line may repeat another as a set.
TEST(SystemsCatalogue, ADownloadedListIsCheckedLineByLine)
{
    AnsweringHost host;
    SystemsCatalogue catalogue = host.catalogue();
    SystemRecord r = ownSystem(5);
    const struct {
        const char* list;
        const char* fault;  // "" when the download is kept
    } cases[] = {
        {"01 02 03 04 05\r\n02 03 04 05 06\r\n", ""},
        {"1,2;3 4-5\n6 5 4 3 2", ""},
        {"01 02 03 04 05", "Количество скачанных комбинаций ( 1 ) отличается от ожидаемого значения ( 2 )"},
        {"01 02 03 04 05\r\n02 03 04 05 06\r\n01 02 03 04 06",
         "Количество скачанных комбинаций ( 3 ) отличается от ожидаемого значения ( 2 )"},
        {"01 02 03 04 05\r\n02 03 04 05 07", "номер числа 7 вне пределов 1..6"},
        {"01 02 03 04 05\r\n00 03 04 05 06", "номер числа 0 вне пределов 1..6"},
        {"01 02 03 04 05\r\n02 02 04 05 06", "повторяющиеся"},
        {"01 02 03 04 05\r\n../../etc 1 2 3 4", "не содержит пяти номеров"},
        // The faulty line is named by its place in the list and its text.
        {"01 02 03 04 05\r\n\r\n1 2 3 4 5 6",
         "Строка 3 списка комбинаций не содержит пяти номеров чисел: \"1 2 3 4 5 6\""},
        // One combination twice (in any order) is refused, not staked twice.
        {"01 02 03 04 05\r\n05 04 03 02 01", "Строка 2 списка комбинаций повторяет строку 1: \"05 04 03 02 01\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        host.answers["/scripts/sys_getdata.php"] =
            "<result><row><id>5</id><clist>" + b64(c.list) + "</clist></row></result>";
        // download must either return normally or throw an Error; fault is empty exactly when it
        // returned.
        const QString fault = errorOf([&] { catalogue.download(r); });
        // An empty expected fault means the download must be kept. Otherwise only a fragment of
        // the message is compared, so the rest of its wording can change.
        if (*c.fault == 0) {
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        } else {
            EXPECT_TRUE(fault.contains(QString::fromUtf8(c.fault))) << fault.toStdString();
        }
    }
    // Separators of any kind and a bare line feed come back as space-separated, two-digit,
    // zero-padded lines. For example, "1 2 3 4 5" becomes "01 02 03 04 05".
    host.answers["/scripts/sys_getdata.php"] = "<result><row><id>5</id><clist>" + b64("1 2 3 4 5\n2 3 4 5 6") +
                                               "</clist></row></result>";
    EXPECT_EQ(catalogue.download(r), (QStringList{QStringLiteral("01 02 03 04 05"), QStringLiteral("02 03 04 05 06")}));
    // A record that announces an impossible count is refused before any file.
    r.nums = 70;
    // The same reply that passed above is refused now, because the record itself is out of range.
    EXPECT_THROW(catalogue.download(r), Error);
}

// normaliseSystemList keeps only lines with exactly five indices and drops the rest: four numbers,
// "abc", a blank line, six numbers. Spaces around a line are trimmed. nums is the largest index
// kept, and csize is the count of kept lines.
TEST(SystemList, NormalisingTakesTheLargestIndexAsN)
{
    const struct {
        const char* text;
        std::vector<const char*> lines;
        int nums;
    } cases[] = {
        // Mixed separators: a comma, a semicolon, a blank and a hyphen.
        {"3,17;40 41-55", {"03 17 40 41 55"}, 55},
        // Index 1 never used: N is still the largest index, not largest - smallest + 1.
        {"5 6 7 8 9\r\n6 7 8 9 10", {"05 06 07 08 09", "06 07 08 09 10"}, 10},
        {"1 2 3 4\r\nabc\r\n\r\n 1 2 3 4 6 \r\n1 2 3 4 5 6", {"01 02 03 04 06"}, 6},
        {"", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Empty text yields no lines and nums 0, so a caller must not take 0 as a valid number
        // count.
        const NormalisedSystem n = normaliseSystemList(QString::fromUtf8(c.text));
        QStringList expected;
        for (const char* l : c.lines)
            expected.append(QString::fromLatin1(l));
        EXPECT_EQ(n.lines, expected);
        EXPECT_EQ(n.nums, c.nums);
        EXPECT_EQ(n.csize, static_cast<int>(c.lines.size()));
    }
}

// checkSystem reports one field, the first fault in the order Title, Nums, Block, Author,
// Description, List. A case that sets two faults shows the order: a blank title with nums 3
// reports Title, and block 5 with no author reports Block.
TEST(SystemList, ChecksOnOkInOrder)
{
    const struct {
        const char* why;
        std::function<void(SystemRecord&)> change;
        SystemField field;
    } cases[] = {
        {"sound", [](SystemRecord&) {}, SystemField::None},
        {"blank title", [](SystemRecord& r) { r.title = QStringLiteral("  "); r.nums = 3; }, SystemField::Title},
        {"five numbers", [](SystemRecord& r) { r.nums = 5; }, SystemField::Nums},
        {"seventy numbers", [](SystemRecord& r) { r.nums = 70; }, SystemField::Nums},
        {"block 5", [](SystemRecord& r) { r.block = 5; r.author.clear(); }, SystemField::Block},
        {"no author", [](SystemRecord& r) { r.author.clear(); }, SystemField::Author},
        {"no description", [](SystemRecord& r) { r.description = QStringLiteral(" "); }, SystemField::Description},
        {"empty list", [](SystemRecord& r) { r.combinations.clear(); }, SystemField::List},
        {"one line short", [](SystemRecord& r) { r.csize = 3; }, SystemField::List},
        {"index 0", [](SystemRecord& r) { r.combinations[1] = QStringLiteral("00 03 04 05 06"); }, SystemField::List},
        {"index above N", [](SystemRecord& r) { r.nums = 6; r.combinations[1] = QStringLiteral("02 03 04 05 07"); },
         SystemField::List},
        {"a line twice", [](SystemRecord& r) { r.combinations[1] = QStringLiteral("05 04 03 02 01"); },
         SystemField::List},
    };
    for (const auto& c : cases) {
        SystemRecord r = ownSystem();
        c.change(r);
        // The message is empty exactly when the field is None, so either one can tell whether the
        // record passed.
        const SystemCheck check = checkSystem(r);
        EXPECT_EQ(static_cast<int>(check.field), static_cast<int>(c.field)) << c.why;
        EXPECT_EQ(check.message.isEmpty(), c.field == SystemField::None) << c.why;
    }
}

// systemsDirectory gives the Systems folder under the base path, the one the file names below are
// read from.
TEST(SystemsFolder, OneFilePerCountWithTheCreatedTime)
{
    TempDir dir;
    const QString systems = systemsDirectory(dir.path());
    SystemRecord first = ownSystem(42);
    first.nums = 12;
    first.created = QDateTime(QDate(2027, 1, 15), QTime(8, 0), QTimeZone::utc());
    const QStringList lines{QStringLiteral("01 02 03 04 05"), QStringLiteral("08 09 10 11 12")};
    EXPECT_TRUE(storeSystemFile(systems, first, lines).isEmpty());
    EXPECT_TRUE(systemDownloaded(systems, first));
    // For nums 12, block 3 and id 42 the name is "5-12-3_0042.dat". Each line ends with a carriage
    // return and line feed, the last line included.
    EXPECT_EQ(dir.read(QStringLiteral("Systems/5-12-3_0042.dat")), QByteArray("01 02 03 04 05\r\n08 09 10 11 12\r\n"));
    // The file's modification time is set to the record's created time; systemFileCurrent compares
    // the two later.
    EXPECT_EQ(QFileInfo(systemFilePath(systems, first)).lastModified().toUTC(), first.created);

    // The created time agrees within two seconds either way, in universal time.
    const struct {
        int shift;
        bool current;
    } shifts[] = {{0, true}, {2, true}, {-2, true}, {3, false}, {-3, false}, {3600, false}};
    // A listed time up to two seconds away either way counts as current; three seconds or an hour
    // does not.
    for (const auto& s : shifts) {
        SystemRecord listed = first;
        listed.created = first.created.addSecs(s.shift);
        EXPECT_EQ(systemFileCurrent(systems, listed), s.current) << s.shift;
    }

    // A second system for twelve numbers replaces the first; one for six stays.
    SystemRecord six = ownSystem(3);
    storeSystemFile(systems, six, {QStringLiteral("01 02 03 04 05")});
    SystemRecord second = first;
    second.id = 50;
    second.block = 2;
    EXPECT_EQ(storeSystemFile(systems, second, lines), QStringList{QStringLiteral("5-12-3_0042.dat")});
    EXPECT_FALSE(systemDownloaded(systems, first));
    EXPECT_TRUE(systemDownloaded(systems, second));
    EXPECT_TRUE(systemDownloaded(systems, six));

    // File names come from checked integers only.
    SystemRecord hostile = first;
    // A negative nums gives no path at all, and storing with it throws rather than writing a file.
    hostile.nums = -1;
    EXPECT_TRUE(systemFilePath(systems, hostile).isEmpty());
    EXPECT_THROW(storeSystemFile(systems, hostile, lines), Error);
    hostile = first;
    // A block of 9 is refused for this record too.
    hostile.block = 9;
    EXPECT_THROW(storeSystemFile(systems, hostile, lines), Error);

    // removeSystemFile returns true when it deletes the file, and afterwards the system no longer
    // counts as downloaded.
    EXPECT_TRUE(removeSystemFile(systems, second));
    EXPECT_FALSE(systemDownloaded(systems, second));
}

TEST(SystemsFolder, PlayTakesTheNewestOfSeveralFiles)
{
    TempDir dir;
    const QString systems = systemsDirectory(dir.path());
    ASSERT_TRUE(QDir().mkpath(systems));
    // The older file comes first by name: a leftover of a system gone from
    // the catalogue.
    dir.write(QStringLiteral("Systems/5-06-2_0001.dat"), "01 02 03 04 05\r\n");
    dir.write(QStringLiteral("Systems/5-06-3_0009.dat"), "02 03 04 05 06\r\n");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The modification time, not the name, decides which file is newest: 0001 is an hour old and
    // 0009 a minute old.
    for (const auto& [name, age] : {std::pair{"5-06-2_0001.dat", 3600}, std::pair{"5-06-3_0009.dat", 60}}) {
        QFile f(dir.file(QStringLiteral("Systems/") + QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(now.addSecs(-age), QFileDevice::FileModificationTime));
    }
    // The file holds 1-based positions into the numbers passed here. The line "02 03 04 05 06"
    // picks positions 2 to 6 of {3,17,40,41,55,60}, which gives 17,40,41,55,60.
    const SystemPlay play = loadSystemPlay(systems, {3, 17, 40, 41, 55, 60});
    ASSERT_TRUE(play.ok);
    // The play's name is the chosen file's name without ".dat".
    EXPECT_EQ(play.name, QStringLiteral("5-06-3_0009"));
    ASSERT_EQ(play.combs.size(), 1u);
    EXPECT_EQ(play.combs[0].n, (std::array<uint8_t, 5>{17, 40, 41, 55, 60}));
}
