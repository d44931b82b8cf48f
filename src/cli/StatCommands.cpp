// The statistic methods: their list and help pages, a method's table, and
// the prefetch files that compare a table with the full set.
#include <QFile>

#include <optional>

#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "cli/CommandGroups.h"
#include "cli/CommandSupport.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "shell/MethodHelp.h"
#include "shell/Workspace.h"
#include "stats/Prefetch.h"
#include "stats/StatClassInfo.h"
#include "stats/StatTable.h"
#include "stats/TStatList.h"

namespace zircon {
namespace {

using namespace Qt::StringLiterals;

class MethodsList : public Command {
public:
    MethodsList()
    {
        name = u"methods"_s;
        summary = u"list the statistic methods: code, group, flags, title"_s;
        needs = NeedRegistry;
    }

    // Prints one line per registered method: its code, its group code, its flag letters and its
    // display title.
    int execute(CommandContext& c) const override
    {
        const TStatList& list = c.ws.statList();
        for (int i = 0; i < list.Count(); ++i) {
            const StatClassInfo& cls = *list.Items(i).StatClass;
            printOut(QStringList{list.ItemCode(i), statGroupCode(cls.group), statFlagLetters(list.ItemFlags(i)),
                                 list.DisplayTitle(i)}
                         .join(u'\t'));
        }
        return kExitDone;
    }
};

class MethodsHelp : public Command {
public:
    MethodsHelp()
    {
        name = u"methods help"_s;
        summary = u"write the methods' help pages into a directory"_s;
        arguments = {{u"DIR"_s, u"the directory the pages are written into"_s}};
        needs = NeedRegistry;
    }

    int execute(CommandContext& c) const override
    {
        // Prints how many pages the writer reports, and always returns kExitDone.
        printOut(fmt(tr("Записано страниц: %d"), writeMethodHelpPages(c.ws.statList(), c.args.positional(0))));
        return kExitDone;
    }
};

class Stat : public Command {
public:
    Stat()
    {
        name = u"stat"_s;
        summary = u"the statistic table of a method, tab-separated"_s;
        arguments = {{u"CODE"_s, u"the method's code (see `methods`)"_s}};
        options = {windowOption(kDefaultStatWindow), offsetOption(), sortedOption(),
                   {u"norms"_s, {}, u"the norms from the method's prefetch file (built when missing)"_s}};
        needs = NeedRegistry | NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        int window = kDefaultStatWindow;
        int offset = 0;
        // The window defaults to kDefaultStatWindow and the offset to 0. Bad values for either are
        // refused as bad arguments.
        if (!readWindowAndOffset(c.args, window, offset))
            return kExitBadArguments;
        Workspace& ws = c.ws;
        // A negative index means the code did not resolve, which ends the command.
        const int index = methodIndex(ws, c.args.positional(0));
        if (index < 0 || !offsetInArchive(ws, offset))
            return kExitFailed;
        std::optional<PrefetchSource> norms;
        if (c.args.isSet(u"norms"_s)) {
            // --norms applies only to methods with a norm. Other methods are refused before any
            // prefetch file is looked at.
            if (!ws.statList().HasNorm(index)) {
                printErr(tr("Для метода \"%1\" нет сравнения с полным набором комбинаций").arg(c.args.positional(0)));
                return kExitFailed;
            }
            // Reading a current file is a read; building one writes the data
            // directory, and so takes its hold.
            norms = currentPrefetchFile(ws.statList(), index, ws.paths().prefetchFile(ws.statList().ItemCode(index)));
            // The assignment inside the condition keeps the built source in norms. Taking the hold
            // is only attempted when no current file was found.
            if (!norms && (!ws.holdDataDir() || !(norms = ws.openPrefetch(index))))
                return kExitFailed;
        }
        // Building norms can report through the host without failing outright. That case stops
        // here, before the table is computed.
        if (c.host.failed())
            return kExitFailed;
        StatTable table;
        try {
            // With no norms, computeStatTable receives a null pointer. Exceptions from the
            // computation become a message and kExitFailed.
            table = computeStatTable(ws.statList(), index, window, offset, c.args.isSet(u"sorted"_s),
                                     norms ? &*norms : nullptr);
        } catch (const std::exception& e) {
            printErr(errorText(e));
            return kExitFailed;
        }
        QStringList captions;
        for (int column = 0; column < StatTable::kColumnCount; ++column)
            captions.append(StatTable::columnCaption(column));
        printOut(captions.join(u'\t'));
        for (int row = 0; row < table.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < StatTable::kColumnCount; ++column)
                cells.append(table.cell(row, column));
            printOut(cells.join(u'\t'));
        }
        return kExitDone;
    }
};

class Prefetch : public Command {
public:
    Prefetch()
    {
        name = u"prefetch"_s;
        summary = u"build the prefetch files of the methods (all with a norm)"_s;
        arguments = {{u"CODE"_s, u"a method's code"_s, CommandArgument::Arity::Many}};
        options = {{u"all"_s, {}, u"every method with a norm"_s},
                   {u"recreate"_s, {}, u"build the files again even when they are current"_s}};
        needs = NeedRegistry | NeedHold;
    }

    int execute(CommandContext& c) const override
    {
        Workspace& ws = c.ws;
        const bool recreate = c.args.isSet(u"recreate"_s);
        const QStringList codes = c.args.positionals();
        // Exactly one of codes or --all is required. Neither (empty list, flag absent) or both
        // make the two sides equal and are refused.
        if (codes.isEmpty() == !c.args.isSet(u"all"_s))
            return c.args.refuse(tr("Укажите коды методов или --all"));
        if (codes.isEmpty()) {
            // Every method with a norm; the groups of all of them when recreating.
            const PrefetchFilesReport r = ws.createPrefetchFiles(true, recreate ? 0xFFFFu : 0u);
            printOut(tr("Создано файлов: %1, оставлено без изменений: %2").arg(r.created).arg(r.kept));
            // The files that failed were told as they failed.
            return r.errors.isEmpty() && !r.stopped && !c.host.failed() ? kExitDone : kExitFailed;
        }
        int created = 0;
        int kept = 0;
        // Codes are handled in order, and the first unknown code or method without a norm ends the
        // command. Files already built for earlier codes stay as written.
        for (const QString& code : codes) {
            const int index = methodIndex(ws, code);
            if (index < 0)
                return kExitFailed;
            if (!ws.statList().HasNorm(index)) {
                printErr(tr("Для метода \"%1\" нет сравнения с полным набором комбинаций").arg(code));
                return kExitFailed;
            }
            const QString path = ws.paths().prefetchFile(ws.statList().ItemCode(index));
            // A current file is kept and counted as kept, unless --recreate is given.
            if (!recreate && currentPrefetchFile(ws.statList(), index, path)) {
                ++kept;
                continue;
            }
            // Removing the file first makes openPrefetch build it anew rather than reuse it. A
            // build failure ends the command at once.
            QFile::remove(path);
            if (!ws.openPrefetch(index))
                return kExitFailed;
            ++created;
        }
        printOut(tr("Создано файлов: %1, оставлено без изменений: %2").arg(created).arg(kept));
        return kExitDone;
    }
};

}  // namespace

// The statistic commands are registered in methods, help, stat, prefetch order.
void addStatCommands(CommandList& list)
{
    list.push_back(std::make_unique<MethodsList>());
    list.push_back(std::make_unique<MethodsHelp>());
    list.push_back(std::make_unique<Stat>());
    list.push_back(std::make_unique<Prefetch>());
}

}  // namespace zircon
