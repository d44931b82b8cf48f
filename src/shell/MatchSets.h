#pragma once
// The match sets of one script line, by what they answer for: a method's
// selected values and the part's keep or delete reading, whatever table and
// window chose them (windows of different lengths often select the same).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "shell/MatchSet.h"

namespace zircon {

class MatchSets {
public:
    // Sets kept at once; beyond this many the oldest are let go (a line
    // whose last filter has very many variants recomputes rather than
    // holding gigabytes).
    static constexpr size_t kMaxSets = 64;

    // The set of `method`'s values `keys` (in any order) read by `keep`,
    // made by `make` when there is none yet.
    MatchSet& find(int method, std::vector<uint64_t> keys, bool keep,
                   const std::function<std::unique_ptr<MatchSet>()>& make);
    void clear() { m_sets.clear(); }
    size_t size() const { return m_sets.size(); }

private:
    struct Key {
        int method = -1;
        std::vector<uint64_t> keys;  // the selected values, ascending
        bool keep = false;
        friend bool operator<(const Key& a, const Key& b)
        {
            return std::tie(a.method, a.keys, a.keep) < std::tie(b.method, b.keys, b.keep);
        }
    };

    std::map<Key, std::unique_ptr<MatchSet>> m_sets;
};

}  // namespace zircon
