#pragma once
// The long-lived state of one working session: the data directory and its
// files, the draw archive with its offset, the settings and form-state files,
// the exclusive hold on the stakes file, and the busy and progress state.
// The main window owns one and binds it to widgets; the command-line program
// and the tests build their own. Every operation that is not about a widget is
// a method here, and reports to the user only through the host.
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/DataDir.h"
#include "core/DrawArchive.h"
#include "core/DrawCsv.h"
#include "core/ExclusiveFile.h"
#include "core/IniStore.h"
#include "core/host/BusyState.h"
#include "core/host/Host.h"
#include "core/host/Progress.h"
#include "shell/CombCommands.h"
#include "shell/RegularCommands.h"
#include "shell/ScriptEngine.h"
#include "shell/StakeCommands.h"
#include "shell/WorkingScript.h"
#include "stakes/Ratings.h"
#include "stats/Prefetch.h"
#include "stats/TStatList.h"

namespace zircon {

struct ShreddingSettings {
    std::array<QString, 3> formulas;  // Formula1..Formula3
    std::array<int, 3> digits{};      // Formula1Digits..Formula3Digits, 1..5
};

// The main status bar's panel of the rating's row count.
inline constexpr int kRatingsPanel = 5;

class Workspace {
public:
    Workspace(const QString& dataDir, Host& host);
    // A workspace that runs passes of a back-test beside the run's own: it
    // reads the data directory `paths` names (prefetch files, favourites,
    // systems) but writes only the files `paths` puts elsewhere (its stakes,
    // start-list cache), and leaves the data directory's shared state (the
    // shredding columns' files, stale temporary files) alone.
    Workspace(const DataPaths& paths, Host& host, bool passWorker);
    // Forgets where the shredding columns of this data directory live.
    ~Workspace();

    Host& host() { return m_host; }
    const DataPaths& paths() const { return m_paths; }
    DrawArchive& archive() { return m_archive; }
    const DrawArchive& archive() const { return m_archive; }
    BusyState& busyState() { return m_busy; }
    bool busy() const { return m_busy.busy(); }
    Progress& progress() { return m_progress; }
    IniStore& settings() { return m_settings; }
    IniStore& formState() { return m_formState; }

    // The combination list with its undo copy and applied filters.
    CombCommands& combs() { return m_combs; }
    const CombCommands& combs() const { return m_combs; }

    // The statistic registry, bound to the archive for the whole run.
    TStatList& statList() { return m_statList; }
    const TStatList& statList() const { return m_statList; }
    // Reads the engine settings, the generation settings and the shredding
    // formulas from the settings file; a failure is shown and the defaults stay.
    bool loadEngineSettings();
    // Writes them back; a failure is shown and nothing is lost in memory.
    bool saveEngineSettings();
    // Rebuilds the registry from the settings, keeping the user's captions and
    // favourites through the method-list file.
    void rebuildRegistry();
    // Writes the favourites, the list options and the captions into the
    // method-list file; a failure is shown and false returned.
    bool saveFilterList();
    // Takes the settings dialog's result: saves it, rebuilds the registry and
    // refreshes every view. Returns the groups whose prefetch files went stale
    // (matrix, channels, segments) so they are rebuilt.
    std::set<int> applyConfig(const TConfigData& config);
    // The three shredding formulas and their digit counts as the registry
    // holds them, and the dialog's result taken in their place: the values
    // are set (formulas as typed), the "SHREDDING" section is saved (a failure
    // is shown and the new values stay in force), the prefetch files of the
    // shredding group are rebuilt and the registry is rebuilt, so new
    // instances and the display names use the new formulas. Returns whether
    // the settings file was written.
    ShreddingSettings shreddingSettings() const;
    bool applyShredding(const ShreddingSettings& settings);

    // Comparison with the full set ("PrefetchsEnabled"): the files are opened
    // and built only while it is on, or when a caller forces them.
    bool prefetchsEnabled() const { return m_prefetchsEnabled; }
    void setPrefetchsEnabled(bool on) { m_prefetchsEnabled = on; }
    // The prefetch file of a registry item with a norm, built when missing or
    // implausible (behind the progress window). nullopt without a norm, when
    // stopped, or after a failure, which is shown.
    std::optional<PrefetchSource> openPrefetch(int methodIndex);
    // Builds the missing files of every method with a norm and rebuilds the
    // existing ones of the groups in `groupMask` (bit g for group g); does
    // nothing unless forced or prefetching is on. Failures are shown.
    PrefetchFilesReport createPrefetchFiles(bool force, uint32_t groupMask);
    // How many files of methods with a norm are missing or stale now.
    int missingPrefetchFiles() const;
    // The section name of the captions in the method-list file.
    QString languageName() const;

