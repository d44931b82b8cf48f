#pragma once
// "LogsDelete": the logs of earlier script runs ("ScriptLog_*.txt" in the
// data directory) removed through the file operations, each failure told in
// the message viewer and the whole in one box.
#include "core/host/FileOperations.h"

namespace zircon {

class Workspace;

// Returns how many files went. No log at all is "Файлы журналов не
// найдены!"; otherwise the title and the summary are shown in an
// information box, or a warning box when a file could not go.
int deleteScriptLogs(Workspace& ws, const FileOperations::Remover& remover = &FileOperations::removeFile);

}  // namespace zircon
