// The script catalogue over HTTPS as the program uses it: publish, list with
// each filter, download, rate, hide, title check, replace and delete, and the
// refusals.
#include <set>

#include "server/CatalogueServerFixture.h"

using namespace zircon::test;

namespace {

// Decodes the base64 "title" of every row into a set, so comparisons ignore row order. A row with
// no "title" makes at() throw std::out_of_range, which fails the test rather than being skipped.
std::set<std::string> titles(const std::vector<Row>& rows)
{
    std::set<std::string> out;
    for (const Row& r : rows)
        out.insert(fromBase64(r.at("title")));
    return out;
}

// Linear search by the decimal text of `id`. The pointer returned points into `rows` and is valid
// only while that vector lives. It is nullptr when no row carries that id.
const Row* rowWithId(const std::vector<Row>& rows, std::int64_t id)
{
    for (const Row& r : rows) {
        // Checking count() first skips rows without an "id", such as an error row, instead of
        // letting at() throw.
        if (r.count("id") && r.at("id") == std::to_string(id))
            return &r;
    }
    return nullptr;
}

}  // namespace

TEST_P(CatalogueServerTest, PublishedScriptIsListedWithWhatWasSent)
{
    // An id of -1 asks for a new script, and the answer is the id the server gave it, so it must
    // be positive. The Windows line break and the Cyrillic texts must come back unchanged.
    const std::int64_t id = saveScript(-1, "Первый", "line one\r\nline two", alice, true, true, "Описание");
    ASSERT_GT(id, 0);
    // Bob is not the author. Filter 1 still lists the public script, so what follows is what a
    // stranger sees.
    const auto rows = list(bob, 1);
    ASSERT_EQ(rows.size(), 1u);
    const Row& r = rows[0];
    EXPECT_EQ(r.at("id"), std::to_string(id));
    EXPECT_EQ(r.at("key_cl_name"), "Алиса");
    // Another installation never learns the author's e-mail.
    EXPECT_EQ(r.at("key_cl_mail"), "");
    EXPECT_EQ(r.at("key_cl_lcid"), "1049");
    EXPECT_EQ(r.at("app_name"), "Zircon_5x69");
    EXPECT_EQ(r.at("app_ver"), "1.0.0");
    EXPECT_EQ(r.at("app_guid"), "Zircon_5x69");
    EXPECT_EQ(r.at("uniapps"), "1");
    EXPECT_EQ(r.at("publics"), "1");
    // "created" is the fixture's `now` at publication, formatted by the server, not the machine's
    // clock. That keeps the expected text fixed.
    EXPECT_EQ(r.at("created"), "2027-01-15 08:00:00");
    EXPECT_EQ(r.at("rating_cnt"), "0");
    EXPECT_EQ(r.at("rating_you"), "0");
    EXPECT_EQ(r.at("downloads"), "0");
    // An empty text, not a zero time, stands for "never downloaded".
    EXPECT_EQ(r.at("last_download"), "");
    EXPECT_EQ(fromBase64(r.at("title")), "Первый");
    EXPECT_EQ(fromBase64(r.at("descr")), "Описание");
    // The author's own installation gets it back, so the program knows its own.
    EXPECT_EQ(list(alice, 1).at(0).at("key_cl_mail"), "alice@example.org");
}

