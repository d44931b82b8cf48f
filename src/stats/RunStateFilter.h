#pragma once
// Prepared tests split in two: what the first four numbers decide, worked
// out once per run of combinations sharing them (a list in the full set's
// order holds runs of fourteen on average), and what the fifth adds. The
// first part is either kept as a small state (partial sums, differences,
// counts) from which each combination finishes its value with its fifth
// number, or turned at once into the answers of the whole run, one bit per
// fifth number.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "stats/CombFilter.h"
#include "stats/FullSetRun.h"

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
    // Run by run: the run's state, then its combinations in a loop that
    // holds only it.
    void match(const TComb* combs, size_t count, uint8_t* matched) const override
    {
        for (size_t i = 0; i < count;) {
            const State state = stateOf(combs[i].n.data());
            i = forRunFrom(combs, i, count,
                           [&](size_t k) { matched[k] = m_lastTest(state, combs[k].n.data()) ? 1 : 0; });
        }
    }
    bool concurrent() const override { return true; }

private:
    // Once per run, out of line: the loop over the run's combinations keeps
    // its registers.
    [[gnu::noinline]] State stateOf(const uint8_t* n) const { return m_prefixState(n); }

    PrefixState m_prefixState;
    LastTest m_lastTest;
};

template <class PrefixState, class LastTest>
std::unique_ptr<CombFilter> makeRunStateCombFilter(PrefixState prefixState, LastTest lastTest)
{
    return std::make_unique<RunStateCombFilter<PrefixState, LastTest>>(std::move(prefixState), std::move(lastTest));
}

// The answers of a whole run at once: bit i is the answer of a combination
// of the run whose fifth number gives the index i (its last difference, its
// fifth number itself). Indices from `limit` on, which only damaged
// combinations reach, are left to the exact test. A limit of 0 leaves the
// whole run to it.
struct RunAnswers {
    uint64_t lo = 0;
    uint64_t hi = 0;
    unsigned limit = 0;

    static constexpr unsigned kWidth = 128;

    static RunAnswers all(bool answer, unsigned limit = kWidth)
    {
        const uint64_t w = answer ? ~uint64_t{0} : 0;
        return {w, w, limit};
    }
    // Without a branch or a reference into the words, so that a run's
    // answers are put together in registers. An index from 128 on is
    // ignored.
    void set(unsigned i, bool answer)
    {
        const uint64_t bit = uint64_t{1} << (i & 63);
        const uint64_t inLo = i < 64 ? bit : 0;
        const uint64_t inHi = i - 64 < 64 ? bit : 0;
        const uint64_t fill = answer ? ~uint64_t{0} : 0;
        lo = (lo & ~inLo) | (inLo & fill);
        hi = (hi & ~inHi) | (inHi & fill);
    }
    bool test(unsigned i) const { return ((i < 64 ? lo : hi) >> (i & 63)) & 1; }

    // Bits 0..k-1 (k up to 128).
    static RunAnswers below(unsigned k, unsigned limit = kWidth)
    {
        const uint64_t lo = k >= 64 ? ~uint64_t{0} : (uint64_t{1} << k) - 1;
        const uint64_t hi = k >= 128 ? ~uint64_t{0} : k > 64 ? (uint64_t{1} << (k - 64)) - 1 : 0;
        return {lo, hi, limit};
    }
    // Bit i moved to i + k, or to i - k (k below 128); the limit stays.
    RunAnswers up(unsigned k) const
    {
        if (k == 0)
            return *this;
        if (k >= 64)
            return {0, lo << (k - 64), limit};
        return {lo << k, hi << k | lo >> (64 - k), limit};
    }
    RunAnswers down(unsigned k) const
    {
        if (k == 0)
            return *this;
        if (k >= 64)
            return {hi >> (k - 64), 0, limit};
        return {lo >> k | hi << (64 - k), hi >> k, limit};
    }
    // The bits joined; the limit of the left side stays.
    RunAnswers operator|(RunAnswers o) const { return {lo | o.lo, hi | o.hi, limit}; }
    RunAnswers operator&(RunAnswers o) const { return {lo & o.lo, hi & o.hi, limit}; }
    RunAnswers operator~() const { return {~lo, ~hi, limit}; }
};

// How a combination's index into its run's answers follows its fifth
// number, for the same first four.
enum class RunIndex : uint8_t {
    // In any way: every combination is looked up on its own.
    Any,
    // Above the fourth number, the next fifth number gives the next index
    // (the fifth number itself, its distance from the fourth). A run as the
    // full set holds it, all of whose indices lie below the limit, is then
    // answered from the bits at once.
    RisesWithFifth,
};

