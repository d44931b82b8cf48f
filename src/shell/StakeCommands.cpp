/*
 * Carries out every stakes command on the stakes file the workspace holds, wrapping each file
 * operation in a busy state and turning its exceptions into shown messages; clearForScript alone
 * lets them escape. attach must come first: it builds m_file from the workspace's open stakes file
 * and creates the log, and every other command first checks isOpen() or count(). A command that
 * changes the file works in this order: an optional question, the work inside a BusyScope, then
 * checkAndRefresh() to check new stakes and update the ratings, then refresh() for the status
 * count and the grid. The stake count is kept incrementally in m_countedRecords and
 * m_countedStakes, and forgetStakeCount() resets it whenever records are removed or rewritten.
 */
#include "shell/StakeCommands.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <limits>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "core/host/FileOperations.h"
#include "shell/StakesColumns.h"
#include "shell/Workspace.h"

namespace zircon {
namespace {

// The grid follows a long bulk addition a few times a second, not once per
// combination: a million stakes stay a matter of seconds.
constexpr qint64 kGridRefreshMs = 250;

// Failure texts shared by several commands; the %s is filled with the error text passed beside it
// to showFailure.
QString addFailureText()
{
    return tr("Ошибка добавления записи в файл ставок!\r\r%s");
}

QString deleteFailureText()
{
    return tr("Ошибка удаления записи из файла ставок!\r\r%s");
}

QString notOpenText()
{
    return tr("Файл ставок не открыт!");
}

}  // namespace

StakeCommands::StakeCommands(Workspace& ws) : m_ws(ws) {}

StakeCommands::~StakeCommands()
{
    detach();
}

bool StakeCommands::attach(bool readOnly)
{
    BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Загрузка файла ставок..."));
    // A repeated attach starts from nothing; m_shownCount of -1 never equals a real count, so the
    // first refresh always writes the panel.
    m_file.reset();
    m_shownCount = -1;
    forgetStakeCount();
    try {
        if (!m_ws.stakesFile().isOpen())
            throw Error(notOpenText());
        m_file = std::make_unique<StakesFile>(m_ws.stakesFile());
        // The check may change the file only when readOnly is false.
        const StakesStartupReport report = m_file->checkAtStartUp(!readOnly);
        // A file set aside is the user's stakes gone from view: that is said
        // as an error, not a passing warning.
        const QString warning = report.warning();
        if (!warning.isEmpty())
            m_ws.host().showMessage(report.movedAsideTo.isEmpty() ? MessageKind::Warning : MessageKind::Error,
                                    warning);
    } catch (const std::exception& e) {
        // With m_file gone, isOpen() is false and every later command refuses or returns empty.
        m_file.reset();
        m_ws.showFailure(tr("Ошибка чтения файла ставок!\r\r%s"), errorText(e));
        return false;
    }
    // The log is created only after a successful check, in the workspace's directory.
    m_log = std::make_unique<StakeLog>(m_ws.paths().dir);
    refresh(true, false);
    return true;
}

void StakeCommands::detach()
{
    // Calling it before attach or twice does nothing.
    if (!m_file)
        return;
    try {
        if (m_file->isOpen())
            m_file->sync();
    } catch (const std::exception& e) {
        // A failed sync is shown, but the file is still let go so shutdown goes on.
        m_ws.showFailure(tr("Ошибка записи в файл ставок!\r\r%s"), errorText(e));
    }
    m_file.reset();
}

bool StakeCommands::isOpen() const
{
    return m_file && m_file->isOpen();
}

int StakeCommands::count()
{
    // A closed or unreadable file counts as 0 records, so callers treat it as empty.
    if (!isOpen())
        return 0;
    try {
        return m_file->count();
    } catch (const std::exception&) {
        return 0;
    }
}

int StakeCommands::stakeCount()
{
    constexpr int kBlock = 4096;
    const int records = count();
    // A file that shrank (after a rewrite) is counted again from record 0.
    if (records < m_countedRecords)
        forgetStakeCount();
    try {
        // Reads only records not yet counted, in blocks of at most 4096; e.g. 10000 new records
        // are read as 4096, 4096 and 1808. A block that throws leaves m_countedRecords at the last
        // whole block, so the next call resumes there.
        while (m_countedRecords < records) {
            const int n = std::min(kBlock, records - m_countedRecords);
            const QByteArray block = m_file->readBlock(m_countedRecords, n);
            for (int j = 0; j < n; ++j) {
                StakeRecord r;
                // The index is widened to qsizetype before the multiply; records that fail to
                // decode or are separators still advance m_countedRecords but add no stake.
                if (decodeStake(block.constData() + static_cast<qsizetype>(j) * kStakeRecordSize, r)
                    && !r.isSeparator())
                    ++m_countedStakes;
            }
            m_countedRecords += n;
        }
    } catch (const std::exception&) {
        // An unreadable file counts what was read; the next command shows why.
    }
    return m_countedStakes;
}

StakeRecord StakeCommands::record(int index)
{
    // A separator renders as an empty row in the grid, so a bad record does not stop painting.
    if (!isOpen())
        return StakeRecord::separator();
    try {
        return m_file->read(index);
    } catch (const std::exception&) {
        return StakeRecord::separator();
    }
}

int32_t StakeCommands::nextDrawNumber() const
{
    const DrawArchive& archive = m_ws.archive();
    // The next draw is taken relative to the archive's current draws offset.
    return archive.NextDrawNumber(archive.drawsOffset());
}

StakeRecord StakeCommands::prepareManual(const TComb* chosen) const
{
    // The list size recorded is the whole current list's count, whatever combination was chosen.
    return prepareManualStake(nextDrawNumber(), static_cast<int32_t>(m_ws.combs().list().count()), chosen,
                              m_ws.statList());
}

std::optional<StakeRecord> StakeCommands::prepareRandom() const
{
    const CombList& list = m_ws.combs().list();
    // An empty list stops here, before randomCombIndex is asked to pick from zero.
    if (list.empty())
        return std::nullopt;
    const size_t at = randomCombIndex(list.count(), *QRandomGenerator::global());
    return prepareManual(&list[at]);
}

MultiStakeEntry StakeCommands::prepareMulti() const
{
    return {nextDrawNumber(), 1, manualStakeComment()};
}

bool StakeCommands::addManual(const StakeRecord& record, int draws)
{
    bool ok = false;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Создание ставки..."));
        try {
            if (!isOpen())
                throw Error(notOpenText());
            addStakes(*m_file, record, draws);
            ok = true;
        } catch (const std::exception& e) {
            m_ws.showFailure(addFailureText(), errorText(e));
        }
    }
    if (ok)
        checkAndRefresh();
    // Refreshes whether or not the addition worked, scrolling to the end only after success.
    refresh(true, ok);
    return ok;
}