TEST_P(CatalogueServerTest, EachFilterListsWhatItsCaptionSays)
{
    const Installation carol{"hw-carol-3", "Carol", "carol@example.org"};
    // The clock goes back two days for the first four scripts and one hour for the next two.
    // Filter 6 must then list only B-new, so the server's "new" boundary lies somewhere between
    // one hour and two days old.
    now = kTestNow - 2 * 24 * 3600;
    ASSERT_GT(publish("A-public", alice), 0);
    ASSERT_GT(publish("A-private", alice, false), 0);
    const std::int64_t rated = publish("B-rated", bob);
    const std::int64_t hidden = publish("B-hidden", bob);
    ASSERT_GT(rated, 0);
    ASSERT_GT(hidden, 0);
    now = kTestNow - 3600;
    ASSERT_GT(publish("B-new", bob), 0);
    ASSERT_GT(publish("B-private", bob, false), 0);
    now = kTestNow;
    ASSERT_EQ(errorOf(rate(rated, 4, "", alice)), "");
    // A rate value of -1 is the hide action: it puts B-hidden on Alice's hidden list without
    // counting as a rating.
    ASSERT_EQ(errorOf(rate(hidden, -1, "", alice)), "");
    // Another installation's ratings and hiding change nothing in Alice's lists.
    ASSERT_EQ(errorOf(rate(hidden, 5, "", carol)), "");

    // What each filter must list for Alice. Filter -1 lists what she hid, 0 everything she may see
    // including hidden, 1 the same without hidden, and 2 her own scripts including her private
    // one. Filter 3 lists public scripts she has not hidden, 4 those she rated, 5 those she has
    // neither rated nor hidden, and 6 the new ones. B-private appears in none of them.
    const struct {
        int fltid;
        std::set<std::string> expected;
    } cases[] = {
        {-1, {"B-hidden"}},
        {0, {"A-public", "A-private", "B-rated", "B-hidden", "B-new"}},
        {1, {"A-public", "A-private", "B-rated", "B-new"}},
        {2, {"A-public", "A-private"}},
        {3, {"A-public", "B-rated", "B-new"}},
        {4, {"B-rated"}},
        {5, {"A-public", "A-private", "B-new"}},
        {6, {"B-new"}},
    };
    for (const auto& c : cases) {
        // Puts the filter number into any failure message, so a mismatch names its case.
        SCOPED_TRACE(c.fltid);
        EXPECT_EQ(titles(list(alice, c.fltid)), c.expected);
    }
    const auto all = list(alice, 0);
    // "rating_you" holds the caller's own value: 4 for a rating, -1 for hiding. Carol's 5 on the
    // hidden script does not show through.
    EXPECT_EQ(rowWithId(all, rated)->at("rating_you"), "4");
    EXPECT_EQ(rowWithId(all, hidden)->at("rating_you"), "-1");
    // Bob's own private script is his to see.
    EXPECT_EQ(titles(list(bob, 2)), (std::set<std::string>{"B-rated", "B-hidden", "B-new", "B-private"}));
}

TEST_P(CatalogueServerTest, MineIsTheInstallationWithItsEmailNeverTheEmailAlone)
{
    ASSERT_GT(publish("Shared", alice), 0);
    ASSERT_GT(publish("Secret", alice, false), 0);
    // The owner, writing the e-mail in capitals: the same owner.
    const Installation sameOwner{alice.hwdid, alice.name, "ALICE@Example.org"};
    // Matching on the e-mail ignores case, but it needs the same hwdid as well.
    EXPECT_EQ(titles(list(sameOwner, 2)), (std::set<std::string>{"Shared", "Secret"}));
    // The address comes back as stored at publication, in lower case, not as this request wrote
    // it.
    EXPECT_EQ(list(sameOwner, 2).at(0).at("key_cl_mail"), "alice@example.org");
    // Anyone may type her e-mail; her own computer's identifier may come with
    // another e-mail. Neither makes her scripts theirs, shows them her
    // private titles or tells them her address.
    const Installation claimants[] = {
        {"hw-mallory", "Mallory", "alice@example.org"},
        {"hw-mallory", "Mallory", "ALICE@EXAMPLE.ORG"},
        {alice.hwdid, "Mallory", "mallory@example.org"},
        {"", "Mallory", "alice@example.org"},
        bob,
    };
    // For every claimant, filter 2 must be empty. Filter 0 may show only the public script, and
    // each row's mail must be blank.
    for (const Installation& who : claimants) {
        SCOPED_TRACE(who.hwdid + " " + who.mail);
        EXPECT_TRUE(list(who, 2).empty());
        const auto all = list(who, 0);
        EXPECT_EQ(titles(all), std::set<std::string>{"Shared"});
        for (const Row& r : all)
            EXPECT_EQ(r.at("key_cl_mail"), "");
    }
}

