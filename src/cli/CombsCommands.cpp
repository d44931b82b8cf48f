// Combination lists: generating one, keeping or deleting the combinations
// with chosen values of a table, and checking a filter description.
#include <memory>
#include <optional>

#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "cli/CommandGroups.h"
#include "cli/CommandSupport.h"
#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "core/host/Progress.h"
#include "scripts/FilterVariants.h"
#include "shell/Workspace.h"
#include "stats/StatTable.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"
#include "workbench/CombTexts.h"
#include "workbench/FilterCore.h"
#include "workbench/FilterItem.h"
#include "workbench/FilterItemCheck.h"
#include "workbench/FullSetPass.h"

namespace zircon {
namespace {

using namespace Qt::StringLiterals;

// "combs generate": checks the mode range and --out before touching the workspace. It holds the
// data directory only when the output lies inside it, then generates the list with --param and
// saves it. It declares no needs, so neither the registry nor the archive is loaded.
class CombsGenerate : public Command {
public:
    CombsGenerate()
    {
        name = u"combs generate"_s;
        summary = u"write a generated combination list"_s;
        options = {{u"mode"_s, u"M"_s, u"the generation mode 0..4 (default 0, the full set)"_s, ValueKind::Integer},
                   {u"param"_s, u"P"_s, u"the mode's parameter"_s},
                   {u"out"_s, u"FILE.lcv"_s, u"the combination file written"_s, ValueKind::Text, true}};
    }

