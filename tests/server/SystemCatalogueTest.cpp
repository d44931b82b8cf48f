// The systems catalogue over HTTPS: save, list, download, replace and delete
// by the owner, the same ownership rule as the scripts, and the checks of the
// combination list.
#include "server/CatalogueServerFixture.h"

using namespace zircon::test;

namespace {

// Builds the sys_putdata.php fields. delMode 0 saves (id 0 makes a new system, an existing id
// replaces it) and 1 deletes. clist is escaped, then base64-encoded, and sent empty on delete.
// who.identity() appends the installation's fields.
Fields systemFields(int delMode, std::int64_t id, int nums, const std::string& title, const std::string& clist,
                    int csize, const Installation& who, int olap = 2, const std::string& descr = "system about")
{
    const std::string encoded =
        QByteArray::fromStdString(escapeField(clist)).toBase64().toStdString();
    return Fields{{"del_mode", std::to_string(delMode)},
                  {"sys_id", std::to_string(id)},
                  {"nums", std::to_string(nums)},
                  {"clen", "5"},
                  {"olap", std::to_string(olap)},
                  {"title", escapeField(title)},
                  {"descr", escapeField(descr)},
                  {"csize", std::to_string(csize)},
                  {"clist", delMode == 0 ? encoded : std::string()},
                  {"url", "https://example.org/wheels?n=6"}} +
           who.identity();
}

// Three lines of five numbers from 1 to 6, joined by CRLF with no trailing CRLF, saved with csize
// 3.
const std::string kSixList = "1 2 3 4 5\r\n1 2 3 4 6\r\n2 3 4 5 6";

}  // namespace

class SystemCatalogueTest : public CatalogueServerTest {
protected:
    // Returns the id from the single answer row. It returns -1000 when the answer is not exactly
    // one row, carries an error or lacks id_systems, so a refused save can be compared with
    // EXPECT_EQ.
    std::int64_t save(std::int64_t id, int nums, const std::string& title, const std::string& clist, int csize,
                      const Installation& who)
    {
        const auto rows =
            client->rows("/scripts/sys_putdata.php", systemFields(0, id, nums, title, clist, csize, who));
        if (rows.size() != 1 || !errorOf(rows).empty() || !rows[0].count("id_systems"))
            return -1000;
        return std::stoll(rows[0].at("id_systems"));
    }
    // Lists as bob. The default of 69 lets every saved system through, and a smaller maxNums hides
    // systems whose nums is larger.
    std::vector<Row> systems(int maxNums = 69)
    {
        return client->rows("/scripts/sys_getlist.php",
                            Fields{{"comblen", "5"}, {"maxnums", std::to_string(maxNums)}} + bob.identity());
    }
    std::vector<Row> data(std::int64_t id)
    {
        // Sends no identity. Each successful call counts one download, as the counts after it
        // show.
        return client->rows("/scripts/sys_getdata.php", {{"sys_id", std::to_string(id)}});
    }
};

