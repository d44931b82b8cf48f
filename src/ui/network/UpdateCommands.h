#pragma once
// The self-update commands of the main window: "Поиск обновлений" with its
// messages and offer, "Автоматическое обновление" stored at once, and the
// silent check at start-up. An installed update restarts the program
// through the main window's restart.
#include <QObject>
#include <QStringList>

#include <functional>

#include "online/SelfUpdate.h"

class QWidget;

namespace zircon {

class ActionSet;
class QtHost;
class Workspace;
struct MainFormKeys;

class UpdateCommands : public QObject {
    Q_OBJECT
public:
    using Restart = std::function<void()>;
    using LanguageSource = std::function<int()>;

    UpdateCommands(Workspace& workspace, QtHost& host, MainFormKeys& keys, QWidget* window, Restart restart,
                   LanguageSource language);

    // Adds CheckUpdate and AutoSelfUpdate.
    void addTo(ActionSet& actions);
    static QStringList menuOrder();

    // "CheckUpdate": the check with every message; restarts after an installation.
    void run();
    // "AutoSelfUpdate": toggles and stores `AutoUpdates`.
    void toggleAutomatic();
    // At start-up: the silent check when `AutoUpdates` is on and an update
    // host is set; true when an update was installed (the caller restarts).
    bool startupCheck();

    // Where the program's files are (the tests name their own folder).
    void setProgramDir(const QString& dir) { m_programDir = dir; }
    // The public key updates must be signed with; empty: the built-in one.
    void setPublicKey(const QByteArray& key) { m_publicKey = key; }

private:
    int check(bool silent);
    QString source() const;

    Workspace& m_ws;
    QtHost& m_host;
    MainFormKeys& m_keys;
    QWidget* m_window;
    Restart m_restart;
    LanguageSource m_language;
    QString m_programDir;
    QByteArray m_publicKey;
};

}  // namespace zircon
