/*
 * Tests the layout of how often each number falls in a window of draws, and the comparison lists
 * built from the same counts. countLayoutNumbers gives one entry per number (number, count, draw
 * number of its last hit) in first-met order, walking newest first. LayoutModel arranges these
 * entries into a grid: rows are counts, columns are last-hit draw numbers, and row 0 and column 0
 * are headers. A number that falls in the draw following the window is shown in brackets and
 * marked. rebuild skips unchanged inputs unless forced. LayoutComparisons keeps one list per
 * window length under the same rebuild rule.
 */
#include <gtest/gtest.h>

#include "core/DrawArchive.h"
#include "core/Error.h"
#include "support/DrawFixtures.h"
#include "support/TempDir.h"
#include "views/LayoutComparison.h"
#include "views/LayoutModel.h"

using namespace zircon;
using zircon::test::makeDraw;
using zircon::test::TempDir;

namespace {

// Oldest first. Draw 4 follows draw 3, so with offset 1 its numbers are marked.
const TDrawsArray kDraws = {
    makeDraw(1, {1, 2, 3, 4, 5}),
    makeDraw(2, {1, 6, 7, 8, 9}),
    makeDraw(3, {1, 2, 10, 11, 12}),
    makeDraw(4, {3, 20, 21, 22, 23}),
};

// build takes the archive, the offset back from the newest draw and the window length.
LayoutModel layoutOf(const TDrawsArray& draws, int offset, int length)
{
    LayoutModel layout;
    layout.build(draws, offset, length);
    return layout;
}

// The whole grid, row by row, cells joined by "|".
std::vector<QString> gridOf(const LayoutModel& layout)
{
    std::vector<QString> rows;
    for (int r = 0; r < layout.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < layout.columnCount(); ++c)
            cells.append(layout.cellText(c, r));
        rows.push_back(cells.join(u'|'));
    }
    return rows;
}

// Writes the draws to a file in the temporary directory and sets the offset, so rebuild sees an
// archive as the program loads one.
DrawArchive archiveOf(const TempDir& dir, const TDrawsArray& draws, int offset)
{
    DrawArchive archive;
    archive.store(dir.file(QStringLiteral("archive.ldr")), draws);
    archive.setDrawsOffset(offset);
    return archive;
}

}  // namespace

TEST(LayoutModelTest, EntriesCountTheWindowInFirstMetOrder)
{
    // Index 2 (draw 3) and length 3 take draws 1 to 3 newest first: 1, 2, 10, 11 and 12 from draw
    // 3, then 6 to 9 from draw 2, then 3, 4 and 5 from draw 1. Each entry keeps the draw number of
    // its newest hit, so 1 gives {1, 3, 3}.
    const std::vector<LayoutEntry> entries = countLayoutNumbers(kDraws, 2, 3);
    const std::vector<LayoutEntry> expected = {
        {1, 3, 3}, {2, 2, 3}, {10, 1, 3}, {11, 1, 3}, {12, 1, 3}, {6, 1, 2},
        {7, 1, 2}, {8, 1, 2}, {9, 1, 2},  {3, 1, 1},  {4, 1, 1},  {5, 1, 1},
    };
    EXPECT_EQ(entries, expected);
    // The counts add up to five numbers per draw of the window.
    int total = 0;
    for (const LayoutEntry& e : entries)
        total += e.count;
    EXPECT_EQ(total, 15);
}

TEST(LayoutModelTest, GridArrangesCountsByLastDrawAndMarksTheFollowingDraw)
{
    // Offset 1 makes draw 3 current, so the window is draws 1 to 3 and draw 4 is the following
    // draw. Column headers are last-hit draws 3, 2, 1, and row headers are counts 3, 2, 1. The
    // number 3 is in draw 4, so it is bracketed in row "1", column "1".
    const LayoutModel layout = layoutOf(kDraws, 1, 3);
    const std::vector<QString> expected = {
        QStringLiteral("|3|2|1"),
        QStringLiteral("3|1||"),
        QStringLiteral("2|2||"),
        QStringLiteral("1|10, 11, 12|6, 7, 8, 9|[3], 4, 5"),
    };
    EXPECT_EQ(gridOf(layout), expected);
    // The bracketed cell is column 3, row 3; the cell at column 1, row 3 holds only unmarked
    // numbers.
    EXPECT_TRUE(layout.marked(3, 3));
    EXPECT_FALSE(layout.marked(1, 3));
}

