#pragma once
// A set of positions of one list, one bit each: the script engine holds the
// lists a line's filters build as sets over the line's starting list, since
// every filter only removes combinations and keeps the others in their
// order. Intersections, copies and counts are then block operations over
// 1.4 MB at most (the full set), however many combinations the lists hold.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zircon {

// The number of bits set in a word, by the processor's instruction where it
// has one.
int bitCount(uint64_t word);

class PositionSet {
public:
    PositionSet() = default;
    // `size` positions, all in the set or none.
    explicit PositionSet(size_t size, bool all = false) { reset(size, all); }

    void reset(size_t size, bool all);
    size_t size() const { return m_size; }
    size_t count() const { return m_count; }
    bool empty() const { return m_count == 0; }

    bool test(size_t i) const { return (m_words[i >> 6] >> (i & 63)) & 1; }
    // For filling a set word by word; recount() afterwards.
    std::vector<uint64_t>& words() { return m_words; }
    const std::vector<uint64_t>& words() const { return m_words; }
    void recount();

    // this := a & b, or a & ~b (all three of one size).
    void assignAnd(const PositionSet& a, const PositionSet& b);
    void assignAndNot(const PositionSet& a, const PositionSet& b);
    // The k-th position in the set (0-based, k < count()).
    size_t nth(size_t k) const;
    size_t first() const { return nth(0); }
    size_t last() const;

    // Calls f(position) for every position in ascending order; f returns
    // false to stop.
    template <class F>
    void forEach(F&& f) const
    {
        for (size_t w = 0; w < m_words.size(); ++w) {
            uint64_t bits = m_words[w];
            while (bits) {
                const size_t i = (w << 6) + static_cast<size_t>(std::countr_zero(bits));
                if (!f(i))
                    return;
                bits &= bits - 1;
            }
        }
    }

    friend bool operator==(const PositionSet& a, const PositionSet& b)
    {
        return a.m_size == b.m_size && a.m_words == b.m_words;
    }

private:
    std::vector<uint64_t> m_words;
    size_t m_size = 0;
    size_t m_count = 0;
};

}  // namespace zircon