std::optional<StakeAddResult> StakeCommands::addAll(const MultiStakeEntry& entry)
{
    const CombList& list = m_ws.combs().list();
    return addBulk(list.data(), list.count(), nullptr, entry);
}

std::optional<StakeAddResult> StakeCommands::addSelected(const std::vector<size_t>& rows,
                                                         const MultiStakeEntry& entry)
{
    const CombList& list = m_ws.combs().list();
    // The rows index into the whole current list.
    return addBulk(list.data(), list.count(), &rows, entry);
}

std::optional<StakeAddResult> StakeCommands::addCombs(const TComb* combs, size_t count, const MultiStakeEntry& entry)
{
    return addBulk(combs, count, nullptr, entry);
}

std::optional<StakeAddResult> StakeCommands::addBulk(const TComb* combs, size_t count,
                                                     const std::vector<size_t>* rows, const MultiStakeEntry& entry)
{
    const size_t combinations = rows ? rows->size() : count;
    // The question counts combinations times draws in 64 bits, with draws below 1 taken as 1; e.g.
    // 5000 rows over 3 draws make 15000 stakes, which is above kBulkStakesAsked, so the user is
    // asked.
    if (!confirmBulk(static_cast<uint64_t>(combinations) * static_cast<uint64_t>(std::max(entry.draws, 1))))
        return std::nullopt;
    std::optional<StakeAddResult> result;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Создание ставок..."));
        try {
            if (!isOpen())
                throw Error(notOpenText());
            BulkStakeSettings settings;
            settings.kind = StakeKind::Manual;
            settings.drawNumber = entry.drawNumber;
            settings.draws = entry.draws;
            // Every bulk stake records the current list length clamped to int32, even for
            // combinations passed to addCombs.
            settings.listSize = static_cast<int32_t>(
                std::min<size_t>(m_ws.combs().list().count(), static_cast<size_t>(std::numeric_limits<int32_t>::max())));
            settings.comment = entry.comment;
            const size_t total = rows ? rows->size() : count;
            // The progress window takes an int maximum, so a larger total is clamped and positions
            // are clamped to it too.
            const int maximum = static_cast<int>(std::min<size_t>(total, static_cast<size_t>(std::numeric_limits<int>::max())));
            ProgressScope window(m_ws.progress(), tr("Создание ставок..."), maximum);
            QElapsedTimer sinceGrid;
            sinceGrid.start();
            // Called by the adding code with the number done. At most every kGridRefreshMs it
            // flushes the file so the grid can read the new records, refreshes (scrolling only if
            // the option is on) and processes events. Returning false when stop is asked ends the
            // addition early.
            const StakeProgress progress = [&](size_t done, size_t) {
                m_ws.progress().setPosition(static_cast<int>(std::min<size_t>(done, static_cast<size_t>(maximum))));
                if (sinceGrid.elapsed() >= kGridRefreshMs) {
                    m_file->flush();
                    refresh(true, m_scrollEnabled);
                    m_ws.host().processEvents();
                    sinceGrid.restart();
                }
                return !m_ws.progress().stopRequested();
            };
            if (rows)
                result = addSelectedStakes(*m_file, combs, count, *rows, settings, m_ws.statList(), progress);
            else
                result = addBulkStakes(*m_file, combs, count, settings, m_ws.statList(), progress);
        } catch (const std::exception& e) {
            m_ws.showFailure(addFailureText(), errorText(e));
        }
    }
    // Only an addition that added something is checked; a cancelled one with a result still
    // refreshes with scrolling.
    if (result && result->added > 0)
        checkAndRefresh();
    refresh(true, result.has_value());
    return result;
}

