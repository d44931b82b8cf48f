#include "stats/families/OgnevRuns.h"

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

}  // namespace
#else
struct OgnevRunAnswers::Lanes {};
#endif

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
