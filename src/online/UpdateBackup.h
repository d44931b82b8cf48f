#pragma once
// What an installation changed in the program's folder, so that it can be
// undone: every file it replaces or deletes is moved aside into the backup
// folder first (a rename keeps its bytes, permissions and links exactly), and
// every file it adds is noted. Undoing removes the added files and moves the
// originals back.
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
    // Drops the backup folder after a good installation; false when it stays.
    bool discard(QString* reason);

private:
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
