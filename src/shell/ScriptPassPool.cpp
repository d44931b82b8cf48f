/*
 * Hands out a test's pass offsets one at a time under the pool's mutex and stores each outcome by
 * its pass index. Waiters on `ready` are woken whenever an outcome arrives or a thread leaves.
 */
#include "shell/ScriptPassPool.h"

namespace zircon {

bool ScriptPassPool::take(size_t& index, int& offset)
{
    std::lock_guard lock(mutex);
    // Once stop is set, no further pass is handed out, even with offsets left.
    if (stop.load() || next >= offsets.size())
        return false;
    index = next++;
    offset = offsets[index];
    return true;
}
void ScriptPassPool::put(size_t index, PassOutcome outcome)
{
    std::lock_guard lock(mutex);
    done.emplace(index, std::move(outcome));
    ready.notify_all();
}
void ScriptPassPool::leave()
{
    std::lock_guard lock(mutex);
    --running;
    ready.notify_all();
}

}  // namespace zircon
