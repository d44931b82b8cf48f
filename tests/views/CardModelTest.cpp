#include <gtest/gtest.h>

#include "support/DrawFixtures.h"
#include "views/CardModel.h"

using namespace zircon;
using zircon::test::makeDraw;

namespace {

// The archive is oldest first; the card shows the newest draw in row 1.
CardModel cardOf(const TDrawsArray& draws)
{
    CardModel card;
    card.rebuild(draws);
    return card;
}

}  // namespace

TEST(CardModelTest, RowsHoldTheArchiveNewestFirstWithHeaders)
{
    const CardModel card = cardOf({makeDraw(100, {1, 2, 3, 4, 5}, 7), makeDraw(101, {69, 10, 20, 30, 40}, 26)});
    EXPECT_EQ(card.rowCount(), 3);
    EXPECT_EQ(card.cellText(0, 0), QString());
    EXPECT_EQ(card.cellText(1, 0), QStringLiteral("1"));
    EXPECT_EQ(card.cellText(69, 0), QStringLiteral("69"));
    EXPECT_EQ(card.cellText(70, 0), QStringLiteral("E"));
    EXPECT_EQ(card.cellText(0, 1), QStringLiteral("101"));
    EXPECT_EQ(card.cellText(69, 1), QStringLiteral("69"));
    EXPECT_EQ(card.cellText(70, 1), QStringLiteral("26"));
    EXPECT_EQ(card.cellText(1, 1), QString());
    EXPECT_EQ(card.cellText(0, 2), QStringLiteral("100"));
    EXPECT_EQ(card.cellText(3, 2), QStringLiteral("3"));
    EXPECT_EQ(card.cellText(70, 2), QStringLiteral("7"));
    // Every row holds exactly its draw's five main numbers.
    for (int r = 1; r <= 2; ++r) {
        int filled = 0;
        for (int c = 1; c <= 69; ++c)
            filled += card.filled(c, r) ? 1 : 0;
        EXPECT_EQ(filled, 5) << r;
    }
}

TEST(CardModelTest, EmptyArchiveShowsTheHeaderAndOneEmptyRow)
{
    const CardModel card = cardOf({});
    EXPECT_EQ(card.rowCount(), 2);
    EXPECT_EQ(card.drawCount(), 0);
    for (int c = 0; c < CardModel::kColumns; ++c)
        EXPECT_TRUE(card.cellText(c, 1).isEmpty()) << c;
    EXPECT_EQ(card.cellText(70, 0), QStringLiteral("E"));
}

TEST(CardModelTest, NumbersOutsideTheMainRangeAreNotWritten)
{
    const CardModel card = cardOf({makeDraw(5, {0, 70, 200, 12, 13})});
    int filled = 0;
    for (int c = 1; c <= 69; ++c)
        filled += card.filled(c, 1) ? 1 : 0;
    EXPECT_EQ(filled, 2);
}

TEST(CardModelTest, ColourClassesFollowSequencesAndChannels)
{
    // Rows (newest first): 1: draw 3, 2: draw 2, 3: draw 1.
    const CardModel card = cardOf({
        makeDraw(1, {10, 30, 50, 60, 66}),
        makeDraw(2, {10, 11, 40, 68, 69}),
        makeDraw(3, {10, 25, 45, 55, 1}),
    });
    const CardColourOptions both{true, true};
    struct Case {
        int column;
        int row;
        CardColourOptions options;
        CardCellColour expected;
    };
    const Case cases[] = {
        {10, 3, both, CardCellColour::Lime},     // 10 again in the next draw, no neighbour
        {10, 2, both, CardCellColour::Yellow},   // 10 in the draws around, 11 beside it
        {10, 1, both, CardCellColour::Lime},     // 10 in the draw before
        {11, 2, both, CardCellColour::Aqua},     // only the neighbour 10
        {69, 2, both, CardCellColour::Aqua},     // 68 beside it; column 70 never counts
        {68, 2, both, CardCellColour::Aqua},
        {30, 3, both, CardCellColour::Channel},  // an isolated hit
        {31, 3, both, CardCellColour::Channel},  // an empty cell in its channel band
        {30, 3, {false, true}, CardCellColour::Plain},   // isolated hit with channels off
        {10, 2, {false, true}, CardCellColour::Yellow},  // sequences do not need channels
        {10, 2, {true, false}, CardCellColour::Channel}, // sequences off
        {10, 2, {false, false}, CardCellColour::Plain},
        {70, 2, both, CardCellColour::Plain},    // the extra number keeps the default background
        {0, 2, both, CardCellColour::Header},
        {5, 0, both, CardCellColour::Header},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(card.cellColour(c.column, c.row, c.options)), static_cast<int>(c.expected))
            << "column " << c.column << " row " << c.row;
}

TEST(CardModelTest, FilterActionsNeedAMainNumberSelection)
{
    struct Case {
        int left;
        int right;
        bool expected;
    };
    const Case cases[] = {{1, 69, true}, {5, 5, true}, {0, 3, false}, {60, 70, false}, {0, 70, false}, {70, 70, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CardModel::filterableColumns(c.left, c.right), c.expected) << c.left << ".." << c.right;
}

TEST(CardModelTest, FilterValuesWalkColumnsAndTakeEachNumberOnce)
{
    // Rows (newest first): 1: {2, 5, 9, ...}, 2: {5, 7, ...}, 3: {2, 5, ...}.
    const CardModel card = cardOf({
        makeDraw(1, {2, 5, 40, 50, 60}),
        makeDraw(2, {5, 7, 41, 51, 61}),
        makeDraw(3, {9, 5, 2, 52, 62}),
    });
    const ViewFilterValues values = card.filterValues({1, 1, 9, 3});
    EXPECT_EQ(values.values, (std::vector<int>{2, 5, 7, 9}));
    EXPECT_EQ(values.description(), QStringLiteral("2; 5; 7; 9"));

    // A rectangle of empty cells holds no value.
    EXPECT_TRUE(card.filterValues({20, 1, 30, 3}).empty());
    // Draw numbers and extra numbers never reach the filter.
    EXPECT_TRUE(card.filterValues({0, 1, 0, 3}).empty());
    EXPECT_TRUE(card.filterValues({70, 1, 70, 3}).empty());
    EXPECT_TRUE(card.filterValues({5, 3, 5, 1}).empty());
}