TEST(LayoutModelTest, WindowLongerThanTheArchiveUsesItAllAndOffsetZeroMarksNothing)
{
    const LayoutModel layout = layoutOf(kDraws, 0, 100);
    int total = 0;
    for (const LayoutEntry& e : layout.entries())
        total += e.count;
    // Offset 0 with length 100 takes all four draws, giving 20 hits, and there is no later draw to
    // mark.
    EXPECT_EQ(total, 20);
    for (int r = 0; r < layout.rowCount(); ++r)
        for (int c = 0; c < layout.columnCount(); ++c)
            EXPECT_FALSE(layout.marked(c, r)) << c << "," << r;
    // 3 fell in draws 1 and 4: row "2", column "4".
    EXPECT_EQ(layout.cellText(1, 0), QStringLiteral("4"));
    int row2 = -1;
    for (int r = 1; r < layout.rowCount(); ++r)
        if (layout.cellText(0, r) == QStringLiteral("2"))
            row2 = r;
    ASSERT_GT(row2, 0);
    EXPECT_EQ(layout.cellText(1, row2), QStringLiteral("3"));
}

TEST(LayoutModelTest, TenDrawsOfDistinctNumbersGiveAtMostTenColumns)
{
    TDrawsArray draws;
    for (int i = 0; i < 10; ++i) {
        const auto b = static_cast<uint8_t>(i * 5 + 1);
        draws.push_back(makeDraw(100 + i, {b, static_cast<uint8_t>(b + 1), static_cast<uint8_t>(b + 2),
                                           static_cast<uint8_t>(b + 3), static_cast<uint8_t>(b + 4)}));
    }
    // Each number falls once, so there is one count row plus the header (2 rows) and ten last-draw
    // columns plus the header (11 columns).
    const LayoutModel layout = layoutOf(draws, 0, 10);
    EXPECT_EQ(layout.entries().size(), 50u);
    EXPECT_EQ(layout.columnCount(), 11);
    EXPECT_EQ(layout.rowCount(), 2);
}

TEST(LayoutModelTest, EmptyArchiveGivesAnEmptyTwoByTwoGrid)
{
    const LayoutModel layout = layoutOf({}, 0, 100);
    EXPECT_EQ(layout.rowCount(), 2);
    EXPECT_EQ(layout.columnCount(), 2);
    EXPECT_EQ(gridOf(layout), (std::vector<QString>{QStringLiteral("|"), QStringLiteral("|")}));
    EXPECT_TRUE(layout.filterValues({0, 0, 1, 1}).empty());
}

TEST(LayoutModelTest, FilterValuesReadEveryPieceOfTheSelectedCells)
{
    const LayoutModel layout = layoutOf(kDraws, 1, 3);
    // Column by column, top to bottom within a column; the bracket is taken off.
    const ViewFilterValues values = layout.filterValues({1, 1, 3, 3});
    EXPECT_EQ(values.values, (std::vector<int>{1, 2, 10, 11, 12, 6, 7, 8, 9, 3, 4, 5}));
    EXPECT_EQ(values.items.at(9), QStringLiteral("3"));
    // Headers give nothing.
    EXPECT_TRUE(layout.filterValues({0, 0, 0, 3}).empty());
    EXPECT_TRUE(layout.filterValues({1, 0, 3, 0}).empty());
    // An empty cell alone gives nothing.
    EXPECT_TRUE(layout.filterValues({2, 1, 3, 2}).empty());
}

TEST(LayoutModelTest, RebuildSkipsUnchangedInputsAndRetriesAFailedBuild)
{
    TempDir dir;
    DrawArchive archive = archiveOf(dir, kDraws, 1);
    LayoutModel layout;
    // The first call builds. The same archive and length without force are skipped (false), force
    // rebuilds, and a new length builds again.
    EXPECT_TRUE(layout.rebuild(archive, 3, false));
    EXPECT_FALSE(layout.rebuild(archive, 3, false));
    EXPECT_TRUE(layout.rebuild(archive, 3, true));
    EXPECT_TRUE(layout.rebuild(archive, 2, false));

    // A refused length keeps the last layout and is not remembered as built.
    EXPECT_THROW(layout.rebuild(archive, 0, false), Error);
    // The key {4, 1, 2} records offset 1 and length 2 of the last successful build, so a later
    // call with valid input is compared against it.
    EXPECT_EQ(layout.lastBuild(), (LayoutBuildKey{4, 1, 2}));
    archive.setDrawsOffset(0);
    // A changed archive offset alone is enough to rebuild without force.
    EXPECT_TRUE(layout.rebuild(archive, 2, false));
    EXPECT_EQ(layout.lastBuild(), (LayoutBuildKey{4, 0, 2}));
}

