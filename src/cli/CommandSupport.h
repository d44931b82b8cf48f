#pragma once
// What the commands of zircon-cli share beyond their declarations.
#include <QString>
#include <QStringList>

#include "cli/Command.h"

namespace zircon {

class CommandArguments;
class Workspace;

// The window of a method's statistic table when none is given, in draws.
constexpr int kDefaultStatWindow = 1000;

// The statistic window's length (`defaultLength` when absent), the newest
// draws it leaves out, and the draws' numbers taken in ascending order.
CommandOption windowOption(int defaultLength);
CommandOption offsetOption();
CommandOption sortedOption();

// Reads the window's length and offset over their defaults. A length below 1
// or a negative offset is refused, said on standard error with the usage;
// the result is then false.
bool readWindowAndOffset(const CommandArguments& args, int& window, int& offset);

// The number of draws each stake plays, 1..65535 (1 when absent), as the
// stakes and the system play take it.
CommandOption stakeDrawsOption();
// Reads it; a number outside its range is refused, said on standard error
// with the usage; the result is then false.
bool readStakeDraws(const CommandArguments& args, int& draws);

// The draws offset must leave a current draw in the archive; an empty
// archive takes only 0. Says why on standard error when it does not.
bool offsetInArchive(Workspace& ws, int offset);

// The registry position of a method's code; -1, said on standard error,
// when there is none.
int methodIndex(const Workspace& ws, const QString& code);

// Whether a file the command writes lies in the data directory, whose
// writers take its hold.
bool insideDataDir(const Workspace& ws, const QString& file);

// The level of the verdicts as the window keeps it ("SignificanceLevel").
double storedSignificanceLevel(Workspace& ws);

// A cell of a tab-separated line: its tabs and line breaks become spaces.
QString tsvCell(QString text);

}  // namespace zircon
