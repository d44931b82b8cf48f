#pragma once
// zircon-cli's views of the archive: the card, the layout with its comparison
// lists, and the details of one draw or combination.
#include <QStringList>

namespace zircon {

class Workspace;

// "view card [--rows N] [--no-channels] [--no-sequences]" and
// "view layout --window N [--offset O] [--compare \"L1;L2;L3;L4;L5\"]".
// The archive and the registry are loaded. Returns the exit code.
int viewCommand(Workspace& ws, const QStringList& words);
// "info DRAW [--sorted]" or "info --comb \"a;b;c;d;e\" [--offset O] [--sorted]".
int infoCommand(Workspace& ws, const QStringList& words);

}  // namespace zircon
