// The 32-at-a-time read of a one-byte value column, for a list in the full
// set's order: a block of 32 combinations that follow one another in the
// full set has 32 consecutive ranks, so its values are 32 consecutive bytes
// of the column. A block is taken when every combination in it is ascending
// in 1..69, each comes after the one before it (the rank follows that
// order), and the last rank is the first plus 31: then no rank in between
// is missing or repeated.
#include "stats/families/ShreddingColumn.h"

#include "stats/CombLanes.h"

namespace zircon {

#ifdef ZIRCON_COMB_LANES_X86
namespace {

using namespace lanes;

// Lane k of the result: lane k + 1 of v (lane 31 gets 0).
ZIRCON_AVX2 inline __m256i nextLane(__m256i v)
{
    return _mm256_alignr_epi8(_mm256_permute2x128_si256(v, v, 0x81), v, 1);
}

ZIRCON_AVX2 size_t matchAvx2(const uint8_t* column, const std::array<uint8_t, 256>& byValue, const TComb* combs,
                             size_t count, uint8_t* matched, LaneFallback fallback, const void* context)
{
    const Spreader spreader;
    const FlagMap answerOf(byValue);
    const RankTables& ranks = rankTables();
    const __m256i zero = _mm256_setzero_si256();
    const __m256i top = _mm256_set1_epi8(static_cast<char>(kMainMax));
    size_t i = 0;
    for (; i + kLaneBlock <= count; i += kLaneBlock) {
        __m256i n[kMainCount];
        spreader.spread(combs + i, n);
        __m256i bad = _mm256_or_si256(notAscending(n), _mm256_cmpeq_epi8(n[0], zero));
        bad = _mm256_or_si256(bad, _mm256_xor_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(n[kMainCount - 1], top), top),
                                                    _mm256_set1_epi8(-1)));
        // Each combination before the next one in the full set's order: the
        // first number that differs is smaller.
        __m256i before = zero;
        __m256i same = _mm256_set1_epi8(-1);
        for (int j = 0; j < kMainCount; ++j) {
            const __m256i next = nextLane(n[j]);
            const __m256i notBelow = _mm256_cmpeq_epi8(_mm256_max_epu8(n[j], next), n[j]);
            before = _mm256_or_si256(before, _mm256_andnot_si256(notBelow, same));
            same = _mm256_and_si256(same, _mm256_cmpeq_epi8(n[j], next));
        }
        const auto badLanes = static_cast<uint32_t>(_mm256_movemask_epi8(bad));
        const auto orderedLanes = static_cast<uint32_t>(_mm256_movemask_epi8(before)) | 0x80000000u;
        const uint32_t first = ascendingRank(combs[i], ranks);
        const uint32_t last = ascendingRank(combs[i + kLaneBlock - 1], ranks);
        if (badLanes != 0 || orderedLanes != 0xFFFFFFFFu || last - first != kLaneBlock - 1) {
            fallback(context, combs + i, kLaneBlock, matched + i);
            continue;
        }
        const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + first));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(matched + i),
                            _mm256_and_si256(answerOf(values), _mm256_set1_epi8(1)));
    }
    return i;
}

}  // namespace

size_t matchConsecutiveBlocks(const ShreddingColumn& column, const std::array<uint8_t, 256>& byValue,
                              const TComb* combs, size_t count, uint8_t* matched, LaneFallback fallback,
                              const void* context)
{
    if (!combLanesInUse() || column.width() != 1 || count < kLaneBlock)
        return 0;
    return matchAvx2(column.data(), byValue, combs, count, matched, fallback, context);
}

#else

size_t matchConsecutiveBlocks(const ShreddingColumn&, const std::array<uint8_t, 256>&, const TComb*, size_t,
                              uint8_t*, LaneFallback, const void*)
{
    return 0;
}

#endif

}  // namespace zircon
