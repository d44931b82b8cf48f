// Keep and delete filters from the numbers a view's selection holds, through
// the workspace's combination list.
#include <gtest/gtest.h>

#include <QFile>

#include "shell/Workspace.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "views/ViewFilterValues.h"

using namespace zircon;
using zircon::test::FakeHost;
using zircon::test::TempDir;

namespace {

// Five combinations, one per line: 2 stands in the first and third, 7 in the second and fifth, and
// 69 in none, so each filter below splits the list differently.
const QString kList = QStringLiteral("1 2 3 4 5\n6 7 8 9 10\n2 11 12 13 14\n20 21 22 23 24\n7 30 31 32 33\n");

class ViewFilterTest : public ::testing::Test {
protected:
    // Each step needs the one before it: the archive is copied and loaded, the registry is rebuilt
    // over it, and the workbench is given room for 64 combinations before the five of kList are
    // pasted.
    void SetUp() override
    {
        dir.copyArchive();
        ws = std::make_unique<Workspace>(dir.path(), host);
        ASSERT_TRUE(ws->loadArchive());
        ws->rebuildRegistry();
        ws->combs().workbench().reserve(64);
        ASSERT_TRUE(ws->combs().paste(kList));
    }
    CombCommands& combs() { return ws->combs(); }
    std::vector<TComb> listNow() const
    {
        const CombList& list = ws->combs().list();
        // Copies the entries by value, so a state taken before a step can still be compared with
        // the list after it.
        return std::vector<TComb>(list.data(), list.data() + list.count());
    }
    static ViewFilterValues valuesOf(std::initializer_list<int> numbers)
    {
        // Each number is labelled with its own decimal text, so two calls with the same numbers
        // give equal descriptions, which the row check relies on.
        ViewFilterValues v;
        for (int n : numbers)
            v.add(n, QString::number(n));
        return v;
    }
    // The combinations of the pasted list holding any of the numbers.
    static size_t holding(std::initializer_list<int> numbers)
    {
        size_t n = 0;
        // For {1, 20, 33} the first, fourth and fifth lines match, giving 3.
        for (const QString& line : kList.split(u'\n', Qt::SkipEmptyParts)) {
            bool any = false;
            for (const QString& w : line.split(u' '))
                for (int v : numbers)
                    any = any || w.toInt() == v;
            n += any ? 1 : 0;
        }
        return n;
    }

    TempDir dir;
    FakeHost host;
    std::unique_ptr<Workspace> ws;
};

}  // namespace

TEST_F(ViewFilterTest, KeepAndDeleteSplitTheListAndRecordTheViewAsSource)
{
    struct Case {
        bool deleteMode;
        std::initializer_list<int> numbers;
    };
    // Keeping 2 or 7 leaves 4 of the 5, deleting them leaves 1, keeping 69 leaves none, and
    // deleting 1, 20 or 33 leaves 2.
    const Case cases[] = {{false, {2, 7}}, {true, {2, 7}}, {false, {69}}, {true, {1, 20, 33}}};
    for (const Case& c : cases) {
        // Pasting again before each case starts it from all five combinations, and the single
        // recorded row expected below shows that no earlier case's row survives.
        ASSERT_TRUE(combs().paste(kList));
        const size_t matching = holding(c.numbers);
        ASSERT_TRUE(combs().filterByNumbers(valuesOf(c.numbers), c.deleteMode, QStringLiteral("Карта"), false));
        EXPECT_EQ(combs().list().count(), c.deleteMode ? 5 - matching : matching);
        ASSERT_EQ(combs().appliedFilters().count(), 1);
        const AppliedFilterRow& row = combs().appliedFilters().row(0);
        EXPECT_EQ(row.source, QStringLiteral("Карта"));
        EXPECT_EQ(row.values, valuesOf(c.numbers).description());
        EXPECT_EQ(row.count, combs().list().count());
        EXPECT_EQ(static_cast<int>(row.mark), static_cast<int>(c.deleteMode ? FilterMark::Delete : FilterMark::Keep));
        EXPECT_TRUE(combs().canUndo());
    }
}

TEST_F(ViewFilterTest, ARefusedEmptySelectionKeepsListUndoCopyAndAppliedFilters)
{
    ASSERT_TRUE(combs().filterByNumbers(valuesOf({2}), false, QStringLiteral("Схема"), false));
    const std::vector<TComb> afterFirst = listNow();
    ASSERT_EQ(afterFirst.size(), 2u);
    // Only messages from the refused step are counted.
    host.messages.clear();

    EXPECT_FALSE(combs().filterByNumbers(ViewFilterValues{}, true, QStringLiteral("Схема"), false));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("В выделенном диапазоне нет значений для фильтра!"));
    EXPECT_EQ(static_cast<int>(host.messages[0].kind), static_cast<int>(MessageKind::Error));
    EXPECT_EQ(listNow(), afterFirst);
    EXPECT_EQ(combs().appliedFilters().count(), 1);

    // The undo still takes back the first step, and its row with it.
    ASSERT_TRUE(combs().undo());
    EXPECT_EQ(combs().list().count(), 5u);
    EXPECT_TRUE(combs().appliedFilters().empty());
}
