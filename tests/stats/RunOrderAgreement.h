#pragma once
// The check of the prepared filters that work out what the first four
// numbers decide once per run of combinations sharing them: lists in the
// full set's order (where the runs are), with damaged combinations inside
// runs, fed in blocks whose edges cut runs, must answer as CombMatches does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "stats/CombLanes.h"
#include "stats/FamilyTestSupport.h"
#include "stats/FilterAgreement.h"

namespace zircon::agreement {

// Slices of `length` combinations of the full set's order from its start,
// two places inside and its end. Now and then a combination is damaged the
// way a list read from a file may be: the fifth number below the fourth,
// two of the first four swapped, a zero, a number past the range, a number
// repeated, any bytes at all. Its neighbours keep their run, so a damaged
// combination sits between two that share their first four numbers.
inline std::vector<TComb> runOrderSample(size_t length, uint32_t seed)
{
    const TCombsArray& full = test::fullSet();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> position(0, kMainCount - 1);
    std::vector<TComb> combs;
    combs.reserve(4 * length);
    for (size_t from : {size_t{0}, full.size() / 3, full.size() * 2 / 3 + 11, full.size() - length}) {
        for (size_t i = from; i < from + length; ++i) {
            TComb c = full[i];
            switch (i % 61) {
            case 7: std::swap(c.n[3], c.n[4]); break;
            case 17: std::swap(c.n[1], c.n[2]); break;
            case 23: c.n[static_cast<size_t>(position(rng))] = 0; break;
            case 31: c.n[static_cast<size_t>(position(rng))] = static_cast<uint8_t>(70 + anyByte(rng) % 186); break;
            case 41: c.n[4] = c.n[3]; break;
            case 47: c.n[1] = c.n[0]; break;
            case 53:
                for (uint8_t& n : c.n)
                    n = static_cast<uint8_t>(anyByte(rng));
                break;
            default: break;
            }
            combs.push_back(c);
        }
    }
    return combs;
}

// Any bytes, a third of them past 69, where most combinations share their
// first few numbers with the one before, as runs of a list do, and differ
// in one of them now and then.
inline std::vector<TComb> anyBytesSharingHeads(size_t count, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<TComb> combs(count);
    for (size_t i = 0; i < combs.size(); ++i) {
        TComb& c = combs[i];
        for (uint8_t& x : c.n)
            x = static_cast<uint8_t>(byte(rng) % 3 == 0 ? byte(rng) : byte(rng) % 70);
        if (i > 0 && i % 4 != 0)
            std::copy_n(combs[i - 1].n.begin(), static_cast<size_t>(byte(rng) % kMainCount), c.n.begin());
    }
    return combs;
}

// Combinations in ascending order, as kernels that sort nothing take them
// whole: slices of the full set and random combinations sorted, some with
// a number repeated next to itself (still in order), in a shuffled order.
inline std::vector<TComb> ascendingSample(size_t length, uint32_t seed)
{
    const TCombsArray& full = test::fullSet();
    std::vector<TComb> combs(full.begin() + static_cast<std::ptrdiff_t>(full.size() / 2),
                             full.begin() + static_cast<std::ptrdiff_t>(full.size() / 2 + length));
    combs.insert(combs.end(), full.end() - static_cast<std::ptrdiff_t>(length), full.end());
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> number(1, kMainMax);
    for (size_t i = 0; i < length; ++i) {
        TComb c;
        for (uint8_t& n : c.n)
            n = static_cast<uint8_t>(number(rng));
        if (i % 5 == 0)
            c.n[2] = c.n[1];
        std::sort(c.n.begin(), c.n.end());
        combs.push_back(c);
    }
    return combs;
}

// One selection over the sample in blocks of `block` combinations, against
// CombMatches per combination.
inline AgreementReport compareFilterInBlocks(TCustomStat& stat, const TStatDrawArray& selected,
                                             const std::vector<TComb>& combs, size_t block, int end, bool sorted,
                                             bool exclude)
{
    AgreementReport r;
    std::vector<uint8_t> prepared(combs.size(), 0xA5);
    stat.LoadDraws(-1, end, sorted);
    const std::unique_ptr<CombFilter> filter = stat.PrepareFilter(selected, end, sorted, exclude);
    for (size_t from = 0; from < combs.size(); from += block)
        filter->match(combs.data() + from, std::min(block, combs.size() - from), prepared.data() + from);
    stat.LoadDraws(-1, end, sorted);
    for (size_t i = 0; i < combs.size(); ++i) {
        const bool plain = stat.CombMatches(combs[i], selected, end, sorted, exclude);
        ++r.checked;
        r.matched += plain ? 1 : 0;
        if (prepared[i] > 1 || (prepared[i] == 1) != plain) {
            if (++r.mismatches <= 5)
                r.details += "comb " + combText(combs[i]) + " at " + std::to_string(i) + ": plain "
                             + (plain ? "1" : "0") + ", prepared " + std::to_string(int(prepared[i])) + "\n";
        }
    }
    return r;
}

// Keeps the 32-at-a-time kernels off while it lives: the filters they stand
// in front of answer every combination, as on a CPU without AVX2.
struct WithoutLanes {
    WithoutLanes() { allowCombLanes(false); }
    ~WithoutLanes() { allowCombLanes(true); }
    WithoutLanes(const WithoutLanes&) = delete;
    WithoutLanes& operator=(const WithoutLanes&) = delete;
};

// Every standard selection of each method's values over the sample, kept
// and deleted, in blocks of an odd length and of the filter core's length.
// Expects some selection of each method to meet both answers, so that the
// check cannot pass on a filter that answers the same for everything.
// `kernels`: with the 32-at-a-time kernels some members put in front of
// their run filters; without them, the run filters themselves.
inline void runFiltersAgree(test::Registry& registry, const std::vector<const char*>& codes,
                            const std::vector<TComb>& combs, uint32_t seed, int end = -1, bool kernels = false)
{
    std::optional<WithoutLanes> runsOnly;
    if (!kernels)
        runsOnly.emplace();
    for (const char* code : codes) {
        const std::unique_ptr<TCustomStat> stat = registry.create(code);
        ASSERT_TRUE(stat) << code;
        const std::vector<TStatKey> values = methodValues(*stat, combs, end);
        size_t withBothAnswers = 0;
        size_t round = 0;
        for (const NamedSelection& sel : standardSelections(values, seed++)) {
            for (const bool exclude : {false, true}) {
                const size_t block = round++ % 2 == 0 ? 4099 : kBlockSize;
                const AgreementReport report = compareFilterInBlocks(*stat, sel.items, combs, block, end, false, exclude);
                EXPECT_EQ(report.mismatches, 0u) << code << ", " << sel.name << (exclude ? ", deleted" : ", kept")
                                                 << ", blocks of " << block << "\n"
                                                 << report.details;
                withBothAnswers += report.matched > 0 && report.matched < report.checked ? 1 : 0;
            }
        }
        EXPECT_GT(withBothAnswers, 0u) << code;
    }
}

}  // namespace zircon::agreement
