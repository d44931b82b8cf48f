/*
 * Tests deleteStakesWhere and deleteStakeRows on a stakes file that OpenStakes builds from encoded
 * records. Each case starts from a fresh copy of the same eight-record mix, runs one deletion, and
 * then compares the draw numbers left against the expected list. The count returned must equal
 * eight minus the records kept. Deleting by condition is shown to remove only checked stakes and
 * to leave a record it cannot judge. Deleting by row removes any record in the clipped range. The
 * packed form of a condition is checked to round-trip.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/Error.h"
#include "stakes/StakeDeleting.h"
#include "stakes/StakesTestSupport.h"

using namespace zircon;
using zircon::test::encodeAll;
using zircon::test::OpenStakes;
using zircon::test::plainStake;

namespace {

StakeRecord checkedWith(int matches, int draw)
{
    StakeRecord r = plainStake(draw, {1, 2, 3, 4, 5});
    r.checked = true;
    r.drawNumbers = TComb{{1, 2, 3, 4, 5}};
    r.matched.count = matches;
    for (int i = 0; i < matches; ++i)
        r.matched.nums[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    return r;
}

// Checked stakes with 0..5 matches (draw numbers 100 + matches), an
// unchecked stake (draw 200) and a separator.
std::vector<StakeRecord> mixedFile()
{
    std::vector<StakeRecord> v;
    for (int m = 0; m <= 5; ++m)
        v.push_back(checkedWith(m, 100 + m));
    v.push_back(plainStake(200, {6, 7, 8, 9, 10}));
    v.push_back(StakeRecord::separator());
    return v;
}

std::vector<int> drawsOf(OpenStakes& s)
{
    std::vector<int> out;
    for (const StakeRecord& r : s.records())
        out.push_back(r.drawNumber);
    return out;
}

}  // namespace

// Each kept list follows from the match count encoded in the draw number. For example, Greater 2
// removes draws 103, 104 and 105 (3, 4 and 5 matches), so five of the eight records stay and
// removed is 3.
TEST(StakeDeleting, EveryConditionRemovesOnlyCheckedStakes)
{
    struct Case {
        StakeFilterOp op;
        int value;
        std::vector<int> kept;  // draw numbers left; 200 unchecked, -1 the separator
    };
    const Case cases[] = {
        {StakeFilterOp::Equal, 3, {100, 101, 102, 104, 105, 200, -1}},
        {StakeFilterOp::Greater, 2, {100, 101, 102, 200, -1}},
        {StakeFilterOp::NotLess, 2, {100, 101, 200, -1}},
        {StakeFilterOp::Less, 2, {102, 103, 104, 105, 200, -1}},
        {StakeFilterOp::NotGreater, 2, {103, 104, 105, 200, -1}},
        {StakeFilterOp::Equal, 0, {101, 102, 103, 104, 105, 200, -1}},
        {StakeFilterOp::NotGreater, 5, {200, -1}},
        {StakeFilterOp::Greater, 5, {100, 101, 102, 103, 104, 105, 200, -1}},
    };
    for (const Case& c : cases) {
        OpenStakes s(encodeAll(mixedFile()));
        const int removed = deleteStakesWhere(s.file(), StakeFilterCondition{c.op, c.value});
        EXPECT_EQ(drawsOf(s), c.kept) << static_cast<int>(c.op) << " " << c.value;
        // mixedFile always yields eight records: six checked stakes, the unchecked stake 200 and
        // the separator.
        EXPECT_EQ(removed, 8 - static_cast<int>(c.kept.size()));
        // The lock must still be held after the rewrite that the deletion performs.
        EXPECT_TRUE(s.secondOpenerRefused());
    }
}

// Greater 5 matches no stake, so the step probe must never fire, the bytes must stay identical and
// no temporary file may be left behind.
TEST(StakeDeleting, NothingToRemoveLeavesTheFileUntouched)
{
    OpenStakes s(encodeAll(mixedFile()));
    const QByteArray before = s.bytes();
    bool rewritten = false;
    s.file().setStepProbe([&](const char*) { rewritten = true; });
    EXPECT_EQ(deleteStakesWhere(s.file(), StakeFilterCondition{StakeFilterOp::Greater, 5}), 0);
    EXPECT_FALSE(rewritten);
    EXPECT_EQ(s.bytes(), before);
    EXPECT_FALSE(QFileInfo::exists(s.file().tempPath()));
}

TEST(StakeDeleting, PackedConditionOfTheDialog)
{
    // 0x0301 decodes to Greater (second entry of stakeFilterOpTexts) with value 3 in the high
    // byte. NotGreater 5 packs the other way to 0x0504. 0x0205 yields no condition.
    const auto c = StakeFilterCondition::fromPacked(0x0301);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->op, StakeFilterOp::Greater);
    EXPECT_EQ(c->value, 3);
    EXPECT_EQ(c->packed(), 0x0301);
    EXPECT_EQ((StakeFilterCondition{StakeFilterOp::NotGreater, 5}).packed(), 0x0504);
    EXPECT_FALSE(StakeFilterCondition::fromPacked(0x0205).has_value());
    EXPECT_EQ(stakeFilterOpTexts(), (QStringList{QStringLiteral("Равно [ = ]"), QStringLiteral("Более [ > ]"),
                                                 QStringLiteral("Не менее [ >= ]"), QStringLiteral("Менее [ < ]"),
                                                 QStringLiteral("Не более [ <= ]")}));
}

// Rows are 1-based and inclusive, and they are clipped to the file. So 0..2 removes rows 1 and 2,
// 7..20 removes the last two, and 5..4 and 9..12 remove nothing.
TEST(StakeDeleting, RowsAreOneBasedPositions)
{
    struct Case {
        int first;
        int last;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {1, 1, {101, 102, 103, 104, 105, 200, -1}},
        {8, 8, {100, 101, 102, 103, 104, 105, 200}},
        {2, 4, {100, 104, 105, 200, -1}},
        {1, 8, {}},
        {0, 2, {102, 103, 104, 105, 200, -1}},   // clipped to the file
        {7, 20, {100, 101, 102, 103, 104, 105}},
        {5, 4, {100, 101, 102, 103, 104, 105, 200, -1}},  // empty range
        {9, 12, {100, 101, 102, 103, 104, 105, 200, -1}},
    };
    for (const Case& c : cases) {
        OpenStakes s(encodeAll(mixedFile()));
        const int removed = deleteStakeRows(s.file(), c.first, c.last);
        EXPECT_EQ(drawsOf(s), c.kept) << c.first << ".." << c.last;
        EXPECT_EQ(removed, 8 - static_cast<int>(c.kept.size()));
    }
}

TEST(StakeDeleting, DamagedRecordStaysWhenDeletingByConditionAndCanBeDeletedByRow)
{
    QByteArray content = encodeAll(mixedFile());
    // The first byte of record index 3 (draw 103) is its version byte. The value 7 makes that
    // record unreadable.
    content[3 * kStakeRecordSize] = 7;  // record 4: unknown version
    const QByteArray damaged = content.mid(3 * kStakeRecordSize, kStakeRecordSize);
    {
        // Every checked stake goes; the record that cannot be judged stays.
        OpenStakes s(content);
        // NotLess 0 matches every checked stake. Six are checked, but the damaged one cannot be
        // judged, so five go. The three that stay are the damaged record, stake 200 and the
        // separator, and the damaged record comes first.
        EXPECT_EQ(deleteStakesWhere(s.file(), StakeFilterCondition{StakeFilterOp::NotLess, 0}), 5);
        EXPECT_EQ(s.bytes().size(), 3 * kStakeRecordSize);
        EXPECT_EQ(s.bytes().left(kStakeRecordSize), damaged);
        EXPECT_FALSE(QFileInfo::exists(s.file().tempPath()));
    }
    OpenStakes s(content);
    // Row 4 is the damaged record, and deletion by row removes it without reading it as a stake.
    EXPECT_EQ(deleteStakeRows(s.file(), 4, 4), 1);
    EXPECT_EQ(drawsOf(s), (std::vector<int>{100, 101, 102, 104, 105, 200, -1}));
}
