#include "shell/ColumnMatchWords.h"

#include <utility>

namespace zircon {

void ColumnMatchWords::bind(const TComb* combs, size_t count)
{
    if (combs == m_combs && count == m_count)
        return;
    clear();
    m_combs = combs;
    m_count = count;
}

void ColumnMatchWords::clear()
{
    m_entries.clear();
    m_ages.clear();
    m_bytes = 0;
    m_combs = nullptr;
    m_count = 0;
}

std::shared_ptr<const PositionSet> ColumnMatchWords::find(int method, bool keep,
                                                          const std::vector<uint8_t>& answers) const
{
    auto it = m_entries.find(Key{method, keep, answers});
    if (it == m_entries.end())
        return nullptr;
    m_ages.splice(m_ages.end(), m_ages, it->second.age);
    return it->second.words;
}

void ColumnMatchWords::keep(int method, bool keep, const std::vector<uint8_t>& answers,
                            std::shared_ptr<const PositionSet> words)
{
    if (!words || m_combs == nullptr || words->size() != m_count)
        return;
    const size_t bytes = bytesOf(*words);
    if (bytes > m_budget)
        return;
    Key key{method, keep, answers};
    if (m_entries.count(key) != 0)
        return;
    while (!m_ages.empty() && m_bytes + bytes > m_budget) {
        auto oldest = m_entries.find(m_ages.front());
        m_bytes -= bytesOf(*oldest->second.words);
        m_entries.erase(oldest);
        m_ages.pop_front();
    }
    const auto age = m_ages.insert(m_ages.end(), key);
    m_entries.emplace(std::move(key), Entry{std::move(words), age});
    m_bytes += bytes;
}

}  // namespace zircon
