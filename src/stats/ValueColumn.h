#pragma once
// A method's values over one list of combinations, worked out once: each
// combination gets the number of its list of values (in order of first
// appearance, one byte when there are at most 256 such lists, else two), and
// one combination per number is kept as its representative. A pass then
// asks the method about the representatives only (CombMatches, so the
// answer is the method's own) and tests every combination by looking up its
// number: a table lookup per combination, whatever the method computes.
//
// Only a method whose values depend on the combination alone may have a
// column (columnable): the norm flag says the values do not follow the
// draws, and the values must be those CombKeys states.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Types.h"
#include "stats/CombFilter.h"
#include "stats/StatDrawArray.h"

namespace zircon {

class TCustomStat;
class TStatList;

class ValueColumn {
public:
    // More distinct lists of values than a two-byte number can tell apart:
    // the method gets no column (a per-number method, for one).
    static constexpr size_t kMaxDistinct = 65536;

    // Whether registry item `item` may have a column.
    static bool columnable(const TStatList& list, int item, const TCustomStat& stat);

    // The column of `stat` over combs[0 .. count-1]; null when the method has
    // too many distinct lists of values, or when a combination is not in
    // ascending order (the columns are for generated lists: a method may
    // sort a combination given in another order before it reads its values,
    // which the values of the stored order would then not tell). The list must stay in place and
    // unchanged while the column is used with it.
    static std::unique_ptr<ValueColumn> build(const TCustomStat& stat, const TComb* combs, size_t count);

    const TComb* universe() const { return m_universe; }
    size_t size() const { return m_size; }
    size_t distinct() const { return m_reps.size(); }
    // 1 or 2: bytes per combination.
    int width() const { return m_narrow.empty() && m_size > 0 ? 2 : 1; }
    size_t bytes() const { return m_narrow.size() + m_wide.size() * sizeof(uint16_t); }
    // Whether `combs` lies within the list the column was built over.
    bool covers(const TComb* combs, size_t count) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(combs);
        const auto base = reinterpret_cast<std::uintptr_t>(m_universe);
        if (at < base || (at - base) % sizeof(TComb) != 0 || count > m_size)
            return false;
        return (at - base) / sizeof(TComb) <= m_size - count;
    }
    uint32_t valueAt(size_t i) const { return m_narrow.empty() ? m_wide[i] : m_narrow[i]; }

    // One answer per number: CombMatches of its representative. LoadDraws
    // has run for the pass (the method's values do not read the draws, but
    // its CombMatches may expect them loaded).
    std::vector<uint8_t> answers(TCustomStat& stat, const TStatDrawArray& selected, int end, bool sorted,
                                 bool exclude) const;

    // matched[k] := answers[number of universe[from + k]] for k < count.
    void match(const uint8_t* answers, size_t from, size_t count, uint8_t* matched) const;
    // Bit k of the result: answers[number of universe[from + k]], k < 64;
    // from + 64 <= size().
    uint64_t matchWord(const uint8_t* answers, size_t from) const;

private:
    const TComb* m_universe = nullptr;
    size_t m_size = 0;
    std::vector<uint8_t> m_narrow;
    std::vector<uint16_t> m_wide;
    std::vector<TComb> m_reps;
};

// The prepared filter of a pass over (part of) a column's list: the
// selection asked once per number, then one lookup per combination. Its
// blocks must lie within the column's list (the filter finds a
// combination's place from its address).
class ColumnCombFilter final : public CombFilter {
public:
    ColumnCombFilter(const ValueColumn& column, std::vector<uint8_t> answers)
        : m_column(column), m_answers(std::move(answers))
    {
    }
    void match(const TComb* combs, size_t count, uint8_t* matched) const override;
    bool concurrent() const override { return true; }

private:
    const ValueColumn& m_column;
    std::vector<uint8_t> m_answers;
};

}  // namespace zircon
