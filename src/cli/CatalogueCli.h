#pragma once
// zircon-cli catalogue: the online script catalogue from the command line,
// against the configured service (or --service URL --ca-file FILE).
#include <QStringList>

namespace zircon {

class CliHost;
class Workspace;

extern const char* const kCatalogueUsage;

// words[0] is "catalogue". Exit codes: 0 done, 1 failed (the message on
// standard error), 2 bad arguments.
int catalogueCommand(Workspace& ws, const CliHost& host, const QStringList& words);

}  // namespace zircon
