/*
 * Tests how answers from the catalogue service are read: rows inside a result element, values with
 * their doubled quotes undone, integers and dates, error rows thrown as Error, an upper size
 * limit, short excerpts in messages, and the escaping of text sent to the service. The answers are
 * built in the test, some of them ten megabytes long.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "core/Error.h"
#include "core/HttpClient.h"
#include "online/CatalogueReply.h"

using namespace zircon;

TEST(CatalogueReply, ReadsRowsAndElementsAsTheServiceWritesThem)
{
    // Tag names match without regard to case, text before the result element and rows after its
    // end are skipped, spaces around a number are allowed, and a quoted value loses its outer
    // quotes and halves its doubled ones: "a ""b""" reads as a "b".
    const QByteArray answer = "junk<RESULT><row><id> 12 </id><Title>\"a \"\"b\"\"\"</title><error></error></row>"
                              "<row><id>x</id><created>2024-02-03 04:05:06</created></row><row><id>3</id>"
                              "</Result><row><id>99</id></row>";
    const auto rows = readCatalogueAnswer(answer);
    // The last row lacks its "</row>": it is no row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].intValue(QStringLiteral("id")), 12);
    EXPECT_EQ(rows[0].value(QStringLiteral("title")), QStringLiteral("a \"b\""));
    EXPECT_EQ(rows[0].value(QStringLiteral("missing")), QString());
    // "x" is no number: intValue gives nullopt, and intOr0 gives 0.
    EXPECT_EQ(rows[1].intValue(QStringLiteral("id")), std::nullopt);
    EXPECT_EQ(rows[1].intOr0(QStringLiteral("id")), 0);
    const QDateTime created = rows[1].dateValue(QStringLiteral("created"));
    ASSERT_TRUE(created.isValid());
    // The text stands for 04:05:06 UTC on 3 February 2024, and catalogueDateText writes it back in
    // the same form.
    EXPECT_EQ(created.toUTC(), QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6), QTimeZone::utc()));
    EXPECT_EQ(catalogueDateText(created), QStringLiteral("2024-02-03 04:05:06"));
    // Without a result element, an answer has no rows.
    EXPECT_TRUE(readCatalogueAnswer("<row><id>1</id></row>").empty());
}

TEST(CatalogueReply, AnErrorRowAMissingClosingTagAndAnOversizedAnswerFail)
{
    try {
        // An error row throws its own text as the message, even after a good row.
        readCatalogueAnswer("<result><row><id>1</id></row><row><error>Нет доступа</error></row></result>");
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Нет доступа"));
    }
    // A row whose element lacks its closing tag is still a row; the fault shows only when that
    // value is asked for, and the message names both tags.
    const auto rows = readCatalogueAnswer("<result><row><id>1</row></result>");
    ASSERT_EQ(rows.size(), 1u);
    try {
        rows[0].value(QStringLiteral("id"));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("\"<id>\" - \"</id>\""))) << e.text().toStdString();
    }
    // An answer one byte over kMaxCatalogueAnswer is refused as a whole.
    EXPECT_THROW(readCatalogueAnswer(QByteArray(kMaxCatalogueAnswer + 1, ' ')), Error);
    // An all-zero date, an empty value, an out-of-range date and a date without a time each read
    // as an invalid QDateTime rather than an error.
    for (const char* zero : {"0000-00-00 00:00:00", "", "2024-13-40 00:00:00", "2024-01-01"}) {
        const auto dated = readCatalogueAnswer(QByteArray("<result><row><d>") + zero + "</d></row></result>");
        EXPECT_FALSE(dated[0].dateValue(QStringLiteral("d")).isValid()) << zero;
    }
}

TEST(CatalogueReply, AMessageQuotesOnlyTheStartOfAHostileAnswer)
{
    const QByteArray flood(10 * 1024 * 1024, 'z');
    const QString start = QString(HttpClient::kExcerptLength, u'z');
    // An element left open, and an error row, each of ten megabytes.
    try {
        readCatalogueAnswer("<result><row><id>" + flood + "</row></result>")[0].value(QStringLiteral("id"));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_LT(e.text().size(), 1000);
        EXPECT_TRUE(e.text().contains(QStringLiteral("\"<id>\" - \"</id>\""))) << e.text().left(200).toStdString();
        // The excerpt is "<id>" plus the first kExcerptLength - 4 characters and "...", so the tag
        // counts within the excerpt length.
        EXPECT_TRUE(e.text().contains(QStringLiteral("[<id>") + start.left(HttpClient::kExcerptLength - 4)
                                      + QStringLiteral("...]")));
    }
    try {
        readCatalogueAnswer("<result><row><error>" + flood + "</error></row></result>");
        ADD_FAILURE();
    } catch (const Error& e) {
        // An error row's text is cut to kExcerptLength characters and followed by "...".
        EXPECT_EQ(e.text(), start + QStringLiteral("..."));
    }
}

TEST(CatalogueReply, EscapingFollowsTheTable)
{
    EXPECT_EQ(escapeCatalogueText(QStringLiteral("a\"b\r\nc")), QByteArray("a\\\"b\\r\\nc"));
    QString all;
    for (int c = 0; c < 128; ++c)
        all += QChar(c);
    all += QStringLiteral("Ёж ?'\\");
    const QByteArray escaped = escapeCatalogueText(all);
    // Bytes 0..6 become \0..\6 and 7..13 the C letter escapes, 27 becomes \e, and the Cyrillic
    // letters go out as their UTF-8 bytes.
    EXPECT_TRUE(escaped.startsWith(QByteArray("\\0\\1\\2\\3\\4\\5\\6\\a\\b\\t\\n\\v\\f\\r")));
    EXPECT_TRUE(escaped.contains("\\e"));
    EXPECT_TRUE(escaped.endsWith(QByteArray(" \\?\\'\\\\")));
    // Every other byte goes as it is: one more byte for each of the 22
    // escaped characters (bytes 0..13 and 27, and the four marks twice over
    // but the quote once).
    EXPECT_EQ(escaped.size(), all.toUtf8().size() + 22);
}
