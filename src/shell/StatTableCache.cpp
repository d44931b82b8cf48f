/*
 * Builds the statistics tables that filter parts read and reuses them. key() sets a table's
 * identity from the part's method and window, whether it carries norms, and the current weight
 * coefficients. table() looks that key up, computes a missing table with computeStatTable, and
 * adds each sort column's row order the first time it is asked for. Each method's prefetch source
 * is opened at most once, and an empty result is kept too. The offset is not part of the key, so
 * callers must clear() before reading the draws of another offset.
 */
#include "shell/StatTableCache.h"

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "stats/SelectionModes.h"
#include "stats/TStatList.h"

namespace zircon {

namespace {

bool readsNorm(int column)
{
    return column == StatTable::ColNorm || column == StatTable::ColDeviation
        || column == StatTable::ColDeviationPercent;
}

bool conditionReadsDeviation(int condition) { return condition >= ModeDMV && condition <= ModeDDP; }
bool conditionReadsWeight(int condition) { return condition >= ModeWMV && condition <= ModeWDV; }

// Whether the part's table must carry norms: its sort column, its condition
// or (through the deviation coefficient) its weights read them. Without
// them those cells are "-" and the part would select by nothing.
bool partNeedsNorm(const TFilterPart& part, const TWeightCoefs& weights)
{
    if (readsNorm(part.sortColumn) || conditionReadsDeviation(part.condition))
        return true;
    const bool readsWeight = part.sortColumn == StatTable::ColWeight || conditionReadsWeight(part.condition);
    // Weights need norms only through the deviation coefficient. For example, a part sorted by
    // ColWeight with DeviationCoef 0 needs none.
    return readsWeight && weights.DeviationCoef != 0;
}

}  // namespace

TableKey StatTableCache::key(const TFilterPart& part, bool& needsNorm) const
{
    const TWeightCoefs& w = m_stats.Config.Weights;
    needsNorm = partNeedsNorm(part, w);
    // A method without norms never gets a norm table, even when the part reads them. With
    // prefetching on, norms are loaded whether or not this part needs them, so other parts can
    // share the table.
    const bool withNorms = m_stats.HasNorm(part.method) && (needsNorm || m_ws.prefetchsEnabled());
    return TableKey{part.method, part.windowLength, withNorms, w.CountCoef, w.DeviationCoef, w.DepthCoef,
                    w.UsePercents, w.UseAbsValues};
}

const CachedTable& StatTableCache::table(const TFilterPart& part, int sortColumn, int offset, bool sorted, bool alone)
{
    bool needsNorm = false;
    const TableKey tableKey = key(part, needsNorm);
    // With `alone`, every cached table is dropped before the lookup, so only this one stays in
    // memory.
    if (alone)
        m_tables.clear();
    auto it = m_tables.find(tableKey);
    if (it == m_tables.end()) {
        const PrefetchSource* norms = nullptr;
        if (tableKey.norms) {
            auto found = m_norms.find(part.method);
            // Opening is tried once per method. An empty optional is stored as well, so a method
            // with no file is not opened again while this cache lives.
            if (found == m_norms.end())
                found = m_norms.emplace(part.method, m_ws.openPrefetch(part.method)).first;
            // When the file is missing but the part does not read norms, the table is computed
            // without them. It is still stored under a key whose norm flag is set.
            if (found->second)
                norms = &*found->second;
            else if (needsNorm)
                throw Error(fmt(tr("Фильтр \"%s\" читает отклонение от нормы, а файл сравнения с полным набором "
                                   "для метода \"%s\" не получен!"),
                                filterPartText(part, m_stats), m_stats.DisplayName(part.method, false)));
        }
        // `offset` and `sorted` are not in the key: a later call with the same key gets the table
        // computed here.
        CachedTable cached{computeStatTable(m_stats, part.method, part.windowLength, offset, sorted, norms), {}};
        it = m_tables.emplace(tableKey, std::move(cached)).first;
    }
    auto& orders = it->second.orders;
    if (orders.find(sortColumn) == orders.end())
        orders.emplace(sortColumn, sortedStatRows(it->second.table, sortColumn, true));
    return it->second;
}

}  // namespace zircon
