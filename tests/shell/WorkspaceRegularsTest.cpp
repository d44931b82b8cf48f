/*
 * Checks the regular-stake commands on a workspace built over the test archive. Preparing a stake
 * changes nothing; committing it adds the stakes, advances the regular and saves the regulars
 * file. The tests also show that a file read only in part blocks every change, and that a replay
 * over past draws leaves the views and the draws offset as they were. A hidden tab neither reads
 * nor writes the file. The fixture counts view refreshes and builds regular drafts from a start
 * combination and a step.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "shell/Workspace.h"
#include "ArchiveWorkspaceTest.h"

using namespace zircon;
using zircon::test::ArchiveWorkspaceTest;
using zircon::test::comb;
using zircon::test::FakeHost;
using zircon::test::TempDir;

namespace {

class WorkspaceRegularsTest : public ArchiveWorkspaceTest {
protected:
    void SetUp() override
    {
        ArchiveWorkspaceTest::SetUp();
        // A fatal failure in the base SetUp leaves no usable workspace, so the refresher is not
        // attached.
        if (HasFatalFailure())
            return;
        // Counts refreshes so that the replay test can prove that none happen while it runs.
        ws->addViewRefresher([this](bool) { ++viewRefreshes; });
    }
    RegularDraft constant(const QString& comment, std::array<uint8_t, 5> start, int step) const
    {
        RegularDraft d;
        d.comment = comment;
        d.start = comb(start);
        d.step = step;
        return d;
    }
    QByteArray regularsFile() const { return dir.read(QStringLiteral("Zircon_5x69.ltb")); }

    int viewRefreshes = 0;
};

}  // namespace

TEST_F(WorkspaceRegularsTest, OneStakeAdvancesTheRegularOnlyWhenItIsMade)
{
    RegularCommands& tables = ws->regularCommands();
    ASSERT_TRUE(tables.load());
    ASSERT_TRUE(tables.create(constant(QStringLiteral("Ряд"), {65, 66, 67, 68, 69}, 1), {}));
    const QByteArray saved = regularsFile();
    // One regular takes exactly one record in the file.
    ASSERT_EQ(saved.size(), kRegularRecordSize);

    // The dialog cancelled: the prepared stake changes nothing.
    const std::optional<RegularStakeDraft> draft = tables.prepareStake(0);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->stake.kind, StakeKind::Regular);
    EXPECT_EQ(draft->stake.drawNumber, ws->archive().NextDrawNumber(0));
    // Stepping 65 66 67 68 69 by 1 gives 1 66 67 68 69 in the draft only; the stored regular and
    // the file keep the old values.
    EXPECT_EQ(draft->advanced.current, comb({1, 66, 67, 68, 69}));
    EXPECT_EQ(ws->regulars().at(0).current, comb({65, 66, 67, 68, 69}));
    EXPECT_EQ(ws->regulars().at(0).stakes, 0);
    EXPECT_EQ(regularsFile(), saved);

    // OK, for two draws: separator-stake-separator-stake in an empty file
    // (the first separator only after a stake).
    ASSERT_TRUE(tables.commitStake(*draft, draft->stake, 2));
    // With the leading separator left out, two draws give three records: stake, separator, stake.
    EXPECT_EQ(ws->stakes().count(), 3);
    EXPECT_EQ(ws->regulars().at(0).current, comb({1, 66, 67, 68, 69}));
    EXPECT_EQ(ws->regulars().at(0).stakes, 1);
    // Reading the file again matches memory, which shows that the commit saved the advanced
    // regular.
    Regulars reread;
    reread.load(dir.file(QStringLiteral("Zircon_5x69.ltb")));
    EXPECT_EQ(reread.rows(), ws->regulars().rows());
}

TEST_F(WorkspaceRegularsTest, AStakeWhoseRegularCannotBeSavedIsNotMade)
{
    RegularCommands& tables = ws->regularCommands();
    RegularRecord r;
    r.setComment(QStringLiteral("a"));
    r.start = r.current = comb({1, 2, 3, 4, 5});
    QByteArray file;
    encodeRegular(r, file);
    // The short tail fails the load, but the whole record before it is still kept.
    file += QByteArray(10, '\x07');  // a torn record after it
    dir.write(QStringLiteral("Zircon_5x69.ltb"), file);
    EXPECT_FALSE(tables.load());
    EXPECT_EQ(ws->regulars().count(), 1);
    EXPECT_TRUE(host.messages.back().text.startsWith(QStringLiteral("Ошибка чтения файла регулярных ставок!")));

    const std::optional<RegularStakeDraft> draft = tables.prepareStake(0);
    ASSERT_TRUE(draft);
    // After a failed load every change is refused: commit, create, remove and test. None of them
    // touches the stakes, the regular or the file.
    EXPECT_FALSE(tables.commitStake(*draft, draft->stake, 1));
    EXPECT_EQ(ws->stakes().count(), 0);
    EXPECT_EQ(ws->regulars().at(0), r);
    EXPECT_FALSE(tables.create(constant(QStringLiteral("b"), {1, 2, 3, 4, 6}, 1), {}));
    EXPECT_EQ(ws->regulars().count(), 1);
    EXPECT_FALSE(tables.remove({0}, false));
    EXPECT_EQ(ws->regulars().count(), 1);
    EXPECT_FALSE(tables.test({0}, 2));
    EXPECT_EQ(ws->stakes().count(), 0);
    EXPECT_EQ(ws->regulars().at(0), r);
    EXPECT_EQ(regularsFile(), file);
}

TEST_F(WorkspaceRegularsTest, TheReplayHoldsBackTheViewsAndBringsTheOffsetBack)
{
    RegularCommands& tables = ws->regularCommands();
    ASSERT_TRUE(tables.load());
    ASSERT_TRUE(tables.create(constant(QStringLiteral("Ряд"), {1, 2, 3, 10, 20}, -5), {}));
    // A nonzero offset lets the test show that the replay puts it back.
    ASSERT_TRUE(ws->setDrawsOffset(2));
    const int refreshesBefore = viewRefreshes;
    const std::optional<RegularTestResult> result = tables.test({0}, 4);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->failed);
    EXPECT_EQ(result->stakes, 4);
    EXPECT_EQ(ws->archive().drawsOffset(), 2);
    // No view is refreshed during the replay, and the running flag is cleared afterwards.
    EXPECT_EQ(viewRefreshes, refreshesBefore);
    EXPECT_FALSE(ws->regularsTestRunning());
    // The first step is the example's: 1 2 3 10 20 by -5.
    EXPECT_EQ(ws->stakes().record(0).numbers.nums[0], 5);
    EXPECT_EQ(ws->stakes().record(0).numbers.nums[4], 67);
    // Offsets 4..1 stake on the draws after rows 4..1, all in the archive:
    // every stake is checked.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ws->stakes().record(i).checked) << i;
        EXPECT_EQ(ws->stakes().record(i).drawNumber, ws->archive().NextDrawNumber(4 - i)) << i;
    }
    EXPECT_EQ(ws->regulars().at(0).stakes, 4);
    // The four checked stakes make up a single rating row.
    EXPECT_EQ(ws->ratings().count(), 1);

    // A count beyond the archive is refused before anything moves.
    EXPECT_FALSE(tables.test({0}, ws->archive().count()));
    EXPECT_EQ(ws->stakes().count(), 4);
    EXPECT_EQ(ws->archive().drawsOffset(), 2);
}

TEST_F(WorkspaceRegularsTest, AHiddenTabNeitherReadsNorWritesTheFile)
{
    // The 300 garbage bytes would fail a real load, so a silent success shows that the file was
    // never read.
    const QByteArray garbage(300, '\x05');
    dir.write(QStringLiteral("Zircon_5x69.ltb"), garbage);
    RegularCommands& tables = ws->regularCommands();
    tables.setShown(false);
    EXPECT_TRUE(ws->regulars().isEmpty());
    EXPECT_TRUE(tables.load());
    EXPECT_FALSE(tables.create(constant(QStringLiteral("a"), {1, 2, 3, 4, 5}, 1), {}));
    EXPECT_FALSE(tables.prepareStake(0));
    EXPECT_FALSE(tables.test({0}, 2));
    // Saving reports success without writing, and the garbage stays unchanged.
    EXPECT_TRUE(tables.save());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(regularsFile(), garbage);
    EXPECT_EQ(ws->stakes().count(), 0);
}
