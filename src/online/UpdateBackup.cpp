/*
 * Moves each program-folder file that the installation touches into the backup folder before it
 * changes, and first appends a journal line there: "+" and the name when the file existed, "-"
 * when it did not. rollBack in the same run, or recover in a later one from the journal alone,
 * then deletes what stands at each name and moves the originals back, newest first. m_seen keeps
 * each name at its first state, and discard drops the journal and the copies once the installation
 * stands.
 */
#include "online/UpdateBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"

namespace zircon {

namespace {

constexpr char kJournal[] = "journal.txt";

// A file or a link (even a dangling one) of that path; not a directory.
bool fileOrLinkExists(const QString& path)
{
    const QFileInfo fi(path);
    // isSymLink is checked on its own because exists() follows the link and is false for a
    // dangling one.
    return fi.isSymLink() || (fi.exists() && !fi.isDir());
}

}  // namespace

UpdateBackup::UpdateBackup(QString programDir, QString backupDir)
    : m_programDir(std::move(programDir)), m_backupDir(std::move(backupDir))
{
}

void UpdateBackup::setAside(const QString& name)
{
    // Only the first call counts: a second one would move the installation's new file over the
    // saved original.
    if (m_seen.contains(name))
        return;
    const QString path = QDir(m_programDir).filePath(name);
    const bool present = fileOrLinkExists(path);
    // The journal line comes before the move. If the program stops between the two, the line names
    // a file still in place, and recover skips a "+" entry that has no saved copy.
    journal(present, name);
    if (present) {
        const QString saved = QDir(m_backupDir).filePath(name);
        // An old copy left under this name is deleted first, since QFile::rename does not
        // overwrite an existing target.
        QFile::remove(saved);
        QFile f(path);
        if (!f.rename(saved))
            throw Error(fmt(tr("Не удалось сохранить копию файла \"%s\": %s"), path, f.errorString()));
    }
    // A failed move throws before the name is recorded, so rollBack in this run leaves that file
    // alone.
    m_seen.insert(name);
    m_entries.push_back({name, present});
}

void UpdateBackup::journal(bool hadFile, const QString& name)
{
    if (!QDir().mkpath(m_backupDir))
        throw Error(fmt(tr("Не удалось создать каталог \"%s\""), m_backupDir));
    QFile f(QDir(m_backupDir).filePath(QString::fromLatin1(kJournal)));
    const QByteArray line = (hadFile ? "+" : "-") + name.toUtf8() + '\n';
    // Each line is flushed before the move it announces, so the journal on disk is never behind
    // the moves.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(line) != line.size() || !f.flush())
        throw Error(fmt(tr("Не удалось сохранить копию файла \"%s\": %s"), f.fileName(), f.errorString()));
}

void UpdateBackup::remove(const QString& name)
{
    const QString path = QDir(m_programDir).filePath(name);
    // A name with nothing at it needs no entry, since rollBack would have nothing to restore.
    if (!fileOrLinkExists(path))
        return;
    setAside(name);
    // Set aside the first time; a file added by this installation goes now.
    if (fileOrLinkExists(path)) {
        QFile f(path);
        if (!f.remove())
            throw Error(fmt(tr("Не удалось удалить файл \"%s\": %s"), path, f.errorString()));
    }
}

QStringList UpdateBackup::rollBack()
{
    QStringList problems;
    // The current file at each name is deleted, then the original moves back when there was one.
    // If the delete fails, the original stays in the backup and the failure is reported.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        const QString path = QDir(m_programDir).filePath(it->name);
        if (fileOrLinkExists(path)) {
            QFile f(path);
            if (!f.remove()) {
                problems << fmt(tr("Не удалось удалить файл \"%s\": %s"), path, f.errorString());
                continue;
            }
        }
        if (!it->hadFile)
            continue;
        QFile saved(QDir(m_backupDir).filePath(it->name));
        if (!saved.rename(path))
            problems << fmt(tr("Не удалось восстановить файл \"%s\": %s"), path, saved.errorString());
    }
    m_entries.clear();
    m_seen.clear();
    // The backup folder goes only when every file went back, so a partial rollback leaves the
    // journal and the copies for recover.
    if (problems.isEmpty())
        QDir(m_backupDir).removeRecursively();
    return problems;
}

bool UpdateBackup::discard(QString* reason)
{
    m_entries.clear();
    m_seen.clear();
    QFile journal(QDir(m_backupDir).filePath(QString::fromLatin1(kJournal)));
    // The journal is deleted before the folder, so a folder that cannot be fully removed leaves no
    // journal that would make a later start undo a finished installation.
    if (journal.exists() && !journal.remove()) {
        if (reason)
            *reason = fmt(tr("Не удалось удалить файл \"%s\": %s"), journal.fileName(), journal.errorString());
        return false;
    }
    // A backup folder that is already absent counts as discarded.
    if (!QFileInfo::exists(m_backupDir) || QDir(m_backupDir).removeRecursively())
        return true;
    if (reason)
        *reason = fmt(tr("Не удалось удалить каталог \"%s\""), m_backupDir);
    return false;
}

bool UpdateBackup::recover(const QString& programDir, const QString& backupDir, QStringList* problems)
{
    QFile journal(QDir(backupDir).filePath(QString::fromLatin1(kJournal)));
    // No readable journal means no interrupted installation.
    if (!journal.open(QIODevice::ReadOnly))
        return false;
    std::vector<Entry> entries;
    for (const QByteArray& raw : journal.readAll().split('\n')) {
        // The first byte is the marker: "+app.exe" gives the name "app.exe" with hadFile true. The
        // empty piece after the final newline is too short and is skipped.
        const QString name = QString::fromUtf8(raw.mid(1));
        // Only plain names of the program's folder, whoever wrote the file.
        if (raw.size() < 2 || (raw[0] != '+' && raw[0] != '-') || name.contains(u'/') || name.contains(u'\\')
            || name == u"." || name == u"..")
            continue;
        entries.push_back({name, raw[0] == '+'});
    }
    journal.close();
    UpdateBackup backup(programDir, backupDir);
    for (const Entry& e : entries) {
        // An original whose move aside never happened is still in place.
        const bool saved = fileOrLinkExists(QDir(backupDir).filePath(e.name));
        if (e.hadFile && !saved)
            continue;
        if (backup.m_seen.contains(e.name)) {
            // A name noted twice (a damaged journal): an original that was
            // set aside goes back whatever the other line says, rather than
            // being dropped with the backup folder.
            for (Entry& kept : backup.m_entries)
                if (kept.name == e.name)
                    kept.hadFile = kept.hadFile || e.hadFile;
            continue;
        }
        backup.m_seen.insert(e.name);
        backup.m_entries.push_back(e);
    }
    *problems = backup.rollBack();
    return true;
}

}  // namespace zircon
