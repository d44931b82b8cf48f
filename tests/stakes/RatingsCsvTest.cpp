#include <gtest/gtest.h>

#include "core/TextCodec.h"
#include "stakes/Ratings.h"
#include "stakes/RatingsCsv.h"
#include "support/TempDir.h"

using namespace zircon;

TEST(RatingsCsv, HeaderNamesTheFieldsWrittenAndRowsFollowTheArray)
{
    RatingRow quoted;
    quoted.key = toCp1251(QStringLiteral("Тест \"a\"; b"));
    quoted.stakes = 2;
    quoted.matched = 5;
    quoted.hits = {0, 0, 1, 1, 0, 0};
    quoted.profit = 60000;
    RatingRow empty;
    empty.key = "none";
    Ratings ratings;
    ratings.setRows({quoted, empty});

    const QByteArray bytes = ratingsCsv(ratings);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QStringList lines = fromCp1251(bytes).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("\"Комментарий\";\"Ставок\";\"Угадано\";\"Среднее\";\"Профит\";\"Ср. профит\";"
                                       "\"0\";\"1\";\"2\";\"3\";\"4\";\"5\";\"Z\";\"p(3+)\";\"p(3+) с поправкой\";\"Вывод\""));
    const QStringList first = lines[1].split(u';');
    // The key's own ";" splits the naive split once more.
    ASSERT_EQ(first.size(), 17);
    EXPECT_EQ(first[0] + u';' + first[1], QStringLiteral("\"Тест \"\"a\"\"; b\""));
    EXPECT_EQ(first.mid(2, 11).join(u';'), QStringLiteral("2;5;2.500;6.00;3.00;0;0;1;1;0;0"));
    EXPECT_FALSE(first[13].isEmpty());
    // After the older columns: the only row with stakes is its own family,
    // so its adjusted p(3+) is the raw one; one 3-match in two stakes is rare.
    EXPECT_EQ(first[15], first[14]);
    EXPECT_EQ(first[16], QStringLiteral("лучше случайного"));
    EXPECT_EQ(lines[2], QStringLiteral("\"none\";0;0;;0.00;;0;0;0;0;0;0;;;;"));
    EXPECT_EQ(lines[3], QString());

    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("r.csv"));
    exportRatingsCsv(ratings, path);
    EXPECT_EQ(dir.read(QStringLiteral("r.csv")), bytes);
}
