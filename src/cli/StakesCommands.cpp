// The stakes file, held as the window holds it: a second holder is refused
// with the exclusive-access message.
#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "cli/CommandGroups.h"
#include "cli/CommandSupport.h"
#include "core/Error.h"
#include "core/Tr.h"
#include "shell/StakesColumns.h"
#include "shell/Workspace.h"
#include "stakes/StakeAdding.h"

namespace zircon {
namespace {

using namespace Qt::StringLiterals;

class StakesAdd : public Command {
public:
    StakesAdd()
    {
        name = u"stakes add"_s;
        summary = u"stake every combination of the file on the next draw (or N draws)"_s;
        options = {{u"from"_s, u"FILE.lcv"_s, u"the combination file staked"_s, ValueKind::Text, true},
                   stakeDrawsOption(),
                   {u"comment"_s, u"TEXT"_s, u"the stakes' comment"_s}};
        needs = NeedSettings | NeedStakesFile | NeedArchive;
    }

    // The number of draws defaults to 1. The whole combination file is read into the list and
    // staked with one multi-stake entry, whose draws and comment override what prepareMulti
    // proposed.
    int execute(CommandContext& c) const override
    {
        int draws = 1;
        if (!readStakeDraws(c.args, draws))
            return kExitBadArguments;
        Workspace& ws = c.ws;
        ws.combs().reserveFullSet();
        if (!ws.combs().openFile(c.args.value(u"from"_s)))
            return kExitFailed;
        StakeCommands& stakes = ws.stakes();
        MultiStakeEntry entry = stakes.prepareMulti();
        entry.draws = draws;
        // The comment is replaced only when --comment is given. Otherwise the entry keeps the one
        // prepareMulti set.
        if (c.args.isSet(u"comment"_s))
            entry.comment = c.args.value(u"comment"_s);
        const CombList& list = ws.combs().list();
        const std::optional<StakeAddResult> added = stakes.addCombs(list.data(), list.count(), entry);
        // Failure covers both a missing result and a failure the host reported while adding.
        if (!added || c.host.failed())
            return kExitFailed;
        printOut(tr("Добавлено ставок: %1").arg(added->added));
        return kExitDone;
    }
};

class StakesList : public Command {
public:
    StakesList()
    {
        name = u"stakes list"_s;
        summary = u"list the stakes, tab-separated"_s;
        needs = NeedSettings | NeedStakesReading;
    }

    // Prints a fixed set of seven columns, reading records one at a time through the stakes file.
    // It returns kExitDone even when some records could not be read.
    int execute(CommandContext& c) const override
    {
        constexpr int kColumns[] = {StakeColKind,    StakeColDraw,   StakeColNumbers, StakeColMatches,
                                    StakeColMatched, StakeColProfit, StakeColComment};
        const QStringList captions = stakesColumnCaptions();
        QStringList heading;
        for (int column : kColumns)
            heading.append(captions[column]);
        printOut(heading.join(u'\t'));
        StakeCommands& stakes = c.ws.stakes();
        const int count = stakes.count();
        for (int i = 0; i < count; ++i) {
            // A damaged record is told and passed over; the rest still list.
            StakeRecord r;
            try {
                r = stakes.file()->read(i);
            } catch (const std::exception& e) {
                printErr(errorText(e));
                continue;
            }
            // Separator records are skipped, as the window shows them only as dividers.
            if (r.isSeparator())
                continue;
            QStringList cells;
            for (int column : kColumns)
                cells.append(stakesCellText(r, column));
            printOut(cells.join(u'\t'));
        }
        return kExitDone;
    }
};

class StakesCheck : public Command {
public:
    StakesCheck()
    {
        name = u"stakes check"_s;
        summary = u"check the stakes against the archive"_s;
        needs = NeedSettings | NeedStakesFile | NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        // The check runs under the stakes file and archive the command needs. A missing result or
        // a host-reported failure ends the command before ratings are touched.
        const std::optional<StakeCheckResult> result = c.ws.stakes().check();
        if (!result || c.host.failed())
            return kExitFailed;
        // The rating counted the checked stakes; it is kept as the window keeps it.
        if (result->checked > 0 && !c.ws.sortRatings(c.ws.ratingsSortColumn(), c.ws.ratingsDescending()))
            return kExitFailed;
        printOut(tr("Проверено ставок: %1").arg(result->checked));
        return kExitDone;
    }
};

}  // namespace

void addStakesCommands(CommandList& list)
{
    list.push_back(std::make_unique<StakesAdd>());
    list.push_back(std::make_unique<StakesList>());
    list.push_back(std::make_unique<StakesCheck>());
}

}  // namespace zircon
