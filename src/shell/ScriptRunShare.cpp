/*
 * Makes the run's generated list on demand for whichever caller comes first, while the others
 * block until the making ends. Each making clears the columns and words stores and binds them
 * again over the new list.
 */
#include "shell/ScriptRunShare.h"

#include "workbench/CombGeneration.h"

namespace zircon {

bool ascendingCombs(const TComb* combs, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const TComb& c = combs[i];
        // The five numbers n[0] to n[4] must rise strictly; a repeated number fails.
        if (!(c.n[0] < c.n[1] && c.n[1] < c.n[2] && c.n[2] < c.n[3] && c.n[3] < c.n[4]))
            return false;
        // A list also fails on any repeat: {1,2,3,4,5} followed by {1,2,3,4,6} passes, the same
        // combination twice does not.
        if (i > 0 && !(combs[i - 1].n < c.n))
            return false;
    }
    return true;
}

ScriptRunShare::ScriptRunShare(uint8_t generateMode, const QString& generateParams, size_t columnBudget,
                               size_t wordsBudget)
    : m_generateMode(generateMode), m_generateParams(generateParams), m_columns(columnBudget), m_words(wordsBudget)
{
}

const CombList& ScriptRunShare::generated()
{
    std::unique_lock lock(m_mutex);
    // Once no one is making it, a valid list is returned at once.
    m_made.wait(lock, [this] { return !m_making; });
    if (m_valid)
        return m_generated;
    // The making runs with the mutex released, and the `m_making` flag keeps other callers waiting
    // on `m_made`.
    m_making = true;
    lock.unlock();
    // However the making ends, a caller waiting for it is let go.
    struct Done {
        ScriptRunShare& share;
        bool made = false;
        // The destructor runs on return and on a throw; when made stays false the list stays
        // invalid, and the next caller makes it again.
        ~Done()
        {
            std::lock_guard done(share.m_mutex);
            share.m_making = false;
            share.m_valid = made;
            share.m_made.notify_all();
        }
    } done{*this};
    // The full set is reserved only once; later makings reuse the capacity.
    if (m_generated.capacity() == 0)
        m_generated.reserveFullSet();
    m_generated.clear();
    // The stores are cleared before the list changes and bound only after it is complete.
    m_columns.clear();
    m_words.clear();
    GenerateCombs(m_generated, m_generateMode, m_generateParams);
    m_ascending = ascendingCombs(m_generated.data(), m_generated.count());
    m_columns.bind(m_generated.data(), m_generated.count());
    m_words.bind(m_generated.data(), m_generated.count());
    // This is set last, so a throw from any earlier step leaves the list invalid.
    done.made = true;
    return m_generated;
}

}  // namespace zircon