TEST(LayoutModelTest, CellColoursFollowGradientChequerAndMarks)
{
    struct Case {
        int column;
        int row;
        int columns;
        int rows;
        bool gradient;
        bool marked;
        TRgb expected;
    };
    // Fields are column, row, grid columns, grid rows, gradient switch and mark. A marked cell
    // keeps its colour with or without the gradient. In the gradient cases column/columns equals
    // row/rows; the shade is 255 - 155 times that fraction for red and green and 100 + 155 times
    // it for blue, rounded half to even. Without the gradient the cases agree with blocks of five
    // columns by five rows alternating between two colours.
    const Case cases[] = {
        {1, 1, 4, 4, true, true, {0x00, 0xFF, 0x00}},
        {1, 1, 4, 4, false, true, {0x00, 0xFF, 0x00}},
        // 255 - 155/4 = 216.25, 100 + 155/4 = 138.75
        {1, 1, 4, 4, true, false, {216, 216, 139}},
        // 255 - 46.5 = 208.5 and 100 + 46.5 = 146.5: halves go to the even neighbour
        {3, 3, 10, 10, true, false, {208, 208, 146}},
        // 255 - 77.5 = 177.5 goes up to the even 178
        {1, 2, 2, 4, true, false, {178, 178, 178}},
        {1, 1, 10, 10, false, false, {0xEA, 0xFF, 0xEA}},
        {6, 1, 10, 10, false, false, {0xFF, 0xEA, 0xEA}},
        {1, 6, 10, 10, false, false, {0xFF, 0xEA, 0xEA}},
        {6, 6, 10, 10, false, false, {0xEA, 0xFF, 0xEA}},
        {11, 5, 20, 20, false, false, {0xEA, 0xFF, 0xEA}},
        {96, 1, 100, 100, false, false, {0xFF, 0xEA, 0xEA}},
        {96, 96, 100, 100, false, false, {0xEA, 0xFF, 0xEA}},
    };
    for (const Case& c : cases) {
        const TRgb got = layoutCellColour(c.column, c.row, c.columns, c.rows, c.gradient, c.marked);
        EXPECT_EQ(got, c.expected) << c.column << "," << c.row << " got " << int(got.r) << " " << int(got.g) << " "
                                   << int(got.b);
    }
}

TEST(LayoutComparisonTest, ListsGroupNumbersByCountWithTheWindowCaption)
{
    // Index 2 and length 2 take draws 2 and 3. Number 1 falls twice, and the rest once, listed
    // newest draw first; the caption names the first and last draw of the window.
    const LayoutComparison list = buildLayoutComparison(kDraws, 2, 2);
    EXPECT_EQ(list.caption, QStringLiteral("2 - 3"));
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].count, 2);
    EXPECT_EQ(list.rows[0].numbers, QStringLiteral("1"));
    EXPECT_EQ(list.rows[1].count, 1);
    EXPECT_EQ(list.rows[1].numbers, QStringLiteral("2, 10, 11, 12, 6, 7, 8, 9"));

    // A window longer than the archive starts at its oldest draw.
    EXPECT_EQ(buildLayoutComparison(kDraws, 3, 50).caption, QStringLiteral("1 - 4"));
    // An empty archive passed with index -1 gives no rows.
    EXPECT_TRUE(buildLayoutComparison({}, -1, 50).rows.empty());
}

TEST(LayoutComparisonTest, AChangedLengthWaitsForAForcedBuild)
{
    TempDir dir;
    DrawArchive archive = archiveOf(dir, kDraws, 0);
    LayoutComparisons lists;
    // One list is built per window length. With offset 0 and length 1 the window is draw 4 alone.
    EXPECT_TRUE(lists.rebuild(archive, {1, 2, 3, 4, 5}, false));
    EXPECT_EQ(lists.list(0).caption, QStringLiteral("4 - 4"));
    // A changed length without force is not built and leaves the old captions in place; the forced
    // call applies it.
    EXPECT_FALSE(lists.rebuild(archive, {2, 2, 3, 4, 5}, false));
    EXPECT_EQ(lists.list(0).caption, QStringLiteral("4 - 4"));
    EXPECT_TRUE(lists.rebuild(archive, {2, 2, 3, 4, 5}, true));
    EXPECT_EQ(lists.list(0).caption, QStringLiteral("3 - 4"));
    archive.setDrawsOffset(2);
    // A changed offset rebuilds without force. Offset 2 makes draw 2 current, so length 5 reaches
    // back to draw 1.
    EXPECT_TRUE(lists.rebuild(archive, {2, 2, 3, 4, 5}, false));
    EXPECT_EQ(lists.list(4).caption, QStringLiteral("1 - 2"));
    // A zero length throws Error and leaves the lists from the last build unchanged.
    EXPECT_THROW(lists.rebuild(archive, {2, 0, 3, 4, 5}, true), Error);
    EXPECT_EQ(lists.list(4).caption, QStringLiteral("1 - 2"));
}
