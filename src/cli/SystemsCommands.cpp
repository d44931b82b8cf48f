// The wheels of system play: the systems catalogue, building a wheel, and
// staking the local system for a list's numbers.
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <set>

#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "cli/CommandGroups.h"
#include "cli/CommandSupport.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Languages.h"
#include "core/Tr.h"
#include "online/CatalogueReply.h"
#include "online/SystemsCatalogue.h"
#include "shell/CatalogueAccess.h"
#include "shell/SystemStakes.h"
#include "shell/Workspace.h"
#include "systems/CoveringDesign.h"
#include "systems/SystemFolder.h"

namespace zircon {
namespace {

using namespace Qt::StringLiterals;

// "a;b;..." as distinct main numbers; nothing when a word is not one.
std::optional<std::vector<int>> numberList(const QString& text)
{
    std::vector<int> numbers;
    std::set<int> seen;
    // Empty parts are skipped, so "1;;2;" gives {1,2}. Empty text gives an empty list, not
    // nullopt.
    for (const QString& word : text.split(u';', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = word.trimmed().toInt(&ok);
        // The number must lie in 1..kWheelMaxNumbers and must not repeat an earlier one. Either
        // failure rejects the whole text.
        if (!ok || n < 1 || n > kWheelMaxNumbers || !seen.insert(n).second)
            return std::nullopt;
        numbers.push_back(n);
    }
    return numbers;
}

// The argument and options are declared in the constructor, and execute reads them back by the
// same names, so renaming one means changing both places.
class SystemsBuild : public Command {
public:
    SystemsBuild()
    {
        name = u"systems build"_s;
        summary = u"build a wheel for N numbers guaranteeing T and keep it as the local system for N numbers"_s;
        arguments = {{u"N"_s, u"the wheel's numbers, 6..69"_s, CommandArgument::Arity::One, ValueKind::Integer}};
        options = {{u"t"_s, u"T"_s, u"the guarantee, 2..4"_s, ValueKind::Integer, true},
                   {u"seconds"_s, u"S"_s, u"the time the search may take"_s, ValueKind::Real},
                   {u"seed"_s, u"X"_s, u"the seed of the search"_s, ValueKind::Unsigned},
                   {u"numbers"_s, u"a;b;..."_s, u"N numbers: the wheel's combinations over them are listed too"_s}};
        needs = NeedHold;
    }

    int execute(CommandContext& c) const override
    {
        WheelRequest request;
        std::optional<uint64_t> seed;
        // Each read returns false on a bad value. The chain stops at the first failure and returns
        // the bad-arguments code.
        if (!c.args.readPositionalInt(0, request.numbers) || !c.args.readInt(u"t"_s, request.guarantee)
            || !c.args.readDouble(u"seconds"_s, request.seconds) || !c.args.readUInt64(u"seed"_s, seed))
            return kExitBadArguments;
        // A negative time is refused, and the message quotes the text the user gave.
        if (request.seconds < 0)
            return c.args.refuse(tr("Некорректное значение параметра --seconds: \"%1\"").arg(c.args.value(u"seconds"_s)));
        // The seed is read into an optional, so request.seed keeps its default when --seed is
        // absent.
        if (seed)
            request.seed = *seed;
        std::vector<int> chosen;
        if (c.args.isSet(u"numbers"_s)) {
            const std::optional<std::vector<int>> list = numberList(c.args.value(u"numbers"_s));
            // The list must hold exactly N distinct numbers. For example, N=8 with "1;2;3" fails
            // here.
            if (!list || static_cast<int>(list->size()) != request.numbers) {
                printErr(fmt(tr("Укажите %d различных чисел от 1 до %d через \";\"!"), request.numbers, kWheelMaxNumbers));
                return kExitBadArguments;
            }
            chosen = *list;
        }
        try {
            const Wheel wheel = buildWheel(request);
            const QString path = saveWheel(systemsDirectory(c.ws.paths().dir), wheel);
            printOut(fmt(tr("Комбинаций: %d"), static_cast<int>(wheel.blocks.size())));
            printOut(fmt(tr("Нижняя граница (Шёнхайм): %d"), static_cast<int>(wheel.bound)));
            printOut(fmt(tr("Файл: %s"), QDir::toNativeSeparators(path)));
            // Lines are printed only when --numbers was given. Block entries are 1-based positions
            // in chosen, so with chosen {7,3,12} the block {1,3} gives 7 and 12. The sort makes
            // each line ascending.
            for (const WheelBlock& block : wheel.blocks) {
                if (chosen.empty())
                    break;
                std::vector<int> comb;
                for (int k : block)
                    comb.push_back(chosen[static_cast<size_t>(k - 1)]);
                std::sort(comb.begin(), comb.end());
                QStringList cells;
                for (int n : comb)
                    cells.append(QString::number(n));
                printOut(cells.join(u';'));
            }
            return kExitDone;
        } catch (const std::exception& e) {
            // The "\r\r" in the template becomes blank-line spacing on the terminal.
            printErr(fmt(tr("Ошибка построения системы!\r\r%s"), errorText(e)).replace(u'\r', u'\n'));
            return kExitFailed;
        }
    }
};

// Downloads one listed system and keeps it as the local system of its count.
void fetchSystem(SystemsCatalogue& catalogue, const QString& dir, const SystemRecord& record)
{
    const QStringList lines = catalogue.download(record);
    storeSystemFile(dir, record, lines);
}

// Shared base of list and get. Its execute applies the --service and --ca-file overrides, fetches
// the whole catalogue, and hands the records to work(). Subclasses supply only work() and their
// names. The protected constructor means it exists only as a base.
class SystemsCatalogueCommand : public Command {
protected:
    SystemsCatalogueCommand()
    {
        options = {{u"service"_s, u"URL"_s, u"the catalogue service instead of the configured one"_s},
                   {u"ca-file"_s, u"FILE"_s, u"the certificate authorities the service is checked against"_s}};
        needs = NeedHold;
    }

    int execute(CommandContext& c) const override
    {
        CatalogueAccess access(c.ws);
        access.setServiceOverride(c.args.value(u"service"_s));
        // The CA file path is made absolute before it reaches the catalogue access.
        if (const QString ca = c.args.value(u"ca-file"_s); !ca.isEmpty())
            access.setCaFileOverride(QFileInfo(ca).absoluteFilePath());
        SystemsCatalogue catalogue = access.systems(kBaseLanguage);
        std::vector<SystemRecord> records;
        try {
            // If the list cannot be fetched, the command stops with kExitFailed before any work()
            // runs.
            records = catalogue.list();
        } catch (const std::exception& e) {
            printErr(fmt(tr("Ошибка загрузки списка систем!\r\r%s"), errorText(e)).replace(u'\r', u'\n'));
            return kExitFailed;
        }
        return work(catalogue, systemsDirectory(c.ws.paths().dir), records, c);
    }

    virtual int work(SystemsCatalogue& catalogue, const QString& dir, const std::vector<SystemRecord>& records,
                     CommandContext& c) const = 0;
};

class SystemsList : public SystemsCatalogueCommand {
public:
    SystemsList()
    {
        name = u"systems list"_s;
        summary = u"list the systems catalogue (a local copy that is out of date is fetched again)"_s;
    }

    // All rows are printed even when a refetch fails. Each failure is reported and counted.
    int work(SystemsCatalogue& catalogue, const QString& dir, const std::vector<SystemRecord>& records,
             CommandContext&) const override
    {
        int failures = 0;
        printOut(u"ID\t"_s + tr("Название\tАвтор\tЧисла\tБлок\tКомбинаций\tДата создания\tСтатус"));
        for (const SystemRecord& r : records) {
            // A local copy of a system changed in the catalogue is replaced,
            // as the window does when it loads the list.
            if (systemDownloaded(dir, r) && !systemFileCurrent(dir, r)) {
                try {
                    fetchSystem(catalogue, dir, r);
                } catch (const std::exception& e) {
                    ++failures;
                    printErr(fmt(tr("Ошибка загрузки системы #%d!\r\r%s"), r.id, errorText(e)).replace(u'\r', u'\n'));
                }
            }
            // The number count is padded to two digits (5 prints as "05"). An invalid date gives
            // an empty cell. The downloaded status is checked after any refetch.
            printOut(QStringList{QString::number(r.id), tsvCell(r.title), tsvCell(r.author),
                                 QString::number(r.nums).rightJustified(2, u'0'), QString::number(r.block),
                                 QString::number(r.csize), r.created.isValid() ? catalogueDateText(r.created) : QString(),
                                 systemDownloaded(dir, r) ? tr("Загружена") : QString()}
                         .join(u'\t'));
        }
        // Any failed refetch gives kExitFailed, even though the full list was printed.
        return failures ? kExitFailed : kExitDone;
    }
};

class SystemsGet : public SystemsCatalogueCommand {
public:
    SystemsGet()
    {
        name = u"systems get"_s;
        summary = u"download a system as the local system for its number count"_s;
        arguments = {{u"ID"_s, u"the system's number in the catalogue"_s, CommandArgument::Arity::One, ValueKind::Integer}};
    }

    // Overrides the base execute only to check the ID first, then continues into the shared
    // catalogue path.
    int execute(CommandContext& c) const override
    {
        // The number is read before anything is asked of the service.
        int id = 0;
        if (!c.args.readPositionalInt(0, id))
            return kExitBadArguments;
        // Zero and negative IDs are refused as bad arguments, and the message quotes the typed
        // text.
        if (id <= 0)
            return c.args.refuse(tr("Некорректное значение аргумента %1: \"%2\"").arg(u"ID"_s, c.args.positional(0)));
        return SystemsCatalogueCommand::execute(c);
    }

    int work(SystemsCatalogue& catalogue, const QString& dir, const std::vector<SystemRecord>& records,
             CommandContext& c) const override
    {
        // The ID is parsed again from the same positional word. execute has already accepted it,
        // so this parse matches.
        const int id = c.args.positional(0).toInt();
        const auto it =
            std::find_if(records.begin(), records.end(), [id](const SystemRecord& r) { return r.id == id; });
        // An ID that is not in the catalogue is a failure, not a bad argument.
        if (it == records.end()) {
            printErr(fmt(tr("Система #%d не найдена в каталоге."), id));
            return kExitFailed;
        }
        try {
            fetchSystem(catalogue, dir, *it);
            printOut(fmt(tr("Файл: %s"), QDir::toNativeSeparators(systemFilePath(dir, *it))));
            return kExitDone;
        } catch (const std::exception& e) {
            printErr(fmt(tr("Ошибка загрузки системы #%d!\r\r%s"), id, errorText(e)).replace(u'\r', u'\n'));
            return kExitFailed;
        }
    }
};

class SystemsPlay : public Command {
public:
    SystemsPlay()
    {
        name = u"systems play"_s;
        summary = u"stake the local system for the list's numbers, as the window's system play"_s;
        options = {{u"from"_s, u"FILE.lcv"_s, u"the combination list whose numbers are played"_s, ValueKind::Text, true},
                   {u"filter"_s, {}, u"only the system's combinations that are also in the list"_s},
                   stakeDrawsOption()};
        needs = NeedSettings | NeedStakesFile | NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        // Draws default to 1. readStakeDraws reports a bad value as a bad-arguments exit.
        int draws = 1;
        if (!readStakeDraws(c.args, draws))
            return kExitBadArguments;
        Workspace& ws = c.ws;
        // The combination set is reserved before the --from list is read into it.
        ws.combs().reserveFullSet();
        if (!ws.combs().openFile(c.args.value(u"from"_s)))
            return kExitFailed;
        const SystemPlayMode mode = c.args.isSet(u"filter"_s) ? SystemPlayMode::Filter : SystemPlayMode::WholeSystem;
        const std::optional<SystemStakePlan> plan = prepareSystemStakes(ws, mode);
        if (!plan)
            return kExitFailed;
        // Only the draw count is changed, on a copy. The plan's own entry stays as it was, and its
        // comment is printed.
        MultiStakeEntry entry = plan->entry;
        entry.draws = draws;
        const SystemStakesMade made = makeSystemStakes(ws, *plan, entry);
        printOut(plan->entry.comment);
        printOut(fmt(tr("Сделано ставок: %d из %d"), made.made, made.total));
        // A failure recorded on the host during staking makes the exit code kExitFailed even when
        // made.ok is true.
        return made.ok && !c.host.failed() ? kExitDone : kExitFailed;
    }
};

}  // namespace

// Adds one instance of each systems verb to the list, which owns them through unique_ptr.
void addSystemsCommands(CommandList& list)
{
    list.push_back(std::make_unique<SystemsList>());
    list.push_back(std::make_unique<SystemsGet>());
    list.push_back(std::make_unique<SystemsBuild>());
    list.push_back(std::make_unique<SystemsPlay>());
}

}  // namespace zircon
