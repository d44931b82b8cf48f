#pragma once
// One filter part's selection tested over a script line's starting list,
// filled in only where a list asked: `known` the positions tested, `has`
// those whose combination has a selected value (by the part's keep or
// delete reading). A selection tested through a value column is answered
// for every position at once and kept as `words` instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Types.h"
#include "scripts/PositionSet.h"
#include "stats/CombFilter.h"
#include "stats/StatDrawArray.h"
#include "stats/TCustomStat.h"
#include "stats/ValueColumn.h"

namespace zircon {

struct MatchSet {
    std::unique_ptr<TCustomStat> stat;
    TStatDrawArray selection;  // the prepared filter may read it: it stays put
    std::unique_ptr<CombFilter> filter;
    // Where the method has a value column over the line's starting list:
    // the answers are looked up position by position instead. The column
    // is read only while the set is made: the store may let it go as soon
    // as another method's column is built.
    const ValueColumn* column = nullptr;
    std::vector<uint8_t> answers;
    PositionSet known;
    PositionSet has;
    // Complete words (every position answered), possibly shared with other
    // sets of the run.
    std::shared_ptr<const PositionSet> words;

    // The positions whose combination has a selected value, as far as filled.
    const PositionSet& matches() const { return words ? *words : has; }

    // Tests the positions of `wanted` not tested yet, in blocks (and, where
    // `wanted` is dense, the positions beside them); false when a stop was
    // requested (what was tested stays known). Two threads share a long list
    // when the filter allows it, each on its own words of the sets. A set
    // with neither a filter nor a column nor words (its making was stopped)
    // answers nothing.
    bool fill(const TComb* universe, const PositionSet& wanted, const std::function<bool()>& stop);
};

}  // namespace zircon
