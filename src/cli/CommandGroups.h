#pragma once
// The command groups of zircon-cli, one source file each; each adds its
// commands to the registry in the order the list of commands shows them.
#include "cli/Command.h"

namespace zircon {

void addDrawsCommands(CommandList& list);      // DrawsCommands.cpp: draws, import, export, download
void addStatCommands(CommandList& list);       // StatCommands.cpp: methods, stat, prefetch
void addCombsCommands(CommandList& list);      // CombsCommands.cpp: combs generate, filter
void addStakesCommands(CommandList& list);     // StakesCommands.cpp: stakes
void addRatingsCommands(CommandList& list);    // RatingsCommands.cpp: ratings
void addRegularsCommands(CommandList& list);   // RegularsCommands.cpp: regulars ("tables" is accepted too)
void addExportCommands(CommandList& list);     // ExportCommands.cpp: export to a workbook
void addScriptCommands(CommandList& list);     // ScriptCommands.cpp: script show, run, test
void addViewCommands(CommandList& list);       // ViewCommands.cpp: view, info, repeats, sums-distribution
void addCatalogueCommands(CommandList& list);  // CatalogueCommands.cpp: the online script catalogue
void addSystemsCommands(CommandList& list);    // SystemsCommands.cpp: the wheels of system play
void addUpdateCommands(CommandList& list);     // UpdateCommands.cpp: update check

}  // namespace zircon
