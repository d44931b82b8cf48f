/*
 * Drives the online script catalogue pane: listing, downloading into the current script,
 * publishing, replacing, deleting, viewing properties, viewing ratings and rating. Each server
 * call goes through CatalogueAccess::scripts for the dialog language inside a BusyScope. A failure
 * shows an error and ends the command before anything local changes. Publish, replace and delete
 * update the pane's model directly, while a rating reloads the whole list. The pane's visibility
 * and filter live in MainFormKeys, and changing either reloads the list.
 */
#include "ui/scripts/OnlineScriptsCommands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QInputDialog>

#include "core/Error.h"
#include "core/Format.h"
#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/CatalogueAccess.h"
#include "shell/Workspace.h"
#include "ui/main/ActionSet.h"
#include "ui/scripts/OnlineScriptsModel.h"
#include "ui/scripts/OnlineScriptsPane.h"
#include "ui/scripts/TFormCatalogueUser.h"
#include "ui/scripts/TFormScriptProps.h"
#include "ui/scripts/TFormScriptRates.h"
#include "ui/widgets/DialogRunner.h"

namespace zircon {
namespace {

// These three arrays run in parallel and are indexed by rating value. Index 0 removes the user's
// own rating, and 1 to 5 set that rating.
const char* const kRateNames[6] = {"ScriptLibraryRate0", "ScriptLibraryRate1", "ScriptLibraryRate2",
                                   "ScriptLibraryRate3", "ScriptLibraryRate4", "ScriptLibraryRate5"};
const char* const kRateCaptions[6] = {ZT("Удалить оценку"), ZT("[ 1 ] - Бесполезно"), ZT("[ 2 ] - Плохо"),
                                      ZT("[ 3 ] - Удовлетворительно"), ZT("[ 4 ] - Хорошо"), ZT("[ 5 ] - Отлично")};
const char* const kRateHints[6] = {ZT("Удалить Вашу оценку"), ZT("Установить оценку \"1\""),
                                   ZT("Установить оценку \"2\""), ZT("Установить оценку \"3\""),
                                   ZT("Установить оценку \"4\""), ZT("Установить оценку \"5\"")};

// What the publish dialog edits of a listed script.
ScriptProperties propertiesOf(const CatalogueEntry& entry)
{
    // Copies only the fields the properties dialog edits. Mail, program, version and creation time
    // are not carried.
    ScriptProperties props;
    props.id = entry.id;
    props.authorName = entry.authorName;
    props.language = entry.language;
    props.universal = entry.universal;
    props.isPublic = entry.isPublic;
    props.title = entry.title;
    props.description = entry.description;
    return props;
}

QString programName()
{
    // The executable's base name without its extensions: "/opt/tool/app.bin" gives "app".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace

OnlineScriptsCommands::OnlineScriptsCommands(Workspace& ws, OnlineScriptsPane& pane, MainFormKeys& keys, int language,
                                             QWidget* dialogParent)
    : m_ws(ws),
      m_pane(pane),
      m_keys(keys),
      m_language(language),
      m_parent(dialogParent),
      m_access(std::make_unique<CatalogueAccess>(ws))
{
    // The stored filter is applied before the hook is installed, so restoring it does not start a
    // load.
    m_pane.setFilterPosition(keys.scriptLibraryFilter);
    m_pane.setFilterChangedHook([this] {
        // The new filter position is stored before the reload, so the list reads the position just
        // chosen.
        m_keys.scriptLibraryFilter = m_pane.filterPosition();
        load();
    });
}

OnlineScriptsCommands::~OnlineScriptsCommands() = default;

QStringList OnlineScriptsCommands::menuOrder()
{
    return {QStringLiteral("ScriptLibraryRefresh"), QStringLiteral("ScriptLibraryDownload"), QStringLiteral("-"),
            QStringLiteral("ScriptLibraryUpload"),  QStringLiteral("ScriptLibraryReplace"),  QStringLiteral("ScriptLibraryDelete"),
            QStringLiteral("-"),                    QStringLiteral("ScriptLibraryView"),     QStringLiteral("ScriptLibraryRates"),
            QStringLiteral("ScriptLibraryHide")};
}

QStringList OnlineScriptsCommands::rateOrder()
{
    QStringList names;
    // In the menu, ratings 1 to 5 come first, then a separator, then the remove-rating entry at
    // index 0.
    for (int v = 1; v <= 5; ++v)
        names.append(QString::fromLatin1(kRateNames[v]));
    names.append(QStringLiteral("-"));
    names.append(QString::fromLatin1(kRateNames[0]));
    return names;
}

const CatalogueEntry* OnlineScriptsCommands::selected() const
{
    return m_pane.selectedEntry();
}

void OnlineScriptsCommands::addTo(ActionSet& actions)
{
    // shown gates every catalogue command. any also needs a selected entry, and editable further
    // needs that entry to be editable.
    auto shown = [this] { return m_keys.scriptLibraryOn; };
    auto any = [this, shown] { return shown() && selected(); };
    auto editable = [this, shown] { return shown() && selected() && selected()->editable(); };
    auto scriptHasLines = [this] { return m_ws.script().count() > 0; };
    actions.add({"ScriptLibrary", ZT("Online каталог сценариев"), ZT("Показать или скрыть online каталог сценариев"),
                 QKeySequence(Qt::CTRL | Qt::Key_L), {}, [this] { togglePane(); },
                 [this] { return m_keys.scriptLibraryOn; }});
    actions.add({"ScriptLibraryRefresh", ZT("Обновить"), ZT("Перезагрузить каталог с сервера"), QKeySequence(), shown,
                 [this] { load(); }, {}});
    actions.add({"ScriptLibraryDownload", ZT("Скачать из каталога"), ZT("Скачать выбранный сценарий из online-каталога"),
                 QKeySequence(), [this, shown] { return shown() && selected() && selected()->compatible; },
                 [this] { download(); }, {}});
    actions.add({"ScriptLibraryUpload", ZT("Опубликовать"), ZT("Опубликовать текущий сценарий в online-каталоге"),
                 QKeySequence(), [shown, scriptHasLines] { return shown() && scriptHasLines(); }, [this] { publish(); },
                 {}, kOpensDialog});
    actions.add({"ScriptLibraryReplace", ZT("Изменить"), ZT("Заменить выделенный сценарий в online-каталоге текущим"),
                 QKeySequence(), [editable, scriptHasLines] { return editable() && scriptHasLines(); },
                 [this] { replace(); }, {}, kOpensDialog});
    actions.add({"ScriptLibraryDelete", ZT("Удалить"), ZT("Удалить выделенный сценарий из online-каталога"),
                 QKeySequence(), editable, [this] { remove(); }, {}});
    actions.add({"ScriptLibraryView", ZT("Свойства сценария"), ZT("Просмотр сведений о выделенном сценарии"),
                 QKeySequence(), any, [this] { view(); }, {}});
    actions.add({"ScriptLibraryRates", ZT("Просмотр оценок"), ZT("Просмотр оценок сценария пользователями"),
                 QKeySequence(), any, [this] { showRates(); }, {}});
    // Removing a rating is enabled only when the user has a non-zero rating on the entry.
    actions.add({kRateNames[0], kRateCaptions[0], kRateHints[0], QKeySequence(),
                 [this, any] { return any() && selected()->ownRating != 0; }, [this] { rate(0); }, {}});
    // Each rating action is checked when the user's current rating on the entry equals its value.
    for (int v = 1; v <= 5; ++v)
        actions.add({kRateNames[v], kRateCaptions[v], kRateHints[v], QKeySequence(), any, [this, v] { rate(v); },
                     [this, v] { return selected() && selected()->ownRating == v; }, kOpensDialog});
    // Hiding sends the value -1 and is checked when that is the user's current rating.
    actions.add({"ScriptLibraryHide", ZT("Скрыть сценарий"), ZT("Исключить сценарий из Вашего списка"), QKeySequence(),
                 any, [this] { rate(-1); }, [this] { return selected() && selected()->ownRating == -1; }});
    m_pane.setDownloadAction(actions.action(QStringLiteral("ScriptLibraryDownload")));
    // The hook captures the action set by reference, so the set must outlive the pane's hook. A
    // row activation runs the View command.
    m_pane.setRowActivatedHook([&actions] { actions.trigger(QStringLiteral("ScriptLibraryView")); });
}

void OnlineScriptsCommands::togglePane()
{
    // The flag is flipped, then the pane shown or hidden and the state stored. The load that
    // follows clears the list and, when the pane is hidden, stops there.
    m_keys.scriptLibraryOn = !m_keys.scriptLibraryOn;
    m_pane.setVisible(m_keys.scriptLibraryOn);
    storeMainFormToggle(m_ws.formState(), mainform::kScriptLibraryOn, m_keys.scriptLibraryOn);
    load();
}

void OnlineScriptsCommands::load(bool quietWithoutHost)
{
    // The selected id is kept before the model is cleared, 0 meaning none, and selected again
    // after the load.
    const CatalogueEntry* current = selected();
    const int keep = current ? current->id : 0;
    BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Загрузка online-каталога сценариев..."));
    // The list and reason are cleared first, so a hidden pane or a failed load never shows stale
    // rows.
    m_pane.model()->setEntries({});
    m_pane.setEmptyReason(QString());
    if (!m_keys.scriptLibraryOn)
        return;
    ScriptCatalogue catalogue = m_access->scripts(m_language);
    if (!catalogue.configured()) {
        m_pane.setEmptyReason(noAddressText());
        // Without a configured address, quiet mode stops after setting the reason. Otherwise the
        // listing is still attempted, and a failure keeps the no-address reason.
        if (quietWithoutHost)
            return;
    }
    std::vector<CatalogueEntry> read;
    try {
        // The filter position is passed minus one, so position 0 becomes -1. Entries read so far
        // are collected in read so they survive a failure.
        m_pane.model()->setEntries(catalogue.list(m_pane.filterPosition() - 1, &read));
        m_pane.setEmptyReason(m_pane.model()->rowCount() == 0 ? nothingListedText() : QString());
    } catch (const std::exception& e) {
        // Entries read before the exception are still shown.
        m_pane.model()->setEntries(std::move(read));
        m_pane.setEmptyReason(catalogue.configured() ? noAnswerText(errorText(e)) : noAddressText());
        const QString text = fmt(zircon::tr("Ошибка загрузки каталога online-сценариев!\r\r%s"), errorText(e));
        // A failure sink, when set, takes the message instead of a message box.
        if (m_failureSink)
            m_failureSink(text);
        else
            m_ws.host().showMessage(MessageKind::Error, text);
    }
    if (keep != 0)
        m_pane.selectId(keep);
}

QString OnlineScriptsCommands::noAddressText()
{
    return zircon::tr("Адрес online-каталога не задан. Его можно указать в меню \"Программа\" - \"Сетевые службы\".");
}

QString OnlineScriptsCommands::noAnswerText(const QString& reason)
{
    return fmt(zircon::tr("Online-каталог не ответил, список пуст. Повторить: \"Обновить\".\n%s"), reason);
}

QString OnlineScriptsCommands::nothingListedText()
{
    return zircon::tr("В каталоге нет сценариев для выбранного фильтра.");
}

void OnlineScriptsCommands::download()
{
    const CatalogueEntry* entry = selected();
    if (!entry)
        return;
    QStringList lines;
    {
        // The busy scope ends with this block, before the script is replaced. An error returns
        // first and leaves the script unchanged.
        BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Скачивание сценария из online-каталога..."));
        try {
            lines = m_access->scripts(m_language).download(entry->id);
        } catch (const std::exception& e) {
            m_ws.host().showMessage(MessageKind::Error,
                                    fmt(zircon::tr("Ошибка загрузки online-сценария!\r\r%s"), errorText(e)));
            return;
        }
    }
    m_ws.script().replaceLines(lines);
}

bool OnlineScriptsCommands::ensureUser()
{
    CatalogueIdentity id = m_access->identity();
    // An identity with a user passes at once. Otherwise the user dialog starts from the stored
    // name and mail. A cancel returns false; an accept returns what storeUser reports.
    if (id.hasUser())
        return true;
    TFormCatalogueUser dialog(id.userName, id.userMail, m_ws.host(), m_parent);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    return m_access->storeUser(dialog.name(), dialog.mail());
}

bool OnlineScriptsCommands::editProperties(ScriptProperties& props)
{
    TFormScriptProps dialog(props, false, m_ws.host(), m_parent);
    // The dialog checks titles against the catalogue for the script's id, which is -1 for a new
    // one.
    dialog.setTitleCheck([this](int id, const QString& title) { return m_access->scripts(m_language).titleFree(id, title); });
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    props = dialog.properties();
    return true;
}

void OnlineScriptsCommands::publish()
{
    if (!ensureUser())
        return;
    ScriptProperties props;
    // Id -1 marks a new script. The author comes from the stored identity, and the script is
    // public, not universal, in the current language.
    props.id = -1;
    props.authorName = m_access->identity().userName;
    props.language = m_language;
    props.universal = false;
    props.isPublic = true;
    if (editProperties(props))
        save(props, false);
}

void OnlineScriptsCommands::replace()
{
    const CatalogueEntry* entry = selected();
    if (!entry || !ensureUser())
        return;
    ScriptProperties props = propertiesOf(*entry);
    if (editProperties(props))
        save(props, true);
}

void OnlineScriptsCommands::save(ScriptProperties props, bool replacing)
{
    int id = 0;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Сохранение сценария в базе данных..."));
        try {
            // The server returns the id under which the script was saved. That id keys the local
            // entry and the selection.
            id = m_access->scripts(m_language).save(props, m_ws.script().script().lines());
        } catch (const std::exception& e) {
            m_ws.host().showMessage(MessageKind::Error, fmt(zircon::tr("Ошибка сохранения online-сценария в базе данных!\r\r%s"),
                                                            errorText(e)));
            return;
        }
    }
    const CatalogueIdentity identity = m_access->identity();
    CatalogueEntry entry;
    // A replacement keeps the selected entry's other fields. A new publication starts from a
    // default entry.
    if (replacing && selected())
        entry = *selected();
    entry.id = id;
    entry.authorName = props.authorName;
    entry.authorMail = identity.userMail;
    entry.language = props.language;
    entry.universal = props.universal;
    entry.isPublic = props.isPublic;
    entry.title = props.title;
    entry.description = props.description;
    entry.program = programName();
    entry.programVersion = identity.appVersion;
    entry.appGuid = identity.appGuid;
    // The local row is filled in here, with the creation time set to now in UTC, instead of
    // reloading the catalogue.
    entry.created = QDateTime::currentDateTimeUtc();
    entry.mine = true;
    entry.compatible = true;
    m_pane.model()->putEntry(entry);
    m_pane.selectId(id);
}

void OnlineScriptsCommands::remove()
{
    const CatalogueEntry* entry = selected();
    if (!entry)
        return;
    // Only a confirmed question goes on to the server.
    if (!m_ws.host().showMessage(MessageKind::Question,
                                 fmt(zircon::tr("Вы действительно хотите удалить сценарий \"%s\"?"), entry->title), true))
        return;
    // The properties and id are copied before the server call. The local row is removed by id only
    // after the call succeeds.
    const ScriptProperties props = propertiesOf(*entry);
    const int id = entry->id;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Удаление сценария из базы данных..."));
        try {
            m_access->scripts(m_language).remove(props);
        } catch (const std::exception& e) {
            m_ws.host().showMessage(MessageKind::Error, fmt(zircon::tr("Ошибка удаления online-сценария из базы данных!\r\r%s"),
                                                            errorText(e)));
            return;
        }
    }
    m_pane.model()->removeEntry(id);
}

void OnlineScriptsCommands::view()
{
    const CatalogueEntry* entry = selected();
    if (!entry)
        return;
    const ScriptProperties props = propertiesOf(*entry);
    // Unlike in editProperties, the dialog gets true as its flag and its result is ignored.
    TFormScriptProps dialog(props, true, m_ws.host(), m_parent);
    runDialog(dialog);
}

void OnlineScriptsCommands::showRates()
{
    const CatalogueEntry* entry = selected();
    if (!entry)
        return;
    std::vector<CatalogueRating> ratings;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Загрузка списка оценок..."));
        try {
            ratings = m_access->scripts(m_language).ratings(entry->id);
        } catch (const std::exception& e) {
            m_ws.host().showMessage(MessageKind::Error,
                                    fmt(zircon::tr("Ошибка просмотра оценок online-сценария!\r\r%s"), errorText(e)));
            return;
        }
    }
    TFormScriptRates dialog(ratings, m_ws.host(), &m_ws.formState(), m_parent);
    runDialog(dialog);
}

void OnlineScriptsCommands::rate(int value)
{
    const CatalogueEntry* entry = selected();
    if (!entry || !ensureUser())
        return;
    QString notes;
    // Only a positive rating asks for a comment, and cancelling that dialog sends nothing. Removal
    // (0) and hiding (-1) send empty notes.
    if (value > 0) {
        QInputDialog box(m_parent);
        box.setObjectName(QStringLiteral("InputComment"));
        box.setWindowTitle(zircon::tr("Комментарий"));
        box.setLabelText(zircon::tr("Вы можете оставить свой комментарий:"));
        if (runDialog(box) != QDialog::Accepted)
            return;
        notes = box.textValue();
    }
    const int id = entry->id;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Отправка оценки на сервер..."));
        try {
            m_access->scripts(m_language).rate(id, value, notes);
        } catch (const std::exception& e) {
            m_ws.host().showMessage(MessageKind::Error,
                                    fmt(zircon::tr("Ошибка сохранения оценки online-сценария!\r\r%s"), errorText(e)));
            return;
        }
    }
    // The whole list is reloaded after rating, so the pane shows the catalogue's view of the entry
    // afterwards.
    load();
}

}  // namespace zircon
