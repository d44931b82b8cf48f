#pragma once
// Every command of zircon-cli, declared once. The runner dispatches through
// it; the help, and the manual pages and completion generated from the help,
// read the same declarations.
#include <QString>
#include <QStringList>

#include <vector>

#include "cli/Command.h"

namespace zircon {

// Every command, in the order the list of commands shows them.
const CommandList& commandRegistry();

// The options the program takes before any command.
const std::vector<CommandOption>& globalOptions();

// The group a first word names: "tables", the older word for the regulars,
// is taken as "regulars".
QString canonicalGroup(const QString& word);

// The command named by the first words (two words before one: "draws
// import" before "draws"); `used` is the number of words its name takes.
// Nothing when no command has those words.
const Command* findCommand(const QStringList& words, qsizetype& used);

// The commands whose name begins with `group` ("script": show, run, test).
std::vector<const Command*> groupCommands(const QString& group);

// "usage:" and the synopsis of every command of the group, a line each.
QString groupUsage(const QString& group);
// The whole help of every command of the group, one after another.
QString groupHelp(const QString& group);

// The program's help: its usage, the global options and every command's
// synopsis with its summary.
QString programHelp();
// The program's help followed by the whole help of every command.
QString fullHelp();

}  // namespace zircon
