#pragma once
// What the commands of zircon-cli share beyond their declarations.
#include <QString>
#include <QStringList>

namespace zircon {

class Workspace;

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