bool StakeCommands::confirmBulk(uint64_t stakes)
{
    // Up to kBulkStakesAsked stakes go ahead without a question.
    if (stakes <= kBulkStakesAsked)
        return true;
    // The cost in whole units as a real: a count times an amount may leave
    // the 64-bit money range, a real does not.
    const double cost = static_cast<double>(stakes) * static_cast<double>(m_ws.statList().Config.Cost)
                        / static_cast<double>(kCurrencyScale);
    return m_ws.host().showMessage(
        MessageKind::Question,
        fmt(tr("Будет сделано ставок: %s на общую сумму %.2f.\r\rПродолжить?"), QString::number(stakes), cost), true);
}

bool StakeCommands::deleteRows(int first, int last)
{
    // Row 0 is the header, so first must be at least 1.
    if (!isOpen() || first < 1 || last < first)
        return false;
    const int records = count();
    // The range is clipped to the file; e.g. rows 5..100 of a 50-record file ask about 46 records.
    const int selected = std::min(last, records) - first + 1;
    if (selected <= 0)
        return false;
    if (!m_ws.host().showMessage(MessageKind::Question, deleteConfirmationText(selected), true))
        return false;
    bool ok = false;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Удаление ставок..."));
        try {
            deleteStakeRows(*m_file, first, last);
            ok = true;
            // Deleting shifts the records that follow, so the incremental count starts over.
            forgetStakeCount();
        } catch (const std::exception& e) {
            m_ws.showFailure(deleteFailureText(), errorText(e));
        }
    }
    // The check and refresh run even when deleting failed, so the grid shows what remains.
    checkAndRefresh();
    refresh(true, false);
    return ok;
}

std::optional<int> StakeCommands::deleteWhere(const StakeFilterCondition& condition)
{
    // Stays nullopt when the file is closed or deleting throws.
    std::optional<int> removed;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Удаление ставок..."));
        try {
            if (!isOpen())
                throw Error(notOpenText());
            removed = deleteStakesWhere(*m_file, condition);
            forgetStakeCount();
        } catch (const std::exception& e) {
            m_ws.showFailure(deleteFailureText(), errorText(e));
        }
    }
    checkAndRefresh();
    refresh(true, false);
    return removed;
}

bool StakeCommands::clear()
{
    const int records = count();
    // count() is 0 for a closed file too, so m_file is never touched when it is closed.
    if (records <= 0)
        return false;
    if (!m_ws.host().showMessage(
            MessageKind::Question, fmt(tr("Удалить все записи (всего будет удалено %d записи(ей))?"), records), true))
        return false;
    bool ok = false;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Удаление ставок..."));
        try {
            m_file->clear();
            ok = true;
            forgetStakeCount();
        } catch (const std::exception& e) {
            m_ws.showFailure(deleteFailureText(), errorText(e));
        }
    }
    refresh(true, false);
    // No check is needed after clearing; the ratings are told they were cleared, and only on
    // success.
    if (ok && m_ratingsRefresher)
        m_ratingsRefresher(true);
    return ok;
}

void StakeCommands::clearForScript()
{
    if (!isOpen())
        throw Error(tr("Файл ставок не открыт!"));
    // Unlike clear(), no question, no catch and no ratings refresh.
    m_file->clear();
    forgetStakeCount();
    refresh(true, false);
}

