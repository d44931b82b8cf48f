/*
 * Sorts the keys so any order of the same values finds one entry, builds the set with `make` only
 * on a miss, and, once kMaxSets are held, drops every kept set before adding.
 */
#include "shell/MatchSets.h"

#include <algorithm>

namespace zircon {

MatchSet& MatchSets::find(int method, std::vector<uint64_t> keys, bool keep,
                          const std::function<std::unique_ptr<MatchSet>()>& make)
{
    std::sort(keys.begin(), keys.end());
    Key key{method, std::move(keys), keep};
    auto it = m_sets.find(key);
    if (it == m_sets.end()) {
        if (m_sets.size() >= kMaxSets)
            m_sets.clear();
        it = m_sets.emplace(std::move(key), make()).first;
    }
    return *it->second;
}

}  // namespace zircon
