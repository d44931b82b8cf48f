#include "stats/NumberLanes.h"

#include <algorithm>

#include "stats/CombLanes.h"

namespace zircon {

#ifdef ZIRCON_COMB_LANES_X86
namespace {

using namespace lanes;

// Weights are looked up for the bytes below this, which take in every
// number with a chunk to spare: five shuffles a number instead of eight.
constexpr int kWeightedBytes = 80;

// The tables of one rule, made once per call.
class NumberKernel {
public:
    ZIRCON_AVX2 explicit NumberKernel(const SettledNumberLanes& settled)
        : m_rules(settled.rules),
          m_sumBits(settled.sumBits),
          m_flagOf(m_rules.flag),
          m_answerOf(answerBytes(m_rules).data()),
          m_weightOf(m_rules.weight)
    {
    }

    ZIRCON_AVX2 bool operator()(const __m256i (&n)[kMainCount], uint8_t* matched) const
    {
        const LaneRule rule = m_rules.rule;
        if (rule == LaneRule::DistinctCount) {
            const __m256i bad = notAscending(n);
            if (!_mm256_testz_si256(bad, bad))
                return false;
        }
        if (rule == LaneRule::Sum)
            return sums(n, matched);
        __m256i f[kMainCount];  // 0xff where the number is flagged
        for (int j = 0; j < kMainCount; ++j)
            f[j] = m_flagOf(n[j]);
        __m256i out = _mm256_setzero_si256();
        switch (rule) {
        case LaneRule::Any:
            out = _mm256_and_si256(
                _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(f[0], f[1]), _mm256_or_si256(f[2], f[3])), f[4]),
                _mm256_set1_epi8(1));
            break;
        case LaneRule::Count:
        case LaneRule::DistinctCount: {
            // Each flag is -1, so the negated sum is the count, 0..5.
            __m256i c = _mm256_setzero_si256();
            for (int j = 0; j < kMainCount; ++j)
                c = _mm256_sub_epi8(c, f[j]);
            out = m_answerOf(c);
            break;
        }
        case LaneRule::Mask: {
            __m256i m = _mm256_setzero_si256();
            for (int j = 0; j < kMainCount; ++j)
                m = _mm256_or_si256(m, _mm256_and_si256(f[j], _mm256_set1_epi8(static_cast<char>(1 << (4 - j)))));
            out = m_answerOf(m);
            break;
        }
        case LaneRule::Sum:  // answered above
            break;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(matched), out);
        return true;
    }

private:
    static std::array<uint8_t, 32> answerBytes(const NumberLanes& rules)
    {
        std::array<uint8_t, 32> answer{};
        for (size_t a = 0; a < answer.size(); ++a)
            answer[a] = rules.answer[a] != 0 ? 1 : 0;
        return answer;
    }

