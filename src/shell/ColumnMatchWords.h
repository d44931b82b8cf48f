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
//
// The passes of a test on several threads share one store: it answers
// under a lock, and words one thread is working out are waited for by
// another that asks for the same, instead of being worked out twice.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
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

    class Claim;

    // The list the words are over; another one lets every kept set go.
    void bind(const TComb* combs, size_t count);
    void clear();

    // The words kept for `method`'s answers read by `keep`, or null.
    std::shared_ptr<const PositionSet> find(int method, bool keep, const std::vector<uint8_t>& answers) const;

    // The words kept for `method`'s answers read by `keep`; when none are,
    // null and `claim` holds the right to work them out and keep them:
    // another thread asking for the same meanwhile waits until the claim
    // keeps its words or goes.
    std::shared_ptr<const PositionSet> findOrClaim(int method, bool keep, const std::vector<uint8_t>& answers,
                                                   Claim& claim);

    size_t size() const;
    size_t bytes() const;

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
    void keepLocked(Key key, std::shared_ptr<const PositionSet> words);
    void clearLocked();
    void release(const Key& key);

    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::set<Key> m_claimed;  // words a thread is working out
    const size_t m_budget;
    size_t m_bytes = 0;
    const TComb* m_combs = nullptr;
    size_t m_count = 0;
    // Found entries move to the back: `find` is logically const.
    mutable std::map<Key, Entry> m_entries;
    mutable std::list<Key> m_ages;  // oldest first
};

class ColumnMatchWords::Claim {
public:
    Claim() = default;
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    // Words never kept let the waiting threads work them out themselves.
    ~Claim();
    bool held() const { return m_owner != nullptr; }
    // Keeps the words worked out, when they are complete words over the
    // bound list no larger than the budget (the least recently kept or
    // found go first when the budget would be passed), and lets the waiting
    // threads find them.
    void keep(std::shared_ptr<const PositionSet> words);

private:
    friend class ColumnMatchWords;
    ColumnMatchWords* m_owner = nullptr;
    Key m_key;
};

}  // namespace zircon
