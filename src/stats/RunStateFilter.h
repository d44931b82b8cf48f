#pragma once
// A prepared test split like RunCachedCombFilter's, for the members whose
// value the first four numbers do not settle on their own: what they decide
// (partial sums, differences, counts, the combination's validity) is kept
// as a small state, worked out once per run of combinations sharing their
// first four numbers, and each combination then finishes the value from the
// state and its fifth number.
#include <memory>
#include <type_traits>
#include <utility>

#include "stats/CombFilter.h"

namespace zircon {

// `prefixState(n)` returns the state of the first four numbers; `lastTest(
// state, n)` answers for the whole combination. Both take the five numbers,
// may be given any five bytes, and depend only on what they captured by
// value (the pass may run on two threads).
template <class PrefixState, class LastTest>
class RunStateCombFilter final : public CombFilter {
public:
    using State = std::invoke_result_t<const PrefixState&, const uint8_t*>;

    RunStateCombFilter(PrefixState prefixState, LastTest lastTest)
        : m_prefixState(std::move(prefixState)), m_lastTest(std::move(lastTest))
    {
    }
    void match(const TComb* combs, size_t count, uint8_t* matched) const override
    {
        State state{};
        forEachPrefixRun(
            combs, count, [&](const uint8_t* n) { state = m_prefixState(n); },
            [&](size_t i, const uint8_t* n) { matched[i] = m_lastTest(state, n) ? 1 : 0; });
    }
    bool concurrent() const override { return true; }

private:
    PrefixState m_prefixState;
    LastTest m_lastTest;
};

template <class PrefixState, class LastTest>
std::unique_ptr<CombFilter> makeRunStateCombFilter(PrefixState prefixState, LastTest lastTest)
{
    return std::make_unique<RunStateCombFilter<PrefixState, LastTest>>(std::move(prefixState), std::move(lastTest));
}

}  // namespace zircon
