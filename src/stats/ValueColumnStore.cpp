#include "stats/ValueColumnStore.h"

#include "stats/TCustomStat.h"
#include "stats/TStatList.h"

namespace zircon {

void ValueColumnStore::bind(const TComb* combs, size_t count)
{
    if (combs == m_combs && count == m_count)
        return;
    clear();
    m_combs = combs;
    m_count = count;
}

void ValueColumnStore::clear()
{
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

const ValueColumn* ValueColumnStore::columnFor(const TStatList& list, int item, const TCustomStat& stat)
{
    if (m_combs == nullptr || m_count == 0)
        return nullptr;
    auto [it, first] = m_entries.try_emplace(item);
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
        return e.column.get();
    }
    // A one-byte column at least; a method found to need two bytes is
    // measured when built.
    if (m_count > m_budget) {
        e.refused = true;
        return nullptr;
    }
    evictFor(m_count);
    std::unique_ptr<ValueColumn> column = ValueColumn::build(stat, m_combs, m_count);
    if (!column || column->bytes() > m_budget) {
        e.refused = true;
        return nullptr;
    }
    evictFor(column->bytes());
    m_bytes += column->bytes();
    e.column = std::move(column);
    e.age = m_ages.insert(m_ages.end(), item);
    return e.column.get();
}

}  // namespace zircon
