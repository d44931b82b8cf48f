#pragma once
// The commands of the online script catalogue (category "Сценарий"): the
// pane's visibility, loading the list, downloading into the working script,
// publishing, replacing and deleting own scripts, rating, hiding, and the
// properties and ratings of a listed script.
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace zircon {

class ActionSet;
class CatalogueAccess;
class OnlineScriptsPane;
class Workspace;
struct CatalogueEntry;
struct MainFormKeys;
struct ScriptProperties;

class OnlineScriptsCommands {
public:
    OnlineScriptsCommands(Workspace& ws, OnlineScriptsPane& pane, MainFormKeys& keys, int language,
                          QWidget* dialogParent);
    ~OnlineScriptsCommands();

    void addTo(ActionSet& actions);
    static QStringList menuOrder();
    static QStringList rateOrder();
    CatalogueAccess& access() { return *m_access; }

    // Loads the catalogue (start-up, refresh, filter change, showing the
    // pane). Without a configured host at start-up it stays empty quietly.
    void load(bool quietWithoutHost = false);
    // While set, a failure to load is handed here instead of an error box:
    // the start gathers every network failure into one notice.
    void setFailureSink(std::function<void(const QString&)> sink) { m_failureSink = std::move(sink); }
    // The reasons the pane gives for an empty list.
    static QString noAddressText();
    static QString noAnswerText(const QString& reason);
    static QString nothingListedText();
    void togglePane();
    void download();
    void publish();
    void replace();
    void remove();
    void view();
    void showRates();
    void rate(int value);

private:
    const CatalogueEntry* selected() const;
    // Asks the user's name and e-mail the first time; false when cancelled.
    bool ensureUser();
    // The publish dialog; false when cancelled.
    bool editProperties(ScriptProperties& props);
    void save(ScriptProperties props, bool replacing);

    Workspace& m_ws;
    OnlineScriptsPane& m_pane;
    MainFormKeys& m_keys;
    int m_language;
    QWidget* m_parent;
    std::unique_ptr<CatalogueAccess> m_access;
    std::function<void(const QString&)> m_failureSink;
};

}  // namespace zircon