TEST_P(CatalogueServerTest, DownloadGivesTheScriptAndCountsIt)
{
    const std::string script = "5 numbers\r\nsecond line\r\nтретья";
    const std::int64_t id = saveScript(-1, "Down", script, alice);
    ASSERT_GT(id, 0);
    for (int n = 1; n <= 3; ++n) {
        // The clock moves one minute per download. After the loop the last download is at kTestNow
        // + 180 s, which is the three-minute-later text checked below.
        now = kTestNow + n * 60;
        // Only a bare scr_id with no identity is sent: a public script can be fetched without
        // saying who asks.
        const auto rows = client->rows("/scripts/scr_getdata.php", {{"scr_id", std::to_string(id)}});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(fromBase64(rows[0].at("script")), script);
        const auto listed = list(bob, 1);
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].at("downloads"), std::to_string(n));
    }
    EXPECT_EQ(list(bob, 1)[0].at("last_download"), "2027-01-15 08:03:00");
    // `id + 1` names no script, because this test published only one.
    EXPECT_NE(errorOf(client->rows("/scripts/scr_getdata.php", {{"scr_id", std::to_string(id + 1)}})), "");
}

TEST_P(CatalogueServerTest, RatingsAverageCountAndList)
{
    const Installation carol{"hw-carol-3", "Carol", "carol@example.org"};
    const std::int64_t id = publish("Rated", alice);
    ASSERT_GT(id, 0);
    now = kTestNow + 10;
    // The whole answer is still a single row, and that row holds the error. The note is refused
    // because of its "<", even though the rest of it is fine.
    const auto answer = rate(id, 5, "  \"Отлично\" <3 ", bob);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_NE(errorOf(answer), "") << "a note with \"<\" cannot be sent back as element text";
    ASSERT_EQ(errorOf(rate(id, 5, "  \"Отлично\", ok ", bob)), "");
    now = kTestNow + 20;
    const auto second = rate(id, 2, "meh", carol);
    ASSERT_EQ(second.size(), 1u);
    // A successful rating answers with res_code "0".
    EXPECT_EQ(second[0].at("res_code"), "0");
    // Hiding is not a rating.
    ASSERT_EQ(errorOf(rate(id, -1, "", alice)), "");

    auto listed = list(bob, 0);
    const Row* r = rowWithId(listed, id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->at("rating_cnt"), "2");
    // Worked: Bob's 5 and Carol's 2 give (5 + 2) / 2 = 3.5. Alice's hide (-1) is in neither the
    // count nor the average.
    EXPECT_DOUBLE_EQ(std::stod(r->at("rating_avg")), 3.5);
    EXPECT_EQ(r->at("rating_you"), "5");

    // Ratings are listed one row per rater. The test expects Bob's, stamped at kTestNow + 10,
    // before Carol's at kTestNow + 20. Bob's first refused try left no row.
    const auto rates = client->rows("/scripts/scr_getrates.php", {{"scr_id", std::to_string(id)}});
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].at("key_cl_name"), "Bob");
    EXPECT_EQ(rates[0].at("rate"), "5");
    EXPECT_EQ(rates[0].at("notes"), "  \"Отлично\", ok ");
    EXPECT_EQ(rates[0].at("created"), "2027-01-15 08:00:10");
    EXPECT_EQ(rates[0].at("app_name"), "Zircon_5x69");
    EXPECT_EQ(rates[0].at("app_ver"), "1.0.0");
    EXPECT_EQ(rates[1].at("key_cl_name"), "Carol");
    EXPECT_EQ(rates[1].at("rate"), "2");

    // Rating 0 takes Bob's rating away; rating again replaces, never adds.
    ASSERT_EQ(errorOf(rate(id, 0, "", bob)), "");
    ASSERT_EQ(errorOf(rate(id, 4, "", carol)), "");
    listed = list(bob, 0);
    r = rowWithId(listed, id);
    EXPECT_EQ(r->at("rating_cnt"), "1");
    // Bob's rating is removed, and Carol's 4 replaces her 2. That leaves one rating whose average
    // is 4.0, and Bob's own value reads 0.
    EXPECT_DOUBLE_EQ(std::stod(r->at("rating_avg")), 4.0);
    EXPECT_EQ(r->at("rating_you"), "0");
    // `id + 7` is a script that does not exist, so rating it must answer an error.
    EXPECT_NE(errorOf(rate(id + 7, 3, "", bob)), "");
}

