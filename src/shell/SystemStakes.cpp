/*
 * Turns a combination system into stakes. prepareSystemStakes takes the numbers chosen from the
 * combination list and loads the matching system from the systems directory. It builds a plan
 * holding either every system combination or only those also present in the list. It also prepares
 * a multi-stake entry with a comment naming the mode, the number count and the system.
 * makeSystemStakes then writes one System stake per planned combination to the open stakes file,
 * for one or several draws, counts what was made, and refreshes the stakes view.
 */
#include "shell/SystemStakes.h"

#include <algorithm>
#include <unordered_set>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "stakes/StakeAdding.h"
#include "systems/SystemFolder.h"
#include "systems/SystemPlay.h"

namespace zircon {

namespace {

uint64_t sortedKey(TComb c)
{
    // Sorting a copy gives the same key whatever the order of the numbers. For example, {3, 1, 2}
    // becomes 1, 2, 3, shifted in one byte each: 0x010203.
    std::sort(c.n.begin(), c.n.end());
    uint64_t key = 0;
    for (uint8_t v : c.n)
        key = key << 8 | v;
    return key;
}

}  // namespace

QString systemPlayComment(SystemPlayMode mode, int numbers, const QString& systemName)
{
    return fmt(mode == SystemPlayMode::WholeSystem ? tr("Системная игра для %d чисел [вся система]: %s")
                                                   : tr("Системная игра для %d чисел [комбинации]: %s"),
               numbers, systemName);
}

std::optional<SystemStakePlan> prepareSystemStakes(Workspace& ws, SystemPlayMode mode)
{
    BusyScope busy(ws.busyState(), ws.host(), tr("Подождите пожалуйста..."));
    const CombList& list = ws.combs().list();
    const std::vector<int> chosen = systemChosenNumbers(list.data(), list.count());
    const SystemPlay play = loadSystemPlay(systemsDirectory(ws.paths().dir), chosen);
    // On a load failure the message is shown and no plan is returned.
    if (!play.ok) {
        ws.host().showMessage(MessageKind::Error, play.message);
        return std::nullopt;
    }
    SystemStakePlan plan;
    plan.mode = mode;
    plan.numbers = static_cast<int>(chosen.size());
    plan.systemName = play.name;
    if (mode == SystemPlayMode::Filter) {
        std::unordered_set<uint64_t> inList;
        inList.reserve(list.count());
        for (size_t i = 0; i < list.count(); ++i)
            inList.insert(sortedKey(list.data()[i]));
        // Keeps the system's own order, taking only combinations whose number set is in the list.
        for (const TComb& c : play.combs)
            if (inList.count(sortedKey(c)))
                plan.combs.push_back(c);
        // sourceSize is the list size (clamped to int32) in Filter mode, and the system's size
        // otherwise.
        plan.sourceSize = static_cast<int32_t>(std::min<size_t>(list.count(), INT32_MAX));
    } else {
        plan.combs = play.combs;
        plan.sourceSize = static_cast<int32_t>(play.combs.size());
    }
    plan.entry = ws.stakes().prepareMulti();
    plan.entry.comment = systemPlayComment(mode, plan.numbers, play.name);
    return plan;
}

SystemStakesMade makeSystemStakes(Workspace& ws, const SystemStakePlan& plan, const MultiStakeEntry& entry)
{
    SystemStakesMade made;
    made.total = static_cast<int>(plan.combs.size());
    QString failure;
    {
        // The scope closes before any failure message or refresh below.
        BusyScope busy(ws.busyState(), ws.host(), tr("Создание ставок..."));
        StakesFile* file = ws.stakes().file();
        try {
            if (!file)
                throw Error(tr("Файл ставок не открыт!"));
            for (const TComb& c : plan.combs) {
                const StakeRecord record = makeStakeRecord(StakeKind::System, entry.drawNumber, plan.sourceSize, c,
                                                           entry.comment, ws.statList());
                // With more than one draw, addStakes spreads the record over them. A combination
                // counts once in `made` when at least one stake was added.
                const StakeAddResult r = entry.draws <= 1 ? appendStake(*file, record, false)
                                                          : addStakes(*file, record, entry.draws);
                if (r.added > 0)
                    ++made.made;
            }
            file->flush();
            made.ok = true;
        } catch (const std::exception& e) {
            failure = errorText(e);
            // What was made before the failure is kept on the disk.
            try {
                // Flushing on failure keeps the stakes already written. A second error is appended
                // after "\r".
                if (file)
                    file->flush();
            } catch (const std::exception& e2) {
                failure += QStringLiteral("\r") + errorText(e2);
            }
        }
    }
    if (!made.ok)
        ws.showFailure(fmt(tr("Ошибка добавления ставки! Сделано ставок: %d из %d."), made.made, made.total), failure);
    if (made.made > 0)
        ws.stakes().checkAndRefresh();
    // Runs even when nothing was made; the second argument tells whether anything changed.
    ws.stakes().refresh(true, made.made > 0);
    return made;
}

}  // namespace zircon
