/*
 * A pass thread's host keeps the boxes it is asked to show and passes the pool's stop on to the
 * thread's engine.
 */
#include "shell/ScriptPassHost.h"

#include "shell/ScriptEngine.h"
#include "shell/ScriptPassPool.h"

namespace zircon {

bool ScriptPassHost::showMessage(MessageKind kind, const QString& text, bool)
{
    messages.emplace_back(kind, text);
    // A question is answered false; every other kind true.
    return !isQuestion(kind);
}

void ScriptPassHost::processEvents()
{
    if (m_engine && m_pool.stop.load())
        m_engine->m_stopRequested = true;
}

}  // namespace zircon
