/*
 * Bit-set operations over 64-bit words. reset keeps the bits past size in the last word at zero,
 * and the And operations keep them zero when their inputs do. Popcounts over whole words therefore
 * equal the set's count. Every operation that changes bits here also refreshes m_count, but
 * filling a set through words() needs recount() afterwards.
 */
#include "scripts/PositionSet.h"

#include <stdexcept>

namespace zircon {

// The counts are most of the work on these sets; where the processor has a
// population-count instruction it is chosen at load time, with the portable
// code kept for the others.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZIRCON_POPCNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define ZIRCON_POPCNT_CLONES
#endif

ZIRCON_POPCNT_CLONES
int bitCount(uint64_t word)
{
    return std::popcount(word);
}

void PositionSet::reset(size_t size, bool all)
{
    m_size = size;
    // The set needs (size + 63) / 64 words, so 100 positions take 2 words.
    m_words.assign((size + 63) / 64, all ? ~uint64_t{0} : 0);
    if (all && (size & 63) != 0)
        m_words.back() = (uint64_t{1} << (size & 63)) - 1;
    m_count = all ? size : 0;
}

ZIRCON_POPCNT_CLONES
void PositionSet::recount()
{
    size_t n = 0;
    for (uint64_t w : m_words)
        n += static_cast<size_t>(std::popcount(w));
    m_count = n;
}

ZIRCON_POPCNT_CLONES
void PositionSet::assignAnd(const PositionSet& a, const PositionSet& b)
{
    // Equal sizes imply equal word counts, so the loop reads all three vectors within range.
    if (a.m_size != b.m_size)
        throw std::invalid_argument("PositionSet: sets of different lists");
    m_size = a.m_size;
    // this may be a or b, which works because each word is read before it is written.
    m_words.resize(a.m_words.size());
    size_t n = 0;
    for (size_t w = 0; w < m_words.size(); ++w) {
        m_words[w] = a.m_words[w] & b.m_words[w];
        n += static_cast<size_t>(std::popcount(m_words[w]));
    }
    m_count = n;
}

ZIRCON_POPCNT_CLONES
void PositionSet::assignAndNot(const PositionSet& a, const PositionSet& b)
{
    if (a.m_size != b.m_size)
        throw std::invalid_argument("PositionSet: sets of different lists");
    m_size = a.m_size;
    m_words.resize(a.m_words.size());
    size_t n = 0;
    for (size_t w = 0; w < m_words.size(); ++w) {
        m_words[w] = a.m_words[w] & ~b.m_words[w];
        n += static_cast<size_t>(std::popcount(m_words[w]));
    }
    m_count = n;
}

ZIRCON_POPCNT_CLONES
size_t PositionSet::nth(size_t k) const
{
    // Skips whole words by their popcount, then clears the k lowest set bits of the target word.
    // For the word 0b10110 and k = 1 this leaves 0b10100, whose trailing zeros give position 2.
    for (size_t w = 0; w < m_words.size(); ++w) {
        const size_t here = static_cast<size_t>(std::popcount(m_words[w]));
        if (k < here) {
            uint64_t bits = m_words[w];
            for (size_t j = 0; j < k; ++j)
                bits &= bits - 1;
            return (w << 6) + static_cast<size_t>(std::countr_zero(bits));
        }
        k -= here;
    }
    throw std::out_of_range("PositionSet::nth beyond the set");
}

size_t PositionSet::last() const
{
    // Scans words from the top; the highest set bit is 63 minus the leading zeros, so a second
    // word of 0b1000 gives 64 + 3 = 67.
    for (size_t w = m_words.size(); w-- > 0;)
        if (m_words[w])
            return (w << 6) + 63 - static_cast<size_t>(std::countl_zero(m_words[w]));
    throw std::out_of_range("PositionSet::last of an empty set");
}

}  // namespace zircon
