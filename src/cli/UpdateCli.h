#pragma once
// zircon-cli update check: what the self-update would install, or why not,
// without installing anything.
#include <QStringList>

namespace zircon {

class CliHost;
class Workspace;

extern const char* const kUpdateUsage;

// words[0] is "update". Exit codes: 0 the answer is printed (an update or
// none), 1 the search failed (the reason on standard error), 2 bad arguments.
int updateCommand(Workspace& ws, CliHost& host, const QStringList& words);

}  // namespace zircon
