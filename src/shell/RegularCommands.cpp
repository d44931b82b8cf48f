/*
 * Carries out the regulars' commands for one session. The file is read and written only while the
 * tab is shown, each step runs under a busy scope, and failures are shown to the user rather than
 * thrown. Create, remove and commitStake copy the rows first and put them back when the save
 * fails. Test moves the session's draws offset during the replay and adds stakes one at a time
 * through the session's stakes file. The view callback runs after every change.
 */
#include "shell/RegularCommands.h"

#include <algorithm>
#include <limits>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "stakes/StakeAdding.h"

namespace zircon {
namespace {

QString writeFailureText()
{
    return tr("Ошибка записи в файл регулярных ставок!\r\r%s");
}

// The list size as an int32, clamped at the int32 maximum so a larger count cannot wrap to a
// negative length.
int32_t listLength(const Workspace& ws)
{
    return static_cast<int32_t>(
        std::min<size_t>(ws.combs().list().count(), static_cast<size_t>(std::numeric_limits<int32_t>::max())));
}

// The refresh of all views waits while the replay moves the offset, and
// comes back on every way out.
class RegularsTestMark {
public:
    // The flag is set on construction and cleared in the destructor, so an exception from the
    // replay still clears it. Copying is deleted, so it is cleared exactly once.
    explicit RegularsTestMark(Workspace& ws) : m_ws(ws) { m_ws.setRegularsTestRunning(true); }
    ~RegularsTestMark() { m_ws.setRegularsTestRunning(false); }
    RegularsTestMark(const RegularsTestMark&) = delete;
    RegularsTestMark& operator=(const RegularsTestMark&) = delete;

private:
    Workspace& m_ws;
};

}  // namespace

RegularCommands::RegularCommands(Workspace& ws, Regulars& regulars) : m_ws(ws), m_regulars(regulars) {}

void RegularCommands::refreshView()
{
    if (m_view)
        m_view();
}

// Showing only records the flag, and the rows stay empty until load is called. Hiding clears the
// rows at once and refreshes the list.
void RegularCommands::setShown(bool shown)
{
    m_shown = shown;
    if (shown)
        return;
    m_regulars.clear();
    refreshView();
}

bool RegularCommands::load()
{
    bool ok = true;
    if (m_shown) {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Загрузка файла регулярных ставок..."));
        try {
            m_regulars.load(m_ws.paths().regulars);
        } catch (const std::exception& e) {
            m_ws.showFailure(tr("Ошибка чтения файла регулярных ставок!\r\r%s"), errorText(e));
            ok = false;
        }
    } else {
        m_regulars.clear();
    }
    refreshView();
    return ok;
}

bool RegularCommands::save()
{
    if (!m_shown)
        return true;
    if (!m_ws.holdDataDir())
        return false;
    bool ok = true;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Сохранение файла регулярных ставок..."));
        try {
            m_regulars.save(m_ws.paths().regulars);
        } catch (const std::exception& e) {
            m_ws.showFailure(writeFailureText(), errorText(e));
            ok = false;
        }
    }
    refreshView();
    return ok;
}

// `previous` holds the rows as they were before the change. They are restored only when save
// fails, and the refresh then shows the restored rows.
bool RegularCommands::saveOrRestore(std::vector<RegularRecord> previous)
{
    if (save())
        return true;
    // The change that could not be kept is not kept in memory either.
    m_regulars.setRows(std::move(previous));
    refreshView();
    return false;
}

bool RegularCommands::create(const RegularDraft& draft, const std::vector<ListedComb>& selected)
{
    if (!m_shown)
        return false;
    std::vector<RegularRecord> previous = m_regulars.rows();
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Создание регулярных ставок..."));
        try {
            m_regulars.append(regularsFromDraft(draft, selected));
        } catch (const std::exception& e) {
            m_ws.host().showMessage(MessageKind::Error, errorText(e));
            return false;
        }
    }
    return saveOrRestore(std::move(previous));
}

bool RegularCommands::remove(const std::vector<int>& rows, bool ask)
{
    if (!m_shown || rows.empty())
        return false;
    if (ask && !m_ws.host().showMessage(MessageKind::Question, deleteConfirmationText(static_cast<int>(rows.size())),
                                        true))
        return false;
    std::vector<RegularRecord> previous = m_regulars.rows();
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Удаление регулярных ставок..."));
        try {
            m_regulars.remove(rows);
        } catch (const std::exception& e) {
            m_ws.showFailure(tr("Ошибка удаления регулярных ставок!\r\r%s"), errorText(e));
            return false;
        }
    }
    return saveOrRestore(std::move(previous));
}

