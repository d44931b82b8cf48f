// The values a filter pass keeps for a shredding formula over earlier draws:
// every value and answer it hands out is the extended evaluation's, whether
// it was worked out in this call, kept from an earlier one, shared between
// runs whose whole parts agree, or given up on keeping.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "stats/RunOrderAgreement.h"
#include "stats/ShreddingFormula.h"
#include "stats/ShreddingValueCache.h"

using namespace zircon;

namespace {

using Row = std::array<uint8_t, 5>;
const Row kP = {5, 12, 33, 45, 69};
const Row kT = {7, 8, 9, 10, 11};

// Every tenth value and those ending in 3, as a filter might select them.
std::vector<uint64_t> someValues(int digits)
{
    int32_t scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    std::vector<uint64_t> bits(static_cast<size_t>(scale + 63) / 64, 0);
    for (int32_t v = 0; v < scale; ++v)
        if (v % 10 == 3 || v % 7 == 0)
            bits[static_cast<size_t>(v) >> 6] |= uint64_t{1} << (v & 63);
    return bits;
}

bool selected(const std::vector<uint64_t>& bits, int32_t v)
{
    return (bits[static_cast<size_t>(v) >> 6] >> (v & 63) & 1) != 0;
}

// Feeds `combs` to both caches in blocks of `block`, and counts what differs
// from the extended evaluation.
struct Mismatches {
    size_t values = 0;
    size_t answers = 0;
    std::string first;
};

void compareInBlocks(const ShreddingFormula& f, const ShreddingValueCache& values, const ShreddingValueCache& answers,
                     const std::vector<uint64_t>& bits, const std::vector<TComb>& combs, size_t block, Mismatches& m)
{
    std::vector<int32_t> got(combs.size() + 1, -7);
    std::vector<uint8_t> matched(combs.size() + 1, 0xA5);
    for (size_t from = 0; from < combs.size(); from += block) {
        const size_t n = std::min(block, combs.size() - from);
        values.values(combs.data() + from, n, got.data() + from);
        answers.answers(combs.data() + from, n, matched.data() + from);
    }
    EXPECT_EQ(got.back(), -7) << "written past the end";
    EXPECT_EQ(matched.back(), 0xA5) << "written past the end";
    for (size_t i = 0; i < combs.size(); ++i) {
        const int32_t exact = f.extendedValue(combs[i].n.data(), kP.data(), kT.data());
        if (got[i] != exact && m.values++ == 0)
            m.first = "value at " + std::to_string(i) + " (block " + std::to_string(block)
                      + "): " + std::to_string(got[i]) + " instead of " + std::to_string(exact);
        if (matched[i] != (selected(bits, exact) ? 1 : 0))
            ++m.answers;
    }
}

struct Case {
    const char* formula;
    int digits;
    bool keeps;
};

const Case kCases[] = {
    {"(n1+n2+n3)/(n4+n5)", 2, true},
    {"(n1*n2+p2+t3)/(n4+n5+p5+1)", 3, true},
    {"n1/(n2-n1-1)+p1/(t1-n5)", 3, true},
    // n5 not read: one value per row; n5 alone: one row.
    {"(n1*n2+p2+t3)/(n4+p5+1)", 3, true},
    {"p1/(t1-n5)", 4, true},
    // No number read at all.
    {"p1/7+t2", 2, true},
    // Parts under functions the double path does not take.
    {"SQRT(n1+n2)/(n3+n5)", 5, true},
    {"SIN(n1*n2-n3)+n5/7", 4, true},
    // Negative parts (one below others in the key), parts under ABS and SQR.
    {"(n1-n2)/(n3+n5)-n4/7", 3, true},
    {"ABS(n1-n4)*SQR(n2-n3)/(n5-p1)", 3, true},
    // Errors in some rows (an overflow, divisions by 0).
    {"n1*1e300*1e300/(n5+1)", 2, true},
    {"n4/(n2-n1-1)+p1/(t1-n5)", 3, true},
    // Parts too wide to pack: 49 + 9 + 9 bits.
    {"n1*n2*n3*n4*n1*n2*n3*n4/(n5+1)", 5, false},
    // Evaluated from its text: no program to take parts from.
    {"2n1/(n2+n3+n5)", 2, false},
};

// Feeds each list to fresh caches of every case in turn, in blocks of its
// length, and expects the extended evaluation's values and answers.
void expectExtendedValues(const std::vector<std::pair<std::vector<TComb>, size_t>>& feeds)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.formula);
        const ShreddingFormula f(QString::fromUtf8(c.formula), c.digits);
        const std::vector<uint64_t> bits = someValues(c.digits);
        const ShreddingValueCache values(f, kP.data(), kT.data());
        const ShreddingValueCache answers(f, kP.data(), kT.data(), bits);
        EXPECT_EQ(values.keeps(), c.keeps);
        Mismatches m;
        for (const auto& [combs, block] : feeds)
            compareInBlocks(f, values, answers, bits, combs, block, m);
        EXPECT_EQ(m.values, 0u) << m.first;
        EXPECT_EQ(m.answers, 0u);
    }
}

}  // namespace

// Over slices of the full set's order with damaged combinations among them
// (fifth numbers of 0 and past 69, runs broken), in blocks that cut runs and
// blocks of the filter core's length; the second time over, the caches
// answer from what they kept.
TEST(ShreddingValueCache, HandsOutTheExtendedValues)
{
    const std::vector<TComb> combs = agreement::runOrderSample(20000, 3);
    expectExtendedValues({{combs, 65536}, {combs, 1}, {combs, 977}, {combs, 65536}});
}

// A list of any bytes, with neighbours sharing their first numbers as runs
// do, and the same combinations again in another order.
TEST(ShreddingValueCache, AnyBytesInAnyOrder)
{
    const std::vector<TComb> combs = agreement::anyBytesSharingHeads(30000, 17);
    std::vector<TComb> shuffled = combs;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(17));
    expectExtendedValues({{combs, 4096}, {shuffled, 65536}});
}

// Two threads asking one cache at once, each over its own part of the full
// set, as the filter core's workers do; a formula whose parts tell every
// run apart, whose tables give up keeping after half a million combinations
// and go on without; and one whose parts are n1..n4 themselves, which keeps
// nothing from the start.
TEST(ShreddingValueCache, ThreadsAndTablesThatGiveUp)
{
    const TCombsArray& full = test::fullSet();
    for (const Case& c : {Case{"(n1+n2)/(n3+n4+n5+p1)", 3, true}, Case{"(n1*70+n2)/(n3*70+n4+n5)", 4, true},
                          Case{"n1/(n2+n5)+n3/(n4+n5)", 4, false}}) {
        SCOPED_TRACE(c.formula);
        const ShreddingFormula f(QString::fromUtf8(c.formula), c.digits);
        const ShreddingValueCache values(f, kP.data(), kT.data());
        EXPECT_EQ(values.keeps(), c.keeps);
        constexpr size_t kEach = 700000;
        constexpr size_t kBlock = 65536;
        std::vector<int32_t> got(2 * kEach, -7);
        const auto work = [&](size_t part) {
            for (size_t from = part * kEach; from < (part + 1) * kEach; from += kBlock)
                values.values(full.data() + part * 3000000 + from - part * kEach,
                              std::min(kBlock, (part + 1) * kEach - from), got.data() + from);
        };
        std::thread other(work, 1);
        work(0);
        other.join();
        size_t wrong = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            const TComb& comb = full[i < kEach ? i : 3000000 + i - kEach];
            wrong += got[i] != f.extendedValue(comb.n.data(), kP.data(), kT.data()) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0u);
    }
}