    // The data directory's hold: the stakes file taken for this process
    // alone. Every command that writes any file of the data directory takes
    // it first, so two writers never read, change and replace the same file
    // over each other; read-only commands read without it. Taking it also
    // removes what killed writes of this program left behind. On failure shows
    // the exclusive-access message and returns false. Holding it already
    // answers true.
    bool holdDataDir();
    bool holdsDataDir() const { return m_stakesFile.isOpen() && !m_stakesFile.readOnly(); }
    // Start-up: takes the data directory's hold (above); the program ends
    // when it cannot. Once taken, the stakes check the file (a failure there
    // also returns false).
    bool openStakesFile();
    // The stakes file opened for reading only, without the hold: nothing is
    // repaired, moved or rewritten. A missing file reads as empty.
    bool openStakesForReading();
    void closeStakesFile();
    ExclusiveFile& stakesFile() { return m_stakesFile; }
    // The stakes over the held stakes file.
    StakeCommands& stakes() { return m_stakes; }

    // The rating ("Zircon_5x69.lrt"), with its row count in status panel
    // kRatingsPanel: every stake a check of the held stakes
    // file checks is counted into it, and after such a check it is sorted
    // and saved.
    Ratings& ratings() { return m_ratings; }
    const Ratings& ratings() const { return m_ratings; }
    int ratingsSortColumn() const { return m_ratingsSortColumn; }
    bool ratingsDescending() const { return m_ratingsDescending; }
    int ratingsEffMode() const { return m_ratingsEffMode; }
    void setRatingsEffMode(int mode) { m_ratingsEffMode = mode; }
    // The level below which an adjusted p-value reads "better than chance"
    // (the rating's verdicts and a test's report); the window sets it from its keys.
    double significanceLevel() const { return m_significanceLevel; }
    void setSignificanceLevel(double level)
    {
        if (validSignificanceLevel(level))
            m_significanceLevel = level;
    }
    // Start-up, after the stakes file: reads the rating and sorts it with the
    // current column and direction, which saves it. A failure is shown
    // ("Ошибка чтения файла рейтинга!\r\r%s"); the rows read stay, but the
    // file is not written over until the rating is recomputed.
    bool loadRatings();
    // The rating as the next start counts it: the rating file and, where a
    // script run that did not end left its journal, the stakes it had
    // checked beyond the file, in the order the start saves them. Reads
    // only (the stakes file opened for reading when no other is): the file
    // and the journal stay for the start. Throws what reading the rating or
    // the stakes file throws.
    void readCountedRatings(Ratings& ratings);
    // Rewrites the file under the data directory's hold; a failure is shown.
    bool saveRatings();
    // Sorts by the column and direction, remembers them, saves.
    bool sortRatings(int column, bool descending);
    // A script run's rating: from beginScriptRatings() to endScriptRatings()
    // the checks count into the rating in memory and the file is written
    // once, at the end, while the ratings journal (written durably here with
    // `firstRecord`, the first stake the run may check) says what the file
    // lacks; loadRatings() counts it in after a run that was killed. Without
    // a loaded rating, or when the journal cannot be written, every check
    // saves as before. flushScriptRatings() writes the rating now (before a
    // script line empties the stakes file) and marks `firstRecord` anew.
    void beginScriptRatings(int firstRecord);
    void flushScriptRatings();
    void markScriptRatings(int firstRecord);
    void endScriptRatings();
    bool scriptRatingsDeferred() const { return m_ratingsDeferred; }
    // "RatingsRefresh": with `ask` and rows in the rating the user confirms
    // first; the rating is rebuilt from the stakes file and taken only when
    // the whole file was read, then sorted and saved.
    bool recomputeRatings(bool ask = true);
    // The list's sort column and direction as the stored window state gives
    // them, before the rating is loaded (which sorts by them).
    void setRatingsSortState(int column, bool descending)
    {
        m_ratingsSortColumn = column;
        m_ratingsDescending = descending;
    }
    // "RatingsToScript": the script lines of these rating rows, in the order
    // given; a row that gives none is shown with its key and left out.
    QStringList ratingScriptLines(const std::vector<int>& rows);
    // "RatingsExport": the rating as a CSV file; a failure is shown.
    bool exportRatings(const QString& path);
    // The list's part of a refresh: called after every save and recompute.
    void setRatingsView(std::function<void()> refresher) { m_ratingsView = std::move(refresher); }

