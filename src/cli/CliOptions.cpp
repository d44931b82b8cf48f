/*
 * Shared readers for the command words: a whole-number option with its default, a check that the
 * archive accepts a draws offset, and a lookup of a statistic method's code. The last two print
 * the reason on standard error when they fail.
 */
#include "cli/CliOptions.h"

#include "cli/CliHost.h"
#include "core/Tr.h"
#include "shell/Workspace.h"

namespace zircon {

std::optional<int> intOption(const QStringList& words, const QString& name, int def)
{
    const qsizetype at = words.indexOf(name);
    if (at < 0)
        return def;
    bool ok = false;
    const int v = at + 1 < words.size() ? words[at + 1].toInt(&ok) : 0;
    if (!ok)
        return std::nullopt;
    return v;
}

bool offsetInArchive(Workspace& ws, int offset)
{
    ws.archive().setDrawsOffset(offset);
    // The archive is given the offset and then read back. Success means it kept exactly the value
    // given.
    if (ws.archive().drawsOffset() == offset)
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

}  // namespace zircon