    int execute(CommandContext& c) const override
    {
        int mode = 0;
        // With --mode absent, mode stays 0. An unreadable value prints its refusal and gives code
        // 2.
        if (!c.args.readInt(u"mode"_s, mode))
            return kExitBadArguments;
        const QString out = c.args.value(u"out"_s);
        if (mode < 0 || mode > 4)
            return c.args.refuse(tr("Некорректное значение параметра --mode: \"%1\"").arg(mode));
        if (out.isEmpty())
            return c.args.refuse(tr("Не указан файл --out"));
        Workspace& ws = c.ws;
        // The hold is taken only when the file written lies inside the data directory.
        if (insideDataDir(ws, out) && !ws.holdDataDir())
            return kExitFailed;
        ws.combs().reserveFullSet();
        // The list is saved only if generation succeeded; either failure gives code 1.
        if (!ws.combs().generate(static_cast<uint8_t>(mode), c.args.value(u"param"_s)) || !ws.combs().saveFile(out))
            return kExitFailed;
        printOut(tr("Комбинаций: %1").arg(ws.combs().list().count()));
        return kExitDone;
    }
};

// The full set goes straight from its enumeration to the file, block by
// block: no list, no undo copy (a command-line step is never undone) and no
// whole text are held, and the file is still replaced at once. The messages
// and the file are those of the step over the list.
int filterFullSetToFile(Workspace& ws, int index, const StatTable& table, const std::vector<int>& rows, bool remove,
                        bool sorted, const QString& out)
{
    // The table values on the chosen rows, which the pass keeps or deletes.
    const TStatDrawArray selection = table.selectedItems(rows);
    ValueFilterPass pass;
    pass.end = filterWindowEnd(ws.archive().count(), ws.archive().drawsOffset());
    pass.sorted = sorted;
    pass.deleteMode = remove;
    // Maps progress to percent: 250 of 1000 gives 25, and a total of 0 gives 100. A stop request
    // makes the callback return false, which ends the pass.
    pass.progress = [&ws](size_t done, size_t total) {
        ws.progress().setPosition(total ? static_cast<int>(done * 100 / total) : 100);
        return !ws.progress().stopRequested();
    };
    // Tells the catch whether an exception came from the file, which is then reported with its
    // name through combsWriteErrorText, or from elsewhere. It starts true so that a failure to
    // open the writer counts as a file error.
    bool writing = true;
    try {
        AtomicFileWriter writer(out);
        writing = false;
        FullSetPassResult r;
        {
            ProgressScope window(ws.progress(), tr("Фильтрация комбинаций..."), 100);
            const std::unique_ptr<TCustomStat> stat = ws.statList().CreateStat(index);
            // Each piece is appended as it is produced, with writing set only for the duration of
            // the append.
            r = filterFullSetAsText(*stat, selection, pass, [&](const QByteArray& piece) {
                writing = true;
                writer.append(piece);
                writing = false;
            });
        }
        // An interrupted pass returns without commit, so nothing is written to `out`.
        if (!r.completed) {
            printErr(tr("Фильтрация прервана, файл \"%1\" не записан").arg(out));
            return kExitFailed;
        }
        writing = true;
        writer.commit();
        printOut(tr("Комбинаций: %1").arg(r.kept));
    } catch (const std::exception& e) {
        printErr(writing ? combsWriteErrorText(out, errorText(e)) : errorText(e));
        return kExitFailed;
    }
    return kExitDone;
}

// "filter CODE": computes the method's table over the window and offset, then matches --values
// against its value texts. It then keeps or deletes the matching combinations of --in, or of the
// full set when --in is "full", and writes --out. It needs the registry and the archive.
class Filter : public Command {
public:
    Filter()
    {
        name = u"filter"_s;
        summary = u"keep or delete the combinations with those values of the table"_s;
        arguments = {{u"CODE"_s, u"the method's code"_s}};
        options = {{u"values"_s, u"V1;V2;..."_s, u"the table's values selected"_s, ValueKind::Text, true},
                   {u"keep"_s, {}, u"keep the combinations with those values"_s},
                   {u"delete"_s, {}, u"delete the combinations with those values"_s},
                   windowOption(kDefaultStatWindow),
                   offsetOption(),
                   sortedOption(),
                   {u"in"_s, u"FILE.lcv|full"_s, u"the combination file filtered, or the full set"_s, ValueKind::Text, true},
                   {u"out"_s, u"FILE.lcv"_s, u"the combination file written"_s, ValueKind::Text, true}};
        needs = NeedRegistry | NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        const bool remove = c.args.isSet(u"delete"_s);
        const QString in = c.args.value(u"in"_s);
        const QString out = c.args.value(u"out"_s);
        int window = kDefaultStatWindow;
        int offset = 0;
        // Exactly one of the two switches must be set; neither or both make the two sides equal
        // and are refused.
        if (c.args.isSet(u"keep"_s) == remove)
            return c.args.refuse(tr("Укажите одно из --keep и --delete"));
        if (!readWindowAndOffset(c.args, window, offset))
            return kExitBadArguments;
        if (in.isEmpty() || out.isEmpty())
            return c.args.refuse(tr("Не указан файл --in или --out"));
        QStringList wanted;
        // Values are split on ";", trimmed, and blank ones dropped, so "1; 2;;" gives {"1", "2"}.
        for (const QString& v : c.args.value(u"values"_s).split(u';', Qt::SkipEmptyParts))
            if (!v.trimmed().isEmpty())
                wanted.append(v.trimmed());
        if (wanted.isEmpty())
            return c.args.refuse(tr("Не задано ни одного значения для фильтрации (--values)"));
        Workspace& ws = c.ws;
        const QString code = c.args.positional(0);
        const int index = methodIndex(ws, code);
        // Both checks print their own reason on standard error.
        if (index < 0 || !offsetInArchive(ws, offset))
            return kExitFailed;
        if (insideDataDir(ws, out) && !ws.holdDataDir())
            return kExitFailed;
        const bool sorted = c.args.isSet(u"sorted"_s);
        StatTable table;
        try {
            // Building the table can throw; its text is printed and the exit code is 1.
            table = computeStatTable(ws.statList(), index, window, offset, sorted, nullptr);
        } catch (const std::exception& e) {
            printErr(errorText(e));
            return kExitFailed;
        }
        // Every value must name a row: a mistyped one would otherwise select
        // nothing, and a deletion by nothing keeps the whole list.
        std::vector<int> rows;
        QStringList unmatched = wanted;
        for (int row = 0; row < table.rowCount(); ++row) {
            if (wanted.contains(table.valueText(row))) {
                rows.push_back(row);
                unmatched.removeAll(table.valueText(row));
            }
        }
        // For example, wanted {"3", "7"} against a table with only "3" leaves {"7"}, and the
        // command stops before any file is read or written.
        if (!unmatched.isEmpty()) {
            printErr(tr("В таблице метода \"%1\" нет значений: %2").arg(code, unmatched.join(u"; "_s)));
            return kExitFailed;
        }
        // "full" streams the full set to the file instead of loading a list.
        if (in == u"full"_s)
            return filterFullSetToFile(ws, index, table, rows, remove, sorted, out);
        ws.combs().reserveFullSet();
        if (!ws.combs().openFile(in))
            return kExitFailed;
        // An empty list is refused rather than written back unchanged.
        if (ws.combs().list().empty()) {
            printErr(tr("Список комбинаций \"%1\" пуст: фильтровать нечего").arg(in));
            return kExitFailed;
        }
        if (!ws.combs().filterByTableRows(index, table, rows, remove, sorted))
            return kExitFailed;
        // A failure reported through the host during filtering also stops the command before
        // saving.
        if (c.host.failed() || !ws.combs().saveFile(out))
            return kExitFailed;
        printOut(tr("Комбинаций: %1").arg(ws.combs().list().count()));
        return kExitDone;
    }
};

// The filter dialog's checks on a description, then its variants.
class FilterCheck : public Command {
public:
    FilterCheck()
    {
        name = u"filter check"_s;
        summary = u"the canonical text of a filter description and its variants, or the error the filter dialog "
                  u"shows"_s;
        arguments = {{u"TEXT"_s, u"the filter description"_s}};
        needs = NeedRegistry;
    }

