// The journal of a script run's rating: what the rating file lacks is counted
// in again, exactly once, and only while the file is the one it spoke of.
#include <gtest/gtest.h>

#include "core/AtomicFile.h"
#include "stakes/Ratings.h"
#include "stakes/RatingsJournal.h"
#include "StakesTestSupport.h"

using namespace zircon;
using zircon::test::OpenStakes;
using zircon::test::plainStake;

namespace {

// Builds a checked script stake for the given draw: chosen numbers 1..5, drawn numbers
// 1,2,3,40,50, matched count set to matches with numbers 1..matches, and profit 80000 for three or
// more matches, otherwise -20000.
StakeRecord checkedStake(int draw, int matches, const QString& comment)
{
    StakeRecord r = plainStake(draw, {1, 2, 3, 4, 5}, StakeKind::Script);
    r.checked = true;
    r.drawNumbers = TComb{{1, 2, 3, 40, 50}};
    r.matched.count = static_cast<int8_t>(matches);
    for (int i = 0; i < matches; ++i)
        r.matched.nums[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    r.profit = matches >= 3 ? 80000 : -20000;
    r.setComment(comment);
    return r;
}

// ratingsPath must be declared before journal: members initialise in declaration order, and the
// journal is built from it.
struct JournalFixture {
    OpenStakes stakes;
    QString ratingsPath = stakes.dir().file(QStringLiteral("Zircon_5x69.lrt"));
    RatingsJournal journal{stakes.dir().file(QStringLiteral("Zircon_5x69.lrj")), ratingsPath};
};

}  // namespace

TEST(RatingsJournal, CountsTheCheckedStakesFromItsMarkOnly)
{
    JournalFixture f;
    // Two stakes the rating file already holds, then the mark.
    f.stakes.file().append(checkedStake(10, 3, QStringLiteral("a")));
    f.stakes.file().append(checkedStake(10, 1, QStringLiteral("b")));
    f.stakes.file().flush();
    Ratings saved;
    saved.addCheckedStake(checkedStake(10, 3, QStringLiteral("a")));
    saved.addCheckedStake(checkedStake(10, 1, QStringLiteral("b")));
    saved.save(f.ratingsPath);
    // The mark 2 covers the two stakes already counted in the saved rating; replay counts only
    // records after it.
    f.journal.write(2);
    ASSERT_TRUE(f.journal.exists());
    // The run placed a separator, two checked stakes and one not yet checked.
    f.stakes.file().append(StakeRecord::separator());
    f.stakes.file().append(checkedStake(11, 3, QStringLiteral("A")));
    f.stakes.file().append(checkedStake(11, 2, QStringLiteral("c")));
    f.stakes.file().append(plainStake(12, {6, 7, 8, 9, 10}, StakeKind::Script));
    f.stakes.file().flush();

    Ratings loaded;
    loaded.load(f.ratingsPath);
    // Replay adds the two checked stakes after the mark and skips the separator and the unchecked
    // stake; "A" merges into "a" ignoring case, so the result equals a full recompute.
    EXPECT_EQ(f.journal.replay(loaded, f.stakes.file()), 2);
    Ratings expected;
    expected.recompute(f.stakes.file());
    // Both are sorted by key so that row order cannot make equal ratings differ.
    loaded.sort(RatingColKey, false);
    expected.sort(RatingColKey, false);
    EXPECT_EQ(loaded.rows(), expected.rows());
    ASSERT_GE(loaded.find("a"), 0);
    EXPECT_EQ(loaded.rows()[static_cast<size_t>(loaded.find("a"))].stakes, 2u);
}

TEST(RatingsJournal, AppliesOnlyToTheRatingFileItWasWrittenFor)
{
    // Each case sets the state at the mark, a change after it, and replay's expected count, with
    // -1 meaning refused.
    struct Case {
        const char* what;
        bool ratingFile;                             // a rating file when the mark is written
        int mark;
        std::function<void(const QString&)> change;  // what befell the rating file after the mark
        int expected;                                // replay's answer
    };
    const auto saveOneRow = [](const QString& path) {
        Ratings r;
        r.addCheckedStake(checkedStake(10, 3, QStringLiteral("a")));
        r.save(path);
    };
    const std::vector<Case> cases{
        {"the rating file as marked", true, 0, [](const QString&) {}, 1},
        {"no rating file then and none now", false, 0, [](const QString&) {}, 1},
        {"the rating saved since (the run ended)", true, 0, saveOneRow, -1},
        {"a rating file made since", false, 0, saveOneRow, -1},
        {"the rating file gone since", true, 0, [](const QString& path) { QFile::remove(path); }, -1},
        {"a stakes file shorter than the mark", true, 5, [](const QString&) {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture per case, so no case sees another's files.
        JournalFixture f;
        f.stakes.file().append(checkedStake(10, 3, QStringLiteral("a")));
        f.stakes.file().flush();
        if (c.ratingFile)
            Ratings().save(f.ratingsPath);
        f.journal.write(c.mark);
        c.change(f.ratingsPath);
        Ratings r;
        EXPECT_EQ(f.journal.replay(r, f.stakes.file()), c.expected);
        // A refused replay adds nothing; an accepted one adds the single checked stake as one row.
        EXPECT_EQ(r.count(), c.expected > 0 ? 1 : 0);
    }
}

TEST(RatingsJournal, ADamagedOrForeignJournalIsNotRead)
{
    JournalFixture f;
    f.stakes.file().append(checkedStake(10, 3, QStringLiteral("a")));
    f.stakes.file().flush();
    // Five journals the reader refuses: three fields instead of four, a wrong tag, a negative
    // second field, a non-numeric field and an empty file.
    for (const QByteArray& text : {QByteArray("ZRJ1 0 -1\r\n"), QByteArray("XXXX 0 -1 0\r\n"), QByteArray("ZRJ1 -3 -1 0\r\n"),
                                   QByteArray("ZRJ1 zero -1 0\r\n"), QByteArray()}) {
        SCOPED_TRACE(text.toStdString());
        // Written straight over the journal's own path so that read sees exactly these bytes.
        writeFileAtomically(f.stakes.dir().file(QStringLiteral("Zircon_5x69.lrj")), text);
        EXPECT_FALSE(f.journal.read().has_value());
        Ratings r;
        // An unreadable journal refuses replay and leaves the rating empty.
        EXPECT_EQ(f.journal.replay(r, f.stakes.file()), -1);
        EXPECT_TRUE(r.isEmpty());
    }
    f.journal.remove();
    EXPECT_FALSE(f.journal.exists());
    f.journal.remove();  // a missing journal is no failure
}
