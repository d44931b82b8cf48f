#pragma once
// A set of byte values (0..255) as four 64-bit words: what a run-cached
// filter answers for every value the fifth number of a combination may
// take, tested with one shift. Every byte is covered, so a combination read
// from a file with 0 or 70..255 in it needs no separate check.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zircon {

struct ByteSet {
    std::array<uint64_t, 4> w{};

    static ByteSet all()
    {
        ByteSet s;
        s.w.fill(~uint64_t{0});
        return s;
    }
    // Every byte when `on`, none otherwise.
    static ByteSet allIf(bool on) { return on ? all() : ByteSet{}; }

    void set(unsigned v) { w[(v >> 6) & 3] |= uint64_t{1} << (v & 63); }
    void reset(unsigned v) { w[(v >> 6) & 3] &= ~(uint64_t{1} << (v & 63)); }
    bool test(uint8_t v) const { return (w[v >> 6] >> (v & 63)) & 1; }
    bool empty() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }

    ByteSet& operator|=(const ByteSet& o)
    {
        for (int i = 0; i < 4; ++i)
            w[static_cast<size_t>(i)] |= o.w[static_cast<size_t>(i)];
        return *this;
    }
    friend ByteSet operator|(ByteSet a, const ByteSet& b) { return a |= b; }
    friend ByteSet operator&(ByteSet a, const ByteSet& b)
    {
        for (int i = 0; i < 4; ++i)
            a.w[static_cast<size_t>(i)] &= b.w[static_cast<size_t>(i)];
        return a;
    }
    friend ByteSet operator^(ByteSet a, const ByteSet& b)
    {
        for (int i = 0; i < 4; ++i)
            a.w[static_cast<size_t>(i)] ^= b.w[static_cast<size_t>(i)];
        return a;
    }
    friend ByteSet operator~(ByteSet a)
    {
        for (uint64_t& x : a.w)
            x = ~x;
        return a;
    }
    // `inside` where `where` holds the byte, `outside` elsewhere.
    static ByteSet select(const ByteSet& where, const ByteSet& inside, const ByteSet& outside)
    {
        ByteSet s;
        for (size_t i = 0; i < 4; ++i)
            s.w[i] = (where.w[i] & inside.w[i]) | (~where.w[i] & outside.w[i]);
        return s;
    }

    // The same for a `where` within 0..127 (numbers 1..69 and their parts'
    // numbers): half the words.
    static ByteSet selectLow(const ByteSet& where, const ByteSet& inside, const ByteSet& outside)
    {
        ByteSet s = outside;
        for (size_t i = 0; i < 2; ++i)
            s.w[i] = (where.w[i] & inside.w[i]) | (~where.w[i] & outside.w[i]);
        return s;
    }

    // Calls f(v) for every byte in the set, ascending.
    template <class F>
    void forEach(F&& f) const
    {
        for (unsigned i = 0; i < 4; ++i)
            for (uint64_t bits = w[i]; bits != 0; bits &= bits - 1)
                f(i * 64 + static_cast<unsigned>(__builtin_ctzll(bits)));
    }
};

// The bytes of each value of a byte map: out[v] holds every byte b with
// of[b] == v (values of N and above are left out).
template <size_t N>
std::array<ByteSet, N> bytesByValue(const std::array<uint8_t, 256>& of)
{
    std::array<ByteSet, N> out{};
    for (unsigned b = 0; b < 256; ++b)
        if (of[b] < N)
            out[of[b]].set(b);
    return out;
}

}  // namespace zircon
