#include "stats/DifferenceLanes.h"

#include <utility>

#include "stats/CombLanes.h"

namespace zircon {

namespace {

#ifdef ZIRCON_COMB_LANES_X86

using namespace lanes;

// |a - b| of unsigned bytes.
ZIRCON_AVX2 inline __m256i distance(__m256i a, __m256i b)
{
    return _mm256_or_si256(_mm256_subs_epu8(a, b), _mm256_subs_epu8(b, a));
}

// The differences whose selected multiplicities are looked up: every gap of
// numbers 1..69 with a chunk to spare, five shuffles a difference. A block
// holding a larger one (a damaged combination) is handed back.
constexpr int kTimedDifferences = 80;

// 0xff where the two bytes are equal.
ZIRCON_AVX2 inline __m256i equal(__m256i a, __m256i b)
{
    return _mm256_cmpeq_epi8(a, b);
}

// The tables of one rule, made once per block list. The loops over the
// five numbers are unrolled, so that every vector stays in a register.
class Kernel {
public:
    ZIRCON_AVX2 explicit Kernel(const DifferenceLanes& lanes)
        : m_rule(lanes.rule), m_flagged(lanes.byValue), m_answer(answerBytes(lanes).data()),
          m_timesOf(timesBits(lanes))
    {
        // Bit m for a difference standing m times, 1..4.
        alignas(16) static constexpr uint8_t kTimesBit[16] = {0, 2, 4, 8, 16};
        m_timesBit = both(kTimesBit);
    }

    // Every rule takes every block but DifferenceTimes, which hands back a
    // block with a difference its table does not hold.
    ZIRCON_AVX2 bool operator()(const __m256i (&n)[kMainCount], uint8_t* matched) const
    {
        __m256i answer;
        if (!answers(n, answer))
            return false;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(matched), answer);
        return true;
    }

private:
    // 0/1 per combination of the block; false for a block handed back.
    ZIRCON_AVX2 bool answers(const __m256i (&n)[kMainCount], __m256i& answer) const
    {
        answer = answersOf(n);
        if (m_rule != DifferenceRule::DifferenceTimes)
            return true;
        __m256i d = distance(n[0], n[1]);
        #pragma GCC unroll 5
        for (int i = 1; i + 1 < kMainCount; ++i)
            d = _mm256_max_epu8(d, distance(n[i], n[i + 1]));
        const __m256i past = _mm256_subs_epu8(d, _mm256_set1_epi8(kTimedDifferences - 1));
        return _mm256_testz_si256(past, past) != 0;
    }

