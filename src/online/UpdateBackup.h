#pragma once
// What an installation changed in the program's folder, so that it can be
// undone: every file it replaces or deletes is moved aside into the backup
// folder first (a rename keeps its bytes, permissions and links exactly), and
// every file it adds is noted. Undoing removes the added files and moves the
// originals back. Each change is written to a journal in the backup folder
// before it is made, so that an installation cut short (the program killed,
// the machine stopped) is undone at the next check from the journal alone.
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace zircon {

class UpdateBackup {
public:
    UpdateBackup(QString programDir, QString backupDir);

    // Before a file of the program's folder is written or deleted: moves the
    // present file aside (the first time only). Throws Error when it cannot.
    void setAside(const QString& name);
    // Deletes a file of the program's folder, keeping the original; a missing
    // file is skipped. Directories are left alone.
    void remove(const QString& name);

    // Puts every original back and removes what was added; returns the
    // problems (empty when the folder is as it was).
    QStringList rollBack();
    // Drops the backup folder after a good installation (the journal first,
    // so that nothing is undone later); false when it stays.
    bool discard(QString* reason);

    // Undoes an installation that left its journal behind: puts the
    // originals it names back and removes what it added. Returns whether
    // there was one; `problems` gets what could not be put back (the journal
    // then stays for the next attempt).
    static bool recover(const QString& programDir, const QString& backupDir, QStringList* problems);

private:
    void journal(bool hadFile, const QString& name);

    struct Entry {
        QString name;
        bool hadFile;  // an original was moved aside
    };
    QString m_programDir;
    QString m_backupDir;
    std::vector<Entry> m_entries;
    QSet<QString> m_seen;
};

}  // namespace zircon
