/*
 * Exercises the stake commands of a workspace on top of an archive fixture: manual, random and
 * bulk stakes, the separators written between draws, the questions asked before clearing, deleting
 * and large bulk adds, the check against drawn numbers, deletion by a match condition, exclusive
 * access to the stakes file and recovery of a torn file tail. The fixture puts three disjoint
 * five-number combinations on the workbench and sets the cost and prize table. The helpers all()
 * and shape() read every record back, so each test compares the whole layout of the file. Answers
 * to questions come from host.answers, and an empty queue counts as No, which is why many steps
 * push true first.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <limits>

#include "core/ExclusiveFile.h"
#include "core/NumberText.h"
#include "core/Shema.h"
#include "shell/StakeCommands.h"
#include "shell/StakesColumns.h"
#include "shell/Workspace.h"
#include "support/DrawFixtures.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "ArchiveWorkspaceTest.h"

using namespace zircon;
using zircon::test::ArchiveWorkspaceTest;
using zircon::test::comb;
using zircon::test::FakeHost;
using zircon::test::TempDir;

namespace {

class StakeCommandsTest : public ArchiveWorkspaceTest {
protected:
    void SetUp() override
    {
        ArchiveWorkspaceTest::SetUp();
        if (HasFatalFailure())
            return;
        // The check and the next draw number both need draws in the archive, so an empty archive
        // stops every test here.
        ASSERT_GT(ws->archive().count(), 0);
        // Cost 2, prizes 3 -> 10 and 4 -> 100: every profit below follows from these.
        ws->statList().Config.Cost = 2 * kCurrencyScale;
        ws->statList().Config.Profits = {{3, 10 * kCurrencyScale}, {4, 100 * kCurrencyScale}};
        // Room for the bulk cases; only the first reservation counts.
        ws->combs().workbench().list().reserve(4096);
        // Three combinations, so every record made from this list carries listSize 3, whichever
        // rows are staked.
        for (const TComb& c : {comb({1, 2, 3, 4, 5}), comb({6, 7, 8, 9, 10}), comb({11, 12, 13, 14, 15})})
            ws->combs().workbench().list().append(c);
    }
    StakeCommands& stakes() { return ws->stakes(); }
    // The draw after the archive's newest; manual and bulk entries default to it, and it is not in
    // the archive yet, so stakes on it stay unchecked.
    int32_t next() const { return ws->archive().NextDrawNumber(0); }
    // Reads records 0..count()-1 one by one, separators included, so the result mirrors the file
    // record for record.
    std::vector<StakeRecord> all()
    {
        std::vector<StakeRecord> out;
        for (int i = 0; i < stakes().count(); ++i)
            out.push_back(stakes().file()->read(i));
        return out;
    }
    // The draw numbers, 0 for a separator: the shape of the file.
    std::vector<int> shape()
    {
        std::vector<int> out;
        for (const StakeRecord& r : all())
            out.push_back(r.isSeparator() ? 0 : r.drawNumber);
        return out;
    }
};

}  // namespace

TEST_F(StakeCommandsTest, EmptyFileShowsNoStakes)
{
    EXPECT_EQ(host.panels[kStakesPanel], QStringLiteral("Ставок: 0"));
    EXPECT_TRUE(stakes().isOpen());
    EXPECT_FALSE(stakes().hasRecords());
}

TEST_F(StakeCommandsTest, ManualStakeOverSeveralDrawsIsSeparated)
{
    // Given out of order on purpose: the stored numbers come back sorted, as checked below.
    const TComb chosen = comb({30, 10, 20, 50, 40});
    const StakeRecord prepared = stakes().prepareManual(&chosen);
    EXPECT_EQ(prepared.drawNumber, next());
    EXPECT_EQ(prepared.listSize, 3);
    EXPECT_EQ(prepared.comment(), QStringLiteral("Ставка \"вручную\""));
    EXPECT_EQ(prepared.profit, -2 * kCurrencyScale);

    ASSERT_TRUE(stakes().addManual(prepared, 1));  // one draw: no separator
    ASSERT_TRUE(stakes().addManual(prepared, 3));
    const int n = next();
    // The first add (one draw) writes only n. The second writes a separator after the existing
    // stake and then one stake per draw with separators between them: n, sep, n+1, sep, n+2. That
    // makes seven records, of which four are stakes.
    EXPECT_EQ(shape(), (std::vector<int>{n, 0, n, 0, n + 1, 0, n + 2}));
    EXPECT_EQ(host.panels[kStakesPanel], QStringLiteral("Ставок: 4")) << "three separators are no stakes";
    EXPECT_EQ(ShemaText(all()[2].numbers, QStringLiteral(";")), QStringLiteral("10;20;30;40;50"));
    // The add ends by leaving the busy state; the last busy change recorded by the host is false.
    EXPECT_EQ(host.busyChanges.back(), false);

    // A checked record and a draw number that would overflow are refused,
    // shown, and leave the file alone.
    StakeRecord checked = prepared;
    checked.checked = true;
    StakeRecord huge = prepared;
    huge.drawNumber = std::numeric_limits<int32_t>::max();
    // For each bad record the error count rises by exactly one and the file keeps its seven
    // records.
    for (const StakeRecord& bad : {checked, huge}) {
        const size_t errors = static_cast<size_t>(host.count(MessageKind::Error));
        EXPECT_FALSE(stakes().addManual(bad, 2));
        EXPECT_EQ(static_cast<size_t>(host.count(MessageKind::Error)), errors + 1);
        EXPECT_EQ(stakes().count(), 7);
    }
}

TEST_F(StakeCommandsTest, RandomStakeTakesACombinationOfTheList)
{
    // Picks one combination of the current list; the loop below accepts any of the three.
    const std::optional<StakeRecord> r = stakes().prepareRandom();
    ASSERT_TRUE(r);
    const CombList& list = ws->combs().list();
    bool found = false;
    for (size_t i = 0; i < list.count(); ++i)
        found = found || ShemaText(r->numbers, QStringLiteral(";")) == CombText(list[i]);
    EXPECT_TRUE(found);
    // With the list empty there is nothing to draw from, so prepareRandom gives no value.
    ws->combs().workbench().list().clear();
    EXPECT_FALSE(stakes().prepareRandom());
}

TEST_F(StakeCommandsTest, BulkModesStakeInListOrderWithSeparators)
{
    // prepareMulti fills in the next draw number; draws and comment are set by the test.
    MultiStakeEntry entry = stakes().prepareMulti();
    EXPECT_EQ(entry.drawNumber, next());
    entry.draws = 2;
    entry.comment = QStringLiteral("пачка");
    const int n = next();

    // Selected rows, given in any order, are staked in list order.
    std::optional<StakeAddResult> r = stakes().addSelected({2, 0}, entry);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->added, 4);
    // Each combination takes all its draws before the next one starts: row 0 on n and n+1, then
    // row 2 on n and n+1, with a separator between any two stakes. So records[4] holds the third
    // combination.
    EXPECT_EQ(shape(), (std::vector<int>{n, 0, n + 1, 0, n, 0, n + 1}));
    std::vector<StakeRecord> records = all();
    EXPECT_EQ(CombText(comb({1, 2, 3, 4, 5})), ShemaText(records[0].numbers, QStringLiteral(";")));
    EXPECT_EQ(CombText(comb({11, 12, 13, 14, 15})), ShemaText(records[4].numbers, QStringLiteral(";")));
    EXPECT_EQ(records[0].comment(), QStringLiteral("пачка"));
    // listSize counts the whole list, not the two rows selected.
    EXPECT_EQ(records[0].listSize, 3);

    EXPECT_FALSE(stakes().clear());  // no answer: No keeps everything
    EXPECT_EQ(stakes().count(), 7);
    // One yes in the queue; the next question consumes it.
    host.answers.push_back(true);
    ASSERT_TRUE(stakes().clear());
    EXPECT_EQ(stakes().count(), 0);
    EXPECT_EQ(host.panels[kStakesPanel], QStringLiteral("Ставок: 0"));

    // All of the list on one draw: no separators at all.
    entry.draws = 1;
    r = stakes().addAll(entry);
    ASSERT_TRUE(r);
    // Added to an empty file on a single draw, so no separator is written anywhere.
    EXPECT_EQ(shape(), (std::vector<int>{n, n, n}));
    // A selected row outside the list adds nothing.
    EXPECT_FALSE(stakes().addSelected({7}, entry));
    EXPECT_EQ(stakes().count(), 3);
}

TEST_F(StakeCommandsTest, ManyBulkStakesAreMadeOnlyWhenTheUserAgrees)
{
    // 3,334 combinations over 3 draws: 10,002 stakes, just past the question.
    CombList& list = ws->combs().workbench().list();
    list.clear();
    // Builds distinct combinations a<b<c,67,68 and stops appending once 3,334 exist; the outer
    // loops keep running but add nothing more.
    for (int a = 1; a <= 64; ++a)
        for (int b = a + 1; b <= 65; ++b)
            for (int c = b + 1; c <= 66 && list.count() < 3334; ++c)
                ASSERT_TRUE(list.append(
                    comb({static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c), 67, 68})));
    ASSERT_EQ(list.count(), 3334u);
    MultiStakeEntry entry = stakes().prepareMulti();
    struct Case {
        int draws;
        std::vector<bool> answers;
        bool asked;
        int records;  // in the file afterwards: the stakes with a separator between any two
    };
    // 3,334 x 3 = 10,002 stakes passes the question threshold, and 3,334 x 2 = 6,668 does not. The
    // file holds n stakes plus n-1 separators, hence 2n-1 records.
    const Case cases[] = {
        {3, {false}, true, 0},                // refused: nothing at all
        {3, {true}, true, 2 * 10002 - 1},     // agreed: every stake
        {2, {}, false, 2 * 6668 - 1},         // 6,668 stakes: no question
    };
    for (const Case& c : cases) {
        // Confirms the clear of the previous case's records before the case starts.
        host.answers.push_back(true);
        stakes().clear();
        host.messages.clear();
        // Replaces the queue, so a yes left over because clear asked nothing is dropped and only
        // the case's own answers remain.
        host.answers.assign(c.answers.begin(), c.answers.end());
        entry.draws = c.draws;
        const std::optional<StakeAddResult> r = stakes().addAll(entry);
        const auto question = std::find_if(host.messages.begin(), host.messages.end(),
                                           [](const FakeHost::Message& m) { return m.kind == MessageKind::Question; });
        EXPECT_EQ(question != host.messages.end(), c.asked) << c.draws;
        if (question != host.messages.end()) {
            // The count and the total cost (cost 2 a stake), No preselected.
            EXPECT_TRUE(question->text.contains(QStringLiteral("10002"))) << question->text.toStdString();
            // Total cost 10,002 x 2 = 20,004, shown with two decimals.
            EXPECT_TRUE(question->text.contains(QStringLiteral("20004.00"))) << question->text.toStdString();
            EXPECT_TRUE(question->defaultNo);
        }
        // A result comes back only when something was added; the refused case gives none.
        EXPECT_EQ(r.has_value(), c.records > 0);
        EXPECT_EQ(stakes().count(), c.records) << c.draws;
    }

    // Clearing asks about all records, not about a selection.
    host.messages.clear();
    // No answer is queued, so the clear is refused; its question is still the last message.
    EXPECT_FALSE(stakes().clear());
    ASSERT_FALSE(host.messages.empty());
    EXPECT_TRUE(host.messages.back().text.startsWith(QStringLiteral("Удалить все записи")))
        << host.messages.back().text.toStdString();
}

TEST_F(StakeCommandsTest, DeletesRowsAndByConditionAfterTheCheck)
{
    // Stakes on draws the archive holds, so the check gives them matches.
    const TDraw& last = ws->archive().draws().back();
    const TComb drawn = comb(last.nums);
    // 5, 3 and 0 of the draw's numbers: taken from the draw itself.
    std::array<uint8_t, 5> three = last.nums;
    // none takes the first five values 1..69 missing from the draw.
    std::array<uint8_t, 5> none{};
    {
        int k = 0;
        for (uint8_t v = 1; v <= 69 && k < 5; ++v)
            if (std::find(last.nums.begin(), last.nums.end(), v) == last.nums.end())
                none[static_cast<size_t>(k++)] = v;
        // Keeps the draw's first three numbers and swaps in two absent ones, so this stake matches
        // exactly three.
        three[3] = none[0];
        three[4] = none[1];
    }
    for (const TComb& c : {drawn, comb(three), comb(none)}) {
        StakeRecord r = stakes().prepareManual(&c);
        // The stake is placed on a draw the archive already holds, so addManual checks it at once;
        // the loop below expects checked records.
        r.drawNumber = last.number;
        ASSERT_TRUE(stakes().addManual(r, 1));
    }
    std::vector<StakeRecord> records = all();
    ASSERT_EQ(records.size(), 3u);
    // The prize table pays only 3 and 4 matches: 5 and 0 matches both lose the cost (-2), while 3
    // matches give 10 - 2 = 8.
    const int expected[][2] = {{5, -2}, {3, 8}, {0, -2}};  // matches, profit in whole units
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(records[i].checked);
        EXPECT_EQ(records[i].matches(), expected[i][0]);
        EXPECT_EQ(records[i].profit, expected[i][1] * kCurrencyScale);
    }
    EXPECT_EQ(stakesCellText(records[1], StakeColProfit), QStringLiteral("8.00"));

    // deleteWhere removes the stakes whose match count meets the condition. Equal 3 drops the
    // 3-match stake, Greater 2 and NotLess 3 drop 5 and 3, Less 3 drops 0, NotGreater 3 drops 3
    // and 0, and Equal 4 drops nothing.
    struct Case {
        StakeFilterOp op;
        int value;
        std::vector<int> left;  // matches of the stakes that stay
    } cases[] = {{StakeFilterOp::Equal, 3, {5, 0}},   {StakeFilterOp::Greater, 2, {0}},
                 {StakeFilterOp::NotLess, 3, {0}},    {StakeFilterOp::Less, 3, {5, 3}},
                 {StakeFilterOp::NotGreater, 3, {5}}, {StakeFilterOp::Equal, 4, {5, 3, 0}}};
    // Snapshot of the three checked stakes; each case starts from these exact bytes.
    const QByteArray original = dir.read(QStringLiteral("Zircon_5x69.lsk"));
    for (const Case& c : cases) {
        // Back to the three checked stakes for each case.
        ws->closeStakesFile();
        dir.write(QStringLiteral("Zircon_5x69.lsk"), original);
        ASSERT_TRUE(ws->openStakesFile());
        // Succeeds with no answer queued: deleting by condition is not stopped by an unanswered
        // question.
        ASSERT_TRUE(stakes().deleteWhere({c.op, c.value}));
        std::vector<int> left;
        for (const StakeRecord& r : all())
            left.push_back(r.matches());
        EXPECT_EQ(left, c.left) << static_cast<int>(c.op) << " " << c.value;
    }

    // Grid rows 1..1 are the first record; the question comes first.
    ws->closeStakesFile();
    dir.write(QStringLiteral("Zircon_5x69.lsk"), original);
    ASSERT_TRUE(ws->openStakesFile());
    // Grid rows are 1-based. Without a yes the question is answered No and nothing is deleted.
    EXPECT_FALSE(stakes().deleteRows(1, 1));
    EXPECT_EQ(host.messages.back().text, QStringLiteral("Удалить выделенную запись?"));
    EXPECT_TRUE(host.messages.back().defaultNo);
    host.answers.push_back(true);
    ASSERT_TRUE(stakes().deleteRows(1, 1));
    // With the 5-match stake gone, the 3-match stake moves to the front.
    EXPECT_EQ(all().front().matches(), 3);
    host.answers.push_back(true);
    // Rows 1..2 are now the two remaining stakes; the question switches to its plural form and
    // names the count.
    ASSERT_TRUE(stakes().deleteRows(1, 2));
    EXPECT_EQ(host.messages.back().text,
              QStringLiteral("Удалить все выделенные записи (всего будет удалено 2 записи(ей))?"));
    EXPECT_EQ(stakes().count(), 0);
}

TEST_F(StakeCommandsTest, StakeOnAMissingDrawIsCheckedOnceTheDrawArrives)
{
    const TComb c = comb({1, 2, 3, 4, 5});
    const StakeRecord r = stakes().prepareManual(&c);
    ASSERT_EQ(r.drawNumber, next());
    // The next draw is not in the archive, so the stake stays unchecked, its profit is minus the
    // cost and its matches cell is empty.
    ASSERT_TRUE(stakes().addManual(r, 1));
    EXPECT_FALSE(all()[0].checked);
    EXPECT_EQ(all()[0].profit, -2 * kCurrencyScale);
    EXPECT_EQ(stakesCellText(all()[0], StakeColMatches), QString());

    // The draw entered by hand: the stakes wait for the next check.
    ASSERT_TRUE(ws->addDraw(zircon::test::makeDraw(r.drawNumber, {4, 1, 60, 2, 61}, 5)));
    // Adding the draw does not check stakes by itself; only checkManual does.
    EXPECT_FALSE(all()[0].checked);
    int ratings = 0;
    // The hook is called once for each stake the check marks.
    stakes().setRatingsHook([&](int, const StakeRecord&) { ++ratings; });
    stakes().setLogEnabled(true);
    EXPECT_EQ(stakes().checkManual(), 1);
    const StakeRecord checked = all()[0];
    EXPECT_TRUE(checked.checked);
    // Stake 1..5 against draw 4,1,60,2,61 gives matched {1,2,4}, stored sorted, while drawNumbers
    // keep the draw's order. Three matches pay 10, minus the cost 2, so the profit is 8.
    EXPECT_EQ(checked.matches(), 3);
    EXPECT_EQ(ShemaText(checked.matched, QStringLiteral(" ")), QStringLiteral("1 2 4"));
    EXPECT_EQ(CombText(checked.drawNumbers), QStringLiteral("4;1;60;2;61"));
    EXPECT_EQ(checked.profit, 8 * kCurrencyScale);
    EXPECT_EQ(ratings, 1);
    EXPECT_FALSE(dir.read(QStringLiteral("Zircon_5x69-3.log")).isEmpty());

    EXPECT_EQ(host.panels[kProgressPanel], QStringLiteral("Проверка ставок завершена. Проверено ставок: 1"));

    // A second check counts nothing twice.
    EXPECT_EQ(stakes().checkManual(), 0);
    EXPECT_EQ(ratings, 1);
    EXPECT_EQ(host.panels[kProgressPanel], QStringLiteral("Проверка ставок завершена. Проверено ставок: 0"));
}

TEST_F(StakeCommandsTest, SecondWorkspaceIsRefusedWhileTheFirstHoldsTheFile)
{
    FakeHost other;
    // A second workspace on the same directory, with its own host, so its error can be counted
    // apart from the first one's.
    Workspace second(dir.path(), other);
    EXPECT_FALSE(second.openStakesFile());
    ASSERT_EQ(other.count(MessageKind::Error), 1);
    EXPECT_TRUE(other.messages[0].text.startsWith(QStringLiteral("Невозможно получить монопольный доступ")));
    EXPECT_FALSE(second.stakes().isOpen());
    // The refusal leaves the first workspace's file open.
    EXPECT_TRUE(stakes().isOpen());
}

// The count reads only what was added, and reads the file anew after a
// rewrite, which may have taken separators and stakes alike.
TEST_F(StakeCommandsTest, StakeCountLeavesSeparatorsOutThroughAddsAndDeletions)
{
    const TComb c = comb({1, 2, 3, 4, 5});
    ASSERT_TRUE(stakes().addManual(stakes().prepareManual(&c), 3));  // stake, separator, stake, separator, stake
    ASSERT_EQ(stakes().count(), 5);
    EXPECT_EQ(stakes().stakeCount(), 3);
    // From S,sep,S,sep,S: deleting row 2 (a separator) leaves S,S,sep,S with 3 stakes. Rows 1..2
    // then leave sep,S with 1 stake, and row 1 (a separator) leaves S alone. Each step's stake
    // count must drop separators and stakes correctly.
    struct Step {
        int first, last;  // grid rows, 1-based
        int records, stakes;
    } steps[] = {{2, 2, 4, 3}, {1, 2, 2, 1}, {1, 1, 1, 1}};
    for (const Step& step : steps) {
        host.answers.push_back(true);
        ASSERT_TRUE(stakes().deleteRows(step.first, step.last));
        EXPECT_EQ(stakes().count(), step.records);
        EXPECT_EQ(stakes().stakeCount(), step.stakes);
        EXPECT_EQ(host.panels[kStakesPanel], QStringLiteral("Ставок: %1").arg(step.stakes));
    }
    ASSERT_TRUE(stakes().addManual(stakes().prepareManual(&c), 2));
    // One kept stake plus two new ones over two draws.
    EXPECT_EQ(stakes().stakeCount(), 3);
    EXPECT_EQ(host.panels[kStakesPanel], QStringLiteral("Ставок: 3"));
}

TEST_F(StakeCommandsTest, TornTailIsCutWithAWarningAtStartUp)
{
    const TComb c = comb({1, 2, 3, 4, 5});
    ASSERT_TRUE(stakes().addManual(stakes().prepareManual(&c), 1));
    ws->closeStakesFile();
    QByteArray bytes = dir.read(QStringLiteral("Zircon_5x69.lsk"));
    // One stray byte after the last whole record stands for a write that broke off.
    bytes.append('\x02');
    dir.write(QStringLiteral("Zircon_5x69.lsk"), bytes);
    ASSERT_TRUE(ws->openStakesFile());
    // Opening cuts the tail, warns exactly once and keeps the one whole record.
    EXPECT_EQ(host.count(MessageKind::Warning), 1);
    EXPECT_EQ(stakes().count(), 1);
    EXPECT_EQ(host.panels[kStakesPanel], QStringLiteral("Ставок: 1"));
}