TEST_P(SystemCatalogueTest, SavedSystemIsListedAndDownloaded)
{
    // A Cyrillic title with quotes checks that escaping and base64 round-trip unchanged.
    const std::int64_t id = save(0, 6, "Шесть \"чисел\"", kSixList, 3, alice);
    ASSERT_GT(id, 0);
    const auto rows = systems();
    ASSERT_EQ(rows.size(), 1u);
    const Row& r = rows[0];
    EXPECT_EQ(r.at("id"), std::to_string(id));
    EXPECT_EQ(r.at("nums"), "6");
    EXPECT_EQ(r.at("olap"), "2");
    EXPECT_EQ(r.at("csize"), "3");
    EXPECT_EQ(fromBase64(r.at("title")), "Шесть \"чисел\"");
    EXPECT_EQ(fromBase64(r.at("descr")), "system about");
    EXPECT_EQ(r.at("author"), "Алиса");
    // Bob is not the author: her e-mail stays hers.
    EXPECT_EQ(r.at("cl_mail"), "");
    EXPECT_EQ(r.at("url"), "https://example.org/wheels?n=6");
    EXPECT_EQ(r.at("created"), "2027-01-15 08:00:00");
    EXPECT_EQ(r.at("downloads"), "0");
    EXPECT_EQ(r.at("last_download"), "");

    // Moves the clock 5 seconds, so last_download differs from created.
    now = kTestNow + 5;
    const auto got = data(id);
    ASSERT_EQ(got.size(), 1u);
    // Numbers come back zero-padded to two digits.
    EXPECT_EQ(fromBase64(got[0].at("clist")), "01 02 03 04 05\r\n01 02 03 04 06\r\n02 03 04 05 06");
    const auto after = systems();
    EXPECT_EQ(after[0].at("downloads"), "1");
    EXPECT_EQ(after[0].at("last_download"), "2027-01-15 08:00:05");
    // An id that no system has answers with an error.
    EXPECT_NE(errorOf(data(id + 1)), "");
    // The author's installation gets the e-mail, so the program knows its own.
    const auto asAlice =
        client->rows("/scripts/sys_getlist.php", Fields{{"comblen", "5"}, {"maxnums", "69"}} + alice.identity());
    EXPECT_EQ(asAlice.at(0).at("cl_mail"), "alice@example.org");
    // The claimant has alice's mail but another hwdid and still gets no mail: the mail is returned
    // by installation, not by matching the address.
    const auto asClaimant = client->rows("/scripts/sys_getlist.php", Fields{{"comblen", "5"}, {"maxnums", "69"}} +
                                                                         Installation{"hw-m", "M", "alice@example.org"}
                                                                             .identity());
    EXPECT_EQ(asClaimant.at(0).at("cl_mail"), "");
}

TEST_P(SystemCatalogueTest, ListHonoursTheLargestNumber)
{
    ASSERT_GT(save(0, 6, "Small", kSixList, 3, alice), 0);
    // This system's largest number, 12, is above a maxnums of 10, so only the first system is
    // listed for 10.
    ASSERT_GT(save(0, 12, "Twelve", "1 2 3 4 12", 1, alice), 0);
    EXPECT_EQ(systems(69).size(), 2u);
    EXPECT_EQ(systems(10).size(), 1u);
}

TEST_P(SystemCatalogueTest, OwnerReplacesAndDeletesOthersAreRefused)
{
    const std::int64_t id = save(0, 6, "Mine", kSixList, 3, alice);
    ASSERT_GT(id, 0);
    // One hour later, so the replacement's created time visibly changes.
    now = kTestNow + 3600;
    EXPECT_EQ(save(id, 7, "Mine v2", "1 2 3 4 7", 1, alice), id);
    auto rows = systems();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("nums"), "7");
    // A new created time tells the programs holding the old list to fetch it again.
    EXPECT_EQ(rows[0].at("created"), "2027-01-15 09:00:00");

    // Both bob and an installation with alice's name and mail but a different hwdid are refused,
    // so ownership follows the hwdid.
    for (const Installation& who : {bob, Installation{"hw-other", "Алиса", "alice@example.org"}}) {
        SCOPED_TRACE(who.hwdid);
        EXPECT_EQ(errorOf(client->rows("/scripts/sys_putdata.php",
                                       systemFields(0, id, 6, "Stolen", kSixList, 3, who))),
                  "Система принадлежит другой установке программы.");
        // Delete mode is refused the same way.
        EXPECT_EQ(errorOf(client->rows("/scripts/sys_putdata.php", systemFields(1, id, 6, "Mine v2", "", 0, who))),
                  "Система принадлежит другой установке программы.");
    }
    // The title is still "Mine v2", so the refused calls changed nothing.
    EXPECT_EQ(fromBase64(systems().at(0).at("title")), "Mine v2");

    const auto del = client->rows("/scripts/sys_putdata.php", systemFields(1, id, 7, "Mine v2", "", 0, alice));
    ASSERT_EQ(del.size(), 1u);
    // A delete answers with id_systems 0.
    EXPECT_EQ(del[0].at("id_systems"), "0");
    EXPECT_TRUE(systems().empty());
}

