// The regulars (regular table stakes). Listing reads the tables file without
// the hold; the others write it under the hold, like the window. The
// window's tab setting does not apply: the command names the regulars itself.
#include <algorithm>
#include <array>

#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "cli/CommandGroups.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "shell/StakesColumns.h"
#include "shell/Workspace.h"
#include "stakes/StakeAdding.h"

namespace zircon {
namespace {

using namespace Qt::StringLiterals;

// Prints a header of the regular column captions, then one tab-joined line per record with
// kRegularColumns cells from regularCellText. Both the list and the test commands use it, so their
// tables share one layout. With no records, only the header line is printed.
void printRegulars(const Regulars& regulars)
{
    printOut(regularColumnCaptions().join(u'\t'));
    for (const RegularRecord& r : regulars.rows()) {
        QStringList cells;
        for (int column = 0; column < kRegularColumns; ++column)
            cells.append(regularCellText(r, column));
        printOut(cells.join(u'\t'));
    }
}

class RegularsList : public Command {
public:
    RegularsList()
    {
        name = u"regulars list"_s;
        summary = u"list the regulars (regular table stakes), tab-separated"_s;
    }

    int execute(CommandContext& c) const override
    {
        // The load takes no data-directory hold, so it can run while another holder writes the
        // file.
        Regulars regulars;
        // The exit code stays kExitDone unless the load throws.
        int exitCode = kExitDone;
        try {
            regulars.load(c.ws.paths().regulars);
        } catch (const std::exception& e) {
            // The regulars read before the damage still list.
            printErr(fmt(tr("Ошибка чтения файла регулярных ставок!\r\r%s"), errorText(e)).replace(u'\r', u'\n'));
            exitCode = kExitFailed;
        }
        // Printing goes ahead even after a failed load. Whatever records the load kept are listed,
        // while the exit code still reports the failure.
        printRegulars(regulars);
        return exitCode;
    }
};

// What the creation dialog settles, from the options. The combinations of a
// file are the selection of the list, by their positions.
class RegularsAdd : public Command {
public:
    RegularsAdd()
    {
        name = u"regulars add"_s;
        summary = u"create a regular from the typed start (or from the newest draw), or one per combination of "
                  u"the file, named \"TEXT (k)\""_s;
        options = {{u"comment"_s, u"TEXT"_s, u"the regular's comment (its name)"_s, ValueKind::Text, true},
                   {u"step"_s, u"S"_s, u"the step added to the numbers each draw (-69..69, default 1)"_s, ValueKind::Integer},
                   {u"start"_s, u"N;N;N;N;N"_s, u"the starting combination"_s},
                   {u"from"_s, u"FILE.lcv"_s, u"one regular per combination of the file"_s},
                   {u"last-draw"_s, {}, u"start from the newest draw"_s}};
    }