    int execute(CommandContext& c) const override
    {
        // At most this many variants are listed; the rest are only counted.
        constexpr uint64_t kShownVariants = 1000;
        const TStatList& list = c.ws.statList();
        const TFilterItem item = ParseFilterItem(c.args.positional(0), list);
        // An inactive item means the description parsed to nothing.
        if (!item.active) {
            printErr(tr("Пустое описание фильтра"));
            return kExitFailed;
        }
        if (item.methodText.trimmed().isEmpty()) {
            // Text without a "#" is read as the flags alone: naming "" as
            // the unknown method would leave the user guessing.
            printErr(fmt(tr("В описании фильтра нет метода расчета статистики: \"%s\""), c.args.positional(0)));
            return kExitFailed;
        }
        // A negative method index means the named code is not in the registry.
        if (item.method < 0) {
            printErr(fmt(tr("Неизвестный метод расчета статистики: \"%s\""), item.methodText));
            return kExitFailed;
        }
        if (const std::optional<FilterCheckFailure> failure = checkFilterItem(item, list)) {
            // The dialog's message uses "\r" as its line break, and each one becomes "\n" for the
            // terminal.
            printErr(QString(failure->message).replace(u'\r', u'\n'));
            return kExitFailed;
        }
        // The variants of a filter made of this one item alone.
        const FilterVariants variants({item}, list);
        printOut(FilterItemText(item, list));
        printOut(fmt(tr("Вариантов: %d"), static_cast<int64_t>(variants.count())));
        for (uint64_t i = 0; i < variants.count() && i < kShownVariants; ++i)
            printOut(VariantText(variants.at(i), list));
        // For example, 1500 variants list the first 1000, then "... and 500 more".
        if (variants.count() > kShownVariants)
            printOut(fmt(tr("... и еще %d"), static_cast<int64_t>(variants.count() - kShownVariants)));
        return kExitDone;
    }
};

}  // namespace

// The commands are added to the list in this order.
void addCombsCommands(CommandList& list)
{
    list.push_back(std::make_unique<CombsGenerate>());
    list.push_back(std::make_unique<Filter>());
    list.push_back(std::make_unique<FilterCheck>());
}

}  // namespace zircon
