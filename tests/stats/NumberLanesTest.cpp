// The 32-at-a-time number test against a plain reading of its rules, on
// random tables and on lists that mix the full set's order with what a file
// may hold: numbers out of order, repeated, 0, above 69 and above 127.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/Enumeration.h"
#include "stats/CombLanes.h"
#include "stats/NumberLanes.h"

namespace zircon {
namespace {

// The rules as they read, one combination at a time.
bool plainAnswer(const NumberLanes& lanes, const TComb& c)
{
    const auto flagged = [&](uint8_t n) { return lanes.flag[n] != 0; };
    switch (lanes.rule) {
    case LaneRule::Any:
        return std::any_of(c.n.begin(), c.n.end(), flagged);
    case LaneRule::Count:
        return lanes.answer[static_cast<size_t>(std::count_if(c.n.begin(), c.n.end(), flagged))] != 0;
    case LaneRule::DistinctCount: {
        const std::set<uint8_t> distinct(c.n.begin(), c.n.end());
        return lanes.answer[static_cast<size_t>(std::count_if(distinct.begin(), distinct.end(), flagged))] != 0;
    }
    case LaneRule::Sum: {
        size_t sum = 0;
        for (uint8_t n : c.n)
            sum += lanes.weightIsNumber ? n : lanes.weight[n];
        return lanes.bySum[sum] != 0;
    }
    case LaneRule::Mask: {
        unsigned mask = 0;
        for (uint8_t n : c.n)
            mask = mask * 2 + (flagged(n) ? 1 : 0);
        return lanes.answer[mask] != 0;
    }
    }
    return false;
}

// The same test handed to the filter as its one-combination form, so that
// every answer the kernel leaves over is the reference's too.
std::unique_ptr<CombFilter> laneFilter(const NumberLanes& lanes)
{
    return makeNumberLaneFilter(lanes, [lanes](const TComb& c) { return plainAnswer(lanes, c); });
}

NumberLanes randomLanes(LaneRule rule, std::mt19937& rng)
{
    NumberLanes lanes;
    lanes.rule = rule;
    std::uniform_int_distribution<int> byte(0, 255);
    // Sparse or dense flags, values other than 1 among them.
    const int density = std::uniform_int_distribution<int>(1, 200)(rng);
    for (auto& f : lanes.flag)
        f = byte(rng) < density ? static_cast<uint8_t>(1 + byte(rng) % 3) : 0;
    for (auto& a : lanes.answer)
        a = byte(rng) < 110 ? static_cast<uint8_t>(byte(rng) | 1) : 0;
    // Weights of every size, the numbers themselves every other time.
    lanes.weightIsNumber = byte(rng) % 2 == 0;
    for (auto& w : lanes.weight)
        w = static_cast<uint8_t>(byte(rng) < 128 ? byte(rng) : byte(rng) % 8);
    for (auto& a : lanes.bySum)
        a = byte(rng) < 110 ? static_cast<uint8_t>(byte(rng) | 1) : 0;
    return lanes;
}

// Slices of the full set's order, with damaged records spread over them:
// shuffled, a number repeated, or bytes that are no number at all.
std::vector<TComb> mixedList(size_t count, std::mt19937& rng)
{
    std::vector<TComb> list;
    std::uniform_int_distribution<uint32_t> rank(0, static_cast<uint32_t>(kFullSetSize) - 1);
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> position(0, kMainCount - 1);
    uint32_t next = rank(rng);
    while (list.size() < count) {
        TComb c = combUnrank(next);
        next = (next + 1) % static_cast<uint32_t>(kFullSetSize);
        const int k = kind(rng);
        if (k < 4)
            std::shuffle(c.n.begin(), c.n.end(), rng);
        else if (k < 7)
            c.n[static_cast<size_t>(position(rng))] = c.n[static_cast<size_t>(position(rng))];
        else if (k < 10)
            c.n[static_cast<size_t>(position(rng))] = static_cast<uint8_t>(byte(rng));
        else if (k == 10)
            next = rank(rng);
        list.push_back(c);
    }
    return list;
}

TEST(NumberLanes, EveryRuleAnswersAsItsPlainReading)
{
    const LaneRule rules[] = {LaneRule::Any, LaneRule::Count, LaneRule::DistinctCount, LaneRule::Mask,
                              LaneRule::Sum};
    // Lengths below, at and around the kernel's 32, and blocks of the core's size.
    const size_t lengths[] = {0, 1, 31, 32, 33, 63, 64, 95, 1000, 65536};
    std::mt19937 rng(20261213);
    for (LaneRule rule : rules)
        for (int round = 0; round < 6; ++round) {
            const NumberLanes lanes = randomLanes(rule, rng);
            const std::unique_ptr<CombFilter> filter = laneFilter(lanes);
            EXPECT_TRUE(filter->concurrent());
            for (size_t length : lengths) {
                const std::vector<TComb> list = mixedList(length, rng);
                std::vector<uint8_t> matched(length + 32, 0xA5);
                filter->match(list.data(), length, matched.data());
                size_t wrong = 0;
                std::string first;
                for (size_t i = 0; i < length; ++i) {
                    const bool want = plainAnswer(lanes, list[i]);
                    if (matched[i] != (want ? 1 : 0) && wrong++ == 0)
                        first = "at " + std::to_string(i) + " got " + std::to_string(matched[i]);
                }
                EXPECT_EQ(wrong, 0u) << "rule " << int(rule) << " round " << round << " length " << length
                                     << ": " << first;
                EXPECT_TRUE(std::all_of(matched.begin() + static_cast<std::ptrdiff_t>(length), matched.end(),
                                        [](uint8_t b) { return b == 0xA5; }))
                    << "wrote past the block";
            }
        }
}

// The kernel's own answers, not the one-combination test's: a test that
// answers 1 where the kernel answers 0 shows which blocks of 32 the kernel
// took and which it left: an out-of-order block for the distinct count, a
// byte above 79 for weights from a table, nothing for the numbers' own sum.
TEST(NumberLanes, TheKernelAnswersWholeBlocksAndLeavesTheRest)
{
    if (!combLanesInUse())
        GTEST_SKIP() << "this CPU has no AVX2; every combination goes through the plain test";
    struct Case {
        const char* name;
        LaneRule rule;
        bool weightIsNumber;
        void (*damage)(TComb&);
        bool leftOver;
    };
    const Case cases[] = {
        {"out of order, distinct count", LaneRule::DistinctCount, false,
         [](TComb& c) { std::swap(c.n[0], c.n[1]); }, true},
        {"out of order, count", LaneRule::Count, false, [](TComb& c) { std::swap(c.n[0], c.n[1]); }, false},
        {"byte 200, weights", LaneRule::Sum, false, [](TComb& c) { c.n[4] = 200; }, true},
        {"byte 200, own sum", LaneRule::Sum, true, [](TComb& c) { c.n[4] = 200; }, false},
        {"byte 80, weights", LaneRule::Sum, false, [](TComb& c) { c.n[4] = 80; }, true},
        {"byte 79, weights", LaneRule::Sum, false, [](TComb& c) { c.n[4] = 79; }, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        NumberLanes lanes;  // every answer 0 for the kernel
        lanes.rule = tc.rule;
        lanes.weightIsNumber = tc.weightIsNumber;
        lanes.flag.fill(1);
        lanes.weight.fill(3);
        const auto filter = makeNumberLaneFilter(lanes, [](const TComb&) { return true; });
        std::vector<TComb> list(100);
        for (size_t i = 0; i < list.size(); ++i)
            list[i] = combUnrank(static_cast<uint32_t>(5000 + i));
        tc.damage(list[40]);  // in the second block
        std::vector<uint8_t> matched(list.size());
        filter->match(list.data(), list.size(), matched.data());
        for (size_t i = 0; i < list.size(); ++i) {
            const bool byKernel = i < 32 || (i >= 64 && i < 96) || (!tc.leftOver && i < 96);
            EXPECT_EQ(matched[i], byKernel ? 0 : 1) << i;
        }
    }
}

}  // namespace
}  // namespace zircon
