#include "online/UpdateBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"

namespace zircon {

namespace {

// A file or a link (even a dangling one) of that path; not a directory.
bool fileOrLinkExists(const QString& path)
{
    const QFileInfo fi(path);
    return fi.isSymLink() || (fi.exists() && !fi.isDir());
}

}  // namespace

UpdateBackup::UpdateBackup(QString programDir, QString backupDir)
    : m_programDir(std::move(programDir)), m_backupDir(std::move(backupDir))
{
}

void UpdateBackup::setAside(const QString& name)
{
    if (m_seen.contains(name))
        return;
    const QString path = QDir(m_programDir).filePath(name);
    const bool present = fileOrLinkExists(path);
    if (present) {
        if (!QDir().mkpath(m_backupDir))
            throw Error(fmt(tr("Не удалось создать каталог \"%s\""), m_backupDir));
        const QString saved = QDir(m_backupDir).filePath(name);
        QFile::remove(saved);
        QFile f(path);
        if (!f.rename(saved))
            throw Error(fmt(tr("Не удалось сохранить копию файла \"%s\": %s"), path, f.errorString()));
    }
    m_seen.insert(name);
    m_entries.push_back({name, present});
}

void UpdateBackup::remove(const QString& name)
{
    const QString path = QDir(m_programDir).filePath(name);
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
    if (problems.isEmpty())
        QDir(m_backupDir).removeRecursively();
    return problems;
}

bool UpdateBackup::discard(QString* reason)
{
    m_entries.clear();
    m_seen.clear();
    if (!QFileInfo::exists(m_backupDir) || QDir(m_backupDir).removeRecursively())
        return true;
    if (reason)
        *reason = fmt(tr("Не удалось удалить каталог \"%s\""), m_backupDir);
    return false;
}

}  // namespace zircon