    ZIRCON_AVX2 __m256i answersOf(const __m256i (&n)[kMainCount]) const
    {
        const __m256i one = _mm256_set1_epi8(1);
        __m256i d[kMainCount - 1];
        #pragma GCC unroll 5
        for (int i = 0; i + 1 < kMainCount; ++i)
            d[i] = distance(n[i], n[i + 1]);
        switch (m_rule) {
        case DifferenceRule::AnyDifference:
            return _mm256_and_si256(_mm256_or_si256(_mm256_or_si256(m_flagged(d[0]), m_flagged(d[1])),
                                                    _mm256_or_si256(m_flagged(d[2]), m_flagged(d[3]))),
                                    one);
        case DifferenceRule::LargestDifference:
            return _mm256_and_si256(
                m_flagged(_mm256_max_epu8(_mm256_max_epu8(d[0], d[1]), _mm256_max_epu8(d[2], d[3]))), one);
        case DifferenceRule::Spread: {
            __m256i lo = n[0], hi = n[0];
            #pragma GCC unroll 5
            for (int i = 1; i < kMainCount; ++i) {
                lo = _mm256_min_epu8(lo, n[i]);
                hi = _mm256_max_epu8(hi, n[i]);
            }
            return _mm256_and_si256(m_flagged(_mm256_sub_epi8(hi, lo)), one);
        }
        case DifferenceRule::LargestRepeat:
        case DifferenceRule::DifferenceTimes: {
            // How often each difference stands among the four, 1..4: an
            // equal pair gives -1 to both.
            __m256i times[kMainCount - 1];
            #pragma GCC unroll 5
            for (__m256i& t : times)
                t = one;
            #pragma GCC unroll 5
            for (int i = 0; i + 1 < kMainCount - 1; ++i)
                #pragma GCC unroll 5
                for (int j = i + 1; j < kMainCount - 1; ++j) {
                    const __m256i same = equal(d[i], d[j]);
                    times[i] = _mm256_sub_epi8(times[i], same);
                    times[j] = _mm256_sub_epi8(times[j], same);
                }
            if (m_rule == DifferenceRule::LargestRepeat)
                return m_answer(
                    _mm256_max_epu8(_mm256_max_epu8(times[0], times[1]), _mm256_max_epu8(times[2], times[3])));
            // The selected multiplicities of each difference, against
            // the bit of the times it stands (a block with a difference
            // past the table is handed back, so what the table gives
            // there does not count).
            __m256i hit = _mm256_setzero_si256();
            #pragma GCC unroll 5
            for (int i = 0; i < kMainCount - 1; ++i)
                hit = _mm256_or_si256(hit, _mm256_and_si256(m_timesOf(d[i]), _mm256_shuffle_epi8(m_timesBit, times[i])));
            return _mm256_min_epu8(hit, one);
        }
        case DifferenceRule::StepPattern: {
            // A step where the next number is this one + 1; 255 has none.
            const __m256i top = _mm256_set1_epi8(static_cast<char>(0xFF));
            __m256i mask = _mm256_setzero_si256();
            #pragma GCC unroll 5
            for (int i = 0; i + 1 < kMainCount; ++i) {
                const __m256i step = _mm256_andnot_si256(equal(n[i], top), equal(n[i + 1], _mm256_add_epi8(n[i], one)));
                mask = _mm256_or_si256(mask, _mm256_and_si256(step, _mm256_set1_epi8(static_cast<char>(1 << i))));
            }
            return m_answer(mask);
        }
        case DifferenceRule::SumOfTwo: {
            // n_i = n_j + n_k exactly when n_i is at least n_j and
            // n_i - n_j is n_k; each pair {j, k} once.
            __m256i count = _mm256_setzero_si256();
            #pragma GCC unroll 5
            for (int i = 0; i < kMainCount; ++i)
                #pragma GCC unroll 5
                for (int j = 0; j < kMainCount; ++j)
                    #pragma GCC unroll 5
                    for (int k = j + 1; k < kMainCount; ++k) {
                        if (i == j || i == k)
                            continue;
                        const __m256i atLeast = equal(_mm256_max_epu8(n[i], n[j]), n[i]);
                        const __m256i sum = _mm256_and_si256(atLeast, equal(_mm256_sub_epi8(n[i], n[j]), n[k]));
                        count = _mm256_sub_epi8(count, sum);
                    }
            return m_answer(count);
        }
        }
        return _mm256_setzero_si256();
    }

    static std::array<uint8_t, 32> answerBytes(const DifferenceLanes& lanes)
    {
        std::array<uint8_t, 32> a{};
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = lanes.answer[i] != 0 ? 1 : 0;
        return a;
    }
    // The selected multiplicities 1..4 of each difference, bits 1..4.
    static std::array<uint8_t, 256> timesBits(const DifferenceLanes& lanes)
    {
        std::array<uint8_t, 256> f{};
        if (lanes.rule == DifferenceRule::DifferenceTimes)
            for (size_t v = 0; v < f.size(); ++v)
                f[v] = static_cast<uint8_t>(lanes.byValue[v] & 0x1E);
        return f;
    }

    DifferenceRule m_rule;
    FlagMap m_flagged;
    Table32 m_answer;
    ChunkTable<kTimedDifferences / 16> m_timesOf;
    __m256i m_timesBit;
};

ZIRCON_AVX2 size_t matchAvx2(const DifferenceLanes& lanes, const TComb* combs, size_t count, uint8_t* matched,
                             LaneFallback fallback, const void* context)
{
    const Kernel kernel(lanes);
    return matchBlocks(kernel, combs, count, matched, fallback, context);
}

#endif

}  // namespace

size_t matchDifferenceLanes(const DifferenceLanes& lanes, const TComb* combs, size_t count, uint8_t* matched,
                            LaneFallback fallback, const void* context)
{
#ifdef ZIRCON_COMB_LANES_X86
    if (combLanesInUse() && count >= kLaneBlock)
        return matchAvx2(lanes, combs, count, matched, fallback, context);
#else
    (void)lanes;
    (void)combs;
    (void)count;
    (void)matched;
    (void)fallback;
    (void)context;
#endif
    return 0;
}

std::unique_ptr<CombFilter> makeDifferenceLaneFilter(const DifferenceLanes& lanes, std::unique_ptr<CombFilter> rest)
{
    return makeLaneFrontFilter(
        [lanes](const TComb* combs, size_t count, uint8_t* matched, LaneFallback fallback, const void* context) {
            return matchDifferenceLanes(lanes, combs, count, matched, fallback, context);
        },
        std::move(rest));
}

}  // namespace zircon
