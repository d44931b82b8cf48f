/*
 * Deletes the logs of earlier script runs from the data directory through the file operations.
 * Every file problem is written to the message viewer under one title, and the summary is shown in
 * a single box. When no file matches the pattern, only the not-found box is shown and 0 is
 * returned.
 */
#include "shell/ScriptLogFiles.h"

#include <QDir>

#include "core/Format.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "scripts/ScriptLog.h"
#include "shell/Workspace.h"

namespace zircon {
namespace {

// The viewer's colour of file-operation warnings and errors: maroon.
constexpr uint32_t kMaroon = 0x800000;

}  // namespace

int deleteScriptLogs(Workspace& ws, const FileOperations::Remover& remover)
{
    const QString dir = ws.paths().dir;
    const QString pattern = ScriptLog::filePattern();
    // The emptiness check comes first, so with nothing to delete there is no busy state, no viewer
    // title and no file operation.
    if (QDir(dir).entryList({pattern}, QDir::Files).isEmpty()) {
        ws.host().showMessage(MessageKind::Information, tr("Файлы журналов не найдены!"));
        return 0;
    }
    const QString title = fmt(tr("Удаление \"%s\""), QDir::toNativeSeparators(QDir(dir).filePath(pattern)));
    FileOperationSummary summary;
    {
        // The braces end the busy scope before the summary box is shown.
        BusyScope busy(ws.busyState(), ws.host(), tr("Поиск файлов журналов..."));
        FileOperations operations([&](const QString& text) { ws.host().viewerMessage(title, text, kMaroon); },
                                  &QDateTime::currentDateTime, remover);
        summary = operations.deleteFiles(dir, pattern, title);
    }
    // The box is a warning as soon as the summary is not clean.
    ws.host().showMessage(summary.clean() ? MessageKind::Information : MessageKind::Warning,
                          title + QStringLiteral("\r\r") + summary.text());
    return summary.processed;
}

}  // namespace zircon
