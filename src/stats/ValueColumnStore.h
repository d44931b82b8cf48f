#pragma once
// The value columns a run keeps over one list (a script line's starting
// list), by registry item: built when a method is asked for the second time
// over the same list (a single pass is cheaper through the prepared filter
// than through a column built for it), kept while the list stays, and let go
// least recently used first when they would hold more than the budget.
//
// The passes of a test may ask from several threads at once: the store
// answers under a lock, builds a column outside it (a thread asking for the
// column being built waits for it, others go on), and hands out columns
// shared, so one let go while a thread still reads it lives until that
// thread is done (the budget may be passed by such columns for so long).
#include <condition_variable>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>

#include "core/Types.h"
#include "stats/ValueColumn.h"

namespace zircon {

class TCustomStat;
class TStatList;

class ValueColumnStore {
public:
    // 128 MB: eleven one-byte columns over the full set, or five two-byte
    // ones, beside the list and its undo copy.
    static constexpr size_t kDefaultBudget = size_t{128} << 20;

    explicit ValueColumnStore(size_t budget = kDefaultBudget) : m_budget(budget) {}

    // The list the columns are over; a different one (or the same place
    // after its contents changed: call clear) lets every column go.
    void bind(const TComb* combs, size_t count);
    void clear();
    bool boundTo(const TComb* combs, size_t count) const;

    // The column of `item` over the bound list, or null: when the method may
    // not have one, has too many values, has been asked only once, or its
    // column would not fit the budget. `stat` is an instance of `item`.
    std::shared_ptr<const ValueColumn> columnFor(const TStatList& list, int item, const TCustomStat& stat);

    size_t bytes() const;
    size_t budget() const { return m_budget; }

private:
    struct Entry {
        std::shared_ptr<const ValueColumn> column;  // null: asked once, or refused
        bool refused = false;
        bool building = false;  // by a thread that let the lock go meanwhile
        std::list<int>::iterator age;
    };
    void evictFor(size_t bytes);
    void clearWhenBuilt(std::unique_lock<std::mutex>& lock);

    const size_t m_budget;
    mutable std::mutex m_mutex;
    std::condition_variable m_built;
    size_t m_bytes = 0;
    const TComb* m_combs = nullptr;
    size_t m_count = 0;
    std::map<int, Entry> m_entries;
    std::list<int> m_ages;  // items with a column, most recently used last
};

}  // namespace zircon
