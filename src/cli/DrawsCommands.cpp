// The draw archive: listing it, exchanging it as CSV, downloading new draws.
#include <QFileInfo>

#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "cli/CommandGroups.h"
#include "cli/CommandSupport.h"
#include "core/Tr.h"
#include "shell/DrawDownload.h"
#include "shell/DrawsColumns.h"
#include "shell/Workspace.h"

namespace zircon {
namespace {

using namespace Qt::StringLiterals;

class DrawsList : public Command {
public:
    DrawsList()
    {
        name = u"draws"_s;
        summary = u"list the archive, newest first, tab-separated"_s;
        needs = NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        printOut(drawsColumnCaptions().join(u'\t'));
        const DrawArchive& archive = c.ws.archive();
        for (int row = 0; row < archive.count(); ++row) {
            QStringList cells;
            for (int column = 0; column < DrawsColumnCount; ++column)
                cells.append(drawsCellText(archive.drawAtRow(row), column, false));
            printOut(cells.join(u'\t'));
        }
        return kExitDone;
    }
};

// The import reads the archive under the hold, so that no other writer
// replaces it between the read and the save.
class DrawsImport : public Command {
public:
    DrawsImport()
    {
        name = u"draws import"_s;
        summary = u"append the draws of a CSV file"_s;
        arguments = {{u"FILE"_s, u"the CSV file of draws"_s}};
        needs = NeedHold | NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        auto result = c.ws.importDrawsCsv(c.args.positional(0), false);
        if (!result || c.host.failed())
            return kExitFailed;
        printOut(tr("Добавлено тиражей: %1, пропущено строк: %2").arg(result->added).arg(result->skipped));
        return kExitDone;
    }
};

class DrawsExport : public Command {
public:
    DrawsExport()
    {
        name = u"draws export"_s;
        summary = u"write the archive as a CSV file"_s;
        arguments = {{u"FILE"_s, u"the CSV file written"_s}};
    }

    int execute(CommandContext& c) const override
    {
        const QString file = c.args.positional(0);
        if ((insideDataDir(c.ws, file) && !c.ws.holdDataDir()) || !c.ws.loadArchive())
            return kExitFailed;
        auto written = c.ws.exportDrawsCsv(file);
        if (!written)
            return kExitFailed;
        printOut(tr("Записано тиражей: %1").arg(*written));
        return kExitDone;
    }
};

// The download without questions: a failure ends it with a non-zero exit,
// the draws added before it stay. The data files are this process's alone
// while the archive grows; the stakes are checked against the new draws
// (their prizes are settings).
class Download : public Command {
public:
    Download()
    {
        name = u"download"_s;
        summary = u"download the new draws from the operator's service"_s;
        options = {{u"service"_s, u"URL"_s, u"the draw-results service instead of the configured one"_s},
                   {u"ca-file"_s, u"FILE"_s, u"the certificate authorities the service is checked against"_s}};
        needs = NeedSettings | NeedStakesFile | NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        DrawDownload download(c.ws);
        download.setAskToRetry(false);
        download.setStakesCheck([&ws = c.ws] { ws.stakes().checkAndRefresh(); });
        download.LoadProxySettings();
        download.setServiceOverride(c.args.value(u"service"_s));
        if (const QString caFile = c.args.value(u"ca-file"_s); !caFile.isEmpty())
            download.setCaFileOverride(QFileInfo(caFile).absoluteFilePath());
        const DownloadReport report = download.runCommand();
        printOut(tr("Добавлено тиражей: %1").arg(report.added));
        return report.failed || report.stopped || c.host.failed() ? kExitFailed : kExitDone;
    }
};

}  // namespace

void addDrawsCommands(CommandList& list)
{
    list.push_back(std::make_unique<DrawsList>());
    list.push_back(std::make_unique<DrawsImport>());
    list.push_back(std::make_unique<DrawsExport>());
    list.push_back(std::make_unique<Download>());
}

}  // namespace zircon
