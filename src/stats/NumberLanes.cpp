#include "stats/NumberLanes.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZIRCON_NUMBER_LANES_X86 1
#endif

namespace zircon {

#ifdef ZIRCON_NUMBER_LANES_X86
namespace {

constexpr size_t kBlock = 32;
constexpr size_t kHalfBytes = 16 * kMainCount;  // 16 combinations, 80 bytes
static_assert(sizeof(TComb) == kMainCount);

// The shuffles that spread 16 records of 5 bytes (five 16-byte loads) into
// the 16 first numbers, the 16 second numbers and so on: byte i of number
// j's vector is record byte 5i + j, found in load (5i + j) / 16.
struct SpreadMasks {
    alignas(16) uint8_t m[kMainCount][kMainCount][16];
};

constexpr SpreadMasks makeSpreadMasks()
{
    SpreadMasks s{};
    for (int j = 0; j < kMainCount; ++j)
        for (int k = 0; k < kMainCount; ++k)
            for (int i = 0; i < 16; ++i) {
                const int at = kMainCount * i + j;
                s.m[j][k][i] = at / 16 == k ? static_cast<uint8_t>(at % 16) : uint8_t{0x80};
            }
    return s;
}

constexpr SpreadMasks kSpread = makeSpreadMasks();

__attribute__((target("avx2"))) inline __m256i both(const uint8_t* sixteen)
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen)));
}

// t[v] for 32 bytes v < 32 from a 32-entry table held as two halves: the
// index moved by 0x70 selects the low half (bit 7 clear) or, flipped, the
// high half, and a set bit 7 makes a shuffle give 0.
__attribute__((target("avx2"))) inline __m256i lookup32(__m256i lo, __m256i hi, __m256i v)
{
    const __m256i t = _mm256_add_epi8(v, _mm256_set1_epi8(0x70));
    return _mm256_or_si256(_mm256_shuffle_epi8(lo, t),
                           _mm256_shuffle_epi8(hi, _mm256_xor_si256(t, _mm256_set1_epi8(static_cast<char>(0x80)))));
}

// weight[v] for 32 bytes v < 128. Step c holds weight[16c + k] ^ weight[16(c-1) + k];
// v - 16c has bit 7 set (the shuffle gives 0) exactly when c > v / 16, so
// the steps up to v's own chunk fold into its weight.
__attribute__((target("avx2"))) inline __m256i weightOf(const __m256i (&steps)[8], __m256i v)
{
    __m256i w = _mm256_setzero_si256();
    __m256i at = v;
    for (int c = 0; c < 8; ++c) {
        w = _mm256_xor_si256(w, _mm256_shuffle_epi8(steps[c], at));
        at = _mm256_sub_epi8(at, _mm256_set1_epi8(16));
    }
    return w;
}

