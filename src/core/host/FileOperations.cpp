/*
 * Runs copy and delete over the entries of one folder that match a wildcard, tallying each entry
 * into a fresh FileOperationSummary per call. Every failure goes through error(), which counts it
 * and, when a reporter is set, hands it a text stamped with the injected clock's hh:mm:ss.
 * Deletion goes through the injected remover, which defaults to removeFile, so the loop never
 * touches the file system directly for removal.
 */
#include "core/host/FileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"

namespace zircon {

QString FileOperationSummary::text() const
{
    return fmt(tr("Всего - %d, обработано - %d, пропущено - %d, предупреждений - %d, ошибок - %d."), total, processed,
               skipped, warnings, errors);
}

void FileOperations::warning(FileOperationSummary& s, const QString& title, const QString& reason)
{
    ++s.warnings;
    if (m_reporter)
        m_reporter(fmt(tr("[%s] Предупреждение при выполнении операции \"%s\":\r\n%s!"),
                       m_clock().toString(QStringLiteral("hh:mm:ss")), title, reason));
}

// The counter rises even when no reporter is set, so clean() on the summary still shows the
// failure.
void FileOperations::error(FileOperationSummary& s, const QString& title, const QString& reason)
{
    ++s.errors;
    if (m_reporter)
        m_reporter(fmt(tr("[%s] Ошибка при выполнении операции \"%s\":\r\n%s!"),
                       m_clock().toString(QStringLiteral("hh:mm:ss")), title, reason));
}

FileOperationSummary FileOperations::deleteFiles(const QString& folder, const QString& pattern, const QString& title)
{
    FileOperationSummary s;
    // Directories, hidden and system entries are listed too, so a matching one is counted in total
    // and then skipped rather than left out of the count; name order keeps the report order
    // stable.
    const QFileInfoList entries = QDir(folder).entryInfoList({pattern}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot
                                                                            | QDir::Hidden | QDir::System,
                                                             QDir::Name);
    for (const QFileInfo& fi : entries) {
        ++s.total;
        // isFile() answers for a link's target, so the link test must come first to keep a link to
        // a regular file away from the remover.
        if (fi.isSymLink() || !fi.isFile()) {
            ++s.skipped;
            continue;
        }
        QString reason;
        // One attempt per file; on failure the reason follows the file name, as "name: reason".
        if (m_remover(fi.absoluteFilePath(), &reason))
            ++s.processed;
        else
            error(s, title, fi.fileName() + QStringLiteral(": ") + reason);
    }
    return s;
}

// `reason` must be non-null; it is written only when the removal fails.
bool FileOperations::removeFile(const QString& path, QString* reason)
{
    QFile f(path);
    if (f.remove())
        return true;
    *reason = f.errorString();
    return false;
}

FileOperationSummary FileOperations::copyFiles(const QString& fromFolder, const QString& pattern,
                                               const QString& toFolder, const QString& title)
{
    FileOperationSummary s;
    // mkpath also succeeds when the folder already exists; on failure nothing is listed, so the
    // summary has total 0 and errors 1.
    if (!QDir().mkpath(toFolder)) {
        error(s, title, fmt(tr("Не удалось создать каталог \"%s\""), toFolder));
        return s;
    }
    const QFileInfoList entries = QDir(fromFolder).entryInfoList({pattern}, QDir::Files | QDir::Dirs
                                                                                | QDir::NoDotAndDotDot | QDir::Hidden,
                                                                 QDir::Name);
    for (const QFileInfo& fi : entries) {
        ++s.total;
        const QString target = QDir(toFolder).filePath(fi.fileName());
        // A link is never followed: its target may lie anywhere.
        if (fi.isSymLink()) {
            error(s, title, fi.fileName() + QStringLiteral(": ") + tr("не является обычным файлом"));
            continue;
        }
        // canonicalFilePath() is empty for a target that does not exist yet, so only an existing
        // target that is the very source file matches; copying a folder onto itself skips every
        // file instead of rewriting it.
        if (fi.isDir() || QFileInfo(target).canonicalFilePath() == fi.canonicalFilePath()) {
            ++s.skipped;
            continue;
        }
        try {
            // The whole source is read into memory and then written; an Error from either step is
            // caught below for this file alone and the loop goes on.
            writeFileAtomically(target, readWholeFile(fi.absoluteFilePath()));
            // A copied program must stay runnable.
            QFile::setPermissions(target, fi.permissions());
            ++s.processed;
        } catch (const Error& e) {
            error(s, title, fi.fileName() + QStringLiteral(": ") + e.text());
        }
    }
    return s;
}

}  // namespace zircon
