#pragma once
// The value columns a run keeps over one list (a script line's starting
// list), by registry item: built when a method is asked for the second time
// over the same list (a single pass is cheaper through the prepared filter
// than through a column built for it), kept while the list stays, and let go
// least recently used first when they would hold more than the budget.
#include <cstddef>
#include <list>
#include <map>
#include <memory>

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
    bool boundTo(const TComb* combs, size_t count) const
    {
        return combs != nullptr && combs == m_combs && count == m_count;
    }

    // The column of `item` over the bound list, or null: when the method may
    // not have one, has too many values, has been asked only once, or its
    // column would not fit the budget. `stat` is an instance of `item`.
    const ValueColumn* columnFor(const TStatList& list, int item, const TCustomStat& stat);

    size_t bytes() const { return m_bytes; }
    size_t budget() const { return m_budget; }

private:
    struct Entry {
        std::unique_ptr<ValueColumn> column;  // null: asked once, or refused
        bool refused = false;
        std::list<int>::iterator age;
    };
    void evictFor(size_t bytes);

    size_t m_budget;
    size_t m_bytes = 0;
    const TComb* m_combs = nullptr;
    size_t m_count = 0;
    std::map<int, Entry> m_entries;
    std::list<int> m_ages;  // items with a column, most recently used last
};

}  // namespace zircon
