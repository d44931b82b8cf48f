#include "core/AtomicFile.h"

#include "core/Error.h"
#include "core/Tr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zircon {
namespace {

[[noreturn]] void fail(const char* what, const QString& path, int err)
{
    throw Error(tr(what).arg(path, QString::fromLocal8Bit(std::strerror(err))));
}

}  // namespace

int removeStaleTempFiles(const QString& dir, const QString& fileName)
{
    const QDir folder(dir);
    const QString pattern = (fileName.isEmpty() ? QStringLiteral("*") : fileName) + QLatin1String(kTempFileMark)
                            + QStringLiteral("??????");
    int removed = 0;
    for (const QString& name : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray file = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // The writer holds its file until the rename; a lock that can be
        // had means the writer is gone. The name must still lead to the file
        // locked: a finished write has renamed it to its real name.
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0
            && ::lstat(file.constData(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino
            && ::unlink(file.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

AtomicFileWriter::AtomicFileWriter(const QString& path) : m_path(path), m_target(QFile::encodeName(path))
{
    const QFileInfo info(path);
    removeStaleTempFiles(info.absolutePath(), info.fileName());
    m_temp = m_target + kTempFileMark + "XXXXXX";
    m_fd = ::mkstemp(m_temp.data());
    if (m_fd < 0)
        fail(ZT("Не удалось создать временный файл рядом с \"%1\": %2"), path, errno);
    ::flock(m_fd, LOCK_EX | LOCK_NB);
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat st {};
    mode_t mode = 0644;
    if (::stat(m_target.constData(), &st) == 0)
        mode = st.st_mode & 07777;
    ::fchmod(m_fd, mode);
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        if (!m_temp.isEmpty())
            ::unlink(m_temp.constData());
    }
}

void AtomicFileWriter::abandon(const char* what)
{
    const int err = errno;
    ::close(m_fd);
    ::unlink(m_temp.constData());
    m_fd = -1;
    fail(what, m_path, err);
}

void AtomicFileWriter::append(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t w = ::write(m_fd, data, size);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            abandon(ZT("Ошибка записи в файл \"%1\": %2"));
        }
        data += w;
        size -= static_cast<size_t>(w);
    }
}

void AtomicFileWriter::commit()
{
    step("sync");
    if (::fsync(m_fd) != 0)
        abandon(ZT("Ошибка сброса на диск файла \"%1\": %2"));
    // Renamed while still held, so that no moment shows an unheld temporary
    // file that a cleaner could take for a killed write's.
    step("rename");
    if (::rename(m_temp.constData(), m_target.constData()) != 0)
        abandon(ZT("Не удалось заменить файл \"%1\": %2"));
    // From here on the file is the new one: nothing is left to undo.
    m_temp.clear();
    step("close");
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        fail(ZT("Ошибка закрытия файла \"%1\": %2"), m_path, errno);
    // Make the rename itself durable.
    step("sync-folder");
    const QByteArray dir = QFile::encodeName(QFileInfo(m_path).absolutePath());
    const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void writeFileAtomically(const QString& path, const QByteArray& content)
{
    AtomicFileWriter writer(path);
    writer.append(content);
    writer.commit();
}

QByteArray readWholeFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(f.errorString());
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw Error(f.errorString());
    return data;
}

}  // namespace zircon
