// The words a run keeps of its selections through value columns: found
// again for the same method, reading and answers only, over the list they
// were made over, and let go oldest first beyond their budget.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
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

// Keeps words as a thread that worked them out does: the words already
// kept stay, as they are found first.
void keepWords(ColumnMatchWords& store, int method, bool keep, const std::vector<uint8_t>& answers,
               std::shared_ptr<const PositionSet> words)
{
    ColumnMatchWords::Claim claim;
    if (!store.findOrClaim(method, keep, answers, claim))
        claim.keep(std::move(words));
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
    keepWords(kept, 7, true, answers, words);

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
    keepWords(kept, 1, true, {1}, wordsOf(kSize, {5}));
    kept.bind(list.data(), list.size());
    EXPECT_NE(kept.find(1, true, {1}), nullptr);
    kept.bind(other.data(), other.size());
    EXPECT_EQ(kept.find(1, true, {1}), nullptr);
    EXPECT_EQ(kept.bytes(), 0u);
    // A shorter list at the same place is another list as well.
    keepWords(kept, 1, true, {1}, wordsOf(kSize, {5}));
    kept.bind(other.data(), kSize - 1);
    EXPECT_EQ(kept.find(1, true, {1}), nullptr);
}

TEST(ColumnMatchWords, KeepsOnlyWordsOverTheBoundList)
{
    std::vector<TComb> list(kSize);
    ColumnMatchWords kept;
    keepWords(kept, 1, true, {1}, wordsOf(kSize, {5}));  // nothing bound
    EXPECT_EQ(kept.size(), 0u);
    kept.bind(list.data(), list.size());
    keepWords(kept, 1, true, {1}, wordsOf(kSize + 1, {5}));
    keepWords(kept, 1, true, {1}, nullptr);
    EXPECT_EQ(kept.size(), 0u);
    EXPECT_EQ(kept.find(1, true, {1}), nullptr);
}

TEST(ColumnMatchWords, LetsTheLeastRecentlyUsedGoBeyondTheBudget)
{
    std::vector<TComb> list(kSize);
    ColumnMatchWords kept(3 * kWordsBytes);
    kept.bind(list.data(), list.size());
    keepWords(kept, 1, true, {1}, wordsOf(kSize, {1}));
    keepWords(kept, 2, true, {1}, wordsOf(kSize, {2}));
    keepWords(kept, 3, true, {1}, wordsOf(kSize, {3}));
    EXPECT_EQ(kept.bytes(), 3 * kWordsBytes);
    // Method 1 is found, so method 2 is now the oldest.
    ASSERT_NE(kept.find(1, true, {1}), nullptr);
    keepWords(kept, 4, true, {1}, wordsOf(kSize, {4}));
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
    keepWords(kept, 1, true, {1}, wordsOf(kSize, {1}));
    EXPECT_EQ(kept.size(), 0u);
    EXPECT_EQ(kept.bytes(), 0u);
}

TEST(ColumnMatchWords, TheWordsFirstKeptStayWhenTheSameAreKeptAgain)
{
    std::vector<TComb> list(kSize);
    ColumnMatchWords kept;
    kept.bind(list.data(), list.size());
    const auto first = wordsOf(kSize, {1});
    keepWords(kept, 1, true, {1}, first);
    keepWords(kept, 1, true, {1}, wordsOf(kSize, {1}));
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.bytes(), kWordsBytes);
    EXPECT_EQ(kept.find(1, true, {1}), first);
}

// Passes on several threads share one store: words one thread is working
// out are waited for by another asking for the same, which then finds them;
// words given up are worked out by the next to ask.
TEST(ColumnMatchWords, AThreadAskingForWordsBeingWorkedOutWaitsForThem)
{
    std::vector<TComb> list(kSize);
    ColumnMatchWords kept;
    kept.bind(list.data(), list.size());
    const auto words = wordsOf(kSize, {3, 150});

    auto claim = std::make_unique<ColumnMatchWords::Claim>();
    ASSERT_EQ(kept.findOrClaim(1, true, {1, 0}, *claim), nullptr);
    ASSERT_TRUE(claim->held());
    // Other words are not held up by the claim.
    ColumnMatchWords::Claim other;
    EXPECT_EQ(kept.findOrClaim(1, false, {1, 0}, other), nullptr);
    EXPECT_TRUE(other.held());

    std::shared_ptr<const PositionSet> found;
    bool claimedToo = false;
    std::thread waiter([&] {
        ColumnMatchWords::Claim mine;
        found = kept.findOrClaim(1, true, {1, 0}, mine);
        claimedToo = mine.held();
    });
    // The waiter asks while the words are still being worked out (were it
    // not to wait, it would come back empty-handed with a claim of its own).
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    claim->keep(words);
    waiter.join();
    EXPECT_EQ(found, words);
    EXPECT_FALSE(claimedToo);

    // A claim given up (its working-out stopped) passes to the waiter.
    ColumnMatchWords::Claim given;
    ASSERT_EQ(kept.findOrClaim(2, true, {1}, given), nullptr);
    bool waiterClaims = false;
    {
        auto dropped = std::make_unique<ColumnMatchWords::Claim>();
        ASSERT_EQ(kept.findOrClaim(3, true, {1}, *dropped), nullptr);
        std::thread second([&] {
            ColumnMatchWords::Claim mine;
            waiterClaims = kept.findOrClaim(3, true, {1}, mine) == nullptr && mine.held();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        dropped.reset();
        second.join();
    }
    EXPECT_TRUE(waiterClaims);
    EXPECT_EQ(kept.find(3, true, {1}), nullptr);
}
