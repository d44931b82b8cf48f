/*
 * Declares the options that several commands share and reads them with their range checks, and
 * adds small helpers over the workspace. Each reader calls CommandArguments::readInt first, which
 * leaves the caller's default when the option is absent and reports a value that is not a number
 * itself. Only then is the range checked, and a refusal goes through CommandArguments::refuse so
 * that the usage follows the message.
 */
#include "cli/CommandSupport.h"

#include <QFileInfo>

#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "shell/Workspace.h"

namespace zircon {

using namespace Qt::StringLiterals;

CommandOption windowOption(int defaultLength)
{
    return {u"window"_s, u"N"_s, u"the window's length in draws (default %1)"_s.arg(defaultLength), ValueKind::Integer};
}

CommandOption offsetOption()
{
    return {u"offset"_s, u"O"_s, u"the newest draws left out (default 0)"_s, ValueKind::Integer};
}

CommandOption sortedOption()
{
    return {u"sorted"_s, {}, u"the draws' numbers in ascending order"_s};
}

bool readWindowAndOffset(const CommandArguments& args, int& window, int& offset)
{
    // A false from readInt has already been reported, so only false is passed on.
    if (!args.readInt(u"window"_s, window) || !args.readInt(u"offset"_s, offset))
        return false;
    if (window >= 1 && offset >= 0)
        return true;
    args.refuse(tr("Некорректное значение параметра --window или --offset"));
    return false;
}

CommandOption stakeDrawsOption()
{
    return {u"draws"_s, u"N"_s, u"the number of draws each stake plays (1..65535, default 1)"_s, ValueKind::Integer};
}

bool readStakeDraws(const CommandArguments& args, int& draws)
{
    // The default is set here, so an absent option gives 1 whatever the caller's variable held.
    draws = 1;
    if (!args.readInt(u"draws"_s, draws))
        return false;
    if (draws >= 1 && draws <= 65535)
        return true;
    args.refuse(tr("Некорректное значение параметра --draws: \"%1\"").arg(draws));
    return false;
}

bool offsetInArchive(Workspace& ws, int offset)
{
    ws.archive().setDrawsOffset(offset);
    // The offset is set first and then read back: a value the archive did not keep as given, or a
    // negative one, is refused.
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
    // Canonical paths resolve links and are empty for a path that does not exist. An empty data
    // directory therefore gives false. The file itself need not exist, only its parent directory.
    // Comparing with dir + '/' keeps a sibling such as "/data2" from matching "/data".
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
    // A carriage return is removed rather than turned into a space, so "\r\n" becomes a single
    // space.
    return text.replace(u'\t', u' ').replace(u'\n', u' ').remove(u'\r');
}

}  // namespace zircon
