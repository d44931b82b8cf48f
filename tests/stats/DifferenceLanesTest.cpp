// The 32-at-a-time test of the gaps between numbers against a plain reading
// of each rule, on whatever bytes a list may hold: numbers out of order,
// repeated, 0, above 69, 255.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "stats/CombLanes.h"
#include "stats/DifferenceLanes.h"

namespace zircon {
namespace {

bool plainAnswer(const DifferenceLanes& lanes, const TComb& c)
{
    int d[kMainCount - 1];
    for (int i = 0; i + 1 < kMainCount; ++i)
        d[i] = std::abs(int{c.n[static_cast<size_t>(i)]} - int{c.n[static_cast<size_t>(i + 1)]});
    int times[kMainCount - 1];
    for (int i = 0; i + 1 < kMainCount; ++i)
        times[i] = static_cast<int>(std::count(d, d + (kMainCount - 1), d[i]));
    switch (lanes.rule) {
    case DifferenceRule::AnyDifference:
        return std::any_of(d, d + (kMainCount - 1), [&](int x) { return lanes.byValue[static_cast<size_t>(x)] != 0; });
    case DifferenceRule::LargestDifference: return lanes.byValue[static_cast<size_t>(*std::max_element(d, d + 4))] != 0;
    case DifferenceRule::Spread: {
        const auto [lo, hi] = std::minmax_element(c.n.begin(), c.n.end());
        return lanes.byValue[static_cast<size_t>(*hi - *lo)] != 0;
    }
    case DifferenceRule::LargestRepeat:
        return lanes.answer[static_cast<size_t>(*std::max_element(times, times + 4))] != 0;
    case DifferenceRule::DifferenceTimes:
        for (int i = 0; i + 1 < kMainCount; ++i)
            if ((lanes.byValue[static_cast<size_t>(d[i])] >> times[i]) & 1)
                return true;
        return false;
    case DifferenceRule::StepPattern: {
        unsigned mask = 0;
        for (int i = 0; i + 1 < kMainCount; ++i)
            if (int{c.n[static_cast<size_t>(i + 1)]} == int{c.n[static_cast<size_t>(i)]} + 1)
                mask |= 1u << i;
        return lanes.answer[mask] != 0;
    }
    case DifferenceRule::SumOfTwo: {
        int count = 0;
        for (int i = 0; i < kMainCount; ++i)
            for (int j = 0; j < kMainCount; ++j)
                for (int k = j + 1; k < kMainCount; ++k)
                    if (i != j && i != k
                        && c.n[static_cast<size_t>(j)] + c.n[static_cast<size_t>(k)] == c.n[static_cast<size_t>(i)])
                        ++count;
        return lanes.answer[static_cast<size_t>(count)] != 0;
    }
    }
    return false;
}

TEST(DifferenceLanes, EveryRuleAnswersAsItsPlainReading)
{
    if (!combLanesInUse())
        GTEST_SKIP() << "this CPU has no AVX2; the members' own filters answer every combination";
    std::mt19937 rng(1213);
    std::uniform_int_distribution<int> byte(0, 255);
    // Ascending combinations with steps and repeated gaps, and (from the
    // 33rd block on) damaged ones among them: blocks a kernel may hand back
    // and blocks it must answer.
    std::vector<TComb> combs(4096);
    for (size_t k = 0; k < combs.size(); ++k) {
        TComb& c = combs[k];
        int at = byte(rng) % 20;
        for (uint8_t& x : c.n)
            x = static_cast<uint8_t>(at += byte(rng) % 4 == 0 ? 1 : byte(rng) % 9);
        switch (k < 1024 ? 0 : k % 8) {
        case 1: std::swap(c.n[1], c.n[3]); break;
        case 2: c.n[static_cast<size_t>(byte(rng) % kMainCount)] = 255; break;
        case 3: c.n[static_cast<size_t>(byte(rng) % kMainCount)] = 0; break;
        case 4:
            for (uint8_t& x : c.n)
                x = static_cast<uint8_t>(byte(rng));
            break;
        case 5:  // 0 after 255 is no step, though a byte's + 1 wraps to it
            c.n[2] = 255;
            c.n[3] = 0;
            break;
        case 6:  // sums past a byte, and zeros that are sums of anything with 0
            c.n[0] = 0;
            c.n[3] = 200;
            c.n[4] = static_cast<uint8_t>(200 + c.n[1]);
            break;
        default: break;
        }
    }
    for (const DifferenceRule rule : {DifferenceRule::AnyDifference, DifferenceRule::LargestDifference,
                                      DifferenceRule::Spread, DifferenceRule::LargestRepeat,
                                      DifferenceRule::DifferenceTimes, DifferenceRule::StepPattern,
                                      DifferenceRule::SumOfTwo}) {
        // Tables from sparse to dense: some of them must meet both answers,
        // so that a kernel answering the same for everything fails.
        int withBoth = 0;
        for (int density : {2, 5, 16, 60}) {
            SCOPED_TRACE(testing::Message() << "rule " << int(rule) << ", one in " << density);
            DifferenceLanes lanes;
            lanes.rule = rule;
            for (uint8_t& v : lanes.byValue)
                v = static_cast<uint8_t>(byte(rng) % density == 0 ? 1 + byte(rng) % 255 : 0);
            for (uint8_t& a : lanes.answer)
                a = static_cast<uint8_t>(byte(rng) % 2 == 0 ? 1 + byte(rng) % 3 : 0);
            std::vector<uint8_t> matched(combs.size() + 1, 0xA5);
            // A block handed back is answered here, one by one.
            struct HandedBack {
                const DifferenceLanes* lanes;
                size_t blocks = 0;
            } back{&lanes};
            const LaneFallback fallback = [](const void* context, const TComb* block, size_t count, uint8_t* out) {
                auto* to = static_cast<HandedBack*>(const_cast<void*>(context));
                ++to->blocks;
                for (size_t i = 0; i < count; ++i)
                    out[i] = plainAnswer(*to->lanes, block[i]) ? 1 : 0;
            };
            const size_t done =
                matchDifferenceLanes(lanes, combs.data(), combs.size() - 5, matched.data(), fallback, &back);
            ASSERT_EQ(done, (combs.size() - 5) / 32 * 32);
            // Only DifferenceTimes hands blocks back, and only those with a
            // difference past its table: not the undamaged ones.
            if (rule == DifferenceRule::DifferenceTimes) {
                EXPECT_GT(back.blocks, 0u);
                EXPECT_LT(back.blocks, done / 32 - 1024 / 32 + 1);
            } else {
                EXPECT_EQ(back.blocks, 0u);
            }
            size_t hits = 0;
            for (size_t i = 0; i < done; ++i) {
                ASSERT_EQ(matched[i], plainAnswer(lanes, combs[i]) ? 1 : 0) << "combination " << i;
                hits += matched[i];
            }
            EXPECT_TRUE(std::all_of(matched.begin() + static_cast<std::ptrdiff_t>(done), matched.end(),
                                    [](uint8_t b) { return b == 0xA5; }))
                << "wrote past what it answered";
            withBoth += hits > 0 && hits < done ? 1 : 0;
        }
        EXPECT_GT(withBoth, 0) << "rule " << int(rule);
    }
}

}  // namespace
}  // namespace zircon