TEST_P(CatalogueServerTest, TitleCheckIgnoresCaseAndTheScriptItself)
{
    const std::int64_t id = publish("Мой Сценарий", alice);
    ASSERT_GT(id, 0);
    // Returns the row's ret_code, where "1" means the title is taken. It returns "none" when the
    // answer is not a single row carrying ret_code, for example an error row.
    auto check = [&](std::int64_t scrId, const std::string& title) {
        const auto rows = client->rows("/scripts/scr_chktitle.php",
                                       {{"scr_id", std::to_string(scrId)}, {"scr_title", escapeField(title)}});
        return rows.size() == 1 && rows[0].count("ret_code") ? rows[0].at("ret_code") : std::string("none");
    };
    EXPECT_EQ(check(-1, "Другой"), "0");
    EXPECT_EQ(check(-1, "мой сценарий"), "1");
    // Blanks at both ends are ignored along with case, so this still clashes with the stored
    // title.
    EXPECT_EQ(check(-1, " МОЙ СЦЕНАРИЙ "), "1");
    // Passing the script's own id excludes it from the check, so an owner may keep or re-case the
    // current title.
    EXPECT_EQ(check(id, "мой сценарий"), "0");
    EXPECT_EQ(check(-1, ""), "none");
    // The server keeps titles unique even when a program skips the check.
    EXPECT_EQ(saveScript(-1, "МОЙ сценарий", "x", bob), -1000);
}

