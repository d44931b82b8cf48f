#pragma once
// The AVX2 pieces the 32-at-a-time filters share: a block of 32 combination
// records spread into five vectors (every combination's first number, its
// second ...), and lookups of byte values in small tables by byte shuffles.
// Only the kernels' own files include this header; each kernel is compiled
// for AVX2 alone and called only where the CPU has it (combLanesInUse).
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Types.h"
#include "stats/CombFilter.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZIRCON_COMB_LANES_X86 1
#endif

namespace zircon {

inline constexpr size_t kLaneBlock = 32;

// Whether this CPU runs the AVX2 kernels, and they are allowed.
bool combLanesInUse();
// Tests turn the kernels off to reach the filters they stand in front of,
// as on a CPU without AVX2.
void allowCombLanes(bool allowed);

#ifdef ZIRCON_COMB_LANES_X86
namespace lanes {

static_assert(sizeof(TComb) == kMainCount);

#define ZIRCON_AVX2 __attribute__((target("avx2")))

ZIRCON_AVX2 inline __m256i both(const uint8_t* sixteen)
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen)));
}

// Spreads 32 records into five vectors. Each 128-bit half takes 16 records
// (five 16-byte loads): byte i of number j's vector is record byte 5i + j,
// found in load (5i + j) / 16. The halves hold combinations 0..15 and
// 16..31 in order, so a vector of answers is stored as it stands.
class Spreader {
public:
    ZIRCON_AVX2 Spreader()
    {
        for (int j = 0; j < kMainCount; ++j)
            for (int k = 0; k < kMainCount; ++k) {
                alignas(16) uint8_t m[16];
                for (int i = 0; i < 16; ++i) {
                    const int at = kMainCount * i + j;
                    m[i] = at / 16 == k ? static_cast<uint8_t>(at % 16) : uint8_t{0x80};
                }
                m_masks[j][k] = both(m);
            }
    }

    ZIRCON_AVX2 void spread(const TComb* block, __m256i (&n)[kMainCount]) const
    {
        const auto* at = reinterpret_cast<const uint8_t*>(block);
        constexpr size_t kHalf = 16 * kMainCount;
        __m256i in[kMainCount];
        for (int k = 0; k < kMainCount; ++k)
            in[k] = _mm256_inserti128_si256(
                _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k))),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + kHalf + 16 * k)), 1);
        for (int j = 0; j < kMainCount; ++j) {
            __m256i v = _mm256_shuffle_epi8(in[0], m_masks[j][0]);
            for (int k = 1; k < kMainCount; ++k)
                v = _mm256_or_si256(v, _mm256_shuffle_epi8(in[k], m_masks[j][k]));
            n[j] = v;
        }
    }

private:
    __m256i m_masks[kMainCount][kMainCount];
};

// 0xff in every lane whose combination is not strictly ascending.
ZIRCON_AVX2 inline __m256i notAscending(const __m256i (&n)[kMainCount])
{
    __m256i bad = _mm256_setzero_si256();
    for (int j = 0; j + 1 < kMainCount; ++j)
        bad = _mm256_or_si256(bad, _mm256_cmpeq_epi8(_mm256_max_epu8(n[j], n[j + 1]), n[j]));
    return bad;
}

// t[v] for bytes v < 32 from a 32-entry table held as two halves: the index
// moved by 0x70 selects the low half (bit 7 clear) or, flipped, the high
// half, and a set bit 7 makes a shuffle give 0.
class Table32 {
public:
    ZIRCON_AVX2 explicit Table32(const uint8_t* entries) : m_lo(both(entries)), m_hi(both(entries + 16)) {}
    ZIRCON_AVX2 __m256i operator()(__m256i v) const
    {
        const __m256i t = _mm256_add_epi8(v, _mm256_set1_epi8(0x70));
        return _mm256_or_si256(
            _mm256_shuffle_epi8(m_lo, t),
            _mm256_shuffle_epi8(m_hi, _mm256_xor_si256(t, _mm256_set1_epi8(static_cast<char>(0x80)))));
    }

private:
    __m256i m_lo;
    __m256i m_hi;
};

