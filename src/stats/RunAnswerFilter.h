#pragma once
// A prepared filter that works out, once per run of combinations sharing
// their first four numbers, the answer for every value the fifth number may
// take (a ByteSet), so that each combination costs one bit test. A list in
// the full set's order holds runs of fourteen on average; a list in any
// other order (or with damaged numbers) gets the same answers, only with
// shorter runs. `answerFor` takes the five numbers (it reads the first four)
// and depends only on what it captured by value: the pass may run it on two
// threads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/Types.h"
#include "stats/ByteSet.h"
#include "stats/CombFilter.h"

namespace zircon {

namespace runanswer {

// byte x + 5 - byte x of a run as the full set holds it, for x starting at
// each place within a combination: 1 where x is a fifth number, else 0.
inline constexpr std::array<std::array<uint8_t, 16>, sizeof(TComb)> kRisePattern = [] {
    std::array<std::array<uint8_t, 16>, sizeof(TComb)> t{};
    for (size_t phase = 0; phase < sizeof(TComb); ++phase)
        for (size_t j = 0; j < 16; ++j)
            t[phase][j] = (phase + j) % sizeof(TComb) == 4 ? 1 : 0;
    return t;
}();

// Whether the `len` combinations at `c` share their first four numbers and
// their fifth numbers rise by one from the first's: each byte equals the one
// five bytes before it, but the fifth numbers, one more.
inline bool fifthsRiseByOne(const TComb* c, size_t len)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(c);
    const size_t span = (len - 1) * sizeof(TComb);  // bytes that have a byte five after them
#if defined(__SSE2__)
    if (span >= 16) {
        const auto differs = [bytes](size_t x, size_t phase) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + x));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + x + sizeof(TComb)));
            const __m128i rise = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRisePattern[phase].data()));
            return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_sub_epi8(next, here), rise)) != 0xFFFF;
        };
        // Fifteen bytes (three combinations) a step, so that the fifth
        // numbers keep their places; the last sixteen bytes at their own.
        for (size_t x = 0; x + 16 <= span; x += 15)
            if (differs(x, 0))
                return false;
        return !differs(span - 16, (span - 16) % sizeof(TComb));
    }
#endif
    for (size_t x = 0; x < span; ++x)
        if (static_cast<uint8_t>(bytes[x + sizeof(TComb)] - bytes[x]) != (x % sizeof(TComb) == 4 ? 1 : 0))
            return false;
    return true;
}

// Each of eight bits as a byte 0/1, lowest bit first.
inline constexpr std::array<uint64_t, 256> kBitBytes = [] {
    std::array<uint64_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v)
        for (unsigned j = 0; j < 8; ++j)
            t[v] |= uint64_t{(v >> j) & 1} << (8 * j);
    return t;
}();

// out[k] := answer for byte `from + k`, k < len (from + len <= 256). With
// `room` (at least len rounded up to eight) bytes of out, it is written
// eight bytes at a time, the bytes past len with whatever comes next.
inline void writeAnswers(const ByteSet& answer, unsigned from, size_t len, size_t room, uint8_t* out)
{
    const size_t whole = room >= ((len + 7) & ~size_t{7}) ? len : len & ~size_t{7};
    size_t k = 0;
    for (; k < whole; k += 8) {
        const unsigned b = from + static_cast<unsigned>(k);
        const unsigned word = (b >> 6) & 3;
        const unsigned shift = b & 63;
        uint64_t bits = answer.w[word] >> shift;
        if (shift > 56 && word < 3)
            bits |= answer.w[word + 1] << (64 - shift);
        std::memcpy(out + k, &kBitBytes[bits & 0xFF], 8);
    }
    for (; k < len; ++k)
        out[k] = answer.test(static_cast<uint8_t>(from + k)) ? 1 : 0;
}

}  // namespace runanswer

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
            const unsigned fifth = first[4];
            if (fifth >= 1 && fifth <= kMainMax) {
                const size_t len = kMainMax + 1 - fifth;
                if (len <= count - i && runanswer::fifthsRiseByOne(combs + i, len)) {
                    runanswer::writeAnswers(answer, fifth, len, count - i, matched + i);
                    i += len;
                    continue;
                }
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
