#pragma once
// The commands of a window, built once from a table: each has a caption, a
// hint (shown in status panel 6 while the program is not busy), a shortcut,
// an enabled test that reads workspace state and an execute step. Menus,
// pop-up menus and buttons all use the same QAction objects. Every enabled
// test begins with "not busy"; the tests run whenever the interface is idle.
//
// A key belongs either to the whole window or to one list: a command that
// works on a list's selection (delete, copy, select all) takes its key only
// while that list has the focus, so two lists may use the same key for their
// own commands without the window finding the key ambiguous.
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace zircon {

class Host;

struct CommandSpec {
    const char* name = "";               // the command's name, also the action's object name
    const char* caption = "";            // source text of the caption
    const char* hint = "";               // source text of the hint
    QKeySequence shortcut;               // none when empty
    std::function<bool()> enabledWhen;   // beyond "not busy"; empty: always
    std::function<void()> execute;       // failures are shown in an error box
    std::function<bool()> checkedWhen;   // a check mark that mirrors this state; empty: none
    bool opensDialog = false;            // asks for more before it acts: the caption ends in "..."
    QWidget* keyOwner = nullptr;         // the list whose focus the key needs; nullptr: the window's key
    bool duringRun = false;              // stops a script run: its own test decides, busy or not
};

// The value of CommandSpec::opensDialog for the commands that open a dialog.
inline constexpr bool kOpensDialog = true;

class ActionSet : public QObject {
    Q_OBJECT
public:
    ActionSet(Host& host, std::function<bool()> busy, QObject* parent = nullptr);

    // The action shows the caption, "..." when it opens a dialog, and the
    // command's icon when it has one. A command with a key owner is added to
    // that list (its key and its place in the list's pop-up menu).
    QAction* add(const CommandSpec& spec);
    // The action of that name, or nullptr.
    QAction* action(const QString& name) const;
    const std::vector<QAction*>& actions() const { return m_actions; }
    // Gives the window every command whose key is the window's, so the keys
    // work without opening a menu; list keys stay with their lists.
    void bindWindowKeys(QWidget* window) const;

    // Runs the enabled tests and check marks of every command.
    void updateStates();
    // The test of one command as it stands now, busy state included.
    bool enabledNow(const QString& name) const;
    // Executes the command when its test passes; returns whether it ran.
    bool trigger(const QString& name);

private:
    struct Entry {
        CommandSpec spec;
        QAction* action = nullptr;
    };
    const Entry* find(const QString& name) const;
    bool enabledNow(const Entry& entry) const;
    void run(const Entry& entry);

    Host& m_host;
    std::function<bool()> m_busy;
    std::vector<Entry> m_entries;
    std::vector<QAction*> m_actions;
};

}  // namespace zircon
