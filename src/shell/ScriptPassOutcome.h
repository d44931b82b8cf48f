#pragma once
// What a test's pass run on a thread of its own leaves for the run, which
// takes it in in pass order as if it had run the pass itself.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <utility>
#include <vector>

#include "core/host/Host.h"
#include "shell/ScriptEngine.h"
#include "stakes/StakeRecord.h"
#include "workbench/AppliedFilters.h"
#include "workbench/CombList.h"

namespace zircon {

// One survival entry of a pass run apart, for the run's report.
struct SurvivalEntry {
    int line = 0;
    int variant = 0;
    QString text;
    size_t listSize = 0;
    bool survived = false;
};

// What a pass run apart from the run leaves, for the run to take in in pass
// order as if it had run the pass itself.
struct PassOutcome {
    QStringList log;                      // its log lines (when logging)
    std::vector<StakeRecord> records;     // its stakes as placed, unchecked
    std::vector<ScriptStakeMade> made;    // recordIndex: into `records`
    std::vector<SurvivalEntry> survival;
    std::vector<std::pair<MessageKind, QString>> messages;  // the boxes it would have shown
    bool failed = false;                  // an error ended it (and the run)
    bool stopped = false;                 // it did not run to its end
    int lastMethod = -1;                  // the last filter it applied, -1: none
    int lastWindowLength = 0;
    int valueColumnsUsed = 0;
    int columnWordsReused = 0;
    bool hasList = false;                 // the list it left (the last pass only)
    CombList list;
    AppliedFilters filters;
};

}  // namespace zircon