// `prefixAnswers(n)` gives the run's answers, `indexOf(n)` a combination's
// index into them, `exact(n)` the answer of a combination whose index lies
// past the limit. All three take the five numbers, may be given any five
// bytes, and depend only on what they captured by value.
//
// With a first stage, `threeFor(n)` returns what the first three numbers
// decide and `prefixAnswers(three, n)` finishes the run's answers with the
// fourth: the full set's order holds sixteen runs on average after the same
// first three, so the first part is redone only when their bytes change. It
// is kept on the stack of one match call, never in the filter (which two
// threads may share).
template <class PrefixAnswers, class IndexOf, class Exact, class ThreeFor = fullsetrun::NoFirstThree>
class RunAnswersCombFilter final : public CombFilter {
public:
    RunAnswersCombFilter(PrefixAnswers prefixAnswers, IndexOf indexOf, Exact exact, RunIndex index,
                         ThreeFor threeFor = {})
        : m_prefixAnswers(std::move(prefixAnswers)), m_indexOf(std::move(indexOf)), m_exact(std::move(exact)),
          m_threeFor(std::move(threeFor)), m_index(index)
    {
    }
    // Run by run: the run's answers, then its combinations in a loop that
    // holds only them, so the answers stay in registers.
    void match(const TComb* combs, size_t count, uint8_t* matched) const override
    {
        Three three{};
        uint32_t threeKey = fullsetrun::kNoFirstThree;
        for (size_t i = 0; i < count;) {
            fullsetrun::prefetchAhead(combs + i);
            const uint8_t* first = combs[i].n.data();
            RunAnswers run;
            if constexpr (kStaged) {
                if (const uint32_t key = fullsetrun::firstThreeKey(first); key != threeKey) {
                    three = threeOf(first);
                    threeKey = key;
                }
                run = answersOf(three, first);
            } else {
                run = answersOf(first);
            }
            if (m_index == RunIndex::RisesWithFifth)
                if (const size_t len = fullsetrun::lengthAt(combs + i, count - i); len != 0 && first[4] > first[3]) {
                    // Above the fourth the indices rise by one: the run's
                    // last is len - 1 past its first.
                    const unsigned from = m_indexOf(first);
                    if (from < run.limit && len <= run.limit - from) {
                        fullsetrun::writeAnswers(std::array<uint64_t, 2>{run.lo, run.hi}, from, len, count - i,
                                                 matched + i);
                        i += len;
                        continue;
                    }
                }
            i = forRunFrom(combs, i, count, [&](size_t k) {
                const uint8_t* n = combs[k].n.data();
                const unsigned at = m_indexOf(n);
                if (at < run.limit) [[likely]]
                    matched[k] = static_cast<uint8_t>(((at < 64 ? run.lo : run.hi) >> (at & 63)) & 1);
                else
                    matched[k] = m_exact(n) ? 1 : 0;
            });
        }
    }
    bool concurrent() const override { return true; }

private:
    static constexpr bool kStaged = !std::is_same_v<ThreeFor, fullsetrun::NoFirstThree>;
    using Three = std::invoke_result_t<const ThreeFor&, const uint8_t*>;

    // Once per run (and once per first three), out of line: the loop over
    // the run's combinations keeps its registers.
    [[gnu::noinline]] RunAnswers answersOf(const uint8_t* n) const { return m_prefixAnswers(n); }
    [[gnu::noinline]] RunAnswers answersOf(const Three& three, const uint8_t* n) const
    {
        return m_prefixAnswers(three, n);
    }
    [[gnu::noinline]] Three threeOf(const uint8_t* n) const { return m_threeFor(n); }

    PrefixAnswers m_prefixAnswers;
    IndexOf m_indexOf;
    Exact m_exact;
    ThreeFor m_threeFor;
    RunIndex m_index;
};

template <class PrefixAnswers, class IndexOf, class Exact>
std::unique_ptr<CombFilter> makeRunAnswersCombFilter(PrefixAnswers prefixAnswers, IndexOf indexOf, Exact exact,
                                                     RunIndex index = RunIndex::Any)
{
    return std::make_unique<RunAnswersCombFilter<PrefixAnswers, IndexOf, Exact>>(
        std::move(prefixAnswers), std::move(indexOf), std::move(exact), index);
}

// The two-stage form: `threeFor(n)` once per first three numbers,
// `prefixAnswers(three, n)` once per run.
template <class ThreeFor, class PrefixAnswers, class IndexOf, class Exact>
std::unique_ptr<CombFilter> makeStagedRunAnswersCombFilter(ThreeFor threeFor, PrefixAnswers prefixAnswers,
                                                           IndexOf indexOf, Exact exact,
                                                           RunIndex index = RunIndex::Any)
{
    return std::make_unique<RunAnswersCombFilter<PrefixAnswers, IndexOf, Exact, ThreeFor>>(
        std::move(prefixAnswers), std::move(indexOf), std::move(exact), index, std::move(threeFor));
}

}  // namespace zircon
