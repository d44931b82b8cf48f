#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/Types.h"
#include "scripts/FilterPartApply.h"
#include "scripts/PositionSet.h"
#include "shell/MatchSet.h"

namespace zircon {

// The lists of one part of the shared path: positions of the line's
// starting list. All-at-once applications test their selection through the
// line's match sets (each tested once per position however many variants
// ask); row-by-row ones, which depend on the list they meet, test only that
// list.
class PositionPartLists final : public PartLists {
public:
    using MatchLookup = std::function<MatchSet&(const std::vector<int>& rows)>;
    using MatchMaker = std::function<std::unique_ptr<MatchSet>(const std::vector<int>& rows)>;

    PositionPartLists(const TComb* universe, const PositionSet& in, PositionSet& out, PositionSet& saved, bool keep,
                      MatchLookup lookup, MatchMaker make, std::function<bool()> stop)
        : m_universe(universe),
          m_in(in),
          m_out(out),
          m_saved(saved),
          m_keep(keep),
          m_lookup(std::move(lookup)),
          m_make(std::move(make)),
          m_stop(std::move(stop))
    {
    }

    size_t inputCount() const override { return m_in.count(); }
    size_t outputCount() const override { return m_out.count(); }
    void outputFromInput() override { m_out = m_in; }
    void saveOutput() override { m_saved = m_out; }
    void outputFromSaved() override { m_out = m_saved; }
    bool apply(const std::vector<int>& rows, bool fromSaved, const QString& source, const QString& values,
               AppliedFilters& filters) override;

private:
    const TComb* m_universe;
    const PositionSet& m_in;
    PositionSet& m_out;
    PositionSet& m_saved;
    bool m_keep;
    MatchLookup m_lookup;
    MatchMaker m_make;
    std::function<bool()> m_stop;
};

}  // namespace zircon