    // All option checks run before the hold is taken and before any file is opened. A malformed
    // command therefore changes nothing and returns kExitBadArguments. Only hold, load, file,
    // duplicate-comment and creation failures return kExitFailed.
    int execute(CommandContext& c) const override
    {
        Workspace& ws = c.ws;
        const QString comment = c.args.value(u"comment"_s);
        // 1 is the default step, kept when --step is absent.
        int step = 1;
        if (!c.args.readInt(u"step"_s, step))
            return kExitBadArguments;
        const bool hasStart = c.args.isSet(u"start"_s);
        const bool hasFrom = c.args.isSet(u"from"_s);
        // --start and --from exclude each other. --from must also name a file, because an empty
        // value cannot be opened.
        if (hasStart && hasFrom)
            return c.args.refuse(tr("Укажите одно из --start и --from"));
        if (hasFrom && c.args.value(u"from"_s).isEmpty())
            return c.args.refuse(tr("Не указан файл --from"));
        // The range is symmetric around zero through kRegularStepMax. For example, a step of 70 or
        // -70 is refused here, before the hold is taken.
        if (step < -kRegularStepMax || step > kRegularStepMax) {
            printErr(tr("Шаг должен быть от -69 до 69"));
            return kExitBadArguments;
        }
        // The hold comes before loading the regular commands, so the later create writes the
        // tables file under the hold.
        if (!ws.holdDataDir() || !ws.regularCommands().load())
            return kExitFailed;
        std::vector<ListedComb> selected;
        // Every combination of the file is selected, paired with its 1-based position. A
        // three-line file gives positions 1, 2 and 3, as if the whole list were selected in the
        // window.
        if (hasFrom) {
            ws.combs().reserveFullSet();
            if (!ws.combs().openFile(c.args.value(u"from"_s)))
                return kExitFailed;
            const CombList& list = ws.combs().list();
            for (size_t i = 0; i < list.count(); ++i)
                selected.push_back({i + 1, list[i]});
        }
        // The draft is built from the selection first. The typed comment, step and newest-draw
        // flag then overwrite what it proposed.
        RegularDraft draft = prepareRegularDraft(selected);
        draft.comment = comment;
        draft.step = step;
        draft.baseFromDraw = c.args.isSet(u"last-draw"_s);
        if (hasStart) {
            // Only the first kMainCount parsed numbers are copied into the draft's start. A text
            // that does not parse is refused as bad arguments.
            const std::optional<TShema> start = parseStakeNumbers(c.args.value(u"start"_s));
            if (!start) {
                printErr(tr("Введена некорректная комбинация!"));
                return kExitBadArguments;
            }
            std::copy_n(start->nums.begin(), kMainCount, draft.start.n.begin());
        }
        // The dialog's checks: the start of a constant regular, the comment.
        if (!draft.baseFromDraw && selected.size() <= 1 && !isRegularComb(draft.start)) {
            printErr(tr("Введена некорректная комбинация!"));
            return kExitBadArguments;
        }
        // A comment of only spaces is refused. The untrimmed text is still the one stored and
        // compared for duplicates.
        if (comment.trimmed().isEmpty()) {
            printErr(tr("Необходимо ввести комментарий!"));
            return kExitBadArguments;
        }
        if (ws.regulars().hasComment(draft.comment)) {
            printErr(tr("Запись с таким комментарией уже присутствует в списке!\rВыберите другой комментарий.")
                         .replace(u'\r', u'\n'));
            return kExitFailed;
        }
        // The count before creation lets the printed number cover one or many new regulars. For
        // example, 4 before and 7 after prints 3.
        const int before = ws.regulars().count();
        // The host's failure flag is checked as well, since creation can report a problem through
        // it while still returning true.
        if (!ws.regularCommands().create(draft, selected) || c.host.failed())
            return kExitFailed;
        printOut(fmt(tr("Создано регуляров: %d"), ws.regulars().count() - before));
        return kExitDone;
    }
};

// The replay as the window runs it, on the list the stored generation
// settings make (its length goes with every stake).
class RegularsTest : public Command {
public:
    RegularsTest()
    {
        name = u"regulars test"_s;
        summary = u"replay the regulars over the K latest draws: their stakes, checked and rated"_s;
        arguments = {{u"K"_s, u"the number of latest draws replayed"_s, CommandArgument::Arity::One, ValueKind::Integer},
                     {u"ROW"_s, u"a regular's row, from 1 (all without rows)"_s, CommandArgument::Arity::Many, ValueKind::Integer}};
        needs = NeedSettings | NeedStakesFile | NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        Workspace& ws = c.ws;
        int k = 0;
        // The first positional is K. Each following one is a row typed from 1 and stored 0-based,
        // so "regulars test 10 2 5" gives K 10 and rows 1 and 4.
        if (!c.args.readPositionalInt(0, k))
            return kExitBadArguments;
        std::vector<int> rows;
        for (qsizetype i = 1; i < c.args.positionalCount(); ++i) {
            int row = 0;
            if (!c.args.readPositionalInt(i, row))
                return kExitBadArguments;
            rows.push_back(row - 1);
        }
        if (!ws.regularCommands().load())
            return kExitFailed;
        const int count = ws.regulars().count();
        if (count == 0) {
            printErr(tr("Нет регуляров для теста: создайте их командой regulars add"));
            return kExitFailed;
        }
        // With no rows typed, every regular is replayed, in list order.
        if (rows.empty())
            for (int i = 0; i < count; ++i)
                rows.push_back(i);
        // All rows are validated before the list is generated and the replay starts. A typed row 0
        // becomes -1, is refused, and is shown back as 0.
        for (int r : rows) {
            if (r < 0 || r >= count) {
                printErr(fmt(tr("Нет регуляра в строке %d (всего %d)"), r + 1, count));
                return kExitBadArguments;
            }
        }
        // The list is generated from the stored generation mode and parameters before the replay,
        // so the test runs on the list those settings make.
        ws.combs().reserveFullSet();
        if (!ws.combs().generate(ws.statList().GenerateMode, ws.statList().GenerateParams))
            return kExitFailed;
        StakeCommands& stakes = ws.stakes();
        // The stakes the replay adds are those from this count up to the count afterwards. Only
        // that range is printed.
        const int first = stakes.count();
        const std::optional<RegularTestResult> result = ws.regularCommands().test(rows, k);
        if (!result)
            return kExitFailed;
        const QStringList captions = stakesColumnCaptions();
        printOut(QStringList{captions[StakeColDraw], captions[StakeColNumbers], captions[StakeColMatches],
                             captions[StakeColComment]}
                     .join(u'\t'));
        // One counter per number of matches, from 0 to kMainCount. Only checked stakes with a
        // count in that range are tallied, and unchecked ones print "-".
        std::array<int, kMainCount + 1> byMatches{};
        const int last = stakes.count();
        for (int i = first; i < last; ++i) {
            const StakeRecord r = stakes.record(i);
            // Separator records are neither printed nor counted.
            if (r.isSeparator())
                continue;
            printOut(QStringList{stakesCellText(r, StakeColDraw), stakesCellText(r, StakeColNumbers),
                                 r.checked ? QString::number(r.matches()) : u"-"_s, stakesCellText(r, StakeColComment)}
                         .join(u'\t'));
            if (r.checked && r.matches() >= 0 && r.matches() <= kMainCount)
                ++byMatches[static_cast<size_t>(r.matches())];
        }
        // The stakes total comes from the result itself, not from the lines printed above.
        printOut(fmt(tr("Ставок: %d"), result->stakes));
        for (int m = 0; m <= kMainCount; ++m)
            printOut(fmt(tr("Совпадений %d: %d"), m, byMatches[static_cast<size_t>(m)]));
        // The regulars are printed after the replay, so the table shows their state once the test
        // has run.
        printRegulars(ws.regulars());
        // The command fails if either the replay result or the host reported a failure. The
        // printed output above still stands.
        return result->failed || c.host.failed() ? kExitFailed : kExitDone;
    }
};

}  // namespace

// The three regulars commands are registered in list, add, test order.
void addRegularsCommands(CommandList& list)
{
    list.push_back(std::make_unique<RegularsList>());
    list.push_back(std::make_unique<RegularsAdd>());
    list.push_back(std::make_unique<RegularsTest>());
}

}  // namespace zircon
