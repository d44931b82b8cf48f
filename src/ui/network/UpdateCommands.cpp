/*
 * Carries out the self-update actions. The manual check and the start-up check both go through
 * check(), which rereads the network settings and builds an HttpClient with the certificate file
 * and an event pump. It then runs a SelfUpdate whose offer callback shows TFormUpdateOffer. The
 * automatic-update toggle lives both in the shared MainFormKeys and in the stored form state.
 */
#include "ui/network/UpdateCommands.h"

#include <QCoreApplication>

#include "core/HttpClient.h"
#include "core/Lottery.h"
#include "core/MainFormKeys.h"
#include "core/NetworkSettings.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "ui/main/ActionSet.h"
#include "ui/main/QtHost.h"
#include "ui/network/TFormUpdateOffer.h"
#include "ui/widgets/DialogRunner.h"

namespace zircon {

UpdateCommands::UpdateCommands(Workspace& workspace, QtHost& host, MainFormKeys& keys, QWidget* window,
                               Restart restart, LanguageSource language)
    : m_ws(workspace), m_host(host), m_keys(keys), m_window(window), m_restart(std::move(restart)),
      m_language(std::move(language)), m_programDir(QCoreApplication::applicationDirPath())
{
}

void UpdateCommands::addTo(ActionSet& actions)
{
    actions.add({"CheckUpdate", ZT("Поиск обновлений"), ZT("Искать обновления программы через интернет"),
                 QKeySequence(), {}, [this] { run(); }, {}});
    // AutoSelfUpdate shows m_keys.autoUpdates as its check mark; CheckUpdate has no check state.
    actions.add({"AutoSelfUpdate", ZT("Автоматическое обновление"),
                 ZT("Автоматическое обновление программы при запуске"), QKeySequence(), {},
                 [this] { toggleAutomatic(); }, [this] { return m_keys.autoUpdates; }});
}

QStringList UpdateCommands::menuOrder()
{
    return {QStringLiteral("CheckUpdate"), QStringLiteral("AutoSelfUpdate")};
}

QString UpdateCommands::source() const
{
    NetworkSettings settings;
    // Read on each call, so changes saved from the network dialog apply to the next check.
    settings.load(m_ws.settings().loadOrEmpty());
    return updateDescriptionUrl(settings.updateService);
}

int UpdateCommands::check(bool silent)
{
    NetworkSettings settings;
    settings.load(m_ws.settings().loadOrEmpty());
    HttpClient http;
    http.options().caFile = settings.caFilePath(m_ws.paths().dir);
    // Runs the host's event loop during the transfer so the window keeps answering.
    http.options().pump = [this] {
        m_host.processEvents();
        return true;
    };
    SelfUpdateSetup setup;
    setup.programDir = m_programDir;
    setup.programName = QString::fromLatin1(kProgramName);
    setup.runningVersion = programFileVersion();
    // 0 when no language source was given.
    setup.language = m_language ? m_language() : 0;
    setup.publicKey = m_publicKey;
    SelfUpdate update(m_host, m_ws.busyState(), m_ws.progress(), http, setup, [this](const UpdateOffer& offer) {
        TFormUpdateOffer dialog(offer, m_window);
        // True only when the offer dialog is accepted.
        return runDialog(dialog) == QDialog::Accepted;
    });
    return update.check(updateDescriptionUrl(settings.updateService), silent);
}

void UpdateCommands::run()
{
    // Restarts only after an installation, and only when a restart function was given.
    if (check(false) == SelfUpdate::Installed && m_restart)
        m_restart();
}

void UpdateCommands::toggleAutomatic()
{
    const bool on = !m_keys.autoUpdates;
    // Stored before m_keys changes, so if storing throws, the check mark keeps its old state.
    storeMainFormToggle(m_ws.formState(), mainform::kAutoUpdates, on);
    m_keys.autoUpdates = on;
}

bool UpdateCommands::startupCheck()
{
    // Whether or not updates are looked for, an installation cut short is
    // undone before the program works with half-replaced files.
    if (selfUpdatePossible(m_programDir))
        recoverInterruptedUpdate(m_host, m_programDir);
    if (!m_keys.autoUpdates || source().isEmpty())
        return false;
    return check(true) == SelfUpdate::Installed;
}

}  // namespace zircon