TEST_P(CatalogueServerTest, OwnerReplacesAndDeletes)
{
    const std::int64_t id = publish("Old title", alice);
    ASSERT_GT(id, 0);
    ASSERT_EQ(errorOf(rate(id, 4, "", bob)), "");
    now = kTestNow + 3600;
    // Replacing keeps the id and sends publics false. Title, script and description are all
    // replaced.
    EXPECT_EQ(saveScript(id, "New title", "new line 1\r\nnew line 2", alice, false, true, "new descr"), id);
    const auto rows = list(alice, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(fromBase64(rows[0].at("title")), "New title");
    EXPECT_EQ(fromBase64(rows[0].at("descr")), "new descr");
    EXPECT_EQ(rows[0].at("publics"), "0");
    EXPECT_EQ(rows[0].at("uniapps"), "1");
    // "created" moves to the time of replacement, an hour after kTestNow. Bob's earlier rating
    // survives the replace.
    EXPECT_EQ(rows[0].at("created"), "2027-01-15 09:00:00");
    EXPECT_EQ(rows[0].at("rating_cnt"), "1");
    const auto data =
        client->rows("/scripts/scr_getdata.php", Fields{{"scr_id", std::to_string(id)}} + alice.identity());
    EXPECT_EQ(fromBase64(data.at(0).at("script")), "new line 1\r\nnew line 2");

    // The first argument of putFields is the delete mode. 1 deletes, and a successful delete
    // answers id_scripts "0".
    const auto del = client->rows("/scripts/scr_putscript.php", putFields(1, id, "New title", "", alice));
    ASSERT_EQ(del.size(), 1u);
    EXPECT_EQ(del[0].at("id_scripts"), "0");
    EXPECT_TRUE(list(alice, 0).empty());
    // After the delete, both the script and its ratings are gone: each request answers an error
    // row.
    EXPECT_NE(errorOf(client->rows("/scripts/scr_getdata.php", {{"scr_id", std::to_string(id)}})), "");
    EXPECT_NE(errorOf(client->rows("/scripts/scr_getrates.php", {{"scr_id", std::to_string(id)}})), "");
}

TEST_P(CatalogueServerTest, AnotherInstallationCannotReplaceOrDelete)
{
    const std::int64_t id = publish("Alice's", alice);
    ASSERT_GT(id, 0);
    // Three intruders: another installation, her e-mail on another computer, and her computer id
    // with another e-mail. Ownership needs hwdid and e-mail together.
    const Installation intruders[] = {
        bob,
        {"hw-other", "Алиса", "alice@example.org"},   // her e-mail, another computer
        {"hw-alice-1", "Алиса", "mallory@example.org"},  // her computer id, another e-mail
    };
    for (const Installation& who : intruders) {
        SCOPED_TRACE(who.hwdid + " " + who.mail);
        const std::string replaceError =
            errorOf(client->rows("/scripts/scr_putscript.php", putFields(0, id, "Taken", "evil", who)));
        // Both replace and delete must be refused with the same fixed ownership message.
        EXPECT_EQ(replaceError, "Сценарий принадлежит другой установке программы.");
        EXPECT_EQ(errorOf(client->rows("/scripts/scr_putscript.php", putFields(1, id, "Alice's", "", who))),
                  "Сценарий принадлежит другой установке программы.");
    }
    const auto rows = list(alice, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(fromBase64(rows[0].at("title")), "Alice's");
    // The script text the publish helper stored is unchanged, so no refused request wrote
    // anything.
    EXPECT_EQ(fromBase64(client->rows("/scripts/scr_getdata.php", {{"scr_id", std::to_string(id)}}).at(0).at("script")),
              "line of Alice's");
}

TEST_P(CatalogueServerTest, EscapedTextsComeBackExactly)
{
    // The title holds a quote, an apostrophe, a question mark, a backslash and a line break. These
    // are the characters the field escaping must carry both ways.
    const std::string title = "q\"a'q?b\\l\r\nend";
    std::string descr = "все байты:";
    // Bytes 1 through 13 include tab, line feed and carriage return. ESC follows, then Cyrillic
    // text with blanks at both ends.
    for (int c = 1; c <= 13; ++c)
        descr += static_cast<char>(c);
    descr += '\x1b';
    descr += " конец ";
    const std::string script = "line \\ with \"quotes\" and 'apostrophes'?\r\nвторая строка\t\r\n";
    const std::int64_t id = saveScript(-1, title, script, alice, true, false, descr);
    ASSERT_GT(id, 0);
    const auto rows = list(alice, 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(fromBase64(rows[0].at("title")), title);
    EXPECT_EQ(fromBase64(rows[0].at("descr")), descr);
    EXPECT_EQ(fromBase64(client->rows("/scripts/scr_getdata.php", {{"scr_id", std::to_string(id)}}).at(0).at("script")),
              script);
    // The name with blanks at its ends and a quote comes back as typed.
    const Installation spaced{"hw-s", "\"Q\" name", "s@example.org"};
    ASSERT_GT(publish("Spaced", spaced), 0);
    const auto all = list(spaced, 2);
    ASSERT_EQ(all.size(), 1u);
    // The author name comes back exactly as typed, not trimmed and not escaped.
    EXPECT_EQ(all[0].at("key_cl_name"), "\"Q\" name");
}

TEST_P(CatalogueServerTest, BadRequestsAnswerAnErrorRow)
{
    const std::int64_t id = publish("Exists", alice);
    ASSERT_GT(id, 0);
    // A title one character longer than the server accepts, according to the case named "title 65
    // chars" below.
    const std::string longTitle(65, 'x');
    std::string badUtf8 = "bad \xff\xfe text";
    const struct {
        const char* what;
        std::string path;
        Fields fields;
    } cases[] = {
        {"no filter", "/scripts/scr_getlist.php", alice.identity()},
        {"filter 7", "/scripts/scr_getlist.php", Fields{{"fltid", "7"}} + alice.identity()},
        {"filter -2", "/scripts/scr_getlist.php", Fields{{"fltid", "-2"}} + alice.identity()},
        {"filter text", "/scripts/scr_getlist.php", Fields{{"fltid", "1x"}} + alice.identity()},
        {"id text", "/scripts/scr_getdata.php", {{"scr_id", "abc"}}},
        {"id 0", "/scripts/scr_getdata.php", {{"scr_id", "0"}}},
        {"rate 6", "/scripts/scr_setrate.php",
         Fields{{"scr_id", std::to_string(id)}, {"rate_value", "6"}, {"rate_notes", ""}} + alice.identity()},
        {"rate without installation", "/scripts/scr_setrate.php",
         Fields{{"scr_id", std::to_string(id)}, {"rate_value", "3"}, {"rate_notes", ""}} +
             Installation{"", "N", "n@example.org"}.identity()},
        {"unknown escape", "/scripts/scr_chktitle.php", {{"scr_id", "-1"}, {"scr_title", "a\\xb"}}},
        {"trailing backslash", "/scripts/scr_chktitle.php", {{"scr_id", "-1"}, {"scr_title", "ab\\"}}},
        {"title 65 chars", "/scripts/scr_putscript.php", putFields(0, -1, longTitle, "x", alice)},
        {"empty title", "/scripts/scr_putscript.php", putFields(0, -1, "   ", "x", alice)},
        {"empty script", "/scripts/scr_putscript.php", putFields(0, -1, "Empty", " \r\n ", alice)},
        {"invalid UTF-8", "/scripts/scr_putscript.php", putFields(0, -1, badUtf8, "x", alice)},
        // Lead bytes without their continuations, which Qt's decoder lets pass.
        {"ill-formed UTF-8", "/scripts/scr_putscript.php",
         putFields(0, -1, "Ива\xED\xED\xED\xEDн", "x", alice)},
        {"name with <", "/scripts/scr_putscript.php",
         putFields(0, -1, "Named", "x", Installation{"hw-n", "a</key_cl_name>", "n@example.org"})},
        {"no installation", "/scripts/scr_putscript.php",
         putFields(0, -1, "Anon", "x", Installation{"", "N", "n@example.org"})},
        {"empty author", "/scripts/scr_putscript.php",
         putFields(0, -1, "Anon", "x", Installation{"hw-n", " ", "n@example.org"})},
        {"replace unknown", "/scripts/scr_putscript.php", putFields(0, id + 5, "Gone", "x", alice)},
        {"delete unknown", "/scripts/scr_putscript.php", putFields(1, id + 5, "Gone", "", alice)},
        {"delete new", "/scripts/scr_putscript.php", putFields(1, -1, "Gone", "", alice)},
        {"del_mode 2", "/scripts/scr_putscript.php",
         Fields{{"del_mode", "2"}, {"scr_id", "-1"}} + alice.identity()},
    };
    // Each malformed request must still get HTTP 200 with an error row, not an HTTP error status.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rows = client->rows(c.path, c.fields);
        EXPECT_EQ(client->lastStatus, 200);
        EXPECT_NE(errorOf(rows), "");
    }
    // Afterwards only "Exists" remains: no refused put stored, replaced or deleted anything.
    EXPECT_EQ(titles(list(alice, 0)), std::set<std::string>{"Exists"});
    // A body that is not a form at all.
    EXPECT_NE(errorOf(readRows(client->postRaw("/scripts/scr_getlist.php", "fltid=%zz"))), "");
}

TEST_P(CatalogueServerTest, SizesAreCapped)
{
    // Larger than any form the HTTP library would parse itself.
    std::string big;
    // Whole lines are appended until the text reaches at least 1 MiB.
    while (big.size() < 1024 * 1024)
        big += "1 2 3 4 5 # numbers of one line of a long script\r\n";
    const std::int64_t id = saveScript(-1, "Big", big, alice);
    ASSERT_GT(id, 0);
    EXPECT_EQ(fromBase64(client->rows("/scripts/scr_getdata.php", {{"scr_id", std::to_string(id)}}).at(0).at("script")),
              big);

    // One character over kScriptChars is refused, and exactly kScriptChars is accepted. The limit
    // therefore includes its bound.
    const std::string tooLong(zircon::server::kScriptChars + 1, 'x');
    EXPECT_NE(errorOf(client->rows("/scripts/scr_putscript.php", putFields(0, -1, "Too long", tooLong, alice))),
              "");
    const std::string atLimit(zircon::server::kScriptChars, 'x');
    EXPECT_GT(saveScript(-1, "At limit", atLimit, alice), 0);

    // A body above the server's limit is not read at all.
    const std::string huge(17 * 1024 * 1024, 'a');
    // A 17 MiB body gets status 413 and an empty answer. It does not get an error row.
    EXPECT_EQ(client->postRaw("/scripts/scr_getlist.php", "fltid=1&x=" + huge), "");
    EXPECT_EQ(client->lastStatus, 413);
}

TEST_P(CatalogueServerTest, UnknownPathsAreNotFound)
{
    // An unknown script path gets 404 with an empty body.
    EXPECT_EQ(client->post("/scripts/scr_nothing.php", {{"scr_id", "1"}}), "");
    EXPECT_EQ(client->lastStatus, 404);
    // A path with ".." is not resolved to the list handler: any status but 200 passes.
    EXPECT_EQ(client->post("/scripts/../scripts/scr_getlist.php", {{"fltid", "1"}}), "");
    EXPECT_NE(client->lastStatus, 200);
}

TEST_P(CatalogueServerTest, PrivateScriptExistsForItsOwnerOnly)
{
    const std::int64_t id = saveScript(-1, "Private", "secret line", alice, false);
    ASSERT_GT(id, 0);
    // `missing` is far past the single script of this fresh database, so it surely names no
    // script.
    const std::int64_t missing = id + 100;
    auto fieldsOf = [](std::int64_t scr, const Installation& who) {
        return Fields{{"scr_id", std::to_string(scr)}} + who.identity();
    };
    auto rateFields = [](std::int64_t scr, const Installation& who) {
        return Fields{{"scr_id", std::to_string(scr)}, {"rate_value", "5"}, {"rate_notes", ""}} + who.identity();
    };
    // The error a stranger gets must be the one for a script that does not
    // exist, so nothing tells that a private script is there.
    auto sameAsMissing = [&](const std::string& path, const Fields& forPrivate, const Fields& forMissing) {
        // The not-found error text contains the id it was asked about. The missing id is swapped
        // for the private one so the two texts can be compared whole. If the id were absent, find
        // would return npos and replace would throw std::out_of_range.
        const std::string error = errorOf(client->rows(path, forPrivate));
        std::string expected = errorOf(client->rows(path, forMissing));
        const std::string missingId = std::to_string(missing);
        expected.replace(expected.find(missingId), missingId.size(), std::to_string(id));
        EXPECT_EQ(error, expected) << path;
    };
    const Installation strangers[] = {
        bob,
        {"hw-other", "Алиса", "alice@example.org"},      // her e-mail on another computer
        {alice.hwdid, "Алиса", "mallory@example.org"},   // her computer with another e-mail
        {"", "Алиса", "alice@example.org"},              // no installation at all
    };
    for (const Installation& who : strangers) {
        SCOPED_TRACE(who.hwdid + " " + who.mail);
        sameAsMissing("/scripts/scr_getdata.php", fieldsOf(id, who), fieldsOf(missing, who));
        sameAsMissing("/scripts/scr_getrates.php", fieldsOf(id, who), fieldsOf(missing, who));
        // Rating and replacing refuse an empty hwdid before looking at the script, as the
        // bad-request cases show. Only strangers with an installation reach the existence check
        // there.
        if (!who.hwdid.empty()) {
            sameAsMissing("/scripts/scr_setrate.php", rateFields(id, who), rateFields(missing, who));
            sameAsMissing("/scripts/scr_putscript.php", putFields(0, id, "Taken", "evil", who),
                          putFields(0, missing, "Taken", "evil", who));
        }
    }
    // Only a bare id, as an old program sends it.
    sameAsMissing("/scripts/scr_getdata.php", {{"scr_id", std::to_string(id)}}, {{"scr_id", std::to_string(missing)}});

    // Nothing a stranger did left a trace: no download counted, no rating.
    const auto own = list(alice, 0);
    ASSERT_EQ(own.size(), 1u);
    // The strangers' downloads and ratings were refused before counting: zero downloads and zero
    // ratings.
    EXPECT_EQ(own[0].at("downloads"), "0");
    EXPECT_EQ(own[0].at("rating_cnt"), "0");
    EXPECT_EQ(fromBase64(own[0].at("title")), "Private");

    // The owner reads, rates and lists the ratings of her own private script.
    const auto data = client->rows("/scripts/scr_getdata.php", fieldsOf(id, alice));
    ASSERT_EQ(errorOf(data), "");
    EXPECT_EQ(fromBase64(data.at(0).at("script")), "secret line");
    // The owner may rate her own private script, and she then sees exactly that one rating listed.
    EXPECT_EQ(errorOf(rate(id, 4, "mine", alice)), "");
    const auto rates = client->rows("/scripts/scr_getrates.php", fieldsOf(id, alice));
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0].at("rate"), "4");
}

