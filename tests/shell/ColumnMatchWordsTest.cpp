// The words a run keeps of its selections through value columns: found
// again for the same method, reading and answers only, over the list they
// were made over, and let go oldest first beyond their budget.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Types.h"
#include "scripts/PositionSet.h"
#include "shell/ColumnMatchWords.h"

using namespace zircon;

namespace {

std::shared_ptr<const PositionSet> wordsOf(size_t size, std::vector<size_t> positions)
{
    auto set = std::make_shared<PositionSet>(size, false);
    for (size_t p : positions)
        set->words()[p >> 6] |= uint64_t{1} << (p & 63);
    set->recount();
    return set;
}

// 200 positions: four words of 8 bytes.
constexpr size_t kSize = 200;
constexpr size_t kWordsBytes = 4 * sizeof(uint64_t);

}  // namespace

TEST(ColumnMatchWords, FindsWhatWasKeptForTheSameMethodReadingAndAnswersOnly)
{
    std::vector<TComb> list(kSize);
    ColumnMatchWords kept;
    kept.bind(list.data(), list.size());
    const std::vector<uint8_t> answers{1, 0, 1};
    const auto words = wordsOf(kSize, {0, 63, 64, 199});
    kept.keep(7, true, answers, words);

    EXPECT_EQ(kept.find(7, true, answers), words);
    struct Miss {
        int method;
        bool keep;
        std::vector<uint8_t> answers;
    };
    for (const Miss& miss : {Miss{8, true, answers}, Miss{7, false, answers}, Miss{7, true, {1, 0, 0}},
                             Miss{7, true, {1, 0}}, Miss{7, true, {1, 0, 1, 0}}}) {
        SCOPED_TRACE(miss.method);
        EXPECT_EQ(kept.find(miss.method, miss.keep, miss.answers), nullptr);
    }
}

TEST(ColumnMatchWords, AnotherListLetsEveryKeptSetGo)
{
    std::vector<TComb> list(kSize);
    std::vector<TComb> other(kSize);
    ColumnMatchWords kept;
    kept.bind(list.data(), list.size());
    kept.keep(1, true, {1}, wordsOf(kSize, {5}));
    kept.bind(list.data(), list.size());
    EXPECT_NE(kept.find(1, true, {1}), nullptr);
    kept.bind(other.data(), other.size());
    EXPECT_EQ(kept.find(1, true, {1}), nullptr);
    EXPECT_EQ(kept.bytes(), 0u);
    // A shorter list at the same place is another list as well.
    kept.keep(1, true, {1}, wordsOf(kSize, {5}));
    kept.bind(other.data(), kSize - 1);
    EXPECT_EQ(kept.find(1, true, {1}), nullptr);
}

TEST(ColumnMatchWords, KeepsOnlyWordsOverTheBoundList)
{
    std::vector<TComb> list(kSize);
    ColumnMatchWords kept;
    kept.keep(1, true, {1}, wordsOf(kSize, {5}));  // nothing bound
    EXPECT_EQ(kept.size(), 0u);
    kept.bind(list.data(), list.size());
    kept.keep(1, true, {1}, wordsOf(kSize + 1, {5}));
    kept.keep(1, true, {1}, nullptr);
    EXPECT_EQ(kept.size(), 0u);
    EXPECT_EQ(kept.find(1, true, {1}), nullptr);
}

TEST(ColumnMatchWords, LetsTheLeastRecentlyUsedGoBeyondTheBudget)
{
    std::vector<TComb> list(kSize);
    ColumnMatchWords kept(3 * kWordsBytes);
    kept.bind(list.data(), list.size());
    kept.keep(1, true, {1}, wordsOf(kSize, {1}));
    kept.keep(2, true, {1}, wordsOf(kSize, {2}));
    kept.keep(3, true, {1}, wordsOf(kSize, {3}));
    EXPECT_EQ(kept.bytes(), 3 * kWordsBytes);
    // Method 1 is found, so method 2 is now the oldest.
    ASSERT_NE(kept.find(1, true, {1}), nullptr);
    kept.keep(4, true, {1}, wordsOf(kSize, {4}));
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.bytes(), 3 * kWordsBytes);
    EXPECT_EQ(kept.find(2, true, {1}), nullptr);
    for (int method : {1, 3, 4}) {
        const auto words = kept.find(method, true, {1});
        ASSERT_NE(words, nullptr) << method;
        EXPECT_TRUE(words->test(static_cast<size_t>(method))) << method;
    }
}

TEST(ColumnMatchWords, WordsLargerThanTheBudgetAreNotKept)
{
    std::vector<TComb> list(kSize);
    ColumnMatchWords kept(kWordsBytes - 1);
    kept.bind(list.data(), list.size());
    kept.keep(1, true, {1}, wordsOf(kSize, {1}));
    EXPECT_EQ(kept.size(), 0u);
    EXPECT_EQ(kept.bytes(), 0u);
}

TEST(ColumnMatchWords, TheWordsFirstKeptStayWhenTheSameAreKeptAgain)
{
    std::vector<TComb> list(kSize);
    ColumnMatchWords kept;
    kept.bind(list.data(), list.size());
    const auto first = wordsOf(kSize, {1});
    kept.keep(1, true, {1}, first);
    kept.keep(1, true, {1}, wordsOf(kSize, {1}));
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.bytes(), kWordsBytes);
    EXPECT_EQ(kept.find(1, true, {1}), first);
}