std::optional<RegularStakeDraft> RegularCommands::prepareStake(int row)
{
    if (!m_shown)
        return std::nullopt;
    try {
        RegularStakeDraft draft;
        draft.index = row;
        // The stored regular is copied into the draft and advanced there. The array itself changes
        // only in commitStake.
        draft.advanced = m_regulars.at(row);
        const DrawArchive& archive = m_ws.archive();
        advanceRegular(draft.advanced, archive, archive.drawsOffset());
        draft.stake = regularStake(draft.advanced, archive, archive.drawsOffset(), listLength(m_ws), m_ws.statList());
        return draft;
    } catch (const std::exception& e) {
        m_ws.showFailure(tr("Ошибка создания ставки по регуляру!\r\r%s"), errorText(e));
        return std::nullopt;
    }
}

bool RegularCommands::commitStake(const RegularStakeDraft& draft, const StakeRecord& stake, int draws)
{
    if (!m_shown || !m_ws.stakes().isOpen())
        return false;
    RegularRecord before;
    try {
        // The stored regular is kept in `before`, then replaced by the advanced one. If at or
        // replace throws, nothing has been saved.
        before = m_regulars.at(draft.index);
        m_regulars.replace(draft.index, draft.advanced);
    } catch (const std::exception& e) {
        m_ws.showFailure(tr("Ошибка создания ставки по регуляру!\r\r%s"), errorText(e));
        return false;
    }
    // `previous` is the array after the replace, with the old regular put back at its index. It is
    // passed by copy, so it survives for the second restore below.
    std::vector<RegularRecord> previous = m_regulars.rows();
    previous[static_cast<size_t>(draft.index)] = before;
    if (!saveOrRestore(previous))
        return false;
    if (m_ws.stakes().addManual(stake, draws))
        return true;
    // No stake, no step: the regular walks on only with its stakes.
    m_regulars.setRows(std::move(previous));
    // The result of this save is not checked, because false is returned either way when no stake
    // was added.
    save();
    return false;
}

int RegularCommands::maxTestCount() const
{
    // With 10 draws in the archive, k may be 1 to 9. With one draw this is 0, and test refuses
    // every k.
    return m_ws.archive().count() - 1;
}

std::optional<RegularTestResult> RegularCommands::test(const std::vector<int>& rows, int k)
{
    if (!m_shown || rows.empty())
        return std::nullopt;
    if (k < 1 || k > maxTestCount()) {
        m_ws.host().showMessage(MessageKind::Error,
                                maxTestCount() < 1
                                    ? tr("Для теста нужно не менее двух тиражей в архиве!")
                                    : fmt(tr("Количество тестов должно быть от 1 до %d!"), maxTestCount()));
        return std::nullopt;
    }
    if (!m_ws.holdDataDir() || !m_ws.stakes().isOpen())
        return std::nullopt;
    // Stakes whose walk the file could not keep would be staked again: after
    // a partial load the save refuses, says why and writes nothing.
    if (!m_regulars.loadedWhole()) {
        save();
        return std::nullopt;
    }
    StakeCommands& stakes = m_ws.stakes();
    std::optional<RegularTestResult> result;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Создание ставок по регулярным табличным ставкам..."));
        // The mark is declared after the busy scope, so it is destroyed first: the running flag
        // clears before the busy state ends.
        const RegularsTestMark mark(m_ws);
        RegularTestSteps steps;
        // Regulars::test drives these callbacks. setOffset moves the session's draws offset, and
        // addStake writes one stake for one draw and refreshes the stakes view.
        steps.setOffset = [this](int offset) { m_ws.setDrawsOffset(offset); };
        steps.addStake = [&stakes](const StakeRecord& stake) {
            addStakes(*stakes.file(), stake, 1);
            stakes.refresh(true, stakes.scrollEnabled());
        };
        try {
            result = m_regulars.test(rows, k, m_ws.archive(), listLength(m_ws), m_ws.statList(), steps);
        } catch (const std::exception& e) {
            m_ws.host().showMessage(MessageKind::Error, errorText(e));
            return std::nullopt;
        }
        // A failure inside the replay comes back in the result, not as an exception. It is shown,
        // and the file is saved either way.
        if (result->failed)
            m_ws.showFailure(tr("Ошибка добавления записи в файл ставок!\r\r%s"), result->failure);
        save();
        // Checking and rating run only after a replay that added at least one stake and did not
        // fail.
        if (!result->failed && result->stakes > 0) {
            stakes.checkAndRefresh();
            stakes.refresh(true, true);
        }
    }
    refreshView();
    return result;
}

}  // namespace zircon