TEST_P(CatalogueServerTest, RatingsFromOneAddressAreLimitedEachDay)
{
    const std::int64_t id = publish("Popular", alice);
    ASSERT_GT(id, 0);
    // Invented installations, all from this test's one address.
    const int kLimit = zircon::server::ServerOptions{}.ratingsPerAddressPerDay;
    for (int i = 0; i < kLimit; ++i) {
        const Installation fake{"fake-" + std::to_string(i), "F", std::to_string(i) + "@example.org"};
        // Every one of the `kLimit` invented installations comes from the one test address, and
        // each is accepted.
        ASSERT_EQ(errorOf(rate(id, 5, "", fake)), "") << i;
    }
    const Installation next{"fake-next", "F", "next@example.org"};
    EXPECT_EQ(errorOf(rate(id, 5, "", next)),
              "С Вашего адреса сегодня уже отправлено слишком много оценок. Попробуйте завтра.");
    EXPECT_EQ(rowWithId(list(bob, 0), id)->at("rating_cnt"), std::to_string(kLimit));
    // Hiding a script and taking a rating back change no average: still allowed.
    EXPECT_EQ(errorOf(rate(id, -1, "", next)), "");
    EXPECT_EQ(errorOf(rate(id, 0, "", Installation{"fake-0", "F", "0@example.org"})), "");
    // The next day (universal time) the address may rate again.
    now = (kTestNow / 86400 + 1) * 86400;
    EXPECT_EQ(errorOf(rate(id, 4, "", next)), "");
    // The count is still `kLimit`: fake-0 removed one rating and "next" added one.
    EXPECT_EQ(rowWithId(list(bob, 0), id)->at("rating_cnt"), std::to_string(kLimit));
}

ZIRCON_ON_BOTH_ENGINES(CatalogueServerTest);
