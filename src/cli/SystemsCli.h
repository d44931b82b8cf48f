#pragma once
// zircon-cli systems: the wheels of system play from the command line.
#include <QStringList>

namespace zircon {

class CliHost;
class Workspace;

extern const char* const kSystemsUsage;

// words[0] is "systems". Exit codes: 0 done, 1 failed (the message on
// standard error), 2 bad arguments.
int systemsCommand(Workspace& ws, const CliHost& host, const QStringList& words);

}  // namespace zircon