// A flag for each of the 256 byte values, as a 256-bit map (byte v / 8, bit
// v % 8): 0xff where a byte is flagged, else 0.
class FlagMap {
public:
    ZIRCON_AVX2 explicit FlagMap(const std::array<uint8_t, 256>& flags) : m_map(mapOf(flags).data())
    {
        alignas(16) static constexpr uint8_t kBits[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                                          1, 2, 4, 8, 16, 32, 64, 128};
        m_bits = both(kBits);
    }
    ZIRCON_AVX2 __m256i operator()(__m256i v) const
    {
        const __m256i byteOfMap = m_map(_mm256_and_si256(_mm256_srli_epi16(v, 3), _mm256_set1_epi8(0x1f)));
        const __m256i bit = _mm256_shuffle_epi8(m_bits, _mm256_and_si256(v, _mm256_set1_epi8(7)));
        return _mm256_cmpeq_epi8(_mm256_and_si256(byteOfMap, bit), bit);
    }

private:
    static std::array<uint8_t, 32> mapOf(const std::array<uint8_t, 256>& flags)
    {
        std::array<uint8_t, 32> map{};
        for (unsigned v = 0; v < 256; ++v)
            if (flags[v] != 0)
                map[v / 8] = static_cast<uint8_t>(map[v / 8] | 1u << (v % 8));
        return map;
    }
    Table32 m_map;
    __m256i m_bits;
};

// weight[v] for bytes v < 16 * Chunks (anything for the rest). Step c
// holds weight[16c + k] ^ weight[16(c-1) + k]; v - 16c has bit 7 set (the
// shuffle gives 0) exactly when c > v / 16, so the steps up to v's own chunk
// fold into its weight.
template <int Chunks>
class ChunkTable {
public:
    static_assert(Chunks >= 1 && Chunks <= 8);

    ZIRCON_AVX2 explicit ChunkTable(const std::array<uint8_t, 256>& weight)
    {
        for (int c = 0; c < Chunks; ++c) {
            alignas(16) uint8_t step[16];
            for (int k = 0; k < 16; ++k)
                step[k] = static_cast<uint8_t>(weight[static_cast<size_t>(16 * c + k)]
                                               ^ (c > 0 ? weight[static_cast<size_t>(16 * (c - 1) + k)] : 0));
            m_steps[c] = both(step);
        }
    }
    ZIRCON_AVX2 __m256i operator()(__m256i v) const
    {
        __m256i w = _mm256_setzero_si256();
        __m256i at = v;
        for (int c = 0; c < Chunks; ++c) {
            w = _mm256_xor_si256(w, _mm256_shuffle_epi8(m_steps[c], at));
            at = _mm256_sub_epi8(at, _mm256_set1_epi8(16));
        }
        return w;
    }

private:
    __m256i m_steps[Chunks];
};

// Runs `kernel` over the combinations 32 at a time: kernel(n, out) writes
// the answers (0/1) of the block spread into n to out[0..31], or returns
// false for a block it cannot take, which goes to `fallback`. Returns how
// many combinations were answered, a multiple of 32; the rest are the
// caller's.
template <class Kernel>
ZIRCON_AVX2 size_t matchBlocks(const Kernel& kernel, const TComb* combs, size_t count, uint8_t* matched,
                               LaneFallback fallback, const void* context)
{
    const Spreader spreader;
    size_t i = 0;
    for (; i + kLaneBlock <= count; i += kLaneBlock) {
        __m256i n[kMainCount];
        spreader.spread(combs + i, n);
        if (!kernel(n, matched + i))
            fallback(context, combs + i, kLaneBlock, matched + i);
    }
    return i;
}

}  // namespace lanes
#endif

}  // namespace zircon
