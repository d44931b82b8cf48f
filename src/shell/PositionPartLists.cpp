/*
 * One filter step over positions: the source set, the input or the saved one, is tested through a
 * match set, and the output keeps or drops its matches.
 */
#include "shell/PositionPartLists.h"

namespace zircon {

bool PositionPartLists::apply(const std::vector<int>& rows, bool fromSaved, const QString& source,
                              const QString& values, AppliedFilters& filters)
{
    const PositionSet& from = fromSaved ? m_saved : m_in;
    std::unique_ptr<MatchSet> own;
    MatchSet& m = fromSaved ? *(own = m_make(rows)) : m_lookup(rows);
    // A fill cut short by the stop leaves the output equal to the source, and false is returned.
    if (!m.fill(m_universe, from, m_stop)) {
        m_out = from;
        return false;
    }
    if (m_keep)
        m_out.assignAnd(from, m.matches());
    else
        m_out.assignAndNot(from, m.matches());
    if (!from.empty())
        filters.add(source, values, m_out.count(), m_keep ? FilterMark::Keep : FilterMark::Delete);
    return true;
}

}  // namespace zircon
