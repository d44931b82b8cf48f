/*
 * Caches match-word sets keyed by method, keep reading and answers, all under one mutex. When the
 * byte budget would be passed, the least recently kept or found set is evicted first. A thread
 * that misses a key claims it through findOrClaim, works the words out and hands them in with
 * Claim::keep. Other threads asking for the same key wait on the condition variable until that
 * claim keeps its words or is destroyed.
 */
#include "shell/ColumnMatchWords.h"

#include <utility>

namespace zircon {

void ColumnMatchWords::bind(const TComb* combs, size_t count)
{
    std::lock_guard lock(m_mutex);
    // Rebinding the same pointer and count keeps the cache; any other pair empties it and binds
    // the new one.
    if (combs == m_combs && count == m_count)
        return;
    clearLocked();
    m_combs = combs;
    m_count = count;
}

void ColumnMatchWords::clear()
{
    std::lock_guard lock(m_mutex);
    // Also unbinds the list, so nothing is kept again until the next bind.
    clearLocked();
}

void ColumnMatchWords::clearLocked()
{
    m_entries.clear();
    m_ages.clear();
    m_bytes = 0;
    m_combs = nullptr;
    m_count = 0;
}

size_t ColumnMatchWords::size() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

size_t ColumnMatchWords::bytes() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

std::shared_ptr<const PositionSet> ColumnMatchWords::find(int method, bool keep,
                                                          const std::vector<uint8_t>& answers) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(Key{method, keep, answers});
    if (it == m_entries.end())
        return nullptr;
    m_ages.splice(m_ages.end(), m_ages, it->second.age);
    return it->second.words;
}

std::shared_ptr<const PositionSet> ColumnMatchWords::findOrClaim(int method, bool keep,
                                                                 const std::vector<uint8_t>& answers, Claim& claim)
{
    Key key{method, keep, answers};
    std::unique_lock lock(m_mutex);
    for (;;) {
        auto it = m_entries.find(key);
        if (it != m_entries.end()) {
            m_ages.splice(m_ages.end(), m_ages, it->second.age);
            return it->second.words;
        }
        if (m_claimed.count(key) == 0)
            break;
        // After each wake-up the loop looks again, because the claimant may have kept the words or
        // let them go without keeping them.
        m_released.wait(lock);
    }
    m_claimed.insert(key);
    claim.m_owner = this;
    claim.m_key = std::move(key);
    return nullptr;
}

void ColumnMatchWords::release(const Key& key)
{
    std::lock_guard lock(m_mutex);
    m_claimed.erase(key);
    m_released.notify_all();
}

void ColumnMatchWords::keepLocked(Key key, std::shared_ptr<const PositionSet> words)
{
    // Refuses null words, an unbound store, a set whose size is not the bound count, a set larger
    // than the whole budget and a key already kept. When a set is refused, the waiting threads go
    // on to claim the key themselves.
    if (!words || m_combs == nullptr || words->size() != m_count)
        return;
    const size_t bytes = bytesOf(*words);
    if (bytes > m_budget)
        return;
    if (m_entries.count(key) != 0)
        return;
    // Evicts the oldest sets first. For example, with a 64 MB budget, 60 MB kept and 8 MB
    // arriving, sets go until at most 56 MB remain.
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

ColumnMatchWords::Claim::~Claim()
{
    if (m_owner)
        m_owner->release(m_key);
}

void ColumnMatchWords::Claim::keep(std::shared_ptr<const PositionSet> words)
{
    if (!m_owner)
        return;
    ColumnMatchWords& owner = *m_owner;
    // Cleared before locking so that the destructor does not release the key a second time.
    m_owner = nullptr;
    std::lock_guard lock(owner.m_mutex);
    owner.keepLocked(m_key, std::move(words));
    // The claim is erased and the waiters are woken under the same lock that kept the words, so a
    // waiter finds the entry on its next look.
    owner.m_claimed.erase(m_key);
    owner.m_released.notify_all();
}

}  // namespace zircon
