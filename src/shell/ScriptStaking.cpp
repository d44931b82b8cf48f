/*
 * Places the stakes of a variant's final list according to the line's stake mode. A list that is
 * empty or has mode none places nothing, a list of more than one under stop ends the run, and
 * under skip it is ignored. One combination is staked from the start, the end or at random, or
 * every combination is staked. For a system play, a system is loaded for the list's chosen numbers
 * and its combinations are staked, either all of them or only those in the list. Each stake is
 * appended to the workspace's stakes file, logged and recorded in the run's result.
 */
#include "shell/ScriptStaking.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "core/Format.h"
#include "core/NumberText.h"
#include "core/Tr.h"
#include "scripts/ScriptLine.h"
#include "shell/ScriptEngineRun.h"
#include "shell/Workspace.h"
#include "stakes/StakeAdding.h"
#include "systems/SystemFolder.h"
#include "systems/SystemPlay.h"
#include "workbench/CombTexts.h"

namespace zircon {

namespace {

// The stakes count on panel 4 during bulk stakes.
constexpr qint64 kStakesPanelIntervalMs = 101;

QString combNumbersText(const TComb& comb) { return CombText(comb); }

// A sorted copy is used both for the logged numbers and for the key, so the order of the numbers
// never matters.
TComb sortedComb(TComb c)
{
    std::sort(c.n.begin(), c.n.end());
    return c;
}

// The sorted numbers are packed one byte each, so the same numbers in any order give one key;
// sorted 1,2,3,4,5 end the key in bytes 01 02 03 04 05.
uint64_t combKey(const TComb& c)
{
    const TComb s = sortedComb(c);
    uint64_t k = 0;
    for (uint8_t v : s.n)
        k = (k << 8) | v;
    return k;
}

}  // namespace

ScriptStaking::ScriptStaking(ScriptEngineRun& run, Workspace& ws, TStatList& stats)
    : m_run(run), m_ws(ws), m_stats(stats)
{
    // The timer starts here, so the first bulk stake's interval check measures from construction.
    m_panelTimer.start();
}

void ScriptStaking::place(const LineOptions& options, int line, const QString& stakeText, const QString& comment,
                          int variant, const VariantList& list)
{
    const size_t count = list.count;
    // The mode is logged before the checks, so it is logged even for an empty list or mode none.
    m_run.writeLog(fmt(tr("{*} Добавление ставки, режим: \"%s\""), stakeModeEditorText(options.stakeMode)));
    if (count == 0 || options.stakeMode == StakeNone)
        return;
    // Stop and skip apply only to more than one combination; a single combination is still staked
    // under these modes.
    if (count > 1 && options.stakeMode == StakeStop) {
        m_run.requestStop();
        m_run.writeLog(tr("{!} Сценарий остановлен!"));
        m_ws.host().showMessage(
            MessageKind::Warning,
            fmt(tr("Выполнение сценария прервано, т.к. после применения всех фильтров в списке комбинаций их "
                   "осталось более одной: %d!\r\rФильтры: %s"),
                static_cast<int64_t>(count), scriptStakeComment(line, variant, comment, stakeText)));
        return;
    }
    if (count > 1 && options.stakeMode == StakeSkip) {
        m_run.writeLog(tr("{-} Ставка игнорирована!"));
        return;
    }
    // A stop already requested, for example by an earlier variant, places nothing more.
    if (m_run.stopRequested())
        return;
    if (count == 1) {
        stakeOne(options, line, variant, comment, stakeText, list.at(0), count, false);
    } else {
        switch (options.stakeMode) {
        case StakeFirst:
            stakeOne(options, line, variant, comment, stakeText, list.at(0), count, false);
            break;
        case StakeLast:
            stakeOne(options, line, variant, comment, stakeText, list.at(count - 1), count, false);
            break;
        case StakeAll: {
            const TComb* combs = list.all();
            for (size_t i = 0; i < count; ++i) {
                // Every bulk stake checks for a stop first, so a stop ends the loop between
                // stakes.
                if (m_run.stopCheck())
                    break;
                stakeOne(options, line, variant, comment, stakeText, combs[i], count, true);
            }
            break;
        }
        case StakeSysA:
        case StakeSysC:
            systemPlay(options, line, variant, comment, stakeText, list.all(), count);
            break;
        // The index is drawn from the run's generator.
        default:  // RAND, and a mode byte outside the table
            stakeOne(options, line, variant, comment, stakeText, list.at(randomCombIndex(count, m_run.m_rng)), count,
                     false);
            break;
        }
    }
    // The variant's stakes go to the file (and its checks) now, and to the
    // disk with the rest of the pass.
    m_ws.stakes().file()->flush();
    m_run.m_panels.stakes = static_cast<int>(m_run.m_result.stakes.size());
    m_run.showPanels();
    // The panel and the stakes view are updated once per variant, after the flush.
    m_ws.stakes().refresh(true, m_ws.stakes().scrollEnabled());
}

void ScriptStaking::stakeOne(const LineOptions& options, int line, int variant, const QString& comment,
                             const QString& stakeText, const TComb& comb, size_t listSize, bool bulk)
{
    StakesFile& file = *m_ws.stakes().file();
    const int32_t draw = m_ws.stakes().nextDrawNumber();
    // The list size kept in the record is capped at INT32_MAX.
    const StakeRecord record =
        makeStakeRecord(StakeKind::Script, draw, static_cast<int32_t>(std::min<size_t>(listSize, INT32_MAX)), comb,
                        scriptStakeComment(line, variant, comment, stakeText), m_stats);
    const TComb numbers = sortedComb(comb);
    const StakeAddResult added = appendStake(file, record, options.newOnly);
    // When nothing was added, the log reports the stake as already in the list, and the run's
    // result gets no entry.
    if (added.added == 0) {
        m_run.writeLog(fmt(tr("{-} Ставка на тираж %d не добавлена, так как уже имеется в списке ставок: [%s]"),
                           draw, combNumbersText(numbers)));
        return;
    }
    m_run.writeLog(fmt(tr("{+} Ставка на тираж %d добавлена в список ставок: [%s]"), draw, combNumbersText(numbers)));
    ScriptStakeMade made;
    made.pass = m_run.m_result.passes;
    // The record is taken to be the last one in the file right after the append.
    made.recordIndex = file.count() - 1;
    made.drawNumber = draw;
    made.numbers = numbers;
    made.comment = record.comment();
    made.profit = record.profit;
    m_run.m_result.stakes.push_back(made);
    m_run.m_panels.stakes = static_cast<int>(m_run.m_result.stakes.size());
    // A single stake refreshes the panels every time; a bulk one refreshes them only when at least
    // 101 ms have passed since the last refresh.
    if (!bulk || m_panelTimer.elapsed() >= kStakesPanelIntervalMs) {
        m_panelTimer.restart();
        m_run.showPanels();
    }
}

void ScriptStaking::systemPlay(const LineOptions& options, int line, int variant, const QString& comment,
                               const QString& stakeText, const TComb* combs, size_t count)
{
    const std::vector<int> chosen = systemChosenNumbers(combs, count);
    const SystemPlay play = loadSystemPlay(systemsDirectory(m_ws.paths().dir), chosen);
    const int k = static_cast<int>(chosen.size());
    if (!play.ok) {
        m_run.writeLog(fmt(tr("{#} Системная игра для %d чисел [ОШИБКА]: \"%s\""), k, play.error));
        // One box a run: a missing system is the same news for every variant.
        if (!m_systemMessageShown) {
            m_systemMessageShown = true;
            m_ws.host().showMessage(MessageKind::Error, play.message);
        }
        return;
    }
    m_run.writeLog(fmt(options.stakeMode == StakeSysA
                           ? tr("{#} Системная игра для %d чисел [все система]: загружен файл \"%s\"")
                           : tr("{#} Системная игра для %d чисел [система * комбинации]: загружен файл \"%s\""),
                       k, play.name));
    std::unordered_set<uint64_t> inList;
    // Only SysC builds the key set; SysA stakes every combination of the system.
    if (options.stakeMode == StakeSysC) {
        inList.reserve(count);
        for (size_t i = 0; i < count; ++i)
            inList.insert(combKey(combs[i]));
    }
    for (const TComb& c : play.combs) {
        if (m_run.stopCheck())
            break;
        // Keys compare sorted numbers, so a system combination matches a list entry whatever the
        // order of its numbers.
        if (options.stakeMode == StakeSysC && inList.count(combKey(c)) == 0)
            continue;
        // The stake records the variant's list size, not the size of the system.
        stakeOne(options, line, variant, comment, stakeText, c, count, true);
    }
}

}  // namespace zircon
