/*
 * Implements the main window's systems commands over a SystemsTab, its SystemsModel rows and the
 * catalogue reached through the CatalogueAccess made here. load() fills the rows from the
 * catalogue, marks the user's systems and the downloaded ones, and fetches outdated local copies
 * again. It then merges in the systems that exist only as local files. download, add, properties,
 * remove and play work from the tab's current or selected rows and update the model in place.
 * m_keys.systemsEnabled gates most commands and decides whether the page is in the page control;
 * toggle() stores it in the form state.
 */
#include "ui/systems/SystemsCommands.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>

#include <algorithm>

#include "core/Error.h"
#include "core/Format.h"
#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/CatalogueAccess.h"
#include "shell/SystemStakes.h"
#include "shell/Workspace.h"
#include "systems/SystemFolder.h"
#include "systems/SystemLines.h"
#include "systems/SystemPlay.h"
#include "ui/main/ActionSet.h"
#include "ui/scripts/TFormCatalogueUser.h"
#include "ui/stakes/TFormMulti.h"
#include "ui/systems/SystemsModel.h"
#include "ui/systems/SystemsTab.h"
#include "ui/systems/TFormSystem.h"
#include "ui/systems/TFormWheel.h"
#include "ui/widgets/DialogRunner.h"

namespace zircon {

SystemsCommands::SystemsCommands(Workspace& ws, SystemsTab& tab, QTabWidget& pages, MainFormKeys& keys, int language,
                                 QWidget* dialogParent)
    : m_ws(ws),
      m_tab(tab),
      m_pages(pages),
      m_keys(keys),
      m_language(language),
      m_parent(dialogParent),
      m_access(std::make_unique<CatalogueAccess>(ws))
{
}

SystemsCommands::~SystemsCommands() = default;

QStringList SystemsCommands::menuOrder()
{
    // Entries of "-" separate the groups of the page's menu.
    return {QStringLiteral("SystemsOn"),     QStringLiteral("-"),          QStringLiteral("SystemsRefresh"),
            QStringLiteral("SystemsDownload"), QStringLiteral("-"),        QStringLiteral("SystemsAdd"),
            QStringLiteral("SystemsProp"),   QStringLiteral("SystemsDel"), QStringLiteral("-"),
            QStringLiteral("SystemBuild"),   QStringLiteral("-"),          QStringLiteral("SystemStakeAll"),
            QStringLiteral("SystemStakeFilter")};
}

QString SystemsCommands::systemsDir() const
{
    return systemsDirectory(m_ws.paths().dir);
}

void SystemsCommands::addTo(ActionSet& actions)
{
    // The commands share these checks; canPlay also needs combinations in the list and open
    // stakes.
    auto shown = [this] { return m_keys.systemsEnabled; };
    auto canPlay = [this, shown] { return shown() && m_ws.combs().list().count() > 0 && m_ws.stakes().isOpen(); };
    // Ctrl+J stays with "ScriptOpen", whose key it has long been: the
    // switch has none, so one key never names two commands.
    actions.add({"SystemsOn", ZT("Системная игра"), ZT("Включить или выключить список систем"), QKeySequence(), {},
                 [this] { toggle(); }, shown});
    actions.add({"SystemsRefresh", ZT("Обновить"), ZT("Перезагрузить список с сервера"), QKeySequence(), shown,
                 [this] { load(); }, {}});
    // Download needs a selection. Properties and delete need a current row, and delete only one
    // that is marked as the user's.
    actions.add({"SystemsDownload", ZT("Загрузить"), ZT("Загрузить выделенные системы"), QKeySequence(),
                 [this, shown] { return shown() && !m_tab.selectedRows().empty(); }, [this] { download(); }, {}});
    actions.add({"SystemsAdd", ZT("Добавить"), ZT("Добавить свою систему в список"), QKeySequence(), shown,
                 [this] { add(); }, {}, kOpensDialog});
    actions.add({"SystemsProp", ZT("Свойства"), ZT("Просмотр / редактирование свойств системы"), QKeySequence(),
                 [this, shown] { return shown() && m_tab.currentRow(); }, [this] { properties(); }, {}});
    actions.add({"SystemsDel", ZT("Удалить"), ZT("Удалить свои системы из списка"), QKeySequence(),
                 [this, shown] { return shown() && m_tab.currentRow() && m_tab.currentRow()->mine; },
                 [this] { remove(); }, {}});
    actions.add({"SystemBuild", ZT("Построить систему"),
                 ZT("Построить систему (покрытие) для заданного количества чисел и сохранить её на компьютере"),
                 QKeySequence(), {}, [this] { buildWheel(); }, {}, kOpensDialog});
    // The captions begin with a Latin capital C, as they always have. The
    // play and the properties read a file or the catalogue first and may end
    // in an error box instead of their dialog: no "..." on them.
    actions.add({"SystemStakeAll", ZT("Cистемная игра по списку системы"),
                 ZT("Системная игра по всем комбинациям выбранной системы (даже если их нет в списке комбинаций)"),
                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J), canPlay,
                 [this] { play(SystemPlayMode::WholeSystem); }, {}});
    actions.add({"SystemStakeFilter", ZT("Cистемная игра по списку комбинаций"),
                 ZT("Системная игра только по комбинациям, которые есть и в системе и в списке комбинаций"),
                 QKeySequence(Qt::ALT | Qt::Key_J), canPlay, [this] { play(SystemPlayMode::Filter); }, {}});
    // Activating a row triggers SystemsProp through the action set instead of calling properties()
    // directly. The hook keeps a reference to actions, so the action set must outlive the tab's
    // use of the hook.
    m_tab.setRowActivatedHook([&actions] { actions.trigger(QStringLiteral("SystemsProp")); });
}

