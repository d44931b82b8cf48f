#pragma once
// A pass thread's host: nothing is shown; the boxes are kept for the run to
// show in pass order, and the run's stop reaches the thread's engine.
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/host/Host.h"

namespace zircon {

class ScriptEngine;
struct ScriptPassPool;

class ScriptPassHost final : public Host {
public:
    explicit ScriptPassHost(ScriptPassPool& pool) : m_pool(pool) {}
    void setEngine(ScriptEngine* engine) { m_engine = engine; }

    void setStatusText(int, const QString&) override {}
    bool showMessage(MessageKind kind, const QString& text, bool) override;
    void processEvents() override;
    void busyChanged(bool) override {}
    void progressShow(const QString&, int, int) override {}
    void progressClose() override {}
    void waitShow(const QString&) override {}
    void waitClose() override {}
    void viewerMessage(const QString&, const QString&, uint32_t) override {}

    std::vector<std::pair<MessageKind, QString>> messages;

private:
    ScriptPassPool& m_pool;
    ScriptEngine* m_engine = nullptr;
};

}  // namespace zircon
