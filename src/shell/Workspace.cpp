/*
 * Holds a session's shared state: data paths, settings, draw archive, stakes file, ratings and the
 * statistics list, plus the refresh callbacks of the views. holdDataDir takes the data directory's
 * hold by opening the stakes file; saving the ratings and changing the working script ask for it
 * first. A configuration change saves the settings, rebuilds the registry, rebuilds the prefetch
 * files of the stale groups, and refreshes the views. During a script run the ratings can be
 * deferred: a journal on disk records the run's first stake record, checks only mark the rating
 * dirty, and flush, mark and end save it later. An archive edit builds a new draws array, stores
 * it whole, then refreshes the draws list and every view.
 */
#include "shell/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/TextCodec.h"
#include "core/Tr.h"
#include "scripts/RatingLines.h"
#include "stakes/RatingsCsv.h"
#include "stakes/RatingsJournal.h"
#include "stats/ConfigEditing.h"
#include "stats/families/ShreddingColumn.h"

namespace zircon {

// Delegates with passWorker false, which is the only case where the destructor forgets the
// shredding columns and holdDataDir removes stale temporary files.
Workspace::Workspace(const QString& dataDir, Host& host) : Workspace(DataPaths(dataDir), host, false) {}

Workspace::Workspace(const DataPaths& paths, Host& host, bool passWorker)
    : m_host(host),
      m_paths(paths),
      m_busy(host),
      m_progress(host),
      m_settings(m_paths.ini),
      m_formState(m_paths.frm),
      m_combs(*this),
      m_stakes(*this),
      m_regularCommands(*this, m_regulars),
      m_script(*this),
      m_scriptEngine(*this)
{
    m_passWorker = passWorker;
    // The statistics list reads the archive's own draws through this pointer rather than through a
    // copy.
    m_statList.setDraws(&m_archive.draws());
    // Each checked stake is added to the ratings at the moment it is checked.
    m_stakes.setRatingsHook([this](int, const StakeRecord& record) { m_ratings.addCheckedStake(record); });
    // The branch order matters: a full clear recomputes (asking first); during a deferred script
    // run a change only marks the rating dirty for flush or end to save; otherwise a loaded rating
    // is sorted again, and sortRatings also saves it.
    m_stakes.setRatingsRefresher([this](bool cleared) {
        // Deleting every stake asks whether the rating should follow.
        if (cleared)
            recomputeRatings(true);
        else if (m_ratingsDeferred)
            m_ratingsDirty = true;
        else if (m_ratingsLoaded)
            sortRatings(m_ratingsSortColumn, m_ratingsDescending);
    });
}

Workspace::~Workspace()
{
    // forget clears every shredding item's file, so nothing in ShreddingColumns still points at
    // this session's files.
    if (!m_passWorker)
        noteShreddingColumns(true);
}

bool Workspace::loadEngineSettings()
{
    BusyScope busy(m_busy, m_host, tr("Загрузка файла конфигурации..."));
    try {
        const IniFile ini = m_settings.load();
        // One parsed file feeds the generate settings, the configuration and the shredding
        // formulas; if any of them throws, the failure is shown and false returned.
        m_statList.LoadGenerateSettings(ini);
        m_statList.LoadConfig(ini);
        m_statList.LoadShredding(ini);
        return true;
    } catch (const std::exception& e) {
        showFailure(tr("Ошибка чтения файла конфигурации!\r\r%s"), errorText(e));
        return false;
    }
}

bool Workspace::saveEngineSettings()
{
    try {
        // All three sections are written within one update of the settings file.
        m_settings.update([&](IniFile& ini) {
            m_statList.SaveConfig(ini);
            m_statList.SaveGenerateSettings(ini);
            m_statList.SaveShredding(ini);
        });
        return true;
    } catch (const std::exception& e) {
        showFailure(tr("Ошибка записи файла конфигурации!\r\r%s"), errorText(e));
        return false;
    }
}

std::set<int> Workspace::applyConfig(const TConfigData& config)
{
    // Stale groups are found by comparing the old configuration with the new one, so this must run
    // before Config is replaced.
    const std::set<int> stale = staleGroups(m_statList.Config, config);
    m_statList.Config = config;
    saveEngineSettings();
    rebuildRegistry();
    // One bit per stale group: stale groups {0, 3} give mask 1 + 8 = 9. A group number must be
    // below 32 to fit.
    uint32_t mask = 0;
    for (int g : stale)
        mask |= 1u << g;
    // With no stale group, no prefetch file is rebuilt.
    if (mask)
        createPrefetchFiles(false, mask);
    refreshAllViews(true);
    return stale;
}

ShreddingSettings Workspace::shreddingSettings() const
{
    ShreddingSettings s;
    s.formulas = {m_statList.Formula1, m_statList.Formula2, m_statList.Formula3};
    s.digits = {m_statList.Formula1Digits, m_statList.Formula2Digits, m_statList.Formula3Digits};
    return s;
}

bool Workspace::applyShredding(const ShreddingSettings& settings)
{
    // The dialog offers 1..5 only; the settings file keeps no other count.
    const auto digits = [](int d) { return static_cast<uint8_t>(std::clamp(d, 1, 5)); };
    m_statList.Formula1 = settings.formulas[0];
    m_statList.Formula2 = settings.formulas[1];
    m_statList.Formula3 = settings.formulas[2];
    m_statList.Formula1Digits = digits(settings.digits[0]);
    m_statList.Formula2Digits = digits(settings.digits[1]);
    m_statList.Formula3Digits = digits(settings.digits[2]);
    bool saved = true;
    {
        BusyScope busy(m_busy, m_host, tr("Сохранение файла конфигурации..."));
        try {
            m_settings.update([&](IniFile& ini) { m_statList.SaveShredding(ini); });
        } catch (const std::exception& e) {
            saved = false;
            showFailure(tr("Ошибка записи в файл конфигурации!\r\r%s"), errorText(e));
        }
    }
    // Runs whether or not the save succeeded, since it works from the formulas now in m_statList.
    createPrefetchFiles(false, 1u << kShreddingGroup);
    rebuildRegistry();
    return saved;
}

std::optional<PrefetchSource> Workspace::openPrefetch(int methodIndex)
{
    // Invalid indexes and methods without a norm give nothing, with no message.
    if (methodIndex < 0 || methodIndex >= m_statList.Count() || !m_statList.HasNorm(methodIndex))
        return std::nullopt;
    const QString path = m_paths.prefetchFile(m_statList.ItemCode(methodIndex));
    BusyScope busy(m_busy, m_host);
    try {
        // The progress window opens at the first status text, so an open that reports no status
        // shows no window.
        std::optional<ProgressScope> window;
        PrefetchCallbacks callbacks;
        callbacks.status = [&](const QString& text) {
            m_host.setStatusText(kProgressPanel, text);
            if (!window)
                window.emplace(m_progress, text, 100);
        };
        callbacks.progress = [&](int done, int total) {
            if (window && total > 0)
                m_progress.setPosition(static_cast<int>(static_cast<long long>(done) * 100 / total));
            // Returning false asks the open to stop when the user pressed stop.
            return !m_progress.stopRequested();
        };
        return zircon::openPrefetch(m_statList, methodIndex, path, callbacks);
    } catch (const std::exception& e) {
        m_host.showMessage(MessageKind::Error, errorText(e));
        return std::nullopt;
    }
}

PrefetchFilesReport Workspace::createPrefetchFiles(bool force, uint32_t groupMask)
{
    PrefetchFilesReport report;
    // When prefetch files are disabled, only a forced call builds them; the empty report then says
    // nothing was kept or built.
    if (!force && !m_prefetchsEnabled)
        return report;
    BusyScope busy(m_busy, m_host, tr("Создание файлов для полного набора комбинаций..."));
    try {
        // prefetchFilesToBuild also counts the files that are kept; buildPrefetchFiles returns a
        // new report, so that count is saved and put back at the end.
        const std::vector<int> items = prefetchFilesToBuild(m_statList, m_paths, groupMask, &report.kept);
        if (items.empty())
            return report;
        ProgressScope window(m_progress, tr("Создание файлов для полного набора комбинаций..."),
                             static_cast<int>(items.size()));
        PrefetchCallbacks callbacks;
        callbacks.status = [&](const QString& text) { m_progress.setText(text); };
        // Per file the callback only pumps events so the stop button can be pressed; the outer
        // callback moves the bar one step per finished file.
        callbacks.progress = [&](int, int) {
            m_host.processEvents();
            return !m_progress.stopRequested();
        };
        const int kept = report.kept;
        report = buildPrefetchFiles(m_statList, m_paths, items, callbacks, [&](int done, int) {
            m_progress.setPosition(done);
            return !m_progress.stopRequested();
        });
        report.kept = kept;
    } catch (const std::exception& e) {
        m_host.showMessage(MessageKind::Error, errorText(e));
        return report;
    }
    // Build errors are shown one by one after the progress window has closed.
    for (const QString& error : report.errors)
        m_host.showMessage(MessageKind::Error, error);
    return report;
}

int Workspace::missingPrefetchFiles() const
{
    try {
        return static_cast<int>(prefetchFilesToBuild(m_statList, m_paths, 0).size());
    } catch (const std::exception&) {
        // A failure to list the files is counted as nothing missing.
        return 0;
    }
}

QString Workspace::languageName() const
{
    return QStringLiteral("Russian");
}

void Workspace::rebuildRegistry()
{
    IniStore favourites(m_paths.favourites);
    // The current filter list is saved before RegisterAll replaces the items, and only when there
    // are items to save from.
    if (m_statList.Count() > 0)
        saveFilterList();
    m_statList.RegisterAll();
    m_statList.ShowAll();
    // Columns are noted after registration, so the new shredding items get their file paths.
    noteShreddingColumns();
    try {
        // A failure to load the favourites is shown, and the registry built above stays in place.
        m_statList.LoadFilterList(favourites.load(), true, languageName());
    } catch (const std::exception& e) {
        showFailure(tr("Ошибка загрузки списка фильтров!\r\r%s"), errorText(e));
    }
}

bool Workspace::saveFilterList()
{
    try {
        IniStore(m_paths.favourites).update(
            [&](IniFile& ini) { m_statList.SaveFilterList(ini, true, false, languageName()); });
        return true;
    } catch (const std::exception& e) {
        showFailure(tr("Ошибка сохранения списка фильтров!\r\r%s"), errorText(e));
        return false;
    }
}

QString deleteConfirmationText(int count)
{
    // One record gets the singular question; two or more get the count, e.g. 3 gives a question
    // naming 3 records.
    if (count == 1)
        return tr("Удалить выделенную запись?");
    return fmt(tr("Удалить все выделенные записи (всего будет удалено %d записи(ей))?"), count);
}

void Workspace::showFailure(const QString& operationMessage, const QString& failure)
{
    m_host.showMessage(MessageKind::Error, fmt(operationMessage, failure));
}

void Workspace::closeStakesFile()
{
    // The stakes are detached before their file closes; the columns are then noted again, so they
    // follow whether a hold remains.
    m_stakes.detach();
    m_stakesFile.close();
    noteShreddingColumns();
}

void Workspace::noteShreddingColumns(bool forget)
{
    // For each shredding item: without the hold, or when forgetting, its file is cleared; unless
    // forgetting, it then gets its path with the writable flag. Without the hold the item ends up
    // with its path and writable false.
    const bool writable = holdsDataDir();
    for (int m = 0; m < m_statList.Count(); ++m) {
        const auto& item = m_statList.Items(m);
        if (item.StatClass->group != kShreddingGroup)
            continue;
        // A hold given up takes back the leave to write.
        if (!writable || forget)
            ShreddingColumns::instance().setFile(item.Param, QString());
        if (!forget)
            ShreddingColumns::instance().setFile(
                item.Param, shreddingColumnPath(m_paths.prefetchFile(m_statList.ItemCode(m))), writable);
    }
}

bool Workspace::holdDataDir()
{
    // Taking the hold again costs nothing once it is held.
    if (holdsDataDir())
        return true;
    // Opening the stakes file is the hold. A worker takes it without cleaning up temporary files
    // or noting the columns.
    if (m_stakesFile.open(m_paths.stakes)) {
        if (m_passWorker)
            return true;
        removeStaleTempFiles(m_paths.dir);
        removeStaleTempFiles(m_paths.prefetchDir);
        noteShreddingColumns();
        return true;
    }
    // The second reason names the data directory itself: that is where the
    // program writes, wherever the program file lies.
    m_host.showMessage(MessageKind::Error,
                       fmt(tr("Невозможно получить монопольный доступ к файлам данных!\r\rВозможные причины данной "
                              "ошибки: \r\r1) Вы пытаетесь запустить вторую копию программы с тем же каталогом "
                              "данных. Корректная работа нескольких копий программы возможна только с разными "
                              "каталогами данных.\r\r2) Для программы нет прав на запись в каталоге данных "
                              "\"%s\".\r\rПрограмма будет закрыта!"),
                           QDir::toNativeSeparators(m_paths.dir)));
    return false;
}

bool Workspace::openStakesFile()
{
    // Stakes are attached only under the hold, and the ratings are read only after the stakes are
    // in place.
    if (!holdDataDir() || !m_stakes.attach())
        return false;
    // A rating that cannot be read is told; the stakes still work.
    loadRatings();
    return true;
}

void Workspace::readCountedRatings(Ratings& ratings)
{
    ratings.load(m_paths.ratings);
    const RatingsJournal journal(m_paths.ratingsJournal, m_paths.ratings);
    if (journal.exists()) {
        // A script run that did not end left the stakes it checked beyond
        // the file: they count as well.
        if (!m_stakes.file() && !openStakesForReading())
            throw Error(tr("Файл ставок не прочитан: рейтинг без ставок прерванного сценария."));
        if (StakesFile* stakes = m_stakes.file())
            journal.replay(ratings, *stakes);
    }
    // The rating is sorted by the stored column, direction and efficiency mode before use.
    ratings.sort(m_ratingsSortColumn, m_ratingsDescending, m_ratingsEffMode);
}

bool Workspace::loadRatings()
{
    // Set before reading, so later stake changes sort and save the rating even when this read
    // fails.
    m_ratingsLoaded = true;
    const RatingsJournal journal(m_paths.ratingsJournal, m_paths.ratings);
    const bool journalLeft = journal.exists();
    // No rating file and no journal: the rating stays empty and this counts as success.
    if (!QFileInfo::exists(m_paths.ratings) && !journalLeft)
        return true;
    {
        BusyScope busy(m_busy, m_host, tr("Загрузка файла рейтинга..."));
        try {
            readCountedRatings(m_ratings);
        } catch (const std::exception& e) {
            showFailure(tr("Ошибка чтения файла рейтинга!\r\r%s"), errorText(e));
            // On failure whatever was read is sorted and shown, but not saved.
            m_ratings.sort(m_ratingsSortColumn, m_ratingsDescending, m_ratingsEffMode);
            if (m_ratingsView)
                m_ratingsView();
            return false;
        }
    }
    // Read in the order of the stored column and direction: saved as it stands.
    const bool saved = saveRatings();
    // Once the rating is saved the journal no longer applies; one that never
    // applied goes as well.
    if (journalLeft && saved)
        journal.remove();
    return saved;
}

void Workspace::beginScriptRatings(int firstRecord)
{
    // Each run starts undeferred and clean; deferral is switched on only once the journal is
    // written.
    m_ratingsDirty = false;
    m_ratingsDeferred = false;
    // The journal needs a rating that is loaded whole and the hold; otherwise every check saves
    // the rating.
    if (!m_ratingsLoaded || !m_ratings.loadedWhole() || !holdDataDir())
        return;
    try {
        RatingsJournal(m_paths.ratingsJournal, m_paths.ratings).write(firstRecord);
        m_ratingsDeferred = true;
    } catch (const std::exception&) {
        // Without the journal every check saves the rating, as outside a run.
    }
}

void Workspace::flushScriptRatings()
{
    // Saves only when deferred and a check changed the rating, then clears the dirty mark.
    if (m_ratingsDeferred && m_ratingsDirty) {
        m_ratingsDirty = false;
        sortRatings(m_ratingsSortColumn, m_ratingsDescending);
    }
}

void Workspace::markScriptRatings(int firstRecord)
{
    if (!m_ratingsDeferred)
        return;
    try {
        // The journal is rewritten with the new first record while deferral continues.
        RatingsJournal(m_paths.ratingsJournal, m_paths.ratings).write(firstRecord);
    } catch (const std::exception&) {
        // Without the journal the rating is saved now and by every check
        // from here on.
        m_ratingsDeferred = false;
        if (std::exchange(m_ratingsDirty, false))
            sortRatings(m_ratingsSortColumn, m_ratingsDescending);
    }
}

void Workspace::endScriptRatings()
{
    if (!m_ratingsDeferred)
        return;
    m_ratingsDeferred = false;
    // Reads the dirty mark and clears it in one step.
    const bool dirty = std::exchange(m_ratingsDirty, false);
    // The journal goes only once the file holds what it spoke of.
    if (!dirty || sortRatings(m_ratingsSortColumn, m_ratingsDescending))
        RatingsJournal(m_paths.ratingsJournal, m_paths.ratings).remove();
}

bool Workspace::saveRatings()
{
    // No hold, no save: the failure was already shown by holdDataDir.
    if (!holdDataDir())
        return false;
    bool ok = true;
    {
        BusyScope busy(m_busy, m_host, tr("Сохранение файла рейтинга..."));
        try {
            m_ratings.save(m_paths.ratings);
        } catch (const std::exception& e) {
            showFailure(tr("Ошибка записи в файл рейтинга!\r\r%s"), errorText(e));
            ok = false;
        }
    }
    // The ratings view is refreshed even after a failed save, so it shows what is in memory.
    if (m_ratingsView)
        m_ratingsView();
    return ok;
}

bool Workspace::sortRatings(int column, bool descending)
{
    // Out-of-range columns are refused, and the stored column and direction stay.
    if (column < 0 || column >= kRatingColumns)
        return false;
    m_ratingsSortColumn = column;
    m_ratingsDescending = descending;
    {
        BusyScope busy(m_busy, m_host, tr("Сортировка рейтинга..."));
        m_ratings.sort(column, descending, m_ratingsEffMode);
    }
    return saveRatings();
}

bool Workspace::recomputeRatings(bool ask)
{
    StakesFile* file = m_stakes.file();
    if (!file)
        return false;
    // The question is asked only when there is accumulated rating to lose; an empty rating
    // recomputes at once.
    if (ask && !m_ratings.isEmpty()
        && !m_host.showMessage(MessageKind::Question,
                               tr("Пересчитать рейтинг только по текущим ставкам?\r\rНакопленные ранее данные по "
                                  "удаленным ставкам будут потеряны.")))
        return false;
    {
        BusyScope busy(m_busy, m_host, tr("Обновление рейтинга..."));
        try {
            m_ratings.recompute(*file);
        } catch (const std::exception& e) {
            showFailure(tr("Ошибка обновления рейтинга!\r\r%s"), errorText(e));
            return false;
        }
    }
    // After a recompute the rating counts as loaded, so later stake changes keep it sorted and
    // saved.
    m_ratingsLoaded = true;
    return sortRatings(m_ratingsSortColumn, m_ratingsDescending);
}

QStringList Workspace::ratingScriptLines(const std::vector<int>& rows)
{
    QStringList lines;
    BusyScope busy(m_busy, m_host, tr("Генерация новых строк в сценарии..."));
    for (int row : rows) {
        // Rows outside the rating are skipped without a message.
        if (row < 0 || row >= m_ratings.count())
            continue;
        // Rating keys are held in CP1251 and decoded before matching against the statistics list.
        const QString key = fromCp1251(m_ratings.rows()[size_t(row)].key);
        const RatingLine made = scriptLineFromRatingKey(key, m_statList);
        if (made.refusal == RatingLineRefusal::None)
            lines.append(made.line);
        else
            m_host.showMessage(MessageKind::Error, ratingLineRefusalText(key, made.refusal));
    }
    return lines;
}

bool Workspace::exportRatings(const QString& path)
{
    BusyScope busy(m_busy, m_host, tr("Экспорт в CSV-файл..."));
    try {
        // The current significance level is passed to the CSV export.
        exportRatingsCsv(m_ratings, path, m_significanceLevel);
        return true;
    } catch (const std::exception& e) {
        m_host.showMessage(MessageKind::Error, fmt(tr("Ошибка экспорта рейтинга в файл \"%s\"!\r\r%s"),
                                                   QDir::toNativeSeparators(path), errorText(e)));
        return false;
    }
}

bool Workspace::openStakesForReading()
{
    // With no stakes file there is nothing to read, and this counts as success.
    if (!QFileInfo::exists(m_paths.stakes))
        return true;
    if (!m_stakesFile.openForReading(m_paths.stakes)) {
        showFailure(tr("Ошибка чтения файла ставок!\r\r%s"), m_stakesFile.errorText());
        return false;
    }
    // Attaches in read mode, without taking the data directory's hold.
    return m_stakes.attach(true);
}

bool Workspace::loadArchive()
{
    bool ok = true;
    {
        BusyScope busy(m_busy, m_host, tr("Загрузка файла тиражей..."));
        try {
            const ArchiveLoadResult r = m_archive.load(m_paths.archive);
            // badRecord is zero-based and the message counts from one: badRecord 4 is reported as
            // record 5.
            if (r.badRecord >= 0) {
                ok = false;
                showFailure(tr("Ошибка чтения файла тиражей!\r\r%s"),
                            fmt(tr("Запись %d не является записью тиража; прочитано записей: %d. Файл не будет "
                                   "перезаписан, пока он не прочитан целиком."),
                                r.badRecord + 1, r.records));
            } else if (r.tornTailBytes > 0) {
                m_host.showMessage(MessageKind::Warning,
                                   fmt(tr("Файл тиражей оканчивается неполной записью (%d байт); она пропущена."),
                                       r.tornTailBytes));
            }
        } catch (const std::exception& e) {
            ok = false;
            showFailure(tr("Ошибка чтения файла тиражей!\r\r%s"), errorText(e));
        }
    }
    // The draws list and status panels are refreshed even after a failed load.
    refreshDrawsList(true);
    return ok;
}

bool Workspace::storeArchive(TDrawsArray draws)
{
    {
        BusyScope busy(m_busy, m_host, tr("Сохранение файла тиражей..."));
        try {
            m_archive.store(m_paths.archive, std::move(draws));
        } catch (const std::exception& e) {
            showFailure(tr("Ошибка записи в файл тиражей!\r\r%s"), errorText(e));
            return false;
        }
    }
    refreshDrawsList(true);
    return true;
}

bool Workspace::addDraw(const TDraw& draw)
{
    // The new archive is built on a copy of the current draws and stored whole.
    TDrawsArray draws = m_archive.draws();
    draws.push_back(draw);
    if (!storeArchive(std::move(draws)))
        return false;
    refreshAllViews(true);
    return true;
}

bool Workspace::replaceDraw(int index, const TDraw& draw)
{
    // The index is checked before the copy, so a bad index writes nothing.
    if (index < 0 || index >= m_archive.count()) {
        m_host.showMessage(MessageKind::Error, fmt(tr("Запись со индексом %d в файле данных не найдена!"), index));
        return false;
    }
    TDrawsArray draws = m_archive.draws();
    draws[static_cast<size_t>(index)] = draw;
    if (!storeArchive(std::move(draws)))
        return false;
    refreshAllViews(true);
    return true;
}

bool Workspace::deleteDrawRows(const std::vector<int>& rows)
{
    std::vector<int> indexes;
    // Rows are mapped to archive indexes, invalid rows are dropped, and the result is sorted
    // without repeats: rows mapping to {7, 3, 7} give {3, 7}.
    for (int row : rows)
        if (m_archive.rowValid(row))
            indexes.push_back(m_archive.rowToIndex(row));
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (indexes.empty())
        return false;
    if (!m_host.showMessage(MessageKind::Question, deleteConfirmationText(static_cast<int>(indexes.size())), true))
        return false;
    TDrawsArray draws;
    {
        BusyScope busy(m_busy, m_host, tr("Удаление выделенных тиражей...."));
        draws.reserve(m_archive.draws().size());
        size_t next = 0;
        // One pass over the archive: next points at the next index to drop, which works because
        // the indexes are sorted and unique.
        for (int i = 0; i < m_archive.count(); ++i) {
            if (next < indexes.size() && indexes[next] == i) {
                ++next;
                continue;
            }
            draws.push_back(m_archive.draws()[static_cast<size_t>(i)]);
        }
    }
    if (!storeArchive(std::move(draws)))
        return false;
    refreshAllViews(true);
    return true;
}

std::optional<CsvImportResult> Workspace::importDrawsCsv(const QString& file, bool tellUser)
{
    CsvImportResult result;
    // The import adds to a copy; the archive is stored only when at least one draw was added.
    TDrawsArray draws = m_archive.draws();
    {
        BusyScope busy(m_busy, m_host, fmt(tr("Импорт тиражей из файла \"%s\"..."), QFileInfo(file).fileName()));
        try {
            result = zircon::importDrawsCsv(readWholeFile(file), draws);
        } catch (const std::exception& e) {
            m_host.showMessage(MessageKind::Error, errorText(e));
            return std::nullopt;
        }
    }
    // With nothing added, no file is written, but the counts are still reported.
    if (result.added > 0 && !storeArchive(std::move(draws)))
        return std::nullopt;
    if (tellUser)
        m_host.showMessage(MessageKind::Information,
                           fmt(tr("Импорт тиражей завершен.\r\rДобавлено тиражей: %d\rПропущено строк: %d"),
                               result.added, result.skipped));
    return result;
}

std::optional<int> Workspace::exportDrawsCsv(const QString& file)
{
    {
        BusyScope busy(m_busy, m_host, fmt(tr("Экспорт тиражей в файл \"%s\"..."), QFileInfo(file).fileName()));
        try {
            // The whole CSV text is built from the draws and then written atomically.
            writeFileAtomically(file, zircon::exportDrawsCsv(m_archive.draws()));
        } catch (const std::exception& e) {
            m_host.showMessage(MessageKind::Error, errorText(e));
            return std::nullopt;
        }
    }
    // The busy text goes with the work; the end is said in its place.
    m_host.setStatusText(kProgressPanel, fmt(tr("Экспорт завершен: тиражей записано %d в файл \"%s\""),
                                             m_archive.count(), QFileInfo(file).fileName()));
    return m_archive.count();
}

bool Workspace::setDrawsOffset(int offset)
{
    // An offset the archive refuses changes nothing and refreshes nothing.
    if (!m_archive.setDrawsOffset(offset))
        return false;
    // The list is refreshed without forcing, but the views are forced, since their counts depend
    // on the offset.
    refreshDrawsList(false);
    refreshAllViews(true);
    return true;
}

std::array<QString, 3> Workspace::drawStatusTexts() const
{
    // Panels 0..2 get the archive's size, the next draw's number and the next draw's text, both at
    // the current offset.
    return {fmt(tr("Архив тиражей: %d"), m_archive.count()),
            fmt(tr("Следующий тираж: %d"), m_archive.NextDrawNumber(m_archive.drawsOffset())),
            fmt(tr("%s"), m_archive.NextDrawText(m_archive.drawsOffset()))};
}

void Workspace::refreshDrawsList(bool force)
{
    if (m_listRefresher)
        m_listRefresher(force);
    const auto texts = drawStatusTexts();
    for (int i = 0; i < 3; ++i)
        m_host.setStatusText(i, texts[static_cast<size_t>(i)]);
}

void Workspace::refreshAllViews(bool force)
{
    // While a script or the regulars test runs, view refreshes are skipped entirely.
    if (m_scriptRunning || m_regularsTestRunning)
        return;
    for (auto& refresher : m_viewRefreshers)
        refresher(force);
}

}  // namespace zircon
