/*
 * Wires the draw-download actions into the action set and the draws menu, and owns the session's
 * DrawDownload. "Загрузка" shows the wait window, hooks its stop button to the download and starts
 * it. The three start choices share one exclusive group whose checks come from
 * m_keys.downloadDrawsOnStart, and each choice both stores the value and sets the key. A filter on
 * the main window asks a running download to stop when the window is closed.
 */
#include "ui/draws/DrawDownloadCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QWidget>

#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "ui/main/ActionSet.h"
#include "ui/main/QtHost.h"
#include "ui/network/TFormProxy.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/WaitWindow.h"

namespace zircon {

DrawDownloadCommands::DrawDownloadCommands(Workspace& workspace, QtHost& host, MainFormKeys& keys, QWidget* window)
    : m_ws(workspace), m_host(host), m_keys(keys), m_window(window), m_download(workspace)
{
    // New draws are checked against the stakes at once, and the grid shows it.
    m_download.setStakesCheck([this] { m_ws.stakes().checkManual(); });
    // With no window, no filter is installed and closing cannot stop the download from here.
    if (m_window)
        m_window->installEventFilter(this);
}

void DrawDownloadCommands::addTo(ActionSet& actions)
{
    actions.add({"DrawsDownload", ZT("Загрузка"), ZT("Загрузка архива тиражей с сайта лотереи"),
                 QKeySequence(Qt::Key_F3), {}, [this] { run(); }, {}});
    actions.add({"AutoDownload0", ZT("По запросу (по умолчанию)"), ZT("Спросить пользователя"), QKeySequence(), {},
                 [this] { setStartMode(0); }, [this] { return m_keys.downloadDrawsOnStart == 0; }});
    actions.add({"AutoDownload1", ZT("Автоматически"), ZT("Автоматическая загрузка тиражей при запуске программы"),
                 QKeySequence(), {}, [this] { setStartMode(1); }, [this] { return m_keys.downloadDrawsOnStart == 1; }});
    actions.add({"AutoDownload2", ZT("Отключено"), ZT("Без автоматической загрузки при запуске программы"),
                 QKeySequence(), {}, [this] { setStartMode(2); }, [this] { return m_keys.downloadDrawsOnStart == 2; }});
    actions.add({"EditProxy", ZT("Параметры proxy-сервера"), ZT("Параметры proxy-сервера для загрузки тиражей"),
                 QKeySequence(), {}, [this] { editProxy(); }, {}, kOpensDialog});
    // Exclusive, so checking one start choice unchecks the other two; names that are not found in
    // the set are skipped.
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (const char* name : {"AutoDownload0", "AutoDownload1", "AutoDownload2"})
        if (QAction* a = actions.action(QString::fromLatin1(name)))
            group->addAction(a);
}

void DrawDownloadCommands::addToMenu(ActionSet& actions, QMenu* drawsMenu)
{
    drawsMenu->addSeparator();
    if (QAction* a = actions.action(QStringLiteral("DrawsDownload")))
        drawsMenu->addAction(a);
    QMenu* start = drawsMenu->addMenu(zircon::tr("Загрузка тиражей при запуске программы"));
    start->setObjectName(QStringLiteral("mnAutoDownload"));
    for (const char* name : {"AutoDownload0", "AutoDownload1", "AutoDownload2"})
        if (QAction* a = actions.action(QString::fromLatin1(name)))
            start->addAction(a);
    // The lambda keeps a reference to `actions`, so the action set must outlive this menu;
    // refreshing the states before showing brings the radio checks in line with the current key.
    connect(start, &QMenu::aboutToShow, this, [&actions] { actions.updateStates(); });
}

void DrawDownloadCommands::run()
{
    // A second F3 while a download runs does nothing, so neither a second wait window nor a second
    // download is started.
    if (m_download.running())
        return;
    // The window exists before the download so that its stop button does.
    m_host.waitShow(zircon::tr("Загрузка архива тиражей..."));
    // When the host has no wait window, the download still runs but cannot be stopped from a
    // button.
    if (WaitWindow* w = m_host.waitWindow())
        w->setStopHandler([this] { m_download.requestStop(); });
    m_download.runCommand();
}

void DrawDownloadCommands::setStartMode(int mode)
{
    // Written to the form state first, then kept in memory, so both always hold the same value
    // after the call.
    storeMainFormValue(m_ws.formState(), mainform::kDownloadDrawsOnStart, mode);
    m_keys.downloadDrawsOnStart = mode;
}

void DrawDownloadCommands::editProxy()
{
    TFormProxy dialog(m_download.proxy(), m_window);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    // The dialog's result replaces the whole proxy setting, and only on OK.
    m_download.proxy() = dialog.result();
    m_download.SaveProxySettings(true);
}

bool DrawDownloadCommands::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own close handling waits for the busy work to end; the
    // download ends at once when asked.
    if (watched == m_window && event->type() == QEvent::Close && m_download.running())
        m_download.requestStop();
    // The close event is passed on untouched, so the window's own close handling still runs.
    return QObject::eventFilter(watched, event);
}

}  // namespace zircon
