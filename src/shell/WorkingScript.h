#pragma once
// The working script of a session: "Zircon_5x69.lss" of the data directory,
// read at start-up and rewritten whole after every change, so the script
// survives the program's end without an explicit save. Every change takes
// the data directory's hold, is written first and only then becomes the
// script in memory: a failed write shows its message and changes nothing.
// A working script that failed to load is never written over: until it is
// read, changes are refused.
#include <QString>

#include <functional>
#include <vector>

#include "scripts/Script.h"

namespace zircon {

class Workspace;

class WorkingScript {
public:
    explicit WorkingScript(Workspace& ws);

    const Script& script() const { return m_script; }
    int count() const { return m_script.count(); }
    // Whether the file could not be read at the last load (changes refused).
    bool loadFailed() const { return m_loadFailed; }
    // "Строк: %d", the first panel of the script status bar.
    QString linesStatusText() const;

    // Start-up: reads the working script; a missing file is an empty script.
    // A read failure is shown and the script stays empty and unwritable; lines
    // that do not read back as written are loaded and named in a warning.
    bool load();

    // The changes. Each returns false after a message when refused or when the
    // working script could not be written; the script is then as before.
    bool setLine(int index, const QString& text);
    // Returns the index of the new line, -1 when nothing changed.
    int append(const QString& text);
    bool appendSeparator() { return append(QString()) >= 0; }
    // Removes the lines at these indexes (any order, repeats ignored).
    bool removeLines(std::vector<int> indexes);
    bool clear();
    bool moveUp(int index);
    bool moveDown(int index);
    // The lines of a script file replace the script, or are appended to it
    // (after a separator when the script does not end with one).
    bool openFile(const QString& path);
    // Lines from elsewhere (a catalogue download) replace the script.
    bool replaceLines(const QStringList& lines);
    bool appendFile(const QString& path);
    // Writes the script to a user's script file.
    bool saveToFile(const QString& path);

    // Called after every change and load, for the list and its status panel.
    void setChangedCallback(std::function<void()> callback) { m_changed = std::move(callback); }

private:
    bool change(const std::function<void(Script&)>& edit);
    bool readFile(const QString& path, QStringList* lines);
    bool writeFile(const QString& path, const QStringList& lines);

    Workspace& m_ws;
    Script m_script;
    bool m_loadFailed = false;
    std::function<void()> m_changed;
};

}  // namespace zircon