    ZIRCON_AVX2 bool sums(const __m256i (&n)[kMainCount], uint8_t* matched) const
    {
        __m256i w[kMainCount];
        if (m_rules.weightIsNumber) {
            std::copy(n, n + kMainCount, w);
        } else {
            const __m256i top =
                _mm256_max_epu8(_mm256_max_epu8(_mm256_max_epu8(n[0], n[1]), _mm256_max_epu8(n[2], n[3])), n[4]);
            const __m256i past = _mm256_subs_epu8(top, _mm256_set1_epi8(kWeightedBytes - 1));
            if (!_mm256_testz_si256(past, past))  // a byte the table does not hold
                return false;
            for (int j = 0; j < kMainCount; ++j)
                w[j] = m_weightOf(n[j]);
        }
        // 16 sums of the first half, then 16 of the second, in order.
        __m256i sumLo = _mm256_setzero_si256();
        __m256i sumHi = _mm256_setzero_si256();
        for (int j = 0; j < kMainCount; ++j) {
            sumLo = _mm256_add_epi16(sumLo, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(w[j])));
            sumHi = _mm256_add_epi16(sumHi, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(w[j], 1)));
        }
        const __m256i tooLarge = _mm256_set1_epi16(static_cast<int16_t>(kLaneBitSums - 1));
        const __m256i past = _mm256_or_si256(_mm256_subs_epu16(sumLo, tooLarge), _mm256_subs_epu16(sumHi, tooLarge));
        if (_mm256_testz_si256(past, past)) {
            bitAnswers(sumLo, sumHi, matched);
            return true;
        }
        alignas(32) uint16_t sums[kLaneBlock];
        _mm256_store_si256(reinterpret_cast<__m256i*>(sums), sumLo);
        _mm256_store_si256(reinterpret_cast<__m256i*>(sums + 16), sumHi);
        for (size_t k = 0; k < kLaneBlock; ++k)
            matched[k] = m_rules.bySum[sums[k]];
        return true;
    }

    // The answers for 32 sums below kLaneBitSums from the bits of the sums
    // selected, in vectors: the byte of a sum's bit is looked up in each
    // sixteen bytes of the bits, the one its sum falls in is kept, and the
    // bit is tested in it. A loop of table lookups would cost more than
    // working out the sums.
    ZIRCON_AVX2 void bitAnswers(__m256i sumLo, __m256i sumHi, uint8_t* matched) const
    {
        // Each sum's bit within its byte (0..7), and the byte (0..63), whose
        // bits 4 and 5 choose among the four sixteens: a blend takes them
        // from the sign bit of each byte. A pack interleaves the two halves'
        // 64-bit quarters, a permutation puts the sums back in order.
        const __m256i low3 = _mm256_set1_epi16(7);
        const __m256i bitIn = _mm256_permute4x64_epi64(
            _mm256_packus_epi16(_mm256_and_si256(sumLo, low3), _mm256_and_si256(sumHi, low3)), 0xD8);
        const __m256i byteOf = _mm256_permute4x64_epi64(
            _mm256_packus_epi16(_mm256_srli_epi16(sumLo, 3), _mm256_srli_epi16(sumHi, 3)), 0xD8);
        const auto* sixteens = reinterpret_cast<const __m128i*>(m_sumBits.data());
        const __m256i bits0 = _mm256_broadcastsi128_si256(_mm_load_si128(sixteens));
        const __m256i bits1 = _mm256_broadcastsi128_si256(_mm_load_si128(sixteens + 1));
        const __m256i bits2 = _mm256_broadcastsi128_si256(_mm_load_si128(sixteens + 2));
        const __m256i bits3 = _mm256_broadcastsi128_si256(_mm_load_si128(sixteens + 3));
        const __m256i within = _mm256_and_si256(byteOf, _mm256_set1_epi8(15));
        const __m256i fourth = _mm256_slli_epi16(byteOf, 3);  // bit 4 to the sign
        const __m256i fifth = _mm256_slli_epi16(byteOf, 2);   // bit 5 to the sign
        const __m256i low = _mm256_blendv_epi8(_mm256_shuffle_epi8(bits0, within),
                                               _mm256_shuffle_epi8(bits1, within), fourth);
        const __m256i high = _mm256_blendv_epi8(_mm256_shuffle_epi8(bits2, within),
                                                _mm256_shuffle_epi8(bits3, within), fourth);
        const __m256i byte = _mm256_blendv_epi8(low, high, fifth);
        const __m256i bitOf = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 8, 16,
                                               32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0);
        const __m256i bit = _mm256_shuffle_epi8(bitOf, bitIn);
        const __m256i unset = _mm256_cmpeq_epi8(_mm256_and_si256(byte, bit), _mm256_setzero_si256());
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(matched), _mm256_andnot_si256(unset, _mm256_set1_epi8(1)));
    }

    const NumberLanes& m_rules;
    const std::array<uint8_t, kLaneBitSums / 8>& m_sumBits;  // aligned to 16 in SettledNumberLanes
    FlagMap m_flagOf;
    Table32 m_answerOf;
    ChunkTable<kWeightedBytes / 16> m_weightOf;
};

ZIRCON_AVX2 size_t matchAvx2(const SettledNumberLanes& settled, const TComb* combs, size_t count, uint8_t* matched,
                             LaneFallback fallback, const void* context)
{
    const NumberKernel kernel(settled);
    return matchBlocks(kernel, combs, count, matched, fallback, context);
}

}  // namespace

size_t matchNumberLanes(const SettledNumberLanes& settled, const TComb* combs, size_t count, uint8_t* matched,
                        LaneFallback fallback, const void* context)
{
    if (!combLanesInUse() || count < kLaneBlock)
        return 0;
    return matchAvx2(settled, combs, count, matched, fallback, context);
}

#else

size_t matchNumberLanes(const SettledNumberLanes&, const TComb*, size_t, uint8_t*, LaneFallback, const void*)
{
    return 0;
}

#endif

SettledNumberLanes settleNumberLanes(const NumberLanes& lanes)
{
    SettledNumberLanes settled{lanes, {}};
    for (uint8_t& answer : settled.rules.bySum)
        answer = answer != 0 ? 1 : 0;
    for (size_t s = 0; s < kLaneBitSums; ++s)
        settled.sumBits[s / 8] |= static_cast<uint8_t>(settled.rules.bySum[s] << (s % 8));
    return settled;
}

std::unique_ptr<CombFilter> anyFlaggedByteFilter(const std::array<uint8_t, 256>& flagged)
{
    NumberLanes lanes;
    lanes.rule = LaneRule::Any;
    lanes.flag = flagged;
    return makeNumberLaneFilter(lanes, [flagged](const TComb& c) {
        return (flagged[c.n[0]] | flagged[c.n[1]] | flagged[c.n[2]] | flagged[c.n[3]] | flagged[c.n[4]]) != 0;
    });
}

std::unique_ptr<CombFilter> flaggedCountFilter(const std::array<uint8_t, 256>& flagged,
                                               const std::array<uint8_t, kMainCount + 1>& byCount)
{
    NumberLanes lanes;
    lanes.rule = LaneRule::Count;
    lanes.flag = flagged;
    std::copy(byCount.begin(), byCount.end(), lanes.answer.begin());
    return makeNumberLaneFilter(lanes, [flagged, byCount](const TComb& c) {
        return byCount[flagged[c.n[0]] + flagged[c.n[1]] + flagged[c.n[2]] + flagged[c.n[3]] + flagged[c.n[4]]] != 0;
    });
}

}  // namespace zircon
