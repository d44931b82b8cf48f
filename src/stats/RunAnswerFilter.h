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

#include "core/Types.h"
#include "stats/ByteSet.h"
#include "stats/CombFilter.h"
#include "stats/FullSetRun.h"

namespace zircon {

template <class AnswerFor>
class RunAnswerFilter final : public CombFilter {
public:
    explicit RunAnswerFilter(AnswerFor answerFor) : m_answerFor(std::move(answerFor)) {}

    void match(const TComb* combs, size_t count, uint8_t* matched) const override
    {
        // Run by run: the answer is worked out at a run's first combination
        // and read for each until the first four change. A run as the full
        // set holds it (the fifth number rising by one up to 69) is checked
        // and answered sixteen bytes at a time.
        size_t i = 0;
        while (i < count) {
            const uint8_t* first = combs[i].n.data();
            const ByteSet answer = m_answerFor(first);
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
    AnswerFor m_answerFor;
};

template <class AnswerFor>
std::unique_ptr<CombFilter> makeRunAnswerFilter(AnswerFor answerFor)
{
    return std::make_unique<RunAnswerFilter<AnswerFor>>(std::move(answerFor));
}

}  // namespace zircon
