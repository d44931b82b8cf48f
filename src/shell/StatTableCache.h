#pragma once
// The statistics tables of a script pass: a table depends only on its
// method, window, the pass's offset, the weights and whether it carries
// norms, so it is computed once per pass however many variants read it,
// and its rows sorted once per sort column. The norms (the prefetch files)
// are read once per run.
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "scripts/FilterVariants.h"
#include "stats/Prefetch.h"
#include "stats/StatTable.h"

namespace zircon {

class TStatList;
class Workspace;

struct TableKey {
    int method = -1;
    int window = 0;
    bool norms = false;
    double count = 0, deviation = 0, depth = 0;
    bool percents = false, absolute = false;

    auto tie() const { return std::tie(method, window, norms, count, deviation, depth, percents, absolute); }
    friend bool operator<(const TableKey& a, const TableKey& b) { return a.tie() < b.tie(); }
};

struct CachedTable {
    StatTable table;
    std::map<int, std::vector<int>> orders;  // by sort column, descending
};

class StatTableCache {
public:
    StatTableCache(Workspace& ws, TStatList& stats) : m_ws(ws), m_stats(stats) {}

    // The key of the part's table under the current weights; `needsNorm`
    // tells whether the part reads the norms itself.
    TableKey key(const TFilterPart& part, bool& needsNorm) const;
    // The part's table at `offset`, its rows sorted by `sortColumn`; with
    // `alone` every earlier table is let go first (the reference order
    // shares none). Throws when the part reads norms the method has no file of.
    const CachedTable& table(const TFilterPart& part, int sortColumn, int offset, bool sorted, bool alone);
    // A new pass: the tables read the draws of another offset.
    void clear() { m_tables.clear(); }

private:
    Workspace& m_ws;
    TStatList& m_stats;
    std::map<TableKey, CachedTable> m_tables;
    std::map<int, std::optional<PrefetchSource>> m_norms;
};

}  // namespace zircon
