#include "cli/CommandSupport.h"

#include <QFileInfo>

#include "cli/CliHost.h"
#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "shell/Workspace.h"

namespace zircon {

bool offsetInArchive(Workspace& ws, int offset)
{
    ws.archive().setDrawsOffset(offset);
    if (offset >= 0 && ws.archive().drawsOffset() == offset)
        return true;
    printErr(tr("Смещение %1 выходит за пределы архива тиражей").arg(offset));
    return false;
}

int methodIndex(const Workspace& ws, const QString& code)
{
    const int i = ws.statList().FindCode(code);
    if (i < 0)
        printErr(tr("Метод расчета статистики \"%1\" не найден").arg(code));
    return i;
}

bool insideDataDir(const Workspace& ws, const QString& file)
{
    const QString dir = QFileInfo(ws.paths().dir).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    return !dir.isEmpty() && (parent == dir || parent.startsWith(dir + u'/'));
}

double storedSignificanceLevel(Workspace& ws)
{
    return MainFormKeys::read(ws.formState()).significanceLevel;
}

QString tsvCell(QString text)
{
    return text.replace(u'\t', u' ').replace(u'\n', u' ').remove(u'\r');
}

}  // namespace zircon
