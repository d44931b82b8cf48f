#include "shell/ScriptEngine.h"

#include "core/Format.h"
#include "core/Tr.h"
#include "shell/Workspace.h"

namespace zircon {

QString scriptCycleText(int cycle) { return fmt(tr("Цикл: %d"), cycle); }
QString scriptLineText(int line) { return fmt(tr("Строка: %d"), line); }
QString scriptStakesText(int stakes) { return fmt(tr("Ставок: %d"), stakes); }

class ScriptEngine::Run {};

ScriptEngine::ScriptEngine(Workspace& ws) : m_ws(ws) {}
ScriptEngine::~ScriptEngine() = default;

bool ScriptEngine::canRun(const Script& script) const
{
    return !m_ws.busy() && !m_running && script.count() > 0 && m_ws.archive().count() > 0;
}

int ScriptEngine::maxTestCount() const { return m_ws.archive().count() - 1; }

QString ScriptEngine::testNeedsTwoDrawsText() { return tr("Для теста нужно не менее двух тиражей в архиве!"); }

QString ScriptEngine::stopQuestionText() { return tr("Остановить выполнение сценария?"); }

ScriptRunResult ScriptEngine::runForecast(const Script&, const ScriptRunOptions&) { return {}; }

ScriptRunResult ScriptEngine::runTest(const Script&, int, const ScriptRunOptions&)
{
    ScriptRunResult r;
    r.test = true;
    return r;
}

void ScriptEngine::requestStop() { m_stopRequested = true; }

}  // namespace zircon