void SystemsCommands::showPage(bool shown)
{
    // The page is added or removed only when its state differs, so it is never added twice.
    const int at = m_pages.indexOf(&m_tab);
    if (shown && at < 0)
        m_pages.addTab(&m_tab, tr("Системы"));
    else if (!shown && at >= 0)
        m_pages.removeTab(at);
}

void SystemsCommands::applyStoredVisibility(bool quietWithoutHost)
{
    showPage(m_keys.systemsEnabled);
    // quietWithoutHost is passed on, so a load without a configured catalogue only lists the local
    // files.
    if (m_keys.systemsEnabled)
        load(quietWithoutHost);
}

void SystemsCommands::toggle()
{
    m_keys.systemsEnabled = !m_keys.systemsEnabled;
    storeMainFormToggle(m_ws.formState(), mainform::kSystemsEnabled, m_keys.systemsEnabled);
    showPage(m_keys.systemsEnabled);
    if (!m_keys.systemsEnabled) {
        // Switching off empties the list instead of keeping stale rows.
        m_tab.model()->setRows({});
        return;
    }
    load();
    // Switching on loads the list first and then brings the page to the front.
    m_pages.setCurrentWidget(&m_tab);
}

void SystemsCommands::refreshDownloaded()
{
    // The loop runs over a copy because setDownloaded changes the model's rows. Placeholder rows
    // (id -1) and local rows are skipped.
    for (const SystemRow& row : std::vector<SystemRow>(m_tab.model()->rows()))
        if (row.record.id > 0 && !row.local)
            m_tab.model()->setDownloaded(row.record.id, systemDownloaded(systemsDir(), row.record));
    // Local-only files are then merged in, which may replace the rows again.
    listLocalSystems();
}

void SystemsCommands::listLocalSystems()
{
    // The systems on this computer are listed whether or not the catalogue
    // answers: a system built here is never in it, and one fetched earlier
    // still plays when the catalogue is away.
    std::vector<SystemRow> rows;
    std::vector<SystemRecord> listed;
    // Catalogue rows keep their order and local rows are dropped. The local ones are rebuilt from
    // the folder, taking whatever is not in `listed`.
    for (const SystemRow& row : m_tab.model()->rows())
        if (!row.local) {
            rows.push_back(row);
            listed.push_back(row.record);
        }
    // `before` refers to the model's current rows, which stay untouched until setRows below.
    const std::vector<SystemRow>& before = m_tab.model()->rows();
    for (SystemRecord& r : unlistedLocalSystems(systemsDir(), listed)) {
        SystemRow row;
        row.local = true;
        row.downloaded = true;
        row.record = std::move(r);
        rows.push_back(std::move(row));
    }
    // Rows are compared on locality, id, numbers, block, size and created time; when all of these
    // match, the model is left alone.
    const bool same = rows.size() == before.size()
                      && std::equal(rows.begin(), rows.end(), before.begin(), [](const SystemRow& a, const SystemRow& b) {
                             return a.local == b.local && a.record.id == b.record.id && a.record.nums == b.record.nums
                                    && a.record.block == b.record.block && a.record.csize == b.record.csize
                                    && a.record.created == b.record.created;
                         });
    if (!same)
        m_tab.model()->setRows(std::move(rows));
}