__attribute__((target("avx2"))) size_t matchAvx2(const NumberLanes& lanes, const TComb* combs, size_t count,
                                                 uint8_t* matched, LaneFallback fallback, const void* context)
{
    // The flags as a 256-bit map: byte v / 8, bit v % 8.
    alignas(16) uint8_t map[32] = {};
    for (unsigned v = 0; v < 256; ++v)
        if (lanes.flag[v] != 0)
            map[v / 8] = static_cast<uint8_t>(map[v / 8] | 1u << (v % 8));
    alignas(16) uint8_t answer[32];
    for (size_t a = 0; a < 32; ++a)
        answer[a] = lanes.answer[a] != 0 ? 1 : 0;
    alignas(16) static constexpr uint8_t kBits[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};

    __m256i spread[kMainCount][kMainCount];
    for (int j = 0; j < kMainCount; ++j)
        for (int k = 0; k < kMainCount; ++k)
            spread[j][k] = both(kSpread.m[j][k]);
    const __m256i mapLo = both(map);
    const __m256i mapHi = both(map + 16);
    const __m256i answerLo = both(answer);
    const __m256i answerHi = both(answer + 16);
    const __m256i bits = both(kBits);
    const __m256i low5 = _mm256_set1_epi8(0x1f);
    const __m256i low3 = _mm256_set1_epi8(7);
    const __m256i one = _mm256_set1_epi8(1);
    const LaneRule rule = lanes.rule;
    // Sum: the weights of 0..127 as eight steps of 16 (see weightOf), and
    // the answers by sum as 0/1.
    __m256i weightSteps[8];
    for (int c = 0; c < 8; ++c) {
        alignas(16) uint8_t step[16];
        for (int k = 0; k < 16; ++k)
            step[k] = static_cast<uint8_t>(lanes.weight[static_cast<size_t>(16 * c + k)]
                                           ^ (c > 0 ? lanes.weight[static_cast<size_t>(16 * (c - 1) + k)] : 0));
        weightSteps[c] = both(step);
    }
    std::array<uint8_t, kMaxLaneSum + 1> bySum{};
    if (rule == LaneRule::Sum)
        for (size_t s = 0; s < bySum.size(); ++s)
            bySum[s] = lanes.bySum[s] != 0 ? 1 : 0;

    const auto* bytes = reinterpret_cast<const uint8_t*>(combs);
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        const uint8_t* at = bytes + i * kMainCount;
        __m256i in[kMainCount];
        for (int k = 0; k < kMainCount; ++k)
            in[k] = _mm256_inserti128_si256(
                _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k))),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + kHalfBytes + 16 * k)), 1);
        __m256i n[kMainCount];
        for (int j = 0; j < kMainCount; ++j) {
            __m256i v = _mm256_shuffle_epi8(in[0], spread[j][0]);
            for (int k = 1; k < kMainCount; ++k)
                v = _mm256_or_si256(v, _mm256_shuffle_epi8(in[k], spread[j][k]));
            n[j] = v;
        }
        // The 32 lanes of the two halves are combinations i..i+15 and
        // i+16..i+31, in order, so a store writes them in place.
        if (rule == LaneRule::DistinctCount) {
            __m256i notAscending = _mm256_setzero_si256();
            for (int j = 0; j + 1 < kMainCount; ++j)
                notAscending = _mm256_or_si256(notAscending,
                                               _mm256_cmpeq_epi8(_mm256_max_epu8(n[j], n[j + 1]), n[j]));
            if (!_mm256_testz_si256(notAscending, notAscending)) {
                fallback(context, combs + i, kBlock, matched + i);
                continue;
            }
        }
        if (rule == LaneRule::Sum) {
            __m256i w[kMainCount];
            if (lanes.weightIsNumber) {
                std::copy(n, n + kMainCount, w);
            } else {
                const __m256i high = _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(n[0], n[1]), _mm256_or_si256(n[2], n[3])), n[4]);
                if (_mm256_movemask_epi8(high) != 0) {
                    fallback(context, combs + i, kBlock, matched + i);
                    continue;
                }
                for (int j = 0; j < kMainCount; ++j)
                    w[j] = weightOf(weightSteps, n[j]);
            }
            // 16 sums of the first half, then 16 of the second, in order.
            __m256i sumLo = _mm256_setzero_si256();
            __m256i sumHi = _mm256_setzero_si256();
            for (int j = 0; j < kMainCount; ++j) {
                sumLo = _mm256_add_epi16(sumLo, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(w[j])));
                sumHi = _mm256_add_epi16(sumHi, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(w[j], 1)));
            }
            alignas(32) uint16_t sums[kBlock];
            _mm256_store_si256(reinterpret_cast<__m256i*>(sums), sumLo);
            _mm256_store_si256(reinterpret_cast<__m256i*>(sums + 16), sumHi);
            for (size_t k = 0; k < kBlock; ++k)
                matched[i + k] = bySum[sums[k]];
            continue;
        }
        // 0xff where the number is flagged, else 0.
        __m256i f[kMainCount];
        for (int j = 0; j < kMainCount; ++j) {
            const __m256i byteOfMap = lookup32(mapLo, mapHi, _mm256_and_si256(_mm256_srli_epi16(n[j], 3), low5));
            const __m256i bit = _mm256_shuffle_epi8(bits, _mm256_and_si256(n[j], low3));
            f[j] = _mm256_cmpeq_epi8(_mm256_and_si256(byteOfMap, bit), bit);
        }
        __m256i out = _mm256_setzero_si256();
        switch (rule) {
        case LaneRule::Any:
            out = _mm256_and_si256(
                _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(f[0], f[1]), _mm256_or_si256(f[2], f[3])), f[4]), one);
            break;
        case LaneRule::Count:
        case LaneRule::DistinctCount: {
            // Each flag is -1, so the negated sum is the count, 0..5.
            __m256i c = _mm256_setzero_si256();
            for (int j = 0; j < kMainCount; ++j)
                c = _mm256_sub_epi8(c, f[j]);
            out = lookup32(answerLo, answerHi, c);
            break;
        }
        case LaneRule::Mask: {
            __m256i m = _mm256_setzero_si256();
            for (int j = 0; j < kMainCount; ++j)
                m = _mm256_or_si256(m, _mm256_and_si256(f[j], _mm256_set1_epi8(static_cast<char>(1 << (4 - j)))));
            out = lookup32(answerLo, answerHi, m);
            break;
        }
        case LaneRule::Sum:  // answered above
            break;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(matched + i), out);
    }
    return i;
}

const bool kAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

}  // namespace

bool numberLanesInUse()
{
    return kAvx2;
}

size_t matchNumberLanes(const NumberLanes& lanes, const TComb* combs, size_t count, uint8_t* matched,
                        LaneFallback fallback, const void* context)
{
    if (!kAvx2 || count < kBlock)
        return 0;
    return matchAvx2(lanes, combs, count, matched, fallback, context);
}

#else

bool numberLanesInUse()
{
    return false;
}

size_t matchNumberLanes(const NumberLanes&, const TComb*, size_t, uint8_t*, LaneFallback, const void*)
{
    return 0;
}

#endif

std::unique_ptr<CombFilter> anyFlaggedByteFilter(const std::array<uint8_t, 256>& flagged)
{
    NumberLanes lanes;
    lanes.rule = LaneRule::Any;
    lanes.flag = flagged;
    return makeNumberLaneFilter(lanes, [flagged](const TComb& c) {
        return (flagged[c.n[0]] | flagged[c.n[1]] | flagged[c.n[2]] | flagged[c.n[3]] | flagged[c.n[4]]) != 0;
    });
}

}  // namespace zircon
