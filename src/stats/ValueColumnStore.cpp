#include "stats/ValueColumnStore.h"

#include <tuple>

#include "stats/TCustomStat.h"
#include "stats/TStatList.h"

namespace zircon {

void ValueColumnStore::bind(const TComb* combs, size_t count)
{
    std::unique_lock lock(m_mutex);
    if (combs == m_combs && count == m_count)
        return;
    clearWhenBuilt(lock);
    m_combs = combs;
    m_count = count;
}

bool ValueColumnStore::boundTo(const TComb* combs, size_t count) const
{
    std::lock_guard lock(m_mutex);
    return combs != nullptr && combs == m_combs && count == m_count;
}

size_t ValueColumnStore::bytes() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

void ValueColumnStore::clear()
{
    std::unique_lock lock(m_mutex);
    clearWhenBuilt(lock);
}

void ValueColumnStore::clearWhenBuilt(std::unique_lock<std::mutex>& lock)
{
    // A thread building a column holds its entry: the entries go after.
    m_built.wait(lock, [this] {
        for (const auto& [item, e] : m_entries)
            if (e.building)
                return false;
        return true;
    });
    m_entries.clear();
    m_ages.clear();
    m_bytes = 0;
    m_combs = nullptr;
    m_count = 0;
}

void ValueColumnStore::evictFor(size_t bytes)
{
    while (!m_ages.empty() && m_bytes + bytes > m_budget) {
        auto it = m_entries.find(m_ages.front());
        m_ages.pop_front();
        if (it == m_entries.end())
            continue;
        m_bytes -= it->second.column->bytes();
        // Asked again later, it is built again at once.
        it->second.column.reset();
    }
}

std::shared_ptr<const ValueColumn> ValueColumnStore::columnFor(const TStatList& list, int item,
                                                               const TCustomStat& stat)
{
    std::unique_lock lock(m_mutex);
    // Waits while another thread builds this column.
    std::map<int, Entry>::iterator it;
    bool first = false;
    for (;;) {
        if (m_combs == nullptr || m_count == 0)
            return nullptr;
        std::tie(it, first) = m_entries.try_emplace(item);
        if (!it->second.building)
            break;
        m_built.wait(lock);
    }
    // While this thread builds, `bind` and `clear` wait: `e` stays valid
    // while the lock is let go.
    Entry& e = it->second;
    if (first) {
        e.refused = !ValueColumn::columnable(list, item, stat);
        e.age = m_ages.end();
        return nullptr;
    }
    if (e.refused)
        return nullptr;
    if (e.column) {
        m_ages.splice(m_ages.end(), m_ages, e.age);
        return e.column;
    }
    // A one-byte column at least; a method found to need two bytes is
    // measured when built.
    if (m_count > m_budget) {
        e.refused = true;
        return nullptr;
    }
    evictFor(m_count);
    e.building = true;
    const TComb* combs = m_combs;
    const size_t count = m_count;
    lock.unlock();
    std::shared_ptr<const ValueColumn> column;
    try {
        column = ValueColumn::build(stat, combs, count);
    } catch (...) {
        lock.lock();
        e.building = false;
        m_built.notify_all();
        throw;
    }
    lock.lock();
    e.building = false;
    m_built.notify_all();
    if (!column || column->bytes() > m_budget) {
        e.refused = true;
        return nullptr;
    }
    evictFor(column->bytes());
    m_bytes += column->bytes();
    e.column = column;
    e.age = m_ages.insert(m_ages.end(), item);
    return column;
}

}  // namespace zircon
