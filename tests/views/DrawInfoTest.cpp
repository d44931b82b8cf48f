#include <gtest/gtest.h>

#include <memory>

#include "core/DrawArchive.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"
#include "support/TempDir.h"
#include "views/DrawInfo.h"

using namespace zircon;

namespace {

class DrawInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        archive.load(QString::fromUtf8(zircon::test::testDataPath("Zircon_5x69.ldr").toUtf8()));
        ASSERT_GT(archive.count(), 100);
        registry.setDraws(&archive.draws());
        registry.RegisterAll();
    }
    // The value a listed graph statistic gives, looked up by its code.
    static QString valueOf(const std::vector<DrawInfoProperty>& list, const TStatList& registry, const char* code)
    {
        const int i = registry.FindCode(QString::fromLatin1(code));
        for (const DrawInfoProperty& p : list)
            if (i >= 0 && p.name == registry.DisplayTitle(i))
                return p.value;
        return QStringLiteral("missing");
    }

    DrawArchive archive;
    TStatList registry;
};

}  // namespace

TEST_F(DrawInfoTest, MatrixPlacesTheNumbersRowByRow)
{
    const std::array<uint8_t, 5> nums{1, 8, 15, 69, 35};
    const DrawInfoMatrix seven(nums, 7);
    EXPECT_EQ(seven.rows(), 10);
    EXPECT_EQ(seven.cellText(0, 0), QStringLiteral("1"));
    EXPECT_EQ(seven.cellText(0, 1), QStringLiteral("8"));
    EXPECT_EQ(seven.cellText(0, 2), QStringLiteral("15"));
    EXPECT_EQ(seven.cellText(5, 9), QStringLiteral("69"));
    EXPECT_EQ(seven.cellText(6, 4), QStringLiteral("35"));
    EXPECT_EQ(seven.cellText(6, 9), QString());  // 70 has no cell
    EXPECT_EQ(seven.cellText(1, 0), QString());
    const DrawInfoMatrix wide(nums, 69);
    EXPECT_EQ(wide.rows(), 1);
    EXPECT_EQ(wide.cellText(68, 0), QStringLiteral("69"));
    const DrawInfoMatrix narrow(nums, 1);
    EXPECT_EQ(narrow.rows(), 69);
    EXPECT_EQ(narrow.cellText(0, 34), QStringLiteral("35"));
    EXPECT_EQ(DrawInfoMatrix(nums, 0).columns(), 1);
    EXPECT_EQ(DrawInfoMatrix(nums, 500).columns(), 69);
}

TEST_F(DrawInfoTest, ADrawListsItsNumberDateAndEveryListedGraphValue)
{
    const int index = archive.high() - 3;
    const TDraw& draw = archive.draws()[static_cast<size_t>(index)];
    for (bool sorted : {false, true}) {
        const std::vector<DrawInfoProperty> list =
            drawInfoProperties(registry, drawInfoForDraw(archive.draws(), index, sorted));
        ASSERT_GE(list.size(), 3u);
        EXPECT_EQ(list[0], (DrawInfoProperty{QStringLiteral("Номер тиража:"), QString::number(draw.number)}));
        EXPECT_EQ(list[1], (DrawInfoProperty{QStringLiteral("Дата тиража:"), QString::fromStdString(draw.date())}));
        // One row per listed graph method, each the value the draw gives in a graph.
        size_t row = 2;
        for (int i = 0; i < registry.Count(); ++i) {
            if (!registry.IsListed(i) || !registry.HasGraph(i))
                continue;
            ASSERT_LT(row, list.size());
            auto stat = registry.CreateStat(i);
            auto* graph = dynamic_cast<TCustomGraphStat*>(stat.get());
            ASSERT_NE(graph, nullptr);
            EXPECT_EQ(list[row].value, QString::number(graph->DrawGraphValue(index, index - 1, sorted)))
                << registry.ItemCode(i).toStdString();
            ++row;
        }
        EXPECT_EQ(row, list.size());
        EXPECT_EQ(valueOf(list, registry, "SUMS"), QString::number(draw.sum()));
    }
}

TEST_F(DrawInfoTest, ACombinationStandsForTheDrawAfterTheCurrentOne)
{
    // With offset 1 the current draw is the second newest; a combination of
    // the newest draw's numbers must give exactly that draw's values.
    const int newest = archive.high();
    const TDraw& draw = archive.draws()[static_cast<size_t>(newest)];
    const DrawInfoRequest comb = drawInfoForComb(draw.comb(), archive.count(), 1, false);
    EXPECT_EQ(comb.position, newest);
    const std::vector<DrawInfoProperty> asComb = drawInfoProperties(registry, comb);
    std::vector<DrawInfoProperty> asDraw = drawInfoProperties(registry, drawInfoForDraw(archive.draws(), newest, false));
    asDraw.erase(asDraw.begin(), asDraw.begin() + 2);  // no number and date for a combination
    ASSERT_EQ(asComb.size(), asDraw.size());
    // The sum change compares with the draw before the newest; positions from
    // the archive's start would compare with the oldest draws.
    EXPECT_EQ(asComb, asDraw);
    EXPECT_EQ(valueOf(asComb, registry, "SUMC"),
              QString::number(draw.sum() - archive.draws()[static_cast<size_t>(newest - 1)].sum()));
}
