#pragma once
// System play from the window and the command line: the combination list's
// chosen numbers are wheeled through the local system for their count, and
// each of the system's combinations (in filter mode only those also in the
// list) becomes a stake of kind "Система" through the multi-stake entry.
#include <QString>

#include <optional>

#include "core/Types.h"
#include "shell/StakeCommands.h"

namespace zircon {

class Workspace;

enum class SystemPlayMode { WholeSystem, Filter };

struct SystemStakePlan {
    SystemPlayMode mode = SystemPlayMode::WholeSystem;
    int numbers = 0;        // N, the chosen numbers' count
    QString systemName;     // the file played, without folder and extension
    TCombsArray combs;      // the stakes to make, in file order, each sorted
    int32_t sourceSize = 0; // the list's size (filter) or the system's (whole system)
    MultiStakeEntry entry;  // what the multi-stake dialog opens with
};

// "Системная игра для %d чисел [вся система]: %s" or "... [комбинации]: %s"
// with N and the system's file name: the name says which file was played
// when several were on the computer.
QString systemPlayComment(SystemPlayMode mode, int numbers, const QString& systemName);

// Looks the system up for the current combination list; a failure is shown
// (the lookup's message) and gives nothing.
std::optional<SystemStakePlan> prepareSystemStakes(Workspace& ws, SystemPlayMode mode);

struct SystemStakesMade {
    int made = 0;   // combinations staked
    int total = 0;  // combinations that were to be staked
    bool ok = false;
};

// Stakes the plan's combinations with the entry's draw, draw count and
// comment. A stake that cannot be added stops the play, but the stakes made
// before it are kept and the message says how many of how many were made;
// the stakes are then checked and the grid refreshed.
SystemStakesMade makeSystemStakes(Workspace& ws, const SystemStakePlan& plan, const MultiStakeEntry& entry);

}  // namespace zircon
