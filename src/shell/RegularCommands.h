#pragma once
// The regulars of one working session and every operation on them that is not
// about a widget: loading and saving the tables file while the tab is shown,
// creating, deleting, one stake and the replay over past draws, each with its
// busy state, status text and messages. The tab "Регуляры" binds to it; the
// command-line program and the tests use it directly. Stakes are made through
// the session's stakes, so they are checked and rated like every other stake.
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "stakes/Regulars.h"

namespace zircon {

class Workspace;

// One stake of a regular, before the stake dialog: the regular as it will be
// once the stake is made, and the stake.
struct RegularStakeDraft {
    int index = -1;
    RegularRecord advanced;
    StakeRecord stake;
};

class RegularCommands {
public:
    RegularCommands(Workspace& ws, Regulars& regulars);
    RegularCommands(const RegularCommands&) = delete;
    RegularCommands& operator=(const RegularCommands&) = delete;

    Regulars& regulars() { return m_regulars; }
    const Regulars& regulars() const { return m_regulars; }

    // The tab's visibility (`TabTables`). Hidden, the array is empty and the
    // file is neither read nor written.
    bool shown() const { return m_shown; }
    // Hiding empties the array (and the list); the caller loads the file
    // after showing it.
    void setShown(bool shown);

    // Reads the file when the tab is shown: status "Загрузка файла
    // регулярных ставок..."; a failure is shown ("Ошибка чтения файла
    // регулярных ставок!\r\r%s") and the regulars read before it stay (the
    // file is then not written over). The list refreshes in any case.
    bool load();
    // Rewrites the file when the tab is shown, under the data directory's
    // hold: status "Сохранение файла регулярных ставок..."; a failure is
    // shown ("Ошибка записи в файл регулярных ставок!\r\r%s").
    bool save();

    // The list's part of a refresh: after every change, load and save.
    void setView(std::function<void()> refresher) { m_view = std::move(refresher); }

    // "TablesAdd" after the dialog: the regulars the draft makes for the
    // combinations selected in the list (positions in list order), appended
    // and saved. A taken comment or a constant start without numbers is
    // shown and nothing changes; so is a failed save.
    bool create(const RegularDraft& draft, const std::vector<ListedComb>& selected);
    // "TablesDel": the regulars at these rows after the standard deletion
    // question (`ask`); status "Удаление регулярных ставок...". A failed
    // save leaves the array as it was.
    bool remove(const std::vector<int>& rows, bool ask = true);

    // "TablesStakeAdd", before the dialog: the regular at `row` advanced on
    // a copy with the current draws offset, and its stake for the next draw.
    // nullopt after a failure, which is shown.
    std::optional<RegularStakeDraft> prepareStake(int row);
    // After the dialog's OK: the advanced regular is stored and saved, then
    // `stake` is added for `draws` draws, checked and rated. A failed save
    // adds no stake; a failed addition puts the regular back (and saves it
    // again). Returns whether the stake was added.
    bool commitStake(const RegularStakeDraft& draft, const StakeRecord& stake, int draws);

    // The largest test count: the archive's draws minus 1.
    int maxTestCount() const;
    // "TablesStakeTest" after the count: the regulars at `rows` replayed over
    // the latest `k` draws (status "Создание ставок по регулярным табличным
    // ставкам..."), the refresh of all views held back while the offset
    // moves, the offset back afterwards, the file saved, and the stakes
    // checked and rated when the last addition succeeded. nullopt when
    // refused before anything moved.
    std::optional<RegularTestResult> test(const std::vector<int>& rows, int k);

private:
    void refreshView();
    bool saveOrRestore(std::vector<RegularRecord> previous);

    Workspace& m_ws;
    Regulars& m_regulars;
    bool m_shown = true;
    std::function<void()> m_view;
};

}  // namespace zircon
