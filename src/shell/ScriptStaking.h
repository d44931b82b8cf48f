#pragma once
// A script run's stakes: what a variant's filters left (or a line's
// starting list) turned into stakes by the line's mode, each added to the
// stakes file, told in the log and counted on the status bar.
#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <functional>

#include "core/Types.h"
#include "scripts/LineOptions.h"

namespace zircon {

class ScriptEngineRun;
class TStatList;
class Workspace;

// What a variant's filters left, for the stakes: a plain list, or positions
// of the line's starting list turned into combinations only as far as the
// stake mode reads them.
struct VariantList {
    size_t count = 0;
    std::function<TComb(size_t)> at;
    std::function<const TComb*()> all;
};

class ScriptStaking {
public:
    ScriptStaking(ScriptEngineRun& run, Workspace& ws, TStatList& stats);

    // The stakes of line `line` (1-based) and its variant `variant` (0: the
    // line has no filters) from `list`, by the line's mode.
    void place(const LineOptions& options, int line, const QString& stakeText, const QString& comment, int variant,
               const VariantList& list);

private:
    void stakeOne(const LineOptions& options, int line, int variant, const QString& comment,
                  const QString& stakeText, const TComb& comb, size_t listSize, bool bulk);
    void systemPlay(const LineOptions& options, int line, int variant, const QString& comment,
                    const QString& stakeText, const TComb* combs, size_t count);

    ScriptEngineRun& m_run;
    Workspace& m_ws;
    TStatList& m_stats;
    QElapsedTimer m_panelTimer;
    bool m_systemMessageShown = false;
};

}  // namespace zircon
