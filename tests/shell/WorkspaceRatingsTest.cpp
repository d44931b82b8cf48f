/*
 * Checks that checking manual stakes feeds the rating, one row per stake comment, and that the
 * rating file Zircon_5x69.lrt follows it. open() builds a workspace on the copied data with a cost
 * of 2 and a prize of 10 for three hits. stakeAndDraw places one stake and then adds its draw.
 * fileRows decodes the file back to rows, and shown searches the host's messages. The tests cover
 * reading the rating back after a restart, the two questions asked when stakes are cleared, and a
 * rating file read only in part, which is not saved until it is recomputed.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/TextCodec.h"
#include "shell/Workspace.h"
#include "stakes/RatingRecord.h"
#include "support/DrawFixtures.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::FakeHost;
using zircon::test::TempDir;

namespace {

class WorkspaceRatingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copies the archive into the temporary directory before each test, so that open() has
        // data to load.
        const QString archive = dir.copyArchive();
    }
    // A workspace holding the data directory, cost 2 and prizes 3 -> 10.
    void open()
    {
        // The old workspace is destroyed before a new one is built on the same directory.
        ws.reset();
        ws = std::make_unique<Workspace>(dir.path(), host);
        ASSERT_TRUE(ws->loadArchive());
        ws->statList().Config.Cost = 2 * kCurrencyScale;
        ws->statList().Config.Profits = {{3, 10 * kCurrencyScale}};
        ASSERT_TRUE(ws->openStakesFile());
    }
    // A stake on the next draw with this comment; the draw then arrives with
    // 1, 2 and 4 among its numbers.
    void stakeAndDraw(const QString& comment, std::array<uint8_t, 5> numbers)
    {
        TComb c;
        c.n = numbers;
        StakeRecord r = ws->stakes().prepareManual(&c);
        r.setComment(comment);
        ASSERT_TRUE(ws->stakes().addManual(r, 1));
        // The draw 4 1 60 2 61 holds 1, 2 and 4, so a stake's hits depend on how many of these it
        // carries.
        ASSERT_TRUE(ws->addDraw(zircon::test::makeDraw(r.drawNumber, {4, 1, 60, 2, 61}, 5)));
    }
    std::vector<RatingRow> fileRows() const
    {
        const QByteArray b = dir.read(QStringLiteral("Zircon_5x69.lrt"));
        std::vector<RatingRow> rows;
        // Only whole records are decoded; a trailing partial record is ignored.
        for (qsizetype at = 0; at + kRatingRecordSize <= b.size(); at += kRatingRecordSize) {
            RatingRow row;
            EXPECT_TRUE(decodeRating(b.constData() + at, row));
            rows.push_back(row);
        }
        return rows;
    }
    bool shown(const QString& start) const
    {
        for (const auto& m : host.messages)
            if (m.text.startsWith(start))
                return true;
        return false;
    }

    TempDir dir;
    FakeHost host;
    std::unique_ptr<Workspace> ws;
};

}  // namespace

TEST_F(WorkspaceRatingsTest, ChecksFeedTheRatingAndTheFileFollows)
{
    open();
    stakeAndDraw(QStringLiteral("Набор"), {1, 2, 4, 10, 11});
    EXPECT_EQ(ws->stakes().checkManual(), 1);
    stakeAndDraw(QStringLiteral("НАБОР"), {1, 2, 30, 10, 11});
    EXPECT_EQ(ws->stakes().checkManual(), 1);
    // The two comments differ only in case yet make one row, kept under the first one's cp1251
    // bytes. The hits are 3 and 2, which mark slots 3 and 2. The 6 is the prize of 10 less two
    // costs of 2.
    const RatingRow expected{toCp1251(QStringLiteral("Набор")), 2, 5, {0, 0, 1, 1, 0, 0}, 6 * kCurrencyScale};
    ASSERT_EQ(ws->ratings().count(), 1);
    EXPECT_EQ(ws->ratings().rows()[0], expected);
    EXPECT_EQ(fileRows(), std::vector<RatingRow>{expected});

    // The next start reads it back.
    open();
    EXPECT_EQ(ws->ratings().rows(), std::vector<RatingRow>{expected});
}

TEST_F(WorkspaceRatingsTest, ClearingTheStakesAsksWhetherTheRatingFollows)
{
    struct Case {
        bool follow;
        size_t rowsAfter;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        // Removing the file makes each case start from an empty rating.
        QFile::remove(dir.file(QStringLiteral("Zircon_5x69.lrt")));
        open();
        stakeAndDraw(QStringLiteral("c"), {1, 2, 4, 10, 11});
        ASSERT_EQ(ws->stakes().checkManual(), 1);
        // The host answers in the order that clear() asks its questions.
        host.answers.push_back(true);      // delete every stake
        host.answers.push_back(c.follow);  // recompute from what is left
        ASSERT_TRUE(ws->stakes().clear());
        // Declining keeps the row; recomputing from the emptied stakes leaves none. In both cases
        // the file stays.
        EXPECT_EQ(static_cast<size_t>(ws->ratings().count()), c.rowsAfter);
        EXPECT_EQ(fileRows().size(), c.rowsAfter);
        EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("Zircon_5x69.lrt"))));
    }
}

TEST_F(WorkspaceRatingsTest, APartlyReadRatingIsNotSavedUntilRecomputed)
{
    QByteArray content;
    encodeRating(RatingRow{"kept", 1, 0, {1, 0, 0, 0, 0, 0}, 0}, content);
    // Reading stops at the "bad" record, so "lost" after it is never reached and only "kept" is
    // loaded.
    encodeRating(RatingRow{"bad", 5, 0, {1, 0, 0, 0, 0, 0}, 0}, content);
    encodeRating(RatingRow{"lost", 1, 1, {0, 1, 0, 0, 0, 0}, 0}, content);
    dir.write(QStringLiteral("Zircon_5x69.lrt"), content);
    open();
    EXPECT_TRUE(shown(QStringLiteral("Ошибка чтения файла рейтинга!")));
    ASSERT_EQ(ws->ratings().count(), 1);
    stakeAndDraw(QStringLiteral("new"), {1, 2, 4, 10, 11});
    EXPECT_EQ(ws->stakes().checkManual(), 1);
    EXPECT_EQ(ws->ratings().count(), 2);
    EXPECT_TRUE(shown(QStringLiteral("Ошибка записи в файл рейтинга!")));
    // Because the rating was read in part, the save is refused with a message and the file keeps
    // its old bytes.
    EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.lrt")), content);

    // Recomputing builds the rating from the stakes file alone and saves it.
    EXPECT_TRUE(ws->recomputeRatings(false));
    // Only "new" remains, because the rating is rebuilt from the stakes file and ignores the rows
    // read earlier.
    ASSERT_EQ(fileRows().size(), 1u);
    EXPECT_EQ(fileRows()[0].key, QByteArray("new"));
}
