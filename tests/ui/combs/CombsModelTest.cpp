/*
 * Checks that CombsModel shows a CombList as a read-only table with a running number, the five
 * numbers and their sum, in the list's stored order. While colouring is on, the number cells take
 * their background from ChannelColour, using a channel size read through a callback. refresh()
 * resets the model only when the entry count has changed and otherwise emits dataChanged. The
 * fixture fills a three-entry list in SetUp and each test builds its own model over it. The last
 * test checks the model over a generated full set.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "core/Grouping.h"
#include "core/Lottery.h"
#include "ui/combs/CombsModel.h"
#include "workbench/CombGeneration.h"
#include "workbench/CombList.h"

namespace zircon {
namespace {

// Keeps the arguments in the order given, so the tests can store unsorted combinations such as 69,
// 11, 21, 31, 41.
TComb comb(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e)
{
    return TComb{{a, b, c, d, e}};
}

// Expected background for number n with channels of `size` numbers, turned from TRgb into a QColor
// so it compares directly with the model's BackgroundRole value.
QColor channel(int n, int size)
{
    const TRgb c = ChannelColour(n, size);
    return QColor(c.r, c.g, c.b);
}

class CombsModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each append must report success, or the fixture stops before any test runs.
        m_list.reserve(10);
        // Stored order is shown as it is, not sorted.
        for (const TComb& c : {comb(1, 2, 3, 4, 5), comb(69, 11, 21, 31, 41), comb(33, 5, 69, 12, 40)})
            ASSERT_TRUE(m_list.append(c));
    }
    // Reads a cell as the view would print it, through DisplayRole.
    static QString text(const CombsModel& m, int row, int column)
    {
        return m.data(m.index(row, column), Qt::DisplayRole).toString();
    }
    // An invalid variant gives an invalid QColor rather than white, so the checks for white below
    // prove that a colour was actually returned.
    static QColor background(const CombsModel& m, int row, int column)
    {
        return m.data(m.index(row, column), Qt::BackgroundRole).value<QColor>();
    }

    CombList m_list;
};

TEST_F(CombsModelTest, HeadersInOrder)
{
    CombsModel m(m_list);
    // Seven columns: the running number, the five numbers and the sum, with ColumnCount agreeing.
    const QStringList expected{QStringLiteral("№ п.п."), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"),      QStringLiteral("5"), QStringLiteral("S")};
    ASSERT_EQ(m.columnCount(), expected.size());
    for (int c = 0; c < m.columnCount(); ++c)
        EXPECT_EQ(m.headerData(c, Qt::Horizontal).toString(), expected[c]) << c;
    EXPECT_FALSE(m.headerData(0, Qt::Vertical).isValid()) << "no row captions beside the running number";
}

TEST_F(CombsModelTest, RowsShowTheEntriesInStoredOrderWithTheirSums)
{
    CombsModel m(m_list);
    ASSERT_EQ(m.rowCount(), 3);
    struct Row {
        QStringList cells;
    };
    // Column 0 is the 1-based running number; the sums are 1+2+3+4+5=15, 69+11+21+31+41=173 and
    // 33+5+69+12+40=159.
    const std::vector<Row> rows{
        {{"1", "1", "2", "3", "4", "5", "15"}},
        {{"2", "69", "11", "21", "31", "41", "173"}},
        {{"3", "33", "5", "69", "12", "40", "159"}},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < CombsModel::ColumnCount; ++c)
            EXPECT_EQ(text(m, r, c), rows[static_cast<size_t>(r)].cells[c]) << r << "," << c;
    // Row 3 equals rowCount, so it lies just past the end.
    EXPECT_FALSE(m.data(m.index(3, 0)).isValid()) << "past the last row";
    // The cells are shown but never editable.
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(CombsModelTest, NumberCellsTakeTheirChannelColourWhileTheOptionIsOn)
{
    int channelSize = 10;
    CombsModel m(m_list);
    // The lambda captures channelSize by reference, so the model sees a new value only when it
    // next calls the callback.
    m.setChannelSizeSource([&] { return channelSize; });
    EXPECT_TRUE(m.colorCombs()) << "on by default";
    // Row 1 holds 69, 11, 21, 31, 41: every number in another channel of 10.
    for (int c = CombsModel::ColN1; c <= CombsModel::ColN5; ++c) {
        const int n = text(m, 1, c).toInt();
        EXPECT_EQ(background(m, 1, c), channel(n, 10)) << c;
    }
    // With channels of 10, 69 and 11 fall in different channels, so their colours must differ.
    EXPECT_NE(background(m, 1, CombsModel::ColN1), background(m, 1, CombsModel::ColN2));
    // The running number and the sum stay white even while colouring is on.
    EXPECT_EQ(background(m, 1, CombsModel::ColIndex), QColor(Qt::white));
    EXPECT_EQ(background(m, 1, CombsModel::ColSum), QColor(Qt::white));

    // A new channel size is read at the next repaint: with channels of 35
    // numbers 11 and 21 share the first one and 69 lies in the second.
    channelSize = 35;
    int changed = 0;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    m.repaint();
    // One repaint emits exactly one dataChanged.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(m.channelSize(), 35);
    EXPECT_EQ(background(m, 1, CombsModel::ColN2), channel(11, 35));
    EXPECT_EQ(background(m, 1, CombsModel::ColN2), background(m, 1, CombsModel::ColN3)) << "11 and 21 in 1..35";
    EXPECT_NE(background(m, 1, CombsModel::ColN2), background(m, 1, CombsModel::ColN1)) << "69 in 36..69";

    // Switching the option off is a change, so it repaints, and every column turns white.
    m.setColorCombs(false);
    EXPECT_EQ(changed, 2) << "switching repaints";
    for (int c = 0; c < CombsModel::ColumnCount; ++c)
        EXPECT_EQ(background(m, 1, c), QColor(Qt::white)) << c;
    m.setColorCombs(false);
    EXPECT_EQ(changed, 2) << "no change, no repaint";
}

TEST_F(CombsModelTest, RefreshResetsOnANewCountAndRepaintsOtherwise)
{
    CombsModel m(m_list);
    int resets = 0;
    int changed = 0;
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    // The entry is replaced in place, so the count stays 3.
    m_list[0] = comb(7, 8, 9, 10, 11);
    m.refresh();
    EXPECT_EQ(resets, 0) << "same count: the rows stay, the selection with them";
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(text(m, 0, CombsModel::ColN1), QStringLiteral("7"));

    ASSERT_TRUE(m_list.append(comb(60, 61, 62, 63, 64)));
    // Appending to the list alone leaves rowCount at the old value.
    EXPECT_EQ(m.rowCount(), 3) << "the model is told, it does not poll";
    m.refresh();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(m.rowCount(), 4);
    // Sum of the appended row: 60+61+62+63+64 = 310.
    EXPECT_EQ(text(m, 3, CombsModel::ColSum), QStringLiteral("310"));

    // Clearing changes the count to zero, so refresh resets, and index(0, 0) then gives no data.
    m_list.clear();
    m.refresh();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(m.data(m.index(0, 0)).isValid());
}

TEST(CombsModelFullSetTest, HoldsTheFullSetWithoutRowsOfItsOwn)
{
    CombList list;
    list.reserveFullSet();
    // Mode 0 with an empty parameter generates every combination into the reserved list.
    GenerateCombs(list, 0, QString());
    ASSERT_EQ(list.count(), static_cast<size_t>(kFullSetSize));
    CombsModel m(list);
    EXPECT_EQ(m.rowCount(), kFullSetSize);
    // The lexicographic order: the first and the last combination of 1..69.
    EXPECT_EQ(m.data(m.index(0, CombsModel::ColN5)).toString(), QStringLiteral("5"));
    const int last = kFullSetSize - 1;
    // The running number is 1-based, so the last row shows kFullSetSize, which is C(69, 5) =
    // 69·68·67·66·65 / 120 = 11238513.
    EXPECT_EQ(m.data(m.index(last, CombsModel::ColIndex)).toString(), QStringLiteral("11238513"));
    EXPECT_EQ(m.data(m.index(last, CombsModel::ColN1)).toString(), QStringLiteral("65"));
    // The last combination is 65..69, so the sum is 335.
    EXPECT_EQ(m.data(m.index(last, CombsModel::ColSum)).toString(), QString::number(65 + 66 + 67 + 68 + 69));
}

}  // namespace
}  // namespace zircon