std::optional<StakeCheckResult> StakeCommands::check(int from)
{
    // A closed file returns nullopt without a message.
    if (!isOpen())
        return std::nullopt;
    std::optional<StakeCheckResult> result;
    QString logFailure;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Проверка результатов ставок..."));
        try {
            // An empty file returns a zero result at once, leaving the busy scope on return.
            if (!m_file->hasRecords())
                return StakeCheckResult{};
            StakeCheckOptions options;
            if (m_ratingsHook)
                options.onChecked = m_ratingsHook;
            // Checked stakes are written to the log only while logging is enabled.
            options.log = m_logEnabled ? m_log.get() : nullptr;
            options.from = from;
            // Each reported percent goes to the progress panel, and events are processed so the
            // window repaints during a long check.
            options.progress = [this](int percent) {
                m_ws.host().setStatusText(kProgressPanel, stakeCheckProgressText(percent));
                m_ws.host().processEvents();
            };
            result = checkStakes(*m_file, m_ws.archive().draws(), m_ws.statList(), options);
            // The log failure is kept so its message is shown after the busy state ends.
            logFailure = result->logFailure;
        } catch (const std::exception& e) {
            m_ws.showFailure(tr("Ошибка проверки ставок!\r\r%s"), errorText(e));
        }
    }
    // Shown once per check, however many lines were lost.
    if (!logFailure.isEmpty())
        m_ws.host().showMessage(MessageKind::Error, logFailure);
    // firstDamaged is 0-based; one is added for the user's record number.
    if (result && result->damaged > 0)
        m_ws.host().showMessage(
            MessageKind::Warning,
            fmt(tr("Записей файла ставок, которые не удалось прочитать: %d (первая - №%d); они не проверены."),
                result->damaged, result->firstDamaged + 1));
    return result;
}

std::optional<StakeCheckResult> StakeCommands::checkAndRate(int from)
{
    const std::optional<StakeCheckResult> result = check(from);
    // The ratings are refreshed only when at least one stake was newly checked.
    if (result && result->checked > 0 && m_ratingsRefresher)
        m_ratingsRefresher(false);
    return result;
}

int StakeCommands::checkAndRefresh(int from)
{
    const std::optional<StakeCheckResult> result = checkAndRate(from);
    return result ? result->checked : 0;
}

int StakeCommands::checkManual()
{
    const std::optional<StakeCheckResult> result = checkAndRate();
    // Refreshes the grid even after a failure; the closing text goes to the progress panel, not
    // the stakes panel.
    refresh(true, false);
    if (!result)
        return 0;
    // The user asked for it, so the end is said, not only the work.
    m_ws.host().setStatusText(kProgressPanel,
                              fmt(tr("Проверка ставок завершена. Проверено ставок: %d"), result->checked));
    return result->checked;
}

int StakeCommands::deleteLogs()
{
    const QString dir = m_ws.paths().dir;
    // With no matching files the user is told so and no busy state or deletion starts.
    if (QDir(dir).entryList({StakeLog::filePattern()}, QDir::Files).isEmpty()) {
        m_ws.host().showMessage(MessageKind::Information, tr("Файлы журналов не найдены!"));
        return 0;
    }
    QStringList details;
    FileOperationSummary summary;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Поиск файлов журналов..."));
        // Every message from the file operations is collected for the summary and also shown in
        // the viewer as it happens.
        FileOperations operations([&](const QString& text) {
            details.append(text);
            m_ws.host().viewerMessage(tr("Удаление журналов ставок"), text, 0xFF0000);
        });
        summary = operations.deleteFiles(dir, StakeLog::filePattern(), tr("Удаление журналов ставок"));
    }
    QString text = summary.text();
    if (!details.isEmpty())
        text += QStringLiteral("\r\r") + details.join(QStringLiteral("\r"));
    // Information only when the summary is clean and every file found was processed; otherwise a
    // warning.
    m_ws.host().showMessage(summary.clean() && summary.processed == summary.total ? MessageKind::Information
                                                                                 : MessageKind::Warning,
                            text);
    return summary.processed;
}

void StakeCommands::refresh(bool updateRows, bool scrollToEnd)
{
    // The status panel is rewritten only when the count changed; the grid refresher is optional.
    showStatusCount(stakeCount(), false);
    if (m_gridRefresher)
        m_gridRefresher(updateRows, scrollToEnd);
}

void StakeCommands::showStatusCount(int stakes, bool force)
{
    // force rewrites the panel even when the count is unchanged.
    if (!force && stakes == m_shownCount)
        return;
    m_shownCount = stakes;
    m_ws.host().setStatusText(kStakesPanel, stakesCountText(stakes));
}

}  // namespace zircon
