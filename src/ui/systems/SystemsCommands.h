#pragma once
// The commands of the systems library (menu "Системы"): the tab's switch,
// loading the list, downloading, adding, editing and deleting own systems,
// system play through the multi-stake dialog, and building a wheel here.
#include <QStringList>

#include <functional>
#include <memory>

class QTabWidget;
class QWidget;

namespace zircon {

class ActionSet;
class CatalogueAccess;
class SystemsTab;
class Workspace;
struct MainFormKeys;
struct SystemRecord;
enum class SystemPlayMode;

class SystemsCommands {
public:
    SystemsCommands(Workspace& ws, SystemsTab& tab, QTabWidget& pages, MainFormKeys& keys, int language,
                    QWidget* dialogParent);
    ~SystemsCommands();

    void addTo(ActionSet& actions);
    static QStringList menuOrder();

    // Start-up: the tab as stored, and the list when it shows.
    void applyStoredVisibility(bool quietWithoutHost);
    void toggle();
    void load(bool quietWithoutHost = false);
    // While set, a failure to load the list is handed here instead of an
    // error box (the start's one notice).
    void setFailureSink(std::function<void(const QString&)> sink) { m_failureSink = std::move(sink); }
    void download();
    void add();
    void properties();
    void remove();
    void play(SystemPlayMode mode);
    void buildWheel();

private:
    QString systemsDir() const;
    bool ensureUser();
    // Saves the record; the row shows it and an own downloaded copy is
    // rewritten. false when it failed (shown with `failureText`).
    bool save(SystemRecord record, const QStringList& lines, const char* failureText);
    void refreshDownloaded();
    // The local system files the list does not hold yet join it, and the
    // ones gone leave it.
    void listLocalSystems();
    void showPage(bool shown);

    Workspace& m_ws;
    SystemsTab& m_tab;
    QTabWidget& m_pages;
    MainFormKeys& m_keys;
    int m_language;
    QWidget* m_parent;
    std::unique_ptr<CatalogueAccess> m_access;
    std::function<void(const QString&)> m_failureSink;
};

}  // namespace zircon
