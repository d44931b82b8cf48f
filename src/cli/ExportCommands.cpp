// A table as the window exports it, with the parameters the settings file
// remembers for it (or those of an ".exp" file).
#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "cli/CommandGroups.h"
#include "cli/CommandSupport.h"
#include "core/Error.h"
#include "core/Tr.h"
#include "shell/CombsColumns.h"
#include "shell/DrawsColumns.h"
#include "shell/StakesColumns.h"
#include "shell/TableExport.h"
#include "shell/Workspace.h"
#include "stats/StatTable.h"

namespace zircon {
namespace {

using namespace Qt::StringLiterals;

// Shared by the four export commands: the name is "export " followed by the kind, every one takes
// --out and --params, and write() carries out the steps common to all of them.
class ExportCommand : public Command {
protected:
    ExportCommand(const QString& kind, const QString& what)
    {
        name = u"export "_s + kind;
        summary = u"write "_s + what + u" as a spreadsheet workbook"_s;
        options = {{u"out"_s, u"FILE.xlsx"_s, u"the workbook written"_s, ValueKind::Text, true},
                   {u"params"_s, u"FILE.exp"_s, u"the export parameters of a file instead of the remembered ones"_s}};
        needs = NeedRegistry | NeedArchive;
    }

    // Writes the table; a file in the data directory is written under its hold.
    static int write(CommandContext& c, const ExportTable& table)
    {
        // The arguments are refused before the hold is taken, and the hold is taken before
        // anything is read or written.
        const QString out = c.args.value(u"out"_s);
        if (out.isEmpty())
            return c.args.refuse(tr("Не указан файл --out"));
        // --params given with an empty value is refused; it does not fall back silently to the
        // remembered parameters.
        if (c.args.isSet(u"params"_s) && c.args.value(u"params"_s).isEmpty())
            return c.args.refuse(tr("Не указан файл --params"));
        // The hold is needed only when the workbook lands inside the data directory; a failure to
        // take it ends the command.
        if (insideDataDir(c.ws, out) && !c.ws.holdDataDir())
            return kExitFailed;
        try {
            // The parameters start from those the settings remember for this table's name, and a
            // --params file then overrides them. An exception from loading the file or writing the
            // workbook becomes error text and the exit of a failure.
            ExportParams params = initialExportParams(table, c.ws.settings());
            if (c.args.isSet(u"params"_s))
                loadExportParamsFile(c.args.value(u"params"_s), table, params);
            exportTableToXlsx(table, params, out);
        } catch (const std::exception& e) {
            printErr(errorText(e));
            return kExitFailed;
        }
        // The count printed is table.rows, the rows the table declared.
        printOut(tr("Записано строк: %1").arg(table.rows));
        return kExitDone;
    }
};

class ExportDraws : public ExportCommand {
public:
    ExportDraws() : ExportCommand(u"draws"_s, u"the draw archive"_s) {}

    int execute(CommandContext& c) const override
    {
        const DrawArchive& archive = c.ws.archive();
        ExportTable table;
        table.name = u"lvDraws"_s;
        table.caption = tr("Архив тиражей");
        table.headings = drawsColumnCaptions();
        table.rows = static_cast<size_t>(archive.count());
        // The cell reader holds the archive by reference; this is sound only because write() runs
        // before execute returns.
        table.cell = [&archive](size_t row, int column) {
            return drawsCellText(archive.drawAtRow(static_cast<int>(row)), column, false);
        };
        return write(c, table);
    }
};

class ExportCombs : public ExportCommand {
public:
    ExportCombs() : ExportCommand(u"combs"_s, u"a combination file"_s)
    {
        arguments = {{u"FILE.lcv"_s, u"the combination file exported"_s}};
    }

    int execute(CommandContext& c) const override
    {
        c.ws.combs().reserveFullSet();
        // A combination file that cannot be opened ends the command before any export parameters
        // are read.
        if (!c.ws.combs().openFile(c.args.positional(0)))
            return kExitFailed;
        const CombList& list = c.ws.combs().list();
        ExportTable table;
        table.name = u"lvCombs"_s;
        table.caption = tr("Комбинации");
        table.headings = combsColumnCaptions();
        table.rows = list.count();
        // combsCellText is given the row number as well as the combination.
        table.cell = [&list](size_t row, int column) { return combsCellText(list[row], row, column); };
        return write(c, table);
    }
};

class ExportStat : public ExportCommand {
public:
    ExportStat() : ExportCommand(u"stat"_s, u"the statistic table of a method"_s)
    {
        arguments = {{u"CODE"_s, u"the method's code"_s}};
        // Inserted at the front, so --window, --offset and --sorted come before --out and --params
        // in the help.
        options.insert(options.begin(), {windowOption(kDefaultStatWindow), offsetOption(), sortedOption()});
    }

    int execute(CommandContext& c) const override
    {
        int window = kDefaultStatWindow;
        int offset = 0;
        // A bad window or offset is an argument error and gets kExitBadArguments; the failures
        // below get kExitFailed.
        if (!readWindowAndOffset(c.args, window, offset))
            return kExitBadArguments;
        const int index = methodIndex(c.ws, c.args.positional(0));
        // offsetInArchive sets the archive's draws offset, so it must run before the table is
        // computed.
        if (index < 0 || !offsetInArchive(c.ws, offset))
            return kExitFailed;
        StatTable stat;
        try {
            // An exception while computing is reported and ends the command, and no workbook is
            // written.
            stat = computeStatTable(c.ws.statList(), index, window, offset, c.args.isSet(u"sorted"_s), nullptr);
        } catch (const std::exception& e) {
            printErr(errorText(e));
            return kExitFailed;
        }
        ExportTable table;
        table.name = u"lvDrawsStat"_s;
        table.caption = tr("Статистика");
        for (int column = 0; column < StatTable::kColumnCount; ++column)
            table.headings.append(StatTable::columnCaption(column));
        table.rows = static_cast<size_t>(stat.rowCount());
        // The table lives in this function, so the reference in the cell reader stays valid
        // through write().
        table.cell = [&stat](size_t row, int column) { return stat.cell(static_cast<int>(row), column); };
        return write(c, table);
    }
};

class ExportStakes : public ExportCommand {
public:
    // Adds NeedStakesReading to the needs the base constructor set.
    ExportStakes() : ExportCommand(u"stakes"_s, u"the stakes"_s) { needs |= NeedStakesReading; }

    int execute(CommandContext& c) const override
    {
        // The records are collected into a vector first, so the cell reader can index them by row.
        std::vector<StakeRecord> stakes;
        for (int i = 0; i < c.ws.stakes().count(); ++i)
            stakes.push_back(c.ws.stakes().record(i));
        ExportTable table;
        table.name = u"sgStakes"_s;
        table.caption = tr("Ставки");
        table.headings = stakesColumnCaptions();
        table.rows = stakes.size();
        table.cell = [&stakes](size_t row, int column) { return stakesCellText(stakes[row], column); };
        return write(c, table);
    }
};

}  // namespace

// The four export commands are listed in this order.
void addExportCommands(CommandList& list)
{
    list.push_back(std::make_unique<ExportDraws>());
    list.push_back(std::make_unique<ExportCombs>());
    list.push_back(std::make_unique<ExportStat>());
    list.push_back(std::make_unique<ExportStakes>());
}

}  // namespace zircon
