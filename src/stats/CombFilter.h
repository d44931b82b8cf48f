#pragma once
// The prepared form of a method's combination test: the selection is turned
// once into a lookup table or a mask, and a whole block of combinations is
// then tested in a tight loop without a virtual call per combination.
#include <algorithm>
#include <array>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/Types.h"

namespace zircon {

class CombFilter {
public:
    virtual ~CombFilter() = default;
    // matched[i] := 1 when combs[i] has one of the selected values, else 0.
    virtual void match(const TComb* combs, size_t count, uint8_t* matched) const = 0;
    // Whether match may run on two threads at once over different blocks, so
    // that a pass over a long list can be split over the cores. A filter that
    // reads only its own prepared tables may; one that calls back into the
    // statistic instance (whose CombMatches may keep state) may not.
    virtual bool concurrent() const { return false; }
    // How many combinations the filter would rather answer in one call, where
    // that is more than a pass's usual chunk: one whose every call has work of
    // its own (the shredding formulas find the runs of the block and work out
    // the values their rows lack, once for the call) pays it less often on
    // longer calls. 0: the pass's own.
    virtual size_t preferredChunk() const { return 0; }
    // How many to hand it at once where a caller would hand `usual`.
    size_t callLength(size_t usual) const { return std::max(usual, preferredChunk()); }
};

// What a vector kernel hands a block it cannot take to: the filter's own
// one-combination test, which answers combs[0..count-1].
using LaneFallback = void (*)(const void* context, const TComb* combs, size_t count, uint8_t* matched);

template <class Test>
class FunctorCombFilter final : public CombFilter {
public:
    FunctorCombFilter(Test test, bool concurrent) : m_test(std::move(test)), m_concurrent(concurrent) {}
    void match(const TComb* combs, size_t count, uint8_t* matched) const override
    {
        for (size_t i = 0; i < count; ++i)
            matched[i] = m_test(combs[i]) ? 1 : 0;
    }
    bool concurrent() const override { return m_concurrent; }

private:
    Test m_test;
    bool m_concurrent;
};

// Wraps a callable bool(const TComb&) whose state holds the prepared
// selection. The callable must depend only on what it captured by value (a
// lookup table, a mask): the pass may call it from two threads at once.
template <class Test>
std::unique_ptr<CombFilter> makeCombFilter(Test test)
{
    return std::make_unique<FunctorCombFilter<Test>>(std::move(test), true);
}

// Wraps a callable that reaches back into the statistic instance; the pass
// then runs it on one thread only.
template <class Test>
std::unique_ptr<CombFilter> makeSerialCombFilter(Test test)
{
    return std::make_unique<FunctorCombFilter<Test>>(std::move(test), false);
}

// A vector kernel in front of a member's own prepared filter: `lanes(combs,
// count, matched, fallback, context)` answers whole blocks of 32 from the
// start and returns how many it answered, handing a block it cannot take to
// the fallback with the context; the filter behind answers those and the
// rest (every combination on a CPU without the kernel's instructions).
template <class Lanes>
class LaneFrontFilter final : public CombFilter {
public:
    LaneFrontFilter(Lanes lanes, std::unique_ptr<CombFilter> behind)
        : m_lanes(std::move(lanes)), m_behind(std::move(behind))
    {
    }
    void match(const TComb* combs, size_t count, uint8_t* matched) const override
    {
        const size_t done = m_lanes(combs, count, matched, &LaneFrontFilter::behind, this);
        m_behind->match(combs + done, count - done, matched + done);
    }
    bool concurrent() const override { return m_behind->concurrent(); }

private:
    static void behind(const void* self, const TComb* combs, size_t count, uint8_t* matched)
    {
        static_cast<const LaneFrontFilter*>(self)->m_behind->match(combs, count, matched);
    }

    Lanes m_lanes;
    std::unique_ptr<CombFilter> m_behind;
};

template <class Lanes>
std::unique_ptr<CombFilter> makeLaneFrontFilter(Lanes lanes, std::unique_ptr<CombFilter> behind)
{
    return std::make_unique<LaneFrontFilter<Lanes>>(std::move(lanes), std::move(behind));
}

// Calls each(k) for combs[i] and the combinations after it that share its
// first four numbers, and returns the index after them. Every run filter
// walks its runs through it, with what the run's first four decide worked
// out before the call: a list in the full set's order holds runs of
// fourteen on average.
template <class Each>
inline size_t forRunFrom(const TComb* combs, size_t i, size_t count, Each&& each)
{
    uint32_t prefix;
    std::memcpy(&prefix, combs[i].n.data(), sizeof prefix);
    for (;;) {
        each(i);
        if (++i == count)
            return i;
        uint32_t next;
        std::memcpy(&next, combs[i].n.data(), sizeof next);
        if (next != prefix)
            return i;
    }
}

// Walks a block of combinations by runs sharing their first four numbers:
// `newRun(n)` at a run's first combination, then `each(i, n)` for every
// combination of the run.
template <class NewRun, class Each>
inline void forEachPrefixRun(const TComb* combs, size_t count, NewRun&& newRun, Each&& each)
{
    for (size_t i = 0; i < count;) {
        newRun(combs[i].n.data());
        i = forRunFrom(combs, i, count, [&](size_t k) { each(k, combs[k].n.data()); });
    }
}

// A set of main numbers (and small values) as a 128-bit mask, the usual
// prepared selection of the per-number methods.
struct NumberMask {
    uint64_t lo = 0;
    uint64_t hi = 0;

    void set(unsigned v)
    {
        if (v < 64)
            lo |= uint64_t{1} << v;
        else if (v < 128)
            hi |= uint64_t{1} << (v - 64);
    }
    bool test(unsigned v) const
    {
        return v < 64 ? (lo >> v) & 1 : v < 128 ? (hi >> (v - 64)) & 1 : false;
    }
};

}  // namespace zircon