    // The regulars ("Zircon_5x69.ltb") and their commands. They are read
    // and written only while their tab is shown (`TabTables`).
    Regulars& regulars() { return m_regulars; }
    const Regulars& regulars() const { return m_regulars; }
    RegularCommands& regularCommands() { return m_regularCommands; }
    const RegularCommands& regularCommands() const { return m_regularCommands; }
    // The replay of the regulars moves the offset without rebuilding views.
    void setRegularsTestRunning(bool running) { m_regularsTestRunning = running; }
    bool regularsTestRunning() const { return m_regularsTestRunning; }

    // The working script ("Zircon_5x69.lss"), rewritten after every change.
    WorkingScript& script() { return m_script; }
    const WorkingScript& script() const { return m_script; }
    // Runs scripts: forecasts and tests.
    ScriptEngine& scriptEngine() { return m_scriptEngine; }

    // Reads the archive file; a failure is shown and the list refreshed.
    bool loadArchive();

    // Archive commands. Each saves the archive at once; when the save fails
    // the message is shown and the archive keeps its previous content.
    bool addDraw(const TDraw& draw);
    bool replaceDraw(int index, const TDraw& draw);
    // Deletes the draws shown at these rows (newest first), after the
    // confirmation question. Rows, not draw numbers, name the records, so
    // draws that share a number are deleted exactly as selected.
    bool deleteDrawRows(const std::vector<int>& rows);
    // Appends the draws of a CSV file and tells how many were added and how
    // many lines were skipped; nothing is appended when the file cannot be read.
    std::optional<CsvImportResult> importDrawsCsv(const QString& file, bool tellUser = true);
    // Writes the archive as a CSV file; returns the number of draws written.
    std::optional<int> exportDrawsCsv(const QString& file);

    // Sets the draws offset; when it changed, refreshes the list and every view.
    bool setDrawsOffset(int offset);

    // The texts of status panels 0..2: archive size, next draw number, the
    // numbers of the draw that follows the current one.
    std::array<QString, 3> drawStatusTexts() const;

    // The draws list refreshes on every archive change (forced after a save).
    void setDrawsListRefresher(std::function<void(bool force)> refresher) { m_listRefresher = std::move(refresher); }
    // Views join the refresh-all-views step in the order they register.
    void addViewRefresher(std::function<void(bool force)> refresher) { m_viewRefreshers.push_back(std::move(refresher)); }
    void refreshDrawsList(bool force);
    // Rebuilds every registered view; does nothing while a script or the
    // replay of the regulars runs.
    void refreshAllViews(bool force);
    void setScriptRunning(bool running) { m_scriptRunning = running; }
    bool scriptRunning() const { return m_scriptRunning; }

    // Shows a failure the usual way: the operation's message, an empty line
    // and the failure's text.
    void showFailure(const QString& operationMessage, const QString& failure);

private:
    bool storeArchive(TDrawsArray draws);
    // Tells the shredding methods where their value columns live, beside
    // their prefetch files: a filter reads a current column there instead
    // of building it, and keeps the one it built only while this process
    // holds the data directory.
    void noteShreddingColumns(bool forget = false);

    Host& m_host;
    DataPaths m_paths;
    BusyState m_busy;
    Progress m_progress;
    DrawArchive m_archive;
    TStatList m_statList;
    IniStore m_settings;
    IniStore m_formState;
    ExclusiveFile m_stakesFile;
    CombCommands m_combs;
    StakeCommands m_stakes;  // after the hold it works on, so it goes first
    Ratings m_ratings;
    bool m_ratingsLoaded = false;  // read at start-up: only then may a check's rows be saved
    bool m_ratingsDeferred = false;  // a script run saves the rating at its end
    bool m_ratingsDirty = false;     // counted into since the last save of a run
    int m_ratingsSortColumn = RatingColMean;
    bool m_ratingsDescending = true;
    int m_ratingsEffMode = 1;
    double m_significanceLevel = kDefaultSignificanceLevel;
    std::function<void()> m_ratingsView;
    Regulars m_regulars;
    RegularCommands m_regularCommands;  // after the regulars it works on
    bool m_regularsTestRunning = false;
    WorkingScript m_script;
    ScriptEngine m_scriptEngine;
    bool m_scriptRunning = false;
    std::function<void(bool)> m_listRefresher;
    bool m_prefetchsEnabled = false;
    bool m_passWorker = false;
    std::vector<std::function<void(bool)>> m_viewRefreshers;
};

// "Удалить выделенную запись?" or "Удалить все выделенные записи (всего будет
// удалено %d записи(ей))?".
QString deleteConfirmationText(int count);

}  // namespace zircon
