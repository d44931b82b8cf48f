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

void writeFileAtomically(const QString& path, const QByteArray& content)
{
    const QFileInfo info(path);
    removeStaleTempFiles(info.absolutePath(), info.fileName());
    const QByteArray target = QFile::encodeName(path);
    QByteArray tmpl = target + kTempFileMark + "XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        fail(ZT("Не удалось создать временный файл рядом с \"%1\": %2"), path, errno);
    ::flock(fd, LOCK_EX | LOCK_NB);
    auto abandon = [&](const char* what) {
        int err = errno;
        ::close(fd);
        ::unlink(tmpl.constData());
        fail(what, path, err);
    };
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat st {};
    mode_t mode = 0644;
    if (::stat(target.constData(), &st) == 0)
        mode = st.st_mode & 07777;
    ::fchmod(fd, mode);

    const char* data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        ssize_t w = ::write(fd, data, static_cast<size_t>(left));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            abandon(ZT("Ошибка записи в файл \"%1\": %2"));
        }
        data += w;
        left -= w;
    }
    if (::fsync(fd) != 0)
        abandon(ZT("Ошибка сброса на диск файла \"%1\": %2"));
    // Renamed while still held, so that no moment shows an unheld temporary
    // file that a cleaner could take for a killed write's.
    if (::rename(tmpl.constData(), target.constData()) != 0)
        abandon(ZT("Не удалось заменить файл \"%1\": %2"));
    if (::close(fd) != 0)
        fail(ZT("Ошибка закрытия файла \"%1\": %2"), path, errno);
    // Make the rename itself durable.
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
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