void SystemsCommands::load(bool quietWithoutHost)
{
    // Only the id is kept, because the row pointer points into rows that are cleared next.
    const SystemRow* current = m_tab.currentRow();
    const int keep = current ? current->record.id : 0;
    // The scoped busy object is held for the rest of the function, including the early return and
    // the error paths.
    BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Загрузка списка систем..."));
    m_tab.model()->setRows({});
    SystemsCatalogue catalogue = m_access->systems(m_language);
    // Without a configured catalogue and with quietWithoutHost set, nothing is asked and no error
    // is shown; only local files are listed.
    if (!catalogue.configured() && quietWithoutHost) {
        listLocalSystems();
        return;
    }
    std::vector<SystemRow> rows;
    // list() sets answered. If an exception occurs or the value stays false, a placeholder row is
    // added below.
    bool answered = false;
    try {
        const QString mail = catalogue.identity().userMail;
        for (SystemRecord& r : catalogue.list(&answered)) {
            SystemRow row;
            // A row is the user's when ownedBy matches the mail of the catalogue identity.
            row.mine = r.ownedBy(mail);
            row.downloaded = systemDownloaded(systemsDir(), r);
            row.record = std::move(r);
            rows.push_back(std::move(row));
        }
    } catch (const std::exception& e) {
        const QString text = fmt(tr("Ошибка загрузки списка систем!\r\r%s"), errorText(e));
        // An installed failure sink takes the message in place of the error box.
        if (m_failureSink)
            m_failureSink(text);
        else
            m_ws.host().showMessage(MessageKind::Error, text);
    }
    if (!answered) {
        SystemRow placeholder;
        // Id -1 marks the placeholder; refreshDownloaded and download skip ids that are not
        // positive.
        placeholder.record.id = -1;
        placeholder.record.title = tr("Список систем не доступен!");
        rows.push_back(placeholder);
    }
    // A local copy whose time is not the catalogue's created time holds an
    // older version of the system: it is fetched again at once.
    for (const SystemRow& row : rows) {
        // A row is skipped when it is not downloaded, when its file is current, or when
        // holdDataDir fails. Each failed fetch shows its own error, and the loop goes on.
        if (!row.downloaded || systemFileCurrent(systemsDir(), row.record) || !m_ws.holdDataDir())
            continue;
        try {
            storeSystemFile(systemsDir(), row.record, catalogue.download(row.record));
        } catch (const std::exception& e) {
            m_ws.host().showMessage(MessageKind::Error,
                                    fmt(tr("Ошибка загрузки системы #%d!\r\r%s"), row.record.id, errorText(e)));
        }
    }
    m_tab.model()->setRows(std::move(rows));
    refreshDownloaded();
    // The earlier current system is selected again by its id.
    if (keep > 0)
        m_tab.selectId(keep);
}

void SystemsCommands::download()
{
    // The data folder must be held before any file is written.
    if (!m_ws.holdDataDir())
        return;
    std::vector<SystemRecord> chosen;
    // The records are copied now because refreshDownloaded below may replace the rows these
    // pointers refer to. Only catalogue systems with a positive id are fetched.
    for (const SystemRow* row : m_tab.selectedRows())
        if (!row->local && row->record.id > 0)
            chosen.push_back(row->record);
    SystemsCatalogue catalogue = m_access->systems(m_language);
    for (const SystemRecord& r : chosen) {
        // There is one busy scope per system, so the message names the system being fetched. A
        // failure is reported, and the next system is still tried.
        BusyScope busy(m_ws.busyState(), m_ws.host(), fmt(tr("Загрузка \"%s\"..."), r.title));
        try {
            storeSystemFile(systemsDir(), r, catalogue.download(r));
            refreshDownloaded();
            // A fetched system is deselected, so a retry covers only the ones that failed.
            m_tab.deselectId(r.id);
        } catch (const std::exception& e) {
            m_ws.host().showMessage(MessageKind::Error,
                                    fmt(tr("Ошибка загрузки системы #%d!\r\r%s"), r.id, errorText(e)));
        }
    }
}

bool SystemsCommands::ensureUser()
{
    // A name and mail are asked for only when the identity has no user; Cancel ends the command.
    CatalogueIdentity id = m_access->identity();
    if (id.hasUser())
        return true;
    TFormCatalogueUser dialog(id.userName, id.userMail, m_ws.host(), m_parent);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    // The command goes on only when storeUser succeeds.
    return m_access->storeUser(dialog.name(), dialog.mail());
}

bool SystemsCommands::save(SystemRecord record, const QStringList& lines, const char* failureText)
{
    record.combinations = lines;
    // This is checked before saving: only a system already on this computer gets its file
    // rewritten.
    const bool wasDownloaded = systemDownloaded(systemsDir(), record);
    BusyScope busy(m_ws.busyState(), m_ws.host(), fmt(tr("Сохранение \"%s\"..."), record.title));
    try {
        // The catalogue returns the id, which is new for an added system; the row and the
        // selection use it below.
        record.id = m_access->systems(m_language).save(record);
        // The own copy on this computer follows the edit; the next list
        // gives it the catalogue's created time.
        if (wasDownloaded && m_ws.holdDataDir())
            storeSystemFile(systemsDir(), record, validatedSystemLines(lines, record.nums, record.csize));
    } catch (const std::exception& e) {
        m_ws.host().showMessage(MessageKind::Error, fmt(tr(failureText), errorText(e)));
        return false;
    }
    SystemRow row;
    row.mine = true;
    row.record = record;
    // The row keeps no combinations; they are read again from the catalogue or from the file when
    // needed.
    row.record.combinations.clear();
    row.downloaded = systemDownloaded(systemsDir(), record);
    // putRow followed by selectId makes the saved system the current one.
    m_tab.model()->putRow(row);
    m_tab.selectId(record.id);
    return true;
}

