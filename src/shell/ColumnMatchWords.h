#pragma once
// The match words of the selections a run tested through value columns,
// kept for every later pass and line that asks the same. Over one list a
// column's words follow from its method, its answers (one a distinct list
// of values) and the keep or delete reading alone: not from the window,
// the table or the pass that chose the values, since a method with a
// column has values that do not follow the draws. Passes of a test often
// select the same values of a method, and then share one evaluation.
//
// Kept words are complete (every position answered) and hold no pointer to
// the column that made them, so the column store may let that column go.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "core/Types.h"
#include "scripts/PositionSet.h"

namespace zircon {

class ColumnMatchWords {
public:
    // 64 MB: some forty sets of words over the full set.
    static constexpr size_t kDefaultBudget = size_t{64} << 20;

    explicit ColumnMatchWords(size_t budget = kDefaultBudget) : m_budget(budget) {}

    // The list the words are over; another one lets every kept set go.
    void bind(const TComb* combs, size_t count);
    void clear();

    // The words kept for `method`'s answers read by `keep`, or null.
    std::shared_ptr<const PositionSet> find(int method, bool keep, const std::vector<uint8_t>& answers) const;
    // Keeps complete words over the bound list; the least recently kept or
    // found go first when the budget would be passed (words larger than
    // the budget are not kept).
    void keep(int method, bool keep, const std::vector<uint8_t>& answers, std::shared_ptr<const PositionSet> words);

    size_t size() const { return m_entries.size(); }
    size_t bytes() const { return m_bytes; }

private:
    struct Key {
        int method = -1;
        bool keep = false;
        std::vector<uint8_t> answers;
        friend bool operator<(const Key& a, const Key& b)
        {
            return std::tie(a.method, a.keep, a.answers) < std::tie(b.method, b.keep, b.answers);
        }
    };
    struct Entry {
        std::shared_ptr<const PositionSet> words;
        std::list<Key>::iterator age;
    };
    static size_t bytesOf(const PositionSet& words) { return words.words().size() * sizeof(uint64_t); }

    size_t m_budget;
    size_t m_bytes = 0;
    const TComb* m_combs = nullptr;
    size_t m_count = 0;
    // Found entries move to the back: `find` is logically const.
    mutable std::map<Key, Entry> m_entries;
    mutable std::list<Key> m_ages;  // oldest first
};

}  // namespace zircon
