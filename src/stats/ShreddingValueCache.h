#pragma once
// The values of one shredding formula with the same earlier draws over the
// many lists a filter pass hands over, block by block.
//
// A compiled formula reads the first four numbers through its whole parts:
// the largest sums, differences and products of numbers and whole constants
// that read none of n5. Each is a whole number below 2^53, exact in double
// and extended alike, so the formula's value is a function of those parts'
// values and of n5. Runs of the full set's order (combinations sharing
// n1..n4) whose parts agree share their values: "(n1+n2+n3)/(n4+n5)" takes
// 139,425 evaluations over the full set instead of 11,238,513. The values
// met are kept for the pass, one row of fifth numbers for each distinct
// set of parts' values; a run whose row is known has its values copied. A
// filter keeps its answers (a byte each) in place of the values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/Types.h"
#include "stats/ShreddingFormula.h"

namespace zircon {

class ShreddingValueCache {
public:
    // Keeps the values. p and t may be null: zeros, as
    // ShreddingFormula::values takes them.
    ShreddingValueCache(ShreddingFormula formula, const uint8_t* p, const uint8_t* t);
    // Keeps a filter's answers instead, a byte for each: 1 for a value whose
    // bit is set in `selected` (bit v % 64 of word v / 64; the words cover
    // every value the formula's digits give).
    ShreddingValueCache(ShreddingFormula formula, const uint8_t* p, const uint8_t* t,
                        std::vector<uint64_t> selected);
    ~ShreddingValueCache();
    ShreddingValueCache(const ShreddingValueCache&) = delete;
    ShreddingValueCache& operator=(const ShreddingValueCache&) = delete;

    // The values of combs[0..count-1], as ShreddingFormula::values gives
    // them; kept only by a cache made without a selection. Threads may ask
    // at once: each takes a table of its own.
    void values(const TComb* combs, size_t count, int32_t* out) const;
    // The answers for combs[0..count-1]; kept only by a cache made with a
    // selection (without one, every answer is 0).
    void answers(const TComb* combs, size_t count, uint8_t* matched) const;
    // Whether the formula's parts pack into a key that runs can share, so
    // that anything is kept.
    bool keeps() const;

    struct Key;
    struct AnyTable;

private:
    std::unique_ptr<AnyTable> take() const;
    void giveBack(std::unique_ptr<AnyTable> table) const;

    ShreddingFormula m_formula;
    std::array<uint8_t, kMainCount> m_p{};
    std::array<uint8_t, kMainCount> m_t{};
    std::vector<uint64_t> m_selected;
    bool m_answers = false;
    std::shared_ptr<const Key> m_key;
    mutable std::mutex m_idleMutex;
    mutable std::vector<std::unique_ptr<AnyTable>> m_idle;
};

}  // namespace zircon
