#pragma once
// A prepared filter that works out, once per run of combinations sharing
// their first four numbers, the answer for every value the fifth number may
// take (a ByteSet), so that each combination costs one bit test. A list in
// the full set's order holds runs of fourteen on average; a list in any
// other order (or with damaged numbers) gets the same answers, only with
// shorter runs. `answerFor` takes the five numbers (it reads the first four)
// and depends only on what it captured by value: the pass may run it on two
// threads.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "stats/ByteSet.h"
#include "stats/CombFilter.h"

namespace zircon {

template <class AnswerFor>
class RunAnswerFilter final : public CombFilter {
public:
    explicit RunAnswerFilter(AnswerFor answerFor) : m_answerFor(std::move(answerFor)) {}

    void match(const TComb* combs, size_t count, uint8_t* matched) const override
    {
        ByteSet answer;
        forEachPrefixRun(
            combs, count, [&](const uint8_t* n) { answer = m_answerFor(n); },
            [&](size_t i, const uint8_t* n) { matched[i] = answer.test(n[4]) ? 1 : 0; });
    }
    bool concurrent() const override { return true; }

private:
    AnswerFor m_answerFor;
};

template <class AnswerFor>
std::unique_ptr<CombFilter> makeRunAnswerFilter(AnswerFor answerFor)
{
    return std::make_unique<RunAnswerFilter<AnswerFor>>(std::move(answerFor));
}

}  // namespace zircon
