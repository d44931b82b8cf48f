// Value columns: a pass through a column answers exactly as the plain
// CombMatches does (every method that may have one, over a random sample of
// combinations in stored and shuffled order; a few methods over the whole
// set, also as a whole filter pass), and the store a run keeps them in.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "stats/FamilyTestSupport.h"
#include "stats/FilterAgreement.h"
#include "stats/ValueColumn.h"
#include "stats/ValueColumnStore.h"
#include "workbench/FilterCore.h"

using namespace zircon;
using namespace zircon::test;

namespace {

// Random combinations of the full set in ascending order, as generated
// lists hold them.
std::vector<TComb> ascendingSample(size_t count, uint32_t seed)
{
    std::vector<TComb> sample = agreement::sampleCombinations(count, seed);
    for (TComb& c : sample) {
        // Insertion sort of the five numbers.
        for (size_t i = 1; i < c.n.size(); ++i)
            for (size_t j = i; j > 0 && c.n[j - 1] > c.n[j]; --j)
                std::swap(c.n[j - 1], c.n[j]);
    }
    return sample;
}

// The column's answers for combs, in the filter core's blocks, through the
// prepared filter a pass would use.
std::vector<uint8_t> columnAnswers(const ValueColumn& column, TCustomStat& stat, const TStatDrawArray& selected,
                                   int end, bool exclude)
{
    stat.LoadDraws(-1, end, false);
    const ColumnCombFilter filter(column, column.answers(stat, selected, end, false, exclude));
    std::vector<uint8_t> matched(column.size(), 0xA5);
    for (size_t from = 0; from < column.size(); from += agreement::kBlockSize) {
        const size_t n = std::min(agreement::kBlockSize, column.size() - from);
        filter.match(column.universe() + from, n, matched.data() + from);
    }
    return matched;
}

TEST(ValueColumnTest, EveryColumnableMethodAnswersAsCombMatchesOnRandomCombinations)
{
    Registry reg(fixtureDraws());
    const int end = static_cast<int>(reg.draws.size()) - 1;
    const std::vector<TComb> sample = ascendingSample(20000, 18);
    int withColumn = 0;
    for (int item = 0; item < reg.list.Count(); ++item) {
        const std::unique_ptr<TCustomStat> stat = reg.list.CreateStat(item);
        if (!ValueColumn::columnable(reg.list, item, *stat))
            continue;
        const std::unique_ptr<ValueColumn> column = ValueColumn::build(*stat, sample.data(), sample.size());
        if (!column)
            continue;
        ++withColumn;
        const std::string code = reg.list.ItemCode(item).toStdString();
        const std::vector<TStatKey> values = agreement::methodValues(*stat, sample, end);
        bool exclude = false;
        for (const agreement::NamedSelection& sel : agreement::standardSelections(values, 7 + item)) {
            exclude = !exclude;
            const std::vector<uint8_t> got = columnAnswers(*column, *stat, sel.items, end, exclude);
            stat->LoadDraws(-1, end, false);
            size_t mismatches = 0;
            std::string first;
            for (size_t i = 0; i < sample.size(); ++i) {
                const bool plain = stat->CombMatches(sample[i], sel.items, end, false, exclude);
                if (got[i] > 1 || (got[i] == 1) != plain) {
                    if (mismatches++ == 0)
                        first = agreement::combText(sample[i]);
                }
            }
            EXPECT_EQ(mismatches, 0u) << code << ", " << sel.name << ", first at " << first;
        }
    }
    // The norm families with few values per combination (sums, counts,
    // differences, tuples ...) are the point of the columns.
    EXPECT_GT(withColumn, 40);
}

TEST(ValueColumnTest, AListWithACombinationOutOfOrderHasNoColumn)
{
    Registry reg(fixtureDraws());
    const std::unique_ptr<TCustomStat> stat = reg.create("HCO1");
    std::vector<TComb> sample = ascendingSample(1000, 9);
    EXPECT_NE(ValueColumn::build(*stat, sample.data(), sample.size()), nullptr);
    const uint8_t second = sample[500].n[1];
    sample[500].n[1] = sample[500].n[3];
    sample[500].n[3] = second;
    EXPECT_EQ(ValueColumn::build(*stat, sample.data(), sample.size()), nullptr);
}

TEST(ValueColumnTest, MethodsWithTooManyValueListsHaveNoColumn)
{
    Registry reg(fixtureDraws());
    const std::unique_ptr<TCustomStat> nums = reg.create("NUMS");
    const std::unique_ptr<TCustomStat> sums = reg.create("SUMS");
    // Every combination its own list of five numbers: far beyond two bytes.
    EXPECT_EQ(ValueColumn::build(*nums, fullSet().data(), fullSet().size()), nullptr);
    const std::unique_ptr<ValueColumn> sumColumn = ValueColumn::build(*sums, fullSet().data(), fullSet().size());
    ASSERT_NE(sumColumn, nullptr);
    // Sums of five distinct numbers of 1..69 run from 15 to 335: 321 values.
    EXPECT_EQ(sumColumn->distinct(), 321u);
    EXPECT_EQ(sumColumn->width(), 2);
    EXPECT_EQ(sumColumn->bytes(), 2 * fullSet().size());
}

// Over the whole set, as a whole filter pass: the list a pass through the
// column writes is the list the prepared filter writes, and both hold the
// combinations CombMatches picks.
struct WholeSetCase {
    const char* code;
    std::vector<uint16_t> values;
};

TEST(ValueColumnTest, AWholeSetPassThroughAColumnWritesTheListOfThePlainPass)
{
    Registry reg(fixtureDraws());
    const int end = static_cast<int>(reg.draws.size()) - 1;
    const TCombsArray& full = fullSet();
    const std::vector<WholeSetCase> cases{{"SUMS", {175, 200, 15}}, {"EVEN", {2, 3}}, {"HCO2", {1, 4}},
                                          {"SUME", {0, 2}},         {"SMAL", {1}},     {"DIFM", {20, 8}}};
    std::vector<TComb> viaColumn(full.size()), viaFilter(full.size());
    for (const WholeSetCase& c : cases) {
        const std::unique_ptr<TCustomStat> stat = reg.create(c.code);
        ASSERT_NE(stat, nullptr);
        const std::unique_ptr<ValueColumn> column = ValueColumn::build(*stat, full.data(), full.size());
        ASSERT_NE(column, nullptr) << c.code;
        // The values as the table lists them: taken from the combinations
        // that yield them, so every family's key layout is honoured.
        std::vector<TStatKey> keys;
        for (uint16_t v : c.values) {
            for (size_t i = 0; i < full.size(); i += 997) {
                KeyList kl;
                stat->CombKeys(full[i].n.data(), kl);
                if (kl.count > 0 && (kl.keys[0].K(1) == v || kl.keys[0].L(1) == v)) {
                    keys.push_back(kl.keys[0]);
                    break;
                }
            }
        }
        ASSERT_FALSE(keys.empty()) << c.code;
        const TStatDrawArray selected = selectionOf(keys);
        for (const bool deleteMode : {false, true}) {
            for (const FilterThreads threads : {FilterThreads::Single, FilterThreads::Two}) {
                ValueFilterPass pass;
                pass.end = end;
                pass.deleteMode = deleteMode;
                pass.threads = threads;
                const ValueFilterResult plain =
                    applyValueFilter(full.data(), full.size(), viaFilter.data(), *stat, selected, pass);
                pass.column = column.get();
                const ValueFilterResult fast =
                    applyValueFilter(full.data(), full.size(), viaColumn.data(), *stat, selected, pass);
                ASSERT_EQ(fast.kept, plain.kept) << c.code;
                EXPECT_TRUE(std::equal(viaColumn.begin(), viaColumn.begin() + static_cast<ptrdiff_t>(fast.kept),
                                       viaFilter.begin()))
                    << c.code;
                if (!deleteMode && threads == FilterThreads::Single) {
                    // The kept list against CombMatches, combination by combination.
                    stat->LoadDraws(-1, end, false);
                    size_t expected = 0, misplaced = 0;
                    for (const TComb& comb : full) {
                        if (!stat->CombMatches(comb, selected, end, false, false))
                            continue;
                        if (expected >= fast.kept || !(viaColumn[expected] == comb))
                            ++misplaced;
                        ++expected;
                    }
                    EXPECT_EQ(expected, fast.kept) << c.code;
                    EXPECT_EQ(misplaced, 0u) << c.code;
                }
            }
        }
    }
}

TEST(ValueColumnTest, APassOverAListOutsideTheColumnUsesThePreparedFilter)
{
    Registry reg(fixtureDraws());
    const std::unique_ptr<TCustomStat> stat = reg.create("SUMS");
    const std::vector<TComb> sample = ascendingSample(5000, 3);
    const std::vector<TComb> other = ascendingSample(5000, 4);
    const std::unique_ptr<ValueColumn> column = ValueColumn::build(*stat, sample.data(), sample.size());
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(column->covers(sample.data() + 100, 4900));
    EXPECT_FALSE(column->covers(sample.data() + 100, 4901));
    EXPECT_FALSE(column->covers(other.data(), 10));
    const TStatDrawArray selected = selectionOf({TStatKey::k1(170)});
    std::vector<TComb> a(other.size()), b(other.size());
    ValueFilterPass pass;
    const ValueFilterResult plain = applyValueFilter(other.data(), other.size(), a.data(), *stat, selected, pass);
    pass.column = column.get();
    const ValueFilterResult r = applyValueFilter(other.data(), other.size(), b.data(), *stat, selected, pass);
    ASSERT_EQ(r.kept, plain.kept);
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + static_cast<ptrdiff_t>(r.kept), b.begin()));
    // A block outside the column's list is refused, never read out of bounds.
    const ColumnCombFilter filter(*column, column->answers(*stat, selected, 0, false, false));
    uint8_t answer = 0;
    EXPECT_THROW(filter.match(other.data(), 1, &answer), std::logic_error);
}

