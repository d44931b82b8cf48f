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
          m_times{FlagMap(timesFlags(lanes, 1)), FlagMap(timesFlags(lanes, 2)), FlagMap(timesFlags(lanes, 3)),
                  FlagMap(timesFlags(lanes, 4))}
    {
    }

    // Every rule takes every block.
    ZIRCON_AVX2 bool operator()(const __m256i (&n)[kMainCount], uint8_t* matched) const
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(matched), answers(n));
        return true;
    }

private:
    // 0/1 per combination of the block.
    ZIRCON_AVX2 __m256i answers(const __m256i (&n)[kMainCount]) const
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
            __m256i hit = _mm256_setzero_si256();
            #pragma GCC unroll 5
            for (int i = 0; i < kMainCount - 1; ++i)
                #pragma GCC unroll 5
                for (int m = 1; m <= kMainCount - 1; ++m)
                    hit = _mm256_or_si256(hit, _mm256_and_si256(equal(times[i], _mm256_set1_epi8(static_cast<char>(m))),
                                                                m_times[m - 1](d[i])));
            return _mm256_and_si256(hit, one);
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
    static std::array<uint8_t, 256> timesFlags(const DifferenceLanes& lanes, int m)
    {
        std::array<uint8_t, 256> f{};
        if (lanes.rule == DifferenceRule::DifferenceTimes)
            for (size_t v = 0; v < f.size(); ++v)
                f[v] = static_cast<uint8_t>((lanes.byValue[v] >> m) & 1);
        return f;
    }

    DifferenceRule m_rule;
    FlagMap m_flagged;
    Table32 m_answer;
    FlagMap m_times[kMainCount - 1];
};

ZIRCON_AVX2 size_t matchAvx2(const DifferenceLanes& lanes, const TComb* combs, size_t count, uint8_t* matched)
{
    const Kernel kernel(lanes);
    // No block is handed back, so there is nothing to hand it to.
    return matchBlocks(kernel, combs, count, matched, nullptr, nullptr);
}

#endif

}  // namespace

size_t matchDifferenceLanes(const DifferenceLanes& lanes, const TComb* combs, size_t count, uint8_t* matched)
{
#ifdef ZIRCON_COMB_LANES_X86
    if (combLanesInUse() && count >= kLaneBlock)
        return matchAvx2(lanes, combs, count, matched);
#else
    (void)lanes;
    (void)combs;
    (void)count;
    (void)matched;
#endif
    return 0;
}

std::unique_ptr<CombFilter> makeDifferenceLaneFilter(const DifferenceLanes& lanes, std::unique_ptr<CombFilter> rest)
{
    return makeLaneFrontFilter(
        [lanes](const TComb* combs, size_t count, uint8_t* matched, LaneFallback, const void*) {
            return matchDifferenceLanes(lanes, combs, count, matched);
        },
        std::move(rest));
}

}  // namespace zircon
