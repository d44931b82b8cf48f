/*
 * Exercises regular stakes: combinations that move around the 1..69 number ring by a fixed step or
 * restart from the newest visible draw, their fixed-size byte records, the draft that turns
 * selected combinations into regulars, and the Regulars list with its unique comments, removal,
 * loading and saving. It also covers the test run that replays past draws. The helpers build a
 * TComb in the order given, a RegularRecord whose start and current are the same combination, and
 * a temporary archive of draws numbered from 100. The test run is driven through RegularTestSteps
 * callbacks, so each test can record the offsets set and the stakes added, and can make an
 * addition fail.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <stdexcept>

#include "core/DrawArchive.h"
#include "core/Error.h"
#include "core/TextCodec.h"
#include "stakes/Regulars.h"
#include "stats/TStatList.h"
#include "support/DrawFixtures.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::TempDir;

namespace {

// Copies the numbers as given and never sorts them, so every expected combination in these tests
// is written in ascending order to match what the code under test produces.
TComb comb(std::array<uint8_t, 5> n)
{
    TComb c;
    c.n = n;
    return c;
}

// Start and current are set to the same combination, as for a regular that has not yet staked;
// fromDraw only sets the flag, and the numbers are kept even when the flag is set.
RegularRecord regular(const QString& comment, std::array<uint8_t, 5> start, int step, bool fromDraw = false)
{
    RegularRecord r;
    r.setComment(comment);
    r.baseFromDraw = fromDraw;
    r.start = r.current = comb(start);
    r.step = step;
    return r;
}

// Returns the encoded record in a new array, so a test can compare byte layouts or patch single
// bytes before decoding.
QByteArray encoded(const RegularRecord& r)
{
    QByteArray out;
    encodeRegular(r, out);
    return out;
}

// An archive of draws numbered 100.. with numbers that differ per draw.
DrawArchive archiveOf(const TempDir& dir, int draws)
{
    // Draw 100 + i gets the numbers 60-i, 2+i, 20+i, 9 and 40+i, left unsorted. For i = 4 that
    // gives draw 104 with 56 6 24 9 44. The 9 is shared by every draw.
    TDrawsArray all;
    for (int i = 0; i < draws; ++i)
        all.push_back(zircon::test::makeDraw(100 + i, {static_cast<uint8_t>(60 - i), static_cast<uint8_t>(2 + i),
                                                       static_cast<uint8_t>(20 + i), static_cast<uint8_t>(9),
                                                       static_cast<uint8_t>(40 + i)}));
    DrawArchive archive;
    archive.store(dir.file(QStringLiteral("Zircon_5x69.ldr")), all);
    return archive;
}

// The shift around the ring, worked out by hand: the number's place 0..68
// moved by the step modulo 69.
int ringShift(int n, int step)
{
    // The inner remainder can be negative because C++ % keeps the sign of the dividend, so 69 is
    // added before the second remainder. Take n = 1 and step -5: (0 - 5) % 69 is -5, then (-5 +
    // 69) % 69 is 64, and the result is 65. Take n = 69 and step 1: 69 % 69 is 0, and the result
    // is 1.
    return ((n - 1 + step) % 69 + 69) % 69 + 1;
}

}  // namespace

// Each row holds a start combination, a step and the expected result. Row two shows the sorting: 1
// 2 3 10 20 moved by -5 gives 65 66 67 5 15, which is expected as 5 15 65 66 67.
TEST(Regulars, ShiftsAroundTheRing)
{
    struct Case {
        std::array<uint8_t, 5> base;
        int step;
        std::array<uint8_t, 5> next;
    } const cases[] = {
        {{65, 66, 67, 68, 69}, 1, {1, 66, 67, 68, 69}},  // 69 + 1 wraps to 1, the result sorted
        {{1, 2, 3, 10, 20}, -5, {5, 15, 65, 66, 67}},
        {{1, 2, 3, 10, 20}, 0, {1, 2, 3, 10, 20}},
        {{1, 2, 3, 10, 20}, 69, {1, 2, 3, 10, 20}},   // once around
        {{1, 2, 3, 10, 20}, -69, {1, 2, 3, 10, 20}},
        {{60, 61, 62, 68, 69}, 10, {1, 2, 3, 9, 10}},
    };
    // The whole combinations are compared, so shiftRegularComb must return its numbers sorted. The
    // nested loop that follows checks all 69 numbers against every step from -69 to 69, and ASSERT
    // stops at the first mismatch so one fault does not flood the output.
    for (const Case& c : cases)
        EXPECT_EQ(shiftRegularComb(comb(c.base), c.step), comb(c.next)) << "step " << c.step;
    // Every number by every step against the ring worked out as a remainder.
    for (int step = -69; step <= 69; ++step)
        for (int n = 1; n <= 69; ++n)
            ASSERT_EQ(shiftRegularNumber(n, step), ringShift(n, step)) << n << " by " << step;
}

TEST(Regulars, AdvanceWalksFromItsOwnNumbersOrFromTheNewestVisibleDraw)
{
    TempDir dir;
    // With offset 0 every one of the five draws is visible.
    const DrawArchive archive = archiveOf(dir, 5);  // newest: draw 104, 56 6 24 9 44

    RegularRecord walk = regular(QStringLiteral("walk"), {65, 66, 67, 68, 69}, 1);
    // A regular that is not based on a draw moves from its own current numbers. The first advance
    // gives 1 66 67 68 69 and the second gives 1 2 67 68 69. The start stays fixed and stakes
    // counts the advances.
    advanceRegular(walk, archive, 0);
    advanceRegular(walk, archive, 0);
    EXPECT_EQ(walk.current, comb({1, 2, 67, 68, 69}));
    EXPECT_EQ(walk.start, comb({65, 66, 67, 68, 69}));
    EXPECT_EQ(walk.stakes, 2);

    // Step 0 from the draw stakes exactly the newest visible draw (offset 2:
    // draw 102, 58 4 22 9 42), ascending.
    RegularRecord fromDraw = regular(QStringLiteral("draw"), {1, 2, 3, 4, 5}, 0, true);
    // An offset of 2 hides draws 104 and 103, so draw 102 is the newest one this regular can see.
    advanceRegular(fromDraw, archive, 2);
    EXPECT_EQ(fromDraw.current, comb({4, 9, 22, 42, 58}));
    // The stake is for the draw after the newest visible one, 102 + 1 = 103. The list size of 77
    // and the comment are passed through unchanged, and the stake stays unchecked with -1 matches
    // because that draw is not yet known.
    const StakeRecord stake = regularStake(fromDraw, archive, 2, 77, TStatList());
    EXPECT_EQ(stake.kind, StakeKind::Regular);
    EXPECT_EQ(stake.drawNumber, 103);
    EXPECT_EQ(stake.listSize, 77);
    EXPECT_EQ(stake.comment(), QStringLiteral("draw"));
    EXPECT_EQ(stake.matches(), -1);
    EXPECT_FALSE(stake.checked);

    // No draw to start from: refused, the regular as it was.
    const DrawArchive empty;
    // This regular is based on a draw, so it needs a visible draw. An empty archive has none, and
    // an offset of 5 hides all five stored draws.
    RegularRecord none = regular(QStringLiteral("none"), {1, 2, 3, 4, 5}, 3, true);
    const RegularRecord before = none;
    EXPECT_THROW(advanceRegular(none, empty, 0), Error);
    EXPECT_THROW(advanceRegular(none, archive, 5), Error);
    // The record compares equal to its earlier copy, so a refused advance leaves nothing half
    // changed.
    EXPECT_EQ(none, before);
}

TEST(Regulars, RecordLaysOutItsFieldsByteByByte)
{
    // The comment is three Cyrillic letters, one byte each in Windows-1251. The negative step and
    // the multi-byte stakes value check both sign handling and byte order.
    RegularRecord r = regular(QStringLiteral("Ряд"), {3, 17, 25, 40, 69}, -5);
    r.current = comb({1, 2, 3, 4, 5});
    r.stakes = 0x01020304;
    r.baseFromDraw = true;
    const QByteArray b = encoded(r);
    // The layout checked below is: byte 0 holds the comment length, bytes 1..255 hold the comment
    // padded with zeros, byte 256 is the from-draw flag, 257..261 hold the start numbers, 262..266
    // the current numbers, byte 267 stays zero, 268..271 hold the step and 272..275 the stakes.
    ASSERT_EQ(b.size(), kRegularRecordSize);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b.mid(1, 3), toCp1251(QStringLiteral("Ряд")));
    EXPECT_EQ(b.mid(4, 252), QByteArray(252, '\0'));
    EXPECT_EQ(b[256], 1);
    EXPECT_EQ(b.mid(257, 5), QByteArray("\x03\x11\x19\x28\x45", 5));
    EXPECT_EQ(b.mid(262, 5), QByteArray("\x01\x02\x03\x04\x05", 5));
    EXPECT_EQ(b[267], 0);
    // The step -5 is stored as a little-endian 32-bit two's complement value.
    EXPECT_EQ(b.mid(268, 4), QByteArray("\xFB\xFF\xFF\xFF", 4));
    // The stakes value 0x01020304 comes out as 04 03 02 01, which is little-endian.
    EXPECT_EQ(b.mid(272, 4), QByteArray("\x04\x03\x02\x01", 4));
    RegularRecord back;
    ASSERT_TRUE(decodeRegular(b.constData(), back));
    // Decoding the same bytes gives back a record equal to the one encoded, including the Cyrillic
    // comment.
    EXPECT_EQ(back, r);
}

TEST(Regulars, ACommentKeepsEveryByteThroughDecodingAndEncoding)
{
    // A tables file written elsewhere may hold the byte Windows-1251 leaves
    // undefined; saving the tables must not turn it into "?".
    QByteArray b = encoded(regular(QStringLiteral("abc"), {1, 2, 3, 4, 5}, 1));
    // Byte 2 is the second comment character, so the comment now holds that byte where "b" was.
    // Re-encoding must reproduce the input exactly.
    b[2] = '\x98';
    RegularRecord r;
    ASSERT_TRUE(decodeRegular(b.constData(), r));
    EXPECT_EQ(encoded(r), b);
}

TEST(Regulars, DecodingRefusesWhatNoRegularHolds)
{
    // Each case patches bytes at an offset from the layout tested above, and then checks whether
    // the decode is accepted.
    const RegularRecord good = regular(QStringLiteral("g"), {1, 2, 3, 4, 5}, 1);
    struct Case {
        const char* what;
        int offset;
        QByteArray bytes;
        bool accepted;
    } const cases[] = {
        {"step 70", 268, QByteArray("\x46\0\0\0", 4), false},
        {"step -70", 268, QByteArray("\xBA\xFF\xFF\xFF", 4), false},
        {"step 69", 268, QByteArray("\x45\0\0\0", 4), true},
        {"step -69", 268, QByteArray("\xBB\xFF\xFF\xFF", 4), true},
        {"start number 0", 257, QByteArray("\0", 1), false},
        {"start number 70", 258, QByteArray("\x46", 1), false},
        {"start number repeated", 258, QByteArray("\x01", 1), false},
        {"current number 70", 266, QByteArray("\x46", 1), false},
        {"current number repeated", 262, QByteArray("\x05", 1), false},
        {"base byte 2", 256, QByteArray("\x02", 1), false},
        {"stakes negative", 272, QByteArray("\xFF\xFF\xFF\xFF", 4), false},
        {"comment length 255", 0, QByteArray("\xFF", 1), true},
        {"zero start of a constant regular", 257, QByteArray(5, '\0'), false},
    };
    // Every case starts from a fresh encoding of the valid record, so only one field is damaged at
    // a time.
    for (const Case& c : cases) {
        QByteArray b = encoded(good);
        // The cases find out the rules of the decoder. Steps of -69..69 are accepted and ±70 are
        // refused. Numbers must be 1..69 and distinct within start and within current. The base
        // byte must be 0 or 1, and stakes must not be negative. A length of 255 is accepted
        // because it only reads the zero padding.
        b.replace(c.offset, c.bytes.size(), c.bytes);
        // The target is pre-filled with a marker comment, so a refusal can be shown to leave the
        // output record untouched.
        RegularRecord r = good;
        r.comment = QStringLiteral("untouched");
        QString fault;
        EXPECT_EQ(decodeRegular(b.constData(), r, &fault), c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(r.comment, QStringLiteral("untouched")) << c.what;
            // Each refusal must also give a non-empty reason through the optional fault string.
            EXPECT_FALSE(fault.isEmpty()) << c.what;
        }
    }
    // A regular that starts from the draw has no numbers until its first stake.
    RegularRecord fromDraw = regular(QStringLiteral("d"), {0, 0, 0, 0, 0}, 2, true);
    RegularRecord back;
    EXPECT_TRUE(decodeRegular(encoded(fromDraw).constData(), back));
    EXPECT_EQ(back, fromDraw);
    // A start of all zeros is shown as an empty cell and not as a row of zeros.
    EXPECT_EQ(regularCellText(back, RegularColStart), QString());
}

TEST(Regulars, CreationMakesOneRegularPerSelectedCombinationOnlyForAConstantStart)
{
    const std::vector<ListedComb> three{{2, comb({5, 4, 3, 2, 1})}, {7, comb({10, 11, 12, 13, 14})},
                                        {9, comb({20, 21, 22, 23, 24})}};
    // With three combinations selected the draft gets the default comment and step 1, is not based
    // on a draw, and has no single start, so start is the empty TComb.
    RegularDraft draft = prepareRegularDraft(three);
    EXPECT_EQ(draft.comment, QStringLiteral("Регулярная ставка"));
    EXPECT_EQ(draft.step, 1);
    EXPECT_FALSE(draft.baseFromDraw);
    EXPECT_EQ(draft.start, TComb{});
    draft.comment = QStringLiteral("Ряд");
    draft.step = 3;
    // The result is one regular for each selected combination. The list number of each is added to
    // the comment in parentheses, and its numbers are sorted: 5 4 3 2 1 becomes the start 1 2 3 4
    // 5. Current equals start, and stakes is 0.
    const std::vector<RegularRecord> made = regularsFromDraft(draft, three);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].comment, QStringLiteral("Ряд (2)"));
    EXPECT_EQ(made[1].comment, QStringLiteral("Ряд (7)"));
    EXPECT_EQ(made[2].comment, QStringLiteral("Ряд (9)"));
    EXPECT_EQ(made[0].start, comb({1, 2, 3, 4, 5}));
    EXPECT_EQ(made[0].current, made[0].start);
    EXPECT_EQ(made[2].step, 3);
    EXPECT_EQ(made[2].stakes, 0);

    draft.baseFromDraw = true;
    // A regular based on a draw ignores the selected numbers, so it is created only once and the
    // comment is used without a suffix.
    ASSERT_EQ(regularsFromDraft(draft, three).size(), 1u);
    EXPECT_EQ(regularsFromDraft(draft, three)[0].comment, QStringLiteral("Ряд"));

    // One selected: it is the start. None selected: the typed start.
    const RegularDraft one = prepareRegularDraft({{4, comb({9, 8, 7, 6, 5})}});
    // A single selected combination becomes the draft's start in sorted order. With nothing
    // selected, the start typed into the draft is used as it is.
    EXPECT_EQ(one.start, comb({5, 6, 7, 8, 9}));
    RegularDraft typed = prepareRegularDraft({});
    typed.start = comb({1, 2, 3, 10, 20});
    const std::vector<RegularRecord> fromTyped = regularsFromDraft(typed, {});
    ASSERT_EQ(fromTyped.size(), 1u);
    EXPECT_EQ(fromTyped[0].current, comb({1, 2, 3, 10, 20}));
}

TEST(Regulars, CommentsAreUniqueWithLetterCaseCountingAndGeneratedOnesAreCheckedToo)
{
    Regulars regulars;
    // Comments are compared with letter case counting. The same spelling is refused, but "ряд"
    // differs from "Ряд" only in case and is accepted.
    regulars.append({regular(QStringLiteral("Ряд"), {1, 2, 3, 4, 5}, 1)});
    EXPECT_THROW(regulars.append({regular(QStringLiteral("Ряд"), {1, 2, 3, 4, 6}, 1)}), Error);
    regulars.append({regular(QStringLiteral("ряд"), {1, 2, 3, 4, 6}, 1)});
    EXPECT_EQ(regulars.count(), 2);

    // "Ряд (7)" exists: the three made from "Ряд" are refused together.
    regulars.append({regular(QStringLiteral("Ряд (7)"), {1, 2, 3, 4, 7}, 1)});
    RegularDraft draft;
    draft.comment = QStringLiteral("Ряд");
    const std::vector<ListedComb> three{{2, comb({1, 2, 3, 4, 5})}, {7, comb({10, 11, 12, 13, 14})},
                                        {9, comb({20, 21, 22, 23, 24})}};
    // The draft's comment gives "Ряд (2)", "Ряд (7)" and "Ряд (9)", and the middle one collides
    // with the regular added just before.
    const std::vector<RegularRecord> made = regularsFromDraft(draft, three);
    // takenComment reports a comment of the batch that is already taken. append refuses the whole
    // batch with that comment in its error text, so the count stays at 3 and none of the three is
    // added.
    EXPECT_EQ(regulars.takenComment(made), QStringLiteral("Ряд (7)"));
    try {
        regulars.append(made);
        ADD_FAILURE() << "a generated comment that exists was taken";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Ряд (7)"))) << e.text().toStdString();
    }
    EXPECT_EQ(regulars.count(), 3);
    // Two new ones alike are refused as well.
    EXPECT_EQ(regulars.takenComment({regular(QStringLiteral("x"), {1, 2, 3, 4, 5}, 1),
                                     regular(QStringLiteral("x"), {1, 2, 3, 4, 6}, 1)}),
              QStringLiteral("x"));
    // A constant regular without numbers would not read back.
    EXPECT_THROW(regulars.append({regular(QStringLiteral("empty"), {0, 0, 0, 0, 0}, 1)}), Error);
}

TEST(Regulars, RemovesFromTheLastAndRefusesAnUnknownIndexBeforeRemovingAny)
{
    Regulars regulars;
    regulars.setRows({regular(QStringLiteral("a"), {1, 2, 3, 4, 5}, 1), regular(QStringLiteral("b"), {1, 2, 3, 4, 6}, 1),
                      regular(QStringLiteral("c"), {1, 2, 3, 4, 7}, 1)});
    // Index 3 does not exist. The whole request is refused before index 0 is removed.
    EXPECT_THROW(regulars.remove({0, 3}), Error);
    EXPECT_EQ(regulars.count(), 3);
    // Indices refer to the rows as they were. Removing 2 before 0 keeps the lower index pointing
    // at the same row, so "b" is the one that remains.
    regulars.remove({2, 0});
    ASSERT_EQ(regulars.count(), 1);
    EXPECT_EQ(regulars.at(0).comment, QStringLiteral("b"));
}

TEST(Regulars, FileRoundTripsAndAPartialLoadKeepsWhatWasReadAndNeverOverwrites)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("Zircon_5x69.ltb"));
    Regulars regulars;
    // A file that does not exist loads as an empty list and still counts as loaded whole, so a
    // later save is allowed.
    regulars.load(path);
    EXPECT_TRUE(regulars.isEmpty());
    EXPECT_TRUE(regulars.loadedWhole());
    const std::vector<RegularRecord> rows{regular(QStringLiteral("a"), {1, 2, 3, 4, 5}, 1),
                                          regular(QStringLiteral("b"), {0, 0, 0, 0, 0}, -4, true)};
    regulars.setRows(rows);
    regulars.save(path);
    // The file is the encoded records back to back, with no header or separator.
    EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.ltb")), encoded(rows[0]) + encoded(rows[1]));
    Regulars again;
    again.load(path);
    EXPECT_EQ(again.rows(), rows);

    struct Damage {
        const char* what;
        QByteArray tail;
    } const damages[] = {
        {"a step of 70", [] {
             QByteArray b = encoded(regular(QStringLiteral("c"), {1, 2, 3, 4, 5}, 1));
             // Sets the low byte of the step to 70, which is outside the accepted range.
             b[268] = 70;
             return b;
         }()},
        {"a repeated comment", encoded(regular(QStringLiteral("a"), {1, 2, 3, 4, 9}, 1))},
        {"a torn last record", QByteArray(100, '\x01')},
    };
    // Each damage makes a third record follow two good ones. Loading throws, but keeps the two
    // rows already read.
    for (const Damage& d : damages) {
        const QByteArray file = encoded(rows[0]) + encoded(rows[1]) + d.tail;
        dir.write(QStringLiteral("Zircon_5x69.ltb"), file);
        Regulars partial;
        try {
            partial.load(path);
            ADD_FAILURE() << d.what << " was read";
        } catch (const Error& e) {
            // Only a full-size bad record is named by its one-based position, №3. The error text
            // for a torn tail is not checked.
            if (d.tail.size() == kRegularRecordSize) {
                EXPECT_TRUE(e.text().contains(QStringLiteral("№3"))) << d.what << ": " << e.text().toStdString();
            }
        }
        EXPECT_EQ(partial.rows(), rows) << d.what;
        // After a partial load the list is marked as not whole. Even after clear(), save refuses,
        // so the damaged file on disk is never overwritten with fewer rows.
        EXPECT_FALSE(partial.loadedWhole());
        partial.clear();
        EXPECT_THROW(partial.save(path), Error) << d.what;
        EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.ltb")), file) << d.what;
    }
}

TEST(Regulars, TestReplaysTheLatestDrawsAndBringsTheOffsetBack)
{
    TempDir dir;
    // Offset 1 hides draw 105 at the start of the run.
    DrawArchive archive = archiveOf(dir, 6);  // draws 100..105
    archive.setDrawsOffset(1);
    TStatList stats;
    stats.Config.Cost = 2 * kCurrencyScale;
    Regulars regulars;
    regulars.setRows({regular(QStringLiteral("walk"), {65, 66, 67, 68, 69}, 1),
                      regular(QStringLiteral("skip"), {10, 20, 30, 40, 50}, 1),
                      regular(QStringLiteral("draw"), {0, 0, 0, 0, 0}, 0, true)});
    std::vector<int> offsets;
    std::vector<StakeRecord> stakes;
    RegularTestSteps steps;
    // The callback both logs the value and applies it to the archive, standing in for the caller
    // that moves the visible draws.
    steps.setOffset = [&](int v) {
        offsets.push_back(v);
        archive.setDrawsOffset(v);
    };
    steps.addStake = [&](const StakeRecord& s) { stakes.push_back(s); };
    // Regulars 2 and 0 are run over 3 past draws with a list size of 12. "skip" is not selected
    // and keeps its 0 stakes.
    const RegularTestResult result = regulars.test({2, 0}, 3, archive, 12, stats, steps);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.passes, 3);
    EXPECT_EQ(result.stakes, 6);
    // The run steps back to offsets 3, 2 and 1, which is the count plus the starting offset, down
    // to the starting offset plus one. The final 1 restores the offset the archive had before the
    // run.
    EXPECT_EQ(offsets, (std::vector<int>{3, 2, 1, 1}));
    EXPECT_EQ(archive.drawsOffset(), 1);
    // Three passes of two regulars give six stakes. The draw regular restarts from the newest
    // visible draw on each pass, while the walk keeps moving from its own numbers.
    ASSERT_EQ(stakes.size(), 6u);
    // In list order for each offset: the walk, then the draw's numbers of
    // the newest visible draw (offset v shows draw 105 - v), for the draw
    // after it.
    const std::vector<std::pair<int, TComb>> expected{
        {103, comb({1, 66, 67, 68, 69})}, {103, comb({4, 9, 22, 42, 58})},
        {104, comb({1, 2, 67, 68, 69})}, {104, comb({5, 9, 23, 43, 57})},
        {105, comb({1, 2, 3, 68, 69})},  {105, comb({6, 9, 24, 44, 56})}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(stakes[i].drawNumber, expected[i].first) << i;
        const auto& n = stakes[i].numbers.nums;
        EXPECT_EQ(comb({n[0], n[1], n[2], n[3], n[4]}), expected[i].second) << i;
        EXPECT_EQ(stakes[i].kind, StakeKind::Regular);
        EXPECT_EQ(stakes[i].listSize, 12);
        // None of these stakes is checked, so each profit is minus the cost of 2 set in stats.
        EXPECT_EQ(stakes[i].profit, -2 * kCurrencyScale);
    }
    // Only the walk's three advances remain, and the draw regular counts three stakes as well.
    EXPECT_EQ(regulars.at(0).current, comb({1, 2, 3, 68, 69}));
    EXPECT_EQ(regulars.at(0).stakes, 3);
    EXPECT_EQ(regulars.at(1).stakes, 0);
    EXPECT_EQ(regulars.at(2).stakes, 3);
}

TEST(Regulars, AFailedAdditionEndsTheTestWithTheOffsetBackAndTheRegularUnmoved)
{
    TempDir dir;
    DrawArchive archive = archiveOf(dir, 6);
    Regulars regulars;
    regulars.setRows({regular(QStringLiteral("a"), {1, 2, 3, 4, 5}, 1), regular(QStringLiteral("b"), {1, 2, 3, 4, 6}, 2)});
    std::vector<int> offsets;
    int calls = 0;
    RegularTestSteps steps;
    steps.setOffset = [&](int v) {
        offsets.push_back(v);
        archive.setDrawsOffset(v);
    };
    steps.addStake = [&](const StakeRecord&) {
        // The fourth addition fails. Pass one at offset 4 adds "a" and "b" (calls 1 and 2), and
        // pass two at offset 3 adds "a" (call 3) and then fails on "b".
        if (++calls == 4)
            throw Error(QStringLiteral("disk full"));
    };
    // The error is caught and reported in the result instead of being thrown, and its text becomes
    // the failure.
    const RegularTestResult result = regulars.test({0, 1}, 4, archive, 0, TStatList(), steps);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.failure, QStringLiteral("disk full"));
    EXPECT_EQ(result.stakes, 3);
    // After the failure no further offset is tried, and the offset goes straight back to the
    // starting 0.
    EXPECT_EQ(offsets, (std::vector<int>{4, 3, 0}));
    EXPECT_EQ(archive.drawsOffset(), 0);
    EXPECT_EQ(regulars.at(0).stakes, 2);
    EXPECT_EQ(regulars.at(1).stakes, 1);
    // "b" keeps only its first advance by 2, from 1 2 3 4 6 to 3 4 5 6 8. The advance whose stake
    // failed is not kept.
    EXPECT_EQ(regulars.at(1).current, comb({3, 4, 5, 6, 8}));

    // A count beyond the archive or an unknown regular moves nothing.
    offsets.clear();
    // Six passes over six stored draws, zero passes, and the unknown index 5 are each refused
    // before setOffset is ever called.
    EXPECT_THROW(regulars.test({0}, 6, archive, 0, TStatList(), steps), Error);
    EXPECT_THROW(regulars.test({0}, 0, archive, 0, TStatList(), steps), Error);
    EXPECT_THROW(regulars.test({5}, 2, archive, 0, TStatList(), steps), Error);
    EXPECT_TRUE(offsets.empty());
}
