#pragma once
// A prepared filter that works out, once per run of combinations sharing
// their first four numbers, the answer for every value the fifth number may
// take (a ByteSet), so that each combination costs one bit test. A list in
// the full set's order holds runs of fourteen on average; a list in any
// other order (or with damaged numbers) gets the same answers, only with
// shorter runs. `answerFor` takes the five numbers (it reads the first four)
// and depends only on what it captured by value: the pass may run it on two
// threads.
//
// A filter whose answers rest mostly on the first three numbers splits its
// work in two: `threeFor(n)` returns what the first three decide, and
// `answerFor(three, n)` finishes a run's answer with the fourth. The full
// set's order holds sixteen runs on average after the same first three, so
// the first part is redone only when they change; it is kept on the stack
// of one match call, never in the filter (which two threads may share).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/Types.h"
#include "stats/ByteSet.h"
#include "stats/CombFilter.h"
#include "stats/FullSetRun.h"

namespace zircon {

template <class AnswerFor, class ThreeFor = fullsetrun::NoFirstThree>
class RunAnswerFilter final : public CombFilter {
public:
    explicit RunAnswerFilter(AnswerFor answerFor, ThreeFor threeFor = {})
        : m_answerFor(std::move(answerFor)), m_threeFor(std::move(threeFor))
    {
    }

    void match(const TComb* combs, size_t count, uint8_t* matched) const override
    {
        // Run by run: the answer is worked out at a run's first combination
        // and read for each until the first four change. A run as the full
        // set holds it (the fifth number rising by one up to 69) is checked
        // and answered sixteen bytes at a time.
        using Three = std::invoke_result_t<const ThreeFor&, const uint8_t*>;
        constexpr bool kStaged = !std::is_same_v<ThreeFor, fullsetrun::NoFirstThree>;
        Three three{};
        uint32_t threeKey = fullsetrun::kNoFirstThree;
        size_t i = 0;
        while (i < count) {
            fullsetrun::prefetchAhead(combs + i);
            const uint8_t* first = combs[i].n.data();
            ByteSet answer;
            if constexpr (kStaged) {
                if (const uint32_t key = fullsetrun::firstThreeKey(first); key != threeKey) {
                    three = threeOf(first);
                    threeKey = key;
                }
                answer = m_answerFor(three, first);
            } else {
                answer = m_answerFor(first);
            }
            if (const size_t len = fullsetrun::lengthAt(combs + i, count - i)) {
                fullsetrun::writeAnswers(answer.w, first[4], len, count - i, matched + i);
                i += len;
                continue;
            }
            i = forRunFrom(combs, i, count, [&](size_t k) { matched[k] = answer.test(combs[k].n[4]) ? 1 : 0; });
        }
    }
    bool concurrent() const override { return true; }

private:
    // Once per first three, out of line: the loop over the runs keeps its
    // registers.
    [[gnu::noinline]] auto threeOf(const uint8_t* n) const { return m_threeFor(n); }

    AnswerFor m_answerFor;
    ThreeFor m_threeFor;
};

template <class AnswerFor>
std::unique_ptr<CombFilter> makeRunAnswerFilter(AnswerFor answerFor)
{
    return std::make_unique<RunAnswerFilter<AnswerFor>>(std::move(answerFor));
}

// The two-stage form: `threeFor(n)` once per first three numbers,
// `answerFor(three, n)` once per run.
template <class ThreeFor, class AnswerFor>
std::unique_ptr<CombFilter> makeRunAnswerFilter(ThreeFor threeFor, AnswerFor answerFor)
{
    return std::make_unique<RunAnswerFilter<AnswerFor, ThreeFor>>(std::move(answerFor), std::move(threeFor));
}

}  // namespace zircon