void SystemsCommands::add()
{
    if (!ensureUser())
        return;
    // The identity is read again after ensureUser, which may just have stored the user.
    const CatalogueIdentity id = m_access->identity();
    SystemRecord record;
    record.author = id.userName;
    record.authorMail = id.userMail;
    TFormSystem dialog(m_ws.host(), record, false, m_parent);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const SystemRecord edited = dialog.record();
    // The result of save is not used, because save reports its own errors.
    save(edited, edited.combinations, ZT("Ошибка добавления системы!\r\r%s"));
}

void SystemsCommands::properties()
{
    const SystemRow* row = m_tab.currentRow();
    if (!row)
        return;
    SystemRecord record = row->record;
    const bool own = row->mine;
    // Local systems never go to the catalogue. A file that cannot be opened ends the command with
    // an error box.
    if (row->local) {
        // A file of this computer: its lines are shown as they are, read only.
        QFile file(QDir(systemsDir()).filePath(systemFileName(record.nums, record.block, record.id)));
        if (!file.open(QIODevice::ReadOnly)) {
            m_ws.host().showMessage(MessageKind::Error, fmt(tr("Не удалось открыть файл \"%s\"!"),
                                                            QDir::toNativeSeparators(file.fileName())));
            return;
        }
        record.combinations = systemFileLines(file.readAll());
        TFormSystem dialog(m_ws.host(), record, true, m_parent);
        runDialog(dialog);
        return;
    }
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), fmt(tr("Загрузка \"%s\"..."), record.title));
        try {
            record.combinations = m_access->systems(m_language).download(record);
        } catch (const std::exception& e) {
            m_ws.host().showMessage(MessageKind::Error,
                                    fmt(tr("Ошибка загрузки системы #%d!\r\r%s"), record.id, errorText(e)));
            return;
        }
    }
    // Someone else's system opens read only, and an accepted dialog then saves nothing.
    TFormSystem dialog(m_ws.host(), record, !own, m_parent);
    if (runDialog(dialog) != QDialog::Accepted || !own)
        return;
    const SystemRecord edited = dialog.record();
    save(edited, edited.combinations, ZT("Ошибка изменения системы!\r\r%s"));
}

void SystemsCommands::remove()
{
    const SystemRow* row = m_tab.currentRow();
    if (!row)
        return;
    if (!row->mine) {
        m_ws.host().showMessage(MessageKind::Error, tr("Вы можете удалять только свои системы!"));
        return;
    }
    // The record is copied because it is still needed after removeId drops the row.
    const SystemRecord record = row->record;
    if (!m_ws.host().showMessage(MessageKind::Question,
                                 fmt(tr("Вы действительно хотите удалить систему \"%s\"?"), record.title), true))
        return;
    BusyScope busy(m_ws.busyState(), m_ws.host(), fmt(tr("Удаление \"%s\"..."), record.title));
    try {
        m_access->systems(m_language).remove(record);
    } catch (const std::exception& e) {
        m_ws.host().showMessage(MessageKind::Error, fmt(tr("Ошибка удаления системы!\r\r%s"), errorText(e)));
        return;
    }
    // The local file is removed only after the catalogue removal succeeds; a failed removal leaves
    // both in place.
    if (m_ws.holdDataDir())
        removeSystemFile(systemsDir(), record);
    m_tab.model()->removeId(record.id);
}

void SystemsCommands::play(SystemPlayMode mode)
{
    const std::optional<SystemStakePlan> plan = prepareSystemStakes(m_ws, mode);
    // When there is no plan, the command ends here without a message of its own.
    if (!plan)
        return;
    TFormMulti dialog(m_ws.host(), m_parent);
    dialog.setEntry(plan->entry);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    // The stakes are made with the entry as edited in the dialog, not the one the plan started
    // with.
    makeSystemStakes(m_ws, *plan, dialog.entry());
}

void SystemsCommands::buildWheel()
{
    const CombList& list = m_ws.combs().list();
    // The wheel dialog starts from the count of numbers that systemChosenNumbers finds in the
    // combinations list.
    const int numbers = static_cast<int>(systemChosenNumbers(list.data(), list.count()).size());
    TFormWheel dialog(m_ws, numbers, m_parent);
    // A wheel saved from the dialog refreshes the downloaded marks and the local rows at once.
    dialog.setSavedHook([this] { refreshDownloaded(); });
    runDialog(dialog);
}

}  // namespace zircon
