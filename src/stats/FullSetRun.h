#pragma once
// Runs as the full set holds them: the combinations that share their first
// four numbers, with the fifth rising by one from the first's up to 69. A
// run filter that knows its answers for every fifth number as bits checks
// such a run sixteen bytes at a time and writes its answers eight at a time,
// without testing the combinations one by one.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/Types.h"

namespace zircon::fullsetrun {

// byte x + 5 - byte x of a run as the full set holds it, for x starting at
// each place within a combination: 1 where x is a fifth number, else 0.
inline constexpr std::array<std::array<uint8_t, 16>, sizeof(TComb)> kRisePattern = [] {
    std::array<std::array<uint8_t, 16>, sizeof(TComb)> t{};
    for (size_t phase = 0; phase < sizeof(TComb); ++phase)
        for (size_t j = 0; j < 16; ++j)
            t[phase][j] = (phase + j) % sizeof(TComb) == 4 ? 1 : 0;
    return t;
}();

// Whether the `len` combinations at `c` share their first four numbers and
// their fifth numbers rise by one from the first's: each byte equals the one
// five bytes before it, but the fifth numbers, one more.
[[gnu::always_inline]] inline bool fifthsRiseByOne(const TComb* c, size_t len)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(c);
    const size_t span = (len - 1) * sizeof(TComb);  // bytes that have a byte five after them
#if defined(__SSE2__)
    if (span >= 16) {
        const auto differs = [bytes](size_t x, size_t phase) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + x));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + x + sizeof(TComb)));
            const __m128i rise = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRisePattern[phase].data()));
            return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_sub_epi8(next, here), rise)) != 0xFFFF;
        };
        // Fifteen bytes (three combinations) a step, so that the fifth
        // numbers keep their places; the last sixteen bytes at their own,
        // which start one byte before a combination (span is a whole number
        // of combinations).
        for (size_t x = 0; x + 16 <= span; x += 15)
            if (differs(x, 0))
                return false;
        return !differs(span - 16, sizeof(TComb) - 1);
    }
#endif
    for (size_t x = 0; x < span; ++x)
        if (static_cast<uint8_t>(bytes[x + sizeof(TComb)] - bytes[x]) != (x % sizeof(TComb) == 4 ? 1 : 0))
            return false;
    return true;
}

// The length of the run at `c` when it stands as the full set holds it
// within the `avail` combinations there (its fifth number 1..69 and every
// combination up to the one ending in 69 following), else 0.
[[gnu::always_inline]] inline size_t lengthAt(const TComb* c, size_t avail)
{
    const unsigned fifth = c->n[4];
    if (fifth < 1 || fifth > kMainMax)
        return 0;
    const size_t len = kMainMax + 1 - fifth;
    return len <= avail && fifthsRiseByOne(c, len) ? len : 0;
}

// The first stage of a run filter that has none.
struct NoFirstThree {
    struct Three {};
    Three operator()(const uint8_t*) const { return {}; }
};

// The first three bytes of a combination as one word, for a filter that
// keeps what they decide across the runs that share them: the first four
// read whole and the fourth masked off (three bytes copied alone would
// stall the read that follows). No three bytes give kNoFirstThree.
inline constexpr uint32_t kNoFirstThree = ~uint32_t{0};
inline uint32_t firstThreeKey(const uint8_t* n)
{
    uint32_t key;
    std::memcpy(&key, n, 4);
    return key & (std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u);
}

// Asks for the combinations some way past `c` while a run is answered: a
// walk that spends a few dozen cycles on each run of about one cache line
// leaves the hardware's stream detection behind, and would wait for every
// line. The distance is wide enough to cover a memory access at the pace
// of a run filter, short enough to stay in the first-level cache.
inline void prefetchAhead(const TComb* c)
{
    constexpr size_t kAhead = 2048;
    __builtin_prefetch(reinterpret_cast<const char*>(c) + kAhead);
}

// Each of eight bits as a byte 0/1, lowest bit first.
inline constexpr std::array<uint64_t, 256> kBitBytes = [] {
    std::array<uint64_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v)
        for (unsigned j = 0; j < 8; ++j)
            t[v] |= uint64_t{(v >> j) & 1} << (8 * j);
    return t;
}();

// out[k] := bit `from + k` of the `Words` words, k < len (from + len at most
// 64 * Words). With `room` (at least len rounded up to eight) bytes of out,
// it is written eight bytes at a time, the bytes past len with whatever
// comes next.
template <size_t Words>
[[gnu::always_inline]] inline void writeAnswers(const std::array<uint64_t, Words>& bits, unsigned from, size_t len,
                                               size_t room, uint8_t* out)
{
    const auto bitAt = [&bits](unsigned b) { return (bits[b >> 6] >> (b & 63)) & 1; };
    const size_t whole = room >= ((len + 7) & ~size_t{7}) ? len : len & ~size_t{7};
    size_t k = 0;
    for (; k < whole; k += 8) {
        const unsigned b = from + static_cast<unsigned>(k);
        const unsigned word = b >> 6;
        const unsigned shift = b & 63;
        uint64_t eight = word < Words ? bits[word] >> shift : 0;
        if (shift > 56 && word + 1 < Words)
            eight |= bits[word + 1] << (64 - shift);
        std::memcpy(out + k, &kBitBytes[eight & 0xFF], 8);
    }
    for (; k < len; ++k)
        out[k] = static_cast<uint8_t>(bitAt(from + static_cast<unsigned>(k)));
}

}  // namespace zircon::fullsetrun