TEST(ValueColumnStoreTest, BuildsOnTheSecondRequestAndKeepsWithinItsBudget)
{
    Registry reg(fixtureDraws());
    const std::vector<TComb> sample = ascendingSample(10000, 5);
    const int even = reg.index("EVEN"), smal = reg.index("SMAL"), nums = reg.index("NUMS");
    const std::unique_ptr<TCustomStat> evenStat = reg.list.CreateStat(even);
    const std::unique_ptr<TCustomStat> smalStat = reg.list.CreateStat(smal);
    const std::unique_ptr<TCustomStat> numsStat = reg.list.CreateStat(nums);

    // Room for one one-byte column over the sample.
    ValueColumnStore store(sample.size());
    EXPECT_EQ(store.columnFor(reg.list, even, *evenStat), nullptr) << "not bound to a list yet";
    store.bind(sample.data(), sample.size());
    EXPECT_EQ(store.columnFor(reg.list, even, *evenStat), nullptr) << "asked once";
    const std::shared_ptr<const ValueColumn> evenColumn = store.columnFor(reg.list, even, *evenStat);
    ASSERT_NE(evenColumn, nullptr);
    EXPECT_EQ(evenColumn->width(), 1);
    EXPECT_EQ(store.columnFor(reg.list, even, *evenStat), evenColumn) << "kept";
    EXPECT_EQ(store.bytes(), sample.size());

    // A second column pushes the first out; the one handed out stays
    // readable while it is held.
    std::vector<uint32_t> evenValues(sample.size());
    for (size_t i = 0; i < sample.size(); ++i)
        evenValues[i] = evenColumn->valueAt(i);
    EXPECT_EQ(store.columnFor(reg.list, smal, *smalStat), nullptr);
    ASSERT_NE(store.columnFor(reg.list, smal, *smalStat), nullptr);
    EXPECT_EQ(store.bytes(), sample.size());
    for (size_t i = 0; i < sample.size(); ++i)
        ASSERT_EQ(evenColumn->valueAt(i), evenValues[i]) << i;
    const std::shared_ptr<const ValueColumn> again = store.columnFor(reg.list, even, *evenStat);
    ASSERT_NE(again, nullptr) << "built again at once";
    EXPECT_LE(store.bytes(), store.budget());

    // A method with a list of values per combination of its own is refused
    // for good.
    EXPECT_EQ(store.columnFor(reg.list, nums, *numsStat), nullptr);
    EXPECT_EQ(store.columnFor(reg.list, nums, *numsStat), nullptr);
    EXPECT_EQ(store.columnFor(reg.list, nums, *numsStat), nullptr);

    // Another list lets every column go.
    const std::vector<TComb> other = ascendingSample(100, 6);
    store.bind(other.data(), other.size());
    EXPECT_EQ(store.bytes(), 0u);
    EXPECT_EQ(store.columnFor(reg.list, even, *evenStat), nullptr);
    const std::shared_ptr<const ValueColumn> onOther = store.columnFor(reg.list, even, *evenStat);
    ASSERT_NE(onOther, nullptr);
    EXPECT_EQ(onOther->universe(), other.data());
}

