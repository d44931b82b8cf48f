/*
 * Checks ScriptCatalogue against an AnsweringHost that answers each catalogue path with an XML
 * body the test sets in `answers` and keeps the form fields it was sent in `fields`. The listing
 * test checks which fields go out and how rows become entries. The refusal test gives each call
 * empty, zero or error answers and expects an Error to be thrown. The escaping test checks how
 * save() trims and escapes the title and script before sending them.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/Error.h"
#include "core/HttpClient.h"
#include "online/CatalogueReply.h"
#include "online/ScriptCatalogue.h"
#include "support/AnsweringCatalogueHost.h"

using namespace zircon;

namespace {

// The catalogue's paths answered with what each test says.
struct AnsweringHost : test::AnsweringCatalogueHost {
    // Hands the base the six catalogue paths that the tests below set answers for.
    AnsweringHost()
        : AnsweringCatalogueHost({"/scripts/scr_getlist.php", "/scripts/scr_getdata.php", "/scripts/scr_setrate.php",
                                  "/scripts/scr_chktitle.php", "/scripts/scr_putscript.php",
                                  "/scripts/scr_getrates.php"})
    {
    }
    // Builds a ScriptCatalogue bound to this host through the base's template, so its requests
    // reach `answers` and `fields`.
    ScriptCatalogue catalogue() { return AnsweringCatalogueHost::catalogue<ScriptCatalogue>(); }
};

// Encodes the UTF-8 bytes as Base64 text, the form the title and script elements take in the
// answers. This lets a test quote readable text, quotes and Cyrillic included.
std::string b64(const char* utf8)
{
    return QByteArray(utf8).toBase64().toStdString();
}

}  // namespace

TEST(ScriptCatalogue, ListsEntriesJudgedAgainstThisInstallation)
{
    AnsweringHost host;
    // Row 5 spells the mail in upper case and carries a Base64 title, an all-zero creation date
    // and an own rating of -1. Row 6 names another program but sets uniapps. Row 7 names another
    // program with no uniapps.
    host.answers["/scripts/scr_getlist.php"] =
        "<result><row><id>5</id><key_cl_name>Иван</key_cl_name><key_cl_mail>IVAN@example.com</key_cl_mail>"
        "<app_name>Zircon_5x69</app_name><app_guid>zircon_5X69</app_guid>"
        "<publics>1</publics><rating_avg>4.5</rating_avg><rating_cnt>2</rating_cnt><rating_you>-1</rating_you>"
        "<created>0000-00-00 00:00:00</created><title>" + b64("Мой \"лучший\"") + "</title></row>"
        "<row><id>6</id><key_cl_mail>other@x</key_cl_mail><app_guid>{OTHER}</app_guid><uniapps>1</uniapps></row>"
        "<row><id>7</id><app_guid>{OTHER}</app_guid></row></result>";
    ScriptCatalogue catalogue = host.catalogue();
    // The filter -1 is sent as it is, in fltid.
    const auto entries = catalogue.list(-1);
    EXPECT_EQ(host.fields["fltid"], "-1");
    // The mail goes out in lower case, and row 5, whose mail is in upper case, is still expected
    // to be mine.
    EXPECT_EQ(host.fields["cl_mail"], "ivan@example.com");
    EXPECT_EQ(host.fields["cl_lcid"], "1049");
    EXPECT_EQ(host.fields["hwdid"], "0123456789abcdef0123456789abcdef");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].title, QStringLiteral("Мой \"лучший\""));
    EXPECT_TRUE(entries[0].mine);
    EXPECT_TRUE(entries[0].editable());
    EXPECT_EQ(entries[0].ownRating, -1);
    EXPECT_DOUBLE_EQ(entries[0].ratingAverage, 4.5);
    // An all-zero creation date is expected to give an invalid date rather than an error.
    EXPECT_FALSE(entries[0].created.isValid());
    // Row 5 has no language element, yet the entry is expected to carry 1049, the value also sent
    // as cl_lcid.
    EXPECT_EQ(entries[0].language, 1049);
    EXPECT_FALSE(entries[1].mine);
    EXPECT_TRUE(entries[1].compatible) << "universal scripts of other programs can be downloaded";
    // Row 7 differs from row 6 only in lacking uniapps (and a mail), and it is expected to be
    // incompatible.
    EXPECT_FALSE(entries[2].compatible);
}

TEST(ScriptCatalogue, RefusesAnswersThatWouldPassForSuccess)
{
    AnsweringHost host;
    ScriptCatalogue catalogue = host.catalogue();
    // One call per case: the path whose answer is replaced, the answer body, the call to make, and
    // whether it must throw Error.
    struct Case {
        const char* path;
        std::string answer;
        std::function<void()> call;
        bool fails;
    };
    ScriptProperties props;
    props.id = 4;
    props.title = QStringLiteral("t");
    // Download needs a non-empty script that parses: plain words are refused, and one FULL line
    // gives one item. rate needs res_code 0, so a missing code or -2 fails. titleFree needs
    // ret_code. save needs a non-zero id_scripts and returns it. remove accepts only id_scripts 0;
    // a missing value, the script's own id 4 or an error element each fail.
    const Case cases[] = {
        {"/scripts/scr_getdata.php", "<result><row><script></script></row></result>", [&] { catalogue.download(4); }, true},
        {"/scripts/scr_getdata.php", "<result><row><script>" + b64("just words\r\n") + "</script></row></result>",
         [&] { catalogue.download(4); }, true},
        {"/scripts/scr_getdata.php", "<result><row><script>" + b64("FULL:0#RAND| | | | | | | |\r\n") + "</script></row></result>",
         [&] { EXPECT_EQ(catalogue.download(4).size(), 1); }, false},
        {"/scripts/scr_setrate.php", "<result><row></row></result>", [&] { catalogue.rate(4, 5, {}); }, true},
        {"/scripts/scr_setrate.php", "<result><row><res_code>-2</res_code></row></result>", [&] { catalogue.rate(4, 5, {}); }, true},
        {"/scripts/scr_setrate.php", "<result><row><res_code>0</res_code></row></result>", [&] { catalogue.rate(4, 5, {}); }, false},
        {"/scripts/scr_chktitle.php", "<result><row></row></result>", [&] { catalogue.titleFree(4, QStringLiteral("t")); }, true},
        {"/scripts/scr_chktitle.php", "<result><row><ret_code>0</ret_code></row></result>",
         [&] { EXPECT_TRUE(catalogue.titleFree(4, QStringLiteral("t"))); }, false},
        {"/scripts/scr_putscript.php", "<result><row><id_scripts>0</id_scripts></row></result>",
         [&] { catalogue.save(props, {QStringLiteral("FULL")}); }, true},
        {"/scripts/scr_putscript.php", "<result><row><id_scripts>9</id_scripts></row></result>",
         [&] { EXPECT_EQ(catalogue.save(props, {QStringLiteral("FULL")}), 9); }, false},
        {"/scripts/scr_putscript.php", "<result><row></row></result>", [&] { catalogue.remove(props); }, true},
        {"/scripts/scr_putscript.php", "<result><row><id_scripts>4</id_scripts></row></result>", [&] { catalogue.remove(props); }, true},
        {"/scripts/scr_putscript.php", "<result><row><id_scripts>0</id_scripts></row></result>", [&] { catalogue.remove(props); }, false},
        {"/scripts/scr_putscript.php", "<result><row><error>Чужой сценарий</error></row></result>", [&] { catalogue.remove(props); }, true},
    };
    for (const Case& c : cases) {
        // The host is shared by all cases, so each case replaces only its own path's answer;
        // answers set for other paths stay.
        host.answers[c.path] = c.answer;
        bool failed = false;
        try {
            // Only Error counts as a failure here; any other exception escapes the try and fails
            // the test outright.
            c.call();
        } catch (const Error&) {
            failed = true;
        }
        // The path and answer are printed so that a mismatch shows which row of the table it came
        // from.
        EXPECT_EQ(failed, c.fails) << c.path << " " << c.answer;
    }
}

TEST(ScriptCatalogue, SendsTheFieldsEscaped)
{
    AnsweringHost host;
    host.answers["/scripts/scr_putscript.php"] = "<result><row><id_scripts>3</id_scripts></row></result>";
    ScriptCatalogue catalogue = host.catalogue();
    ScriptProperties props;
    // The title is padded with spaces and a CRLF and holds double quotes, which tests both
    // trimming and escaping.
    props.title = QStringLiteral("  a \"q\"\r\n  ");
    props.authorName = QStringLiteral("Иван");
    props.language = 1033;
    props.universal = true;
    // The second line of the script is empty, and scr_script below is expected to hold only the
    // first line and one escaped line break.
    ASSERT_EQ(catalogue.save(props, {QStringLiteral("FULL:0#RAND| | | | | | | |"), QString()}), 3);
    EXPECT_EQ(host.fields["del_mode"], "0");
    // props.id is never set here, and scr_id is expected as -1; del_mode goes out as 0 for a save.
    EXPECT_EQ(host.fields["scr_id"], "-1");
    EXPECT_EQ(host.fields["scr_uniapps"], "1");
    // The surrounding spaces and the CRLF are trimmed away, and each double quote gets a
    // backslash.
    EXPECT_EQ(host.fields["scr_title"], "a \\\"q\\\"");
    // Line breaks are sent as the two-character sequences backslash-r and backslash-n, not as raw
    // control bytes.
    EXPECT_EQ(host.fields["scr_script"], "FULL:0#RAND| | | | | | | |\\r\\n");
    EXPECT_EQ(host.fields["cl_lcid"], "1033");
    // Compared as QString, so the Cyrillic name is checked after its UTF-8 bytes are decoded.
    EXPECT_EQ(QString::fromStdString(host.fields["cl_name"]), QStringLiteral("Иван"));
}
