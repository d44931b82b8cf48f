// Runs shaped as the full set holds them are answered from a run's bits at
// once; every other run combination by combination. The two must agree on
// any list, runs that only look like the full set's included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "stats/RunStateFilter.h"

namespace zircon {
namespace {

// Runs of one first four with the fifth numbers from..69, the way a
// damaged list may hold them as well as the full set does.
void addRun(std::vector<TComb>& combs, std::array<uint8_t, 4> head, unsigned from)
{
    for (unsigned f = from; f <= kMainMax; ++f)
        combs.push_back(TComb{{head[0], head[1], head[2], head[3], static_cast<uint8_t>(f)}});
}

// A run is taken at once only when every byte of it stands where the full
// set holds it: each run length the full set holds (65 down to 1) is
// recognised whole, and in a run of two or more any one byte moved up or
// down (at any place, in any combination) turns it down, as does a run
// longer than the combinations at hand.
TEST(FullSetRun, RunsAreRecognisedOnlyWhenEveryByteStands)
{
    std::mt19937 rng(1213);
    for (unsigned fourth = 4; fourth < kMainMax; ++fourth) {
        std::array<uint8_t, 4> head{};
        for (unsigned j = 0; j < 3; ++j)
            head[j] = static_cast<uint8_t>(1 + j + rng() % (fourth - 3));
        std::sort(head.begin(), head.begin() + 3);
        head[3] = static_cast<uint8_t>(fourth);
        std::vector<TComb> run;
        addRun(run, head, fourth + 1);
        const size_t len = run.size();
        ASSERT_EQ(len, kMainMax - fourth);
        EXPECT_EQ(fullsetrun::lengthAt(run.data(), len), len) << "run of " << len;
        EXPECT_EQ(fullsetrun::lengthAt(run.data(), len - 1), 0u) << "run of " << len << " cut short";
        for (size_t k = 0; k < len && len > 1; ++k)
            for (size_t at = 0; at < kMainCount; ++at)
                for (const int step : {-1, 1}) {
                    std::vector<TComb> damaged = run;
                    damaged[k].n[at] = static_cast<uint8_t>(damaged[k].n[at] + step);
                    // A first combination moved to end in 69 is a run of
                    // one on its own.
                    const size_t alone = damaged[0].n[4] == kMainMax ? 1 : 0;
                    EXPECT_EQ(fullsetrun::lengthAt(damaged.data(), len), alone)
                        << "run of " << len << ", combination " << k << ", byte " << at << " moved by " << step;
                }
    }
}

TEST(FullSetRun, RunsAnsweredAtOnceAgreeWithTheOneByOneAnswers)
{
    std::mt19937 rng(20261213);
    std::vector<TComb> combs;
    for (int r = 0; r < 400; ++r) {
        std::array<uint8_t, 4> head{};
        unsigned at = 0;
        const size_t runStart = combs.size();
        for (uint8_t& n : head)
            n = static_cast<uint8_t>(at += 1 + rng() % 12);
        switch (r % 5) {
        case 0: addRun(combs, head, head[3] + 1u); break;              // as the full set holds it
        case 1: addRun(combs, head, head[3]); break;                   // the first fifth equals the fourth
        case 2: addRun(combs, head, std::max(1, head[3] - 5)); break;  // fifths on both sides of the fourth
        case 3: addRun(combs, {head[3], head[2], head[1], head[0]}, head[0] + 1u); break;  // descending head
        default: addRun(combs, head, 1 + rng() % kMainMax); break;
        }
        // Now and then one byte of the run is off, at any place: the run
        // no longer stands as the full set holds it.
        if (r % 3 == 0 && combs.size() > runStart) {
            TComb& hit = combs[runStart + rng() % (combs.size() - runStart)];
            hit.n[rng() % kMainCount] += static_cast<uint8_t>(1 + rng() % 3);
        }
    }
    // A selection of random bits, a limit now and then below the run's
    // reach; the index is the distance of the fifth number from the fourth.
    const auto answersOf = [](const uint8_t* n) {
        std::mt19937_64 bits(uint64_t{n[0]} << 24 | uint64_t{n[1]} << 16 | uint64_t{n[2]} << 8 | n[3]);
        RunAnswers a{bits(), bits(), RunAnswers::kWidth};
        if (n[3] % 3 == 0)
            a.limit = static_cast<unsigned>(bits() % 80);
        return a;
    };
    const auto distance = [](const uint8_t* n) -> unsigned { return n[4] > n[3] ? n[4] - n[3] : n[3] - n[4]; };
    const auto exact = [](const uint8_t* n) { return (n[0] + n[4]) % 2 == 0; };
    const auto plain = [&](const TComb& c) {
        const RunAnswers a = answersOf(c.n.data());
        const unsigned i = distance(c.n.data());
        return i < a.limit ? a.test(i) : exact(c.n.data());
    };
    const auto fast = makeRunAnswersCombFilter(answersOf, distance, exact, RunIndex::RisesWithFifth);
    // Blocks whose edges cut runs, and whole lists.
    for (size_t block : {size_t{7}, size_t{64}, combs.size()}) {
        std::vector<uint8_t> matched(combs.size(), 2);
        for (size_t i = 0; i < combs.size(); i += block)
            fast->match(combs.data() + i, std::min(block, combs.size() - i), matched.data() + i);
        for (size_t i = 0; i < combs.size(); ++i)
            ASSERT_EQ(matched[i], plain(combs[i]) ? 1 : 0) << "combination " << i << " in blocks of " << block;
    }
}

// The two-stage walk keeps what the first three numbers decide across the
// runs that share them. Over groups of runs with the same first three (the
// fourth rising, as in the full set), next to groups that differ from the
// one before in a single one of the first three bytes, and in blocks whose
// edges cut the groups, it answers as the first stage worked out afresh for
// every combination.
TEST(FullSetRun, RunsKeepTheFirstThreeOnlyWhileTheyStand)
{
    std::mt19937 rng(1214);
    std::vector<TComb> combs;
    std::array<uint8_t, 4> head{3, 9, 17, 0};
    for (int g = 0; g < 300; ++g) {
        // The next group changes one of the first three bytes by one, or
        // all three.
        switch (g % 4) {
        case 0: head[0] = static_cast<uint8_t>(1 + head[0] % 40); break;
        case 1: head[1] = static_cast<uint8_t>(1 + head[1] % 40); break;
        case 2: head[2] = static_cast<uint8_t>(1 + head[2] % 40); break;
        default:
            for (size_t j = 0; j < 3; ++j)
                head[j] = static_cast<uint8_t>(1 + rng() % 40);
            break;
        }
        const unsigned runs = 1 + rng() % 4;
        for (unsigned r = 0; r < runs; ++r) {
            head[3] = static_cast<uint8_t>(45 + r * 5);
            addRun(combs, head, r % 3 == 2 ? 1 + rng() % kMainMax : head[3] + 1u);
        }
    }
    struct Three {
        uint64_t lo = 0;
        uint64_t hi = 0;
    };
    const auto threeFor = [](const uint8_t* n) {
        std::mt19937_64 bits(uint64_t{n[0]} << 16 | uint64_t{n[1]} << 8 | n[2]);
        return Three{bits(), bits()};
    };
    // The fourth turns the first three's bits its own way; a limit now and
    // then below the run's reach.
    const auto finish = [](const Three& three, const uint8_t* n) {
        std::mt19937_64 bits(n[3]);
        RunAnswers a{three.lo ^ bits(), three.hi ^ bits(), RunAnswers::kWidth};
        if (n[3] % 4 == 0)
            a.limit = static_cast<unsigned>(bits() % 80);
        return a;
    };
    const auto index = [](const uint8_t* n) -> unsigned { return n[4]; };
    const auto exact = [](const uint8_t* n) { return (n[1] + n[4]) % 3 == 0; };
    const auto plain = [&](const TComb& c) {
        const RunAnswers a = finish(threeFor(c.n.data()), c.n.data());
        const unsigned i = index(c.n.data());
        return i < a.limit ? a.test(i) : exact(c.n.data());
    };
    const auto staged = makeStagedRunAnswersCombFilter(threeFor, finish, index, exact, RunIndex::RisesWithFifth);
    for (size_t block : {size_t{5}, size_t{100}, combs.size()}) {
        std::vector<uint8_t> matched(combs.size(), 2);
        for (size_t i = 0; i < combs.size(); i += block)
            staged->match(combs.data() + i, std::min(block, combs.size() - i), matched.data() + i);
        for (size_t i = 0; i < combs.size(); ++i)
            ASSERT_EQ(matched[i], plain(combs[i]) ? 1 : 0) << "combination " << i << " in blocks of " << block;
    }
}

}  // namespace
}  // namespace zircon
