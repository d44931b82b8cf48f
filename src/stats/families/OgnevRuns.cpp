#include "stats/families/OgnevRuns.h"

#include <utility>

#include "core/Types.h"
#include "stats/CombLanes.h"
#include "stats/families/Ognev.h"

namespace zircon {

namespace {

// Whether the first four numbers are ascending, as the rows of
// differences of a run's answers take them.
bool ascendingHead(const uint8_t* n)
{
    return n[0] <= n[1] && n[1] <= n[2] && n[2] <= n[3];
}

// The distances from the fourth number that a fifth number up to 69 takes,
// the fifth equal to the fourth included (a damaged combination, but one
// whose numbers are still ascending).
unsigned fifthDistances(unsigned fourth)
{
    return fourth <= kMainMax ? kMainMax + 1 - fourth : 0;
}

}  // namespace

#ifdef ZIRCON_COMB_LANES_X86
struct OgnevRunAnswers::Lanes {
    ZIRCON_AVX2 explicit Lanes(const std::array<uint8_t, 256>& byValue) : selected(byValue) {}
    lanes::FlagMap selected;
};

namespace {

// 32 distances a step, as many steps as cover the fifth numbers up to 69;
// the limit is where the last step ends.
template <int Mode>
ZIRCON_AVX2 RunAnswers answersAvx2(const lanes::FlagMap& selected, const uint8_t* n)
{
    if (!ascendingHead(n))
        return RunAnswers{};
    const OgnevHead h = ognevHead(n);
    const unsigned steps = (fifthDistances(n[3]) + 31) / 32;
    uint64_t words[2] = {0, 0};
    for (unsigned s = 0; s < steps; ++s) {
        uint8_t number[32];
        for (unsigned j = 0; j < 32; ++j)
            number[j] = ognevNumberFrom(h, static_cast<uint8_t>(32 * s + j), Mode);
        const __m256i flags = selected(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(number)));
        words[s / 2] |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(flags))} << (32 * (s % 2));
    }
    return {words[0], words[1], 32 * steps};
}

// The numbers of 32 combinations, each worked out on its own in a loop the
// compiler turns into byte-vector code, and their answers from the map. A
// block holding a combination out of ascending order goes behind.
template <int Mode>
class OgnevKernel {
public:
    ZIRCON_AVX2 explicit OgnevKernel(const std::array<uint8_t, 256>& byValue) : m_selected(byValue) {}

    ZIRCON_AVX2 bool operator()(const __m256i (&n)[kMainCount], uint8_t* matched) const
    {
        const __m256i all = _mm256_set1_epi8(-1);
        __m256i descending = _mm256_setzero_si256();
        for (int j = 0; j + 1 < kMainCount; ++j)
            descending = _mm256_or_si256(
                descending, _mm256_xor_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(n[j], n[j + 1]), n[j + 1]), all));
        if (!_mm256_testz_si256(descending, descending))
            return false;
        alignas(32) uint8_t v[kMainCount][kLaneBlock];
        for (int j = 0; j < kMainCount; ++j)
            _mm256_store_si256(reinterpret_cast<__m256i*>(v[j]), n[j]);
        alignas(32) uint8_t number[kLaneBlock];
        for (size_t k = 0; k < kLaneBlock; ++k) {
            const uint8_t head[kMainCount - 1] = {v[0][k], v[1][k], v[2][k], v[3][k]};
            number[k] = ognevNumberFrom(ognevHead(head), byteDistance(v[4][k], v[3][k]), Mode);
        }
        const __m256i flags = m_selected(_mm256_load_si256(reinterpret_cast<const __m256i*>(number)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(matched), _mm256_and_si256(flags, _mm256_set1_epi8(1)));
        return true;
    }

private:
    lanes::FlagMap m_selected;
};

template <int Mode>
ZIRCON_AVX2 size_t matchOgnevAvx2(const std::array<uint8_t, 256>& byValue, const TComb* combs, size_t count,
                                  uint8_t* matched, LaneFallback fallback, const void* context)
{
    const OgnevKernel<Mode> kernel(byValue);
    return lanes::matchBlocks(kernel, combs, count, matched, fallback, context);
}

}  // namespace
#else
struct OgnevRunAnswers::Lanes {};
#endif

std::unique_ptr<CombFilter> makeOgnevLaneFilter(const std::array<uint8_t, 256>& byValue, int mode,
                                                std::unique_ptr<CombFilter> runs)
{
    return makeLaneFrontFilter(
        [byValue, mode](const TComb* combs, size_t count, uint8_t* matched, LaneFallback fallback,
                        const void* context) -> size_t {
#ifdef ZIRCON_COMB_LANES_X86
            if (combLanesInUse() && count >= kLaneBlock)
                return mode == 1 ? matchOgnevAvx2<1>(byValue, combs, count, matched, fallback, context)
                                 : matchOgnevAvx2<0>(byValue, combs, count, matched, fallback, context);
#else
            (void)combs;
            (void)count;
            (void)matched;
            (void)fallback;
            (void)context;
#endif
            return 0;
        },
        std::move(runs));
}

OgnevRunAnswers::OgnevRunAnswers(const std::array<uint8_t, 256>& byValue, int mode, bool vectors)
    : m_byValue(byValue), m_mode(mode)
{
#ifdef ZIRCON_COMB_LANES_X86
    if (vectors && combLanesInUse())
        m_lanes = std::make_shared<const Lanes>(byValue);
#else
    (void)vectors;
#endif
}

RunAnswers OgnevRunAnswers::operator()(const uint8_t* n) const
{
#ifdef ZIRCON_COMB_LANES_X86
    if (m_lanes)
        return m_mode == 1 ? answersAvx2<1>(m_lanes->selected, n) : answersAvx2<0>(m_lanes->selected, n);
#endif
    if (!ascendingHead(n))
        return RunAnswers{};
    const OgnevHead h = ognevHead(n);
    const unsigned distances = fifthDistances(n[3]);
    RunAnswers answers = RunAnswers::all(false, distances);
    for (unsigned t = 0; t < distances; ++t)
        answers.set(t, m_byValue[ognevNumberFrom(h, static_cast<uint8_t>(t), m_mode)] != 0);
    return answers;
}

}  // namespace zircon