// The passes of a test ask from several threads at once: a column is built
// once, and every thread that asks for it gets that one.
TEST(ValueColumnStoreTest, ThreadsAskingAtOnceShareOneColumnOfAMethod)
{
    Registry reg(fixtureDraws());
    const std::vector<TComb> sample = ascendingSample(200000, 11);
    const std::vector<int> items{reg.index("EVEN"), reg.index("SMAL"), reg.index("SUMS")};
    ValueColumnStore store;
    store.bind(sample.data(), sample.size());
    constexpr int kThreads = 4;
    std::vector<std::vector<std::pair<int, std::shared_ptr<const ValueColumn>>>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round)
                for (int item : items) {
                    const std::unique_ptr<TCustomStat> stat = reg.list.CreateStat(item);
                    if (auto column = store.columnFor(reg.list, item, *stat))
                        got[static_cast<size_t>(t)].emplace_back(item, std::move(column));
                }
        });
    for (std::thread& t : threads)
        t.join();
    size_t bytes = 0;
    for (int item : items) {
        SCOPED_TRACE(item);
        const std::unique_ptr<TCustomStat> stat = reg.list.CreateStat(item);
        const std::shared_ptr<const ValueColumn> kept = store.columnFor(reg.list, item, *stat);
        ASSERT_NE(kept, nullptr);
        const std::unique_ptr<ValueColumn> alone = ValueColumn::build(*stat, sample.data(), sample.size());
        ASSERT_NE(alone, nullptr);
        for (size_t i = 0; i < sample.size(); i += 997)
            ASSERT_EQ(kept->valueAt(i), alone->valueAt(i)) << i;
        for (const auto& own : got)
            for (const auto& [asked, column] : own) {
                if (asked == item) {
                    EXPECT_EQ(column, kept) << "one column per method, built once";
                }
            }
        bytes += kept->bytes();
    }
    EXPECT_EQ(store.bytes(), bytes);
}

TEST(ValueColumnStoreTest, AColumnLargerThanTheBudgetIsNeverBuilt)
{
    Registry reg(fixtureDraws());
    const std::vector<TComb> sample = ascendingSample(10000, 8);
    const int sums = reg.index("SUMS");
    const std::unique_ptr<TCustomStat> stat = reg.list.CreateStat(sums);
    // Even a one-byte column over the sample is twice the budget.
    ValueColumnStore store(sample.size() / 2);
    store.bind(sample.data(), sample.size());
    EXPECT_EQ(store.columnFor(reg.list, sums, *stat), nullptr);
    EXPECT_EQ(store.columnFor(reg.list, sums, *stat), nullptr);
    EXPECT_EQ(store.bytes(), 0u);
}

}  // namespace