TEST_P(SystemCatalogueTest, CombinationListIsCheckedAndNormalised)
{
    // Each separator shown is accepted. Spaces at line ends and the trailing empty line are
    // dropped, and "9.1" yields 09 and 01. nums 9 allows the 9s.
    const std::int64_t id = save(0, 9, "Separators", "1,2;3 4-5\r\n 6*7+8/9.1 \r\n5:6=7\\8|9\r\n\r\n", 3, alice);
    ASSERT_GT(id, 0);
    EXPECT_EQ(fromBase64(data(id).at(0).at("clist")), "01 02 03 04 05\r\n06 07 08 09 01\r\n05 06 07 08 09");

    const struct {
        const char* what;
        int nums;
        std::string clist;
        int csize;
    } refused[] = {
        {"one line fewer than csize", 6, "1 2 3 4 5\r\n1 2 3 4 6", 3},
        {"four numbers", 6, "1 2 3 4", 1},
        {"number above nums", 6, "1 2 3 4 7", 1},
        {"number 0", 6, "0 2 3 4 5", 1},
        {"not a number", 6, "1 2 x 4 5", 1},
        {"empty list", 6, "", 1},
        {"nums below 6", 5, "1 2 3 4 5", 1},
        {"a number twice in a line", 6, "1 1 2 3 4", 1},
        {"an empty line between", 6, "1 2 3 4 5\r\n\r\n1 2 3 4 6", 3},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(errorOf(client->rows("/scripts/sys_putdata.php",
                                       systemFields(0, 0, c.nums, "Bad", c.clist, c.csize, alice))),
                  "");
    }
    // Only the separators system remains, so no refused case was stored.
    EXPECT_EQ(systems().size(), 1u);
}

TEST_P(SystemCatalogueTest, RepeatedCombinationsAreRefusedNamingTheLine)
{
    // Repeats are found after normalising and ordering the numbers, yet the message quotes the
    // line as sent and gives 1-based line numbers.
    const struct {
        const char* what;
        std::string clist;
        int csize;
        std::string error;
    } cases[] = {
        {"the same line again", "1 2 3 4 5\r\n1 2 3 4 6\r\n1 2 3 4 5", 3,
         "Строка 3 списка комбинаций повторяет строку 1: 1 2 3 4 5"},
        {"the same numbers in another order and spelling", "1 2 3 4 6\r\n2 3 4 5 6\r\n6-04-3,2 1", 3,
         "Строка 3 списка комбинаций повторяет строку 1: 6-04-3,2 1"},
        {"a number twice", "1 2 3 4 5\r\n1 2 3 3 6", 2, "Строка 2 списка комбинаций недопустима: 1 2 3 3 6"},
        {"a broken line", "1 2 3 4 5\r\n1 2 three 4 6", 2, "Строка 2 списка комбинаций недопустима: 1 2 three 4 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf(client->rows("/scripts/sys_putdata.php",
                                       systemFields(0, 0, 6, "Bad", c.clist, c.csize, alice))),
                  c.error);
    }
    // One line five thousand times is one stake, not a system of 5,000.
    std::string flood;
    for (int i = 0; i < 5000; ++i)
        flood += "1 2 3 4 5\r\n";
    EXPECT_EQ(errorOf(client->rows("/scripts/sys_putdata.php", systemFields(0, 0, 6, "Flood", flood, 5000, alice))),
              "Строка 2 списка комбинаций повторяет строку 1: 1 2 3 4 5");
    EXPECT_TRUE(systems().empty());
    // Replacing a good system with a repeated list leaves the good one.
    const std::int64_t id = save(0, 6, "Good", kSixList, 3, alice);
    ASSERT_GT(id, 0);
    // -1000 is what save returns for an answer carrying an error.
    EXPECT_EQ(save(id, 6, "Good", "1 2 3 4 5\r\n5 4 3 2 1", 2, alice), -1000);
    EXPECT_EQ(fromBase64(data(id).at(0).at("clist")), "01 02 03 04 05\r\n01 02 03 04 06\r\n02 03 04 05 06");
}

ZIRCON_ON_BOTH_ENGINES(SystemCatalogueTest);
