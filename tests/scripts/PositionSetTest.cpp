// The position sets the script engine builds its lists with: the block
// operations and counts (with the population-count instruction where the
// processor has one) agree with a plain bit-by-bit reading on random sets of every size around the word
// and vector edges, dense and sparse, and when the result is one of the
// operands.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "scripts/PositionSet.h"

using namespace zircon;

namespace {

// Bit i goes into word i >> 6 at bit i & 63; for example i = 70 is bit 6 of word 1.
PositionSet randomSet(size_t size, double density, std::mt19937_64& rng)
{
    PositionSet set(size, false);
    std::bernoulli_distribution in(density);
    for (size_t i = 0; i < size; ++i)
        if (in(rng))
            set.words()[i >> 6] |= uint64_t{1} << (i & 63);
    // The words were written directly, so the stored count is rebuilt before expectSet checks
    // count().
    set.recount();
    return set;
}

// Reads each bit with the same word layout, as the reference for the set's own operations.
std::vector<bool> bitsOf(const PositionSet& set)
{
    std::vector<bool> bits(set.size());
    for (size_t i = 0; i < set.size(); ++i)
        bits[i] = ((set.words()[i >> 6] >> (i & 63)) & 1) != 0;
    return bits;
}

size_t countOf(const std::vector<bool>& bits)
{
    size_t n = 0;
    for (bool b : bits)
        n += b ? 1 : 0;
    return n;
}

// Checks the bits, the count, the positions forEach visits, nth for each of them, and first and
// last when the set is not empty.
void expectSet(const PositionSet& set, const std::vector<bool>& bits)
{
    ASSERT_EQ(set.size(), bits.size());
    EXPECT_EQ(bitsOf(set), bits);
    EXPECT_EQ(set.count(), countOf(bits));
    std::vector<size_t> positions;
    set.forEach([&](size_t p) {
        positions.push_back(p);
        return true;
    });
    ASSERT_EQ(positions.size(), countOf(bits));
    for (size_t k = 0; k < positions.size(); ++k) {
        ASSERT_TRUE(bits[positions[k]]);
        ASSERT_EQ(set.nth(k), positions[k]) << k;
    }
    if (!positions.empty()) {
        EXPECT_EQ(set.first(), positions.front());
        EXPECT_EQ(set.last(), positions.back());
    }
}

}  // namespace

TEST(PositionSet, BlockOperationsAgreeWithTheBitsOnRandomSets)
{
    std::mt19937_64 rng(20261214);
    // Size 0 covers the empty set, and 66'000 spans many words.
    const std::vector<size_t> sizes{0, 1, 63, 64, 65, 511, 512, 513, 1000, 4097, 66'000};
    for (size_t size : sizes) {
        for (double density : {0.0, 0.02, 0.5, 0.97, 1.0}) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", density " << density);
            const PositionSet a = randomSet(size, density, rng);
            // b stays dense (density 0.5 gives 0.75), so both the AND and the AND-NOT results are
            // usually non-trivial.
            const PositionSet b = randomSet(size, 1.0 - density / 2, rng);
            const std::vector<bool> ab = bitsOf(a), bb = bitsOf(b);
            std::vector<bool> both(size), aNotB(size);
            for (size_t i = 0; i < size; ++i) {
                both[i] = ab[i] && bb[i];
                aNotB[i] = ab[i] && !bb[i];
            }
            expectSet(a, ab);

            PositionSet out;
            out.assignAnd(a, b);
            expectSet(out, both);
            out.assignAndNot(a, b);
            expectSet(out, aNotB);
            // The result written over an operand.
            PositionSet self = a;
            // Here the output is also the first operand.
            self.assignAndNot(self, b);
            expectSet(self, aNotB);
            self = a;
            // Here the output is the second operand instead.
            self.assignAnd(b, self);
            expectSet(self, both);

            const PositionSet full(size, true);
            expectSet(full, std::vector<bool>(size, true));
            // Stops after the first failing set so that one fault does not repeat for every size.
            if (HasFailure())
                return;
        }
    }
}

TEST(PositionSet, SetsOfDifferentListsAreRefused)
{
    const PositionSet a(100, true), b(101, true);
    PositionSet out;
    // Sets of 100 and 101 positions cannot be combined.
    EXPECT_THROW(out.assignAnd(a, b), std::invalid_argument);
    EXPECT_THROW(out.assignAndNot(a, b), std::invalid_argument);
    // A full set of 100 has positions 0-99, so index 100 is past the end.
    EXPECT_THROW(a.nth(100), std::out_of_range);
    // An empty set has no last position.
    EXPECT_THROW(PositionSet(10, false).last(), std::out_of_range);
}
