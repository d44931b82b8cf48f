/*
 * Finds, verifies and installs a newer version of the program into its own folder. check runs the
 * flow in order: it refuses a folder that cannot be written, restores files left by an interrupted
 * install, and calls find to fetch and verify a signed description and its optional text. It then
 * asks the offer callback and calls install. install downloads the package into a staging folder,
 * checks its size and digests, runs it there, and copies what it leaves into the program folder
 * through UpdateBackup, whose set-aside files let any failure be rolled back.
 */
#include "online/SelfUpdate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>

#include "core/AtomicFile.h"
#include "core/Crc32.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/HttpClient.h"
#include "core/IniFile.h"
#include "core/InstalledData.h"
#include "core/Languages.h"
#include "core/TextCodec.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "core/host/FileOperations.h"
#include "core/host/Host.h"
#include "core/host/Progress.h"
#include "online/UpdateBackup.h"
#include "online/UpdateSignature.h"

namespace zircon {

namespace {

// This counts every try of the package, the first one included.
constexpr int kDownloadAttempts = 3;
// A signature file is one line of Base64.
constexpr qint64 kMaxSignatureBytes = 1024;
// 100 retries 100 ms apart give the package program about ten seconds to release its own file.
constexpr int kRemoveRetries = 100;
constexpr int kRemoveRetryMs = 100;
constexpr uint32_t kViewerColour = 0x800000;

// Only http and https sources are downloaded; any other text, other schemes included, is read as a
// local path.
bool isUrl(const QString& source)
{
    return source.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
           || source.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

// Texts are published in UTF-8 or, as the program's own text files, in
// Windows-1251.
QString decodeText(const QByteArray& bytes)
{
    // A byte-order mark means UTF-8 outright. Otherwise UTF-8 is kept only when it decodes without
    // a replacement character, and anything else is read as Windows-1251.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    const QString utf8 = QString::fromUtf8(bytes);
    if (!utf8.contains(QChar::ReplacementCharacter))
        return utf8;
    return fromCp1251(bytes);
}

// Removes the listed files on every way out of the search.
class RemoveOnExit {
public:
    explicit RemoveOnExit(QStringList files) : m_files(std::move(files)) {}
    // This runs on a normal return and during exception unwinding alike. A listed file that was
    // never created is simply not there to remove.
    ~RemoveOnExit()
    {
        for (const QString& f : m_files)
            QFile::remove(f);
    }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

private:
    QStringList m_files;
};

QString notFound(const QString& path)
{
    return fmt(tr("Файл \"%s\" не найден!"), path);
}

}  // namespace

bool selfUpdatePossible(const QString& programDir)
{
    const QFileInfo dir(programDir);
    // An empty path fails at once, before any file-system check.
    if (programDir.isEmpty() || !dir.isDir())
        return false;
    // The system's packages own an installed program's files; they update
    // it, even where the user (root) could write its folder.
    if (isInstalledProgram(programDir))
        return false;
    // Permissions alone do not tell (read-only mounts, access lists): try.
    QTemporaryFile probe(QDir(programDir).filePath(QStringLiteral(".zircon-update-probe-XXXXXX")));
    return probe.open();
}

QString selfUpdateNote(const QString& programDir)
{
    return selfUpdateNote(selfUpdatePossible(programDir));
}

QString selfUpdateNote(bool possible)
{
    if (possible)
        return tr("Программа обновляется сама: \"Поиск обновлений\" в меню помощи.");
    return tr("Папка программы закрыта для записи (программа установлена системой): программа обновляется средствами "
              "системы, которой она установлена.");
}

bool recoverInterruptedUpdate(Host& host, const QString& programDir)
{
    QStringList problems;
    // A false return means there was nothing to restore, and no message is shown.
    if (!UpdateBackup::recover(programDir, QDir(programDir).filePath(QString::fromLatin1(kBackupFolder)), &problems))
        return false;
    // A full restore is only a warning. A partial one is an error that lists each problem on its
    // own line.
    if (problems.isEmpty())
        host.showMessage(MessageKind::Warning, tr("Предыдущая установка обновления была прервана: прежние файлы "
                                                  "программы восстановлены."));
    else
        host.showMessage(MessageKind::Error, tr("Предыдущая установка обновления была прервана!") + QStringLiteral("\r\r")
                                                 + tr("Прежние файлы программы восстановлены не полностью:")
                                                 + QStringLiteral("\r") + problems.join(QStringLiteral("\r")));
    return true;
}

QString programFileVersion()
{
    QStringList parts = QString::fromLatin1(ZIRCON_VERSION).split(u'.');
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.mid(0, 4).join(u'.');
}

QString updateDescriptionUrl(const QString& updateService)
{
    // A blank service gives an empty address, meaning there is no source. Trailing slashes are
    // stripped before the fixed path is appended.
    QString host = updateService.trimmed();
    if (host.isEmpty())
        return {};
    while (host.endsWith(u'/'))
        host.chop(1);
    return host + QString::fromLatin1(kUpdateDescriptionPath);
}

SelfUpdate::SelfUpdate(Host& host, BusyState& busy, Progress& progress, HttpClient& http, SelfUpdateSetup setup,
                       Offer offer)
    : m_host(host), m_busy(busy), m_progress(progress), m_http(http), m_setup(std::move(setup)),
      m_offer(std::move(offer))
{
    // The setup may pin the running version; an empty one falls back to the built-in version.
    if (m_setup.runningVersion.isEmpty())
        m_setup.runningVersion = programFileVersion();
}

bool SelfUpdate::possible() const
{
    // A writable hook in the setup replaces the probe entirely.
    return m_setup.writable ? m_setup.writable(m_setup.programDir) : selfUpdatePossible(m_setup.programDir);
}

QString SelfUpdate::stagingDir() const
{
    return QDir(m_setup.programDir).filePath(QString::fromLatin1(kStagingFolder));
}

QString SelfUpdate::backupDir() const
{
    return QDir(m_setup.programDir).filePath(QString::fromLatin1(kBackupFolder));
}

QByteArray SelfUpdate::publicKey() const
{
    // An empty key in the setup falls back to the built-in one.
    return m_setup.publicKey.isEmpty() ? UpdateSignature::builtInPublicKey() : m_setup.publicKey;
}

void SelfUpdate::fetch(const QString& source, const QString& target, qint64 maxBytes)
{
    if (isUrl(source)) {
        // The byte limit is handed to the client, which downloads straight into the target file.
        m_http.getToFile(source, target, maxBytes);
        return;
    }
    const QFileInfo fi(source);
    if (!fi.exists())
        throw Error(notFound(source));
    if (!fi.isFile())
        throw Error(fmt(tr("\"%s\" не является файлом."), source));
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        throw Error(fmt(tr("Ошибка чтения файла \"%s\": %s"), source, from.errorString()));
    AtomicFileWriter to(target);
    qint64 copied = 0;
    QByteArray chunk;
    // The source is read in 64 KiB chunks, and the total is checked before each append, so an
    // oversize source throws before the excess is written. read returns empty both at end of file
    // and on error; the check after the loop tells the two apart.
    while (!(chunk = from.read(1 << 16)).isEmpty()) {
        copied += chunk.size();
        if (copied > maxBytes)
            throw Error(fmt(tr("Файл \"%s\" слишком велик (более %d байт)."), source, maxBytes));
        to.append(chunk);
    }
    if (from.error() != QFileDevice::NoError)
        throw Error(fmt(tr("Ошибка чтения файла \"%s\": %s"), source, from.errorString()));
    // The target is committed only after the whole source has been read within the limit.
    to.commit();
}

void SelfUpdate::fetchVerified(const QString& source, const QString& target, const QString& what, qint64 maxBytes)
{
    // The data file comes first. Its signature is expected at the same source plus the signature
    // suffix and is stored next to the target.
    fetch(source, target, maxBytes);
    const QString signatureSource = source + QString::fromLatin1(kSignatureSuffix);
    const QString signatureFile = target + QString::fromLatin1(kSignatureSuffix);
    try {
        fetch(signatureSource, signatureFile, kMaxSignatureBytes);
    } catch (const std::exception& e) {
        throw Error(fmt(tr("Подпись %s \"%s\" не получена, обновление без подписи не принимается.\r%s"), what,
                        signatureSource, errorText(e)));
    }
    QByteArray signature;
    // An Error while reading or parsing the signature is not reported here: signature stays empty,
    // and verify judges that.
    try {
        signature = UpdateSignature::fromText(readWholeFile(signatureFile), UpdateSignature::kSignatureSize,
                                              signatureSource);
    } catch (const Error&) {
    }
    // The signature file is removed before verifying, so it never outlives this call; the data
    // file stays for the caller.
    QFile::remove(signatureFile);
    if (!UpdateSignature::verify(readWholeFile(target), signature, publicKey()))
        throw Error(fmt(tr("Неверная подпись %s \"%s\": файл не от издателя программы или повреждён, обновление "
                           "отклонено."),
                        what, source));
}

QString SelfUpdate::loadUpdateText(const QString& source, const UpdateDescription& d)
{
    QString folder;
    // The texts sit in an "UpdDescr" folder beside the description. A URL ending in "/u/desc.ini"
    // gives the same URL up to "/u/" plus "UpdDescr/", and a local source uses its absolute
    // directory.
    if (isUrl(source))
        folder = source.left(source.lastIndexOf(u'/') + 1) + QStringLiteral("UpdDescr/");
    else
        folder = QFileInfo(source).absolutePath() + QStringLiteral("/UpdDescr/");
    const QString& verId = d.verId;
    QStringList names;
    // Names run from most to least specific: the language abbreviation when one is known, then the
    // language number, then the language-neutral name. Language 0 tries only the neutral name.
    if (m_setup.language != 0) {
        const QString abbreviation = languageAbbreviation(m_setup.language);
        if (!abbreviation.isEmpty())
            names << fmt(QStringLiteral("UpdDescr_%s_%s.txt"), abbreviation, verId);
        names << fmt(QStringLiteral("UpdDescr_%d_%s.txt"), m_setup.language, verId);
    }
    names << fmt(QStringLiteral("UpdDescr_%s.txt"), verId);
    const QString local = QDir(m_setup.programDir).filePath(fmt(QStringLiteral("UpdDescr_%s.txt"), verId));
    for (const QString& name : names) {
        // Only a text the signed description vouches for is shown; one it
        // does not name is not even asked for.
        const auto digest = d.textDigests.constFind(name);
        if (digest == d.textDigests.cend())
            continue;
        // Every candidate is fetched into the same local file, which is removed at the end of each
        // pass whether it matched, mismatched or failed.
        RemoveOnExit cleanup({local});
        try {
            fetch(folder + name, local, kMaxUpdateTextBytes);
            const QByteArray bytes = readWholeFile(local);
            // A digest mismatch or any fetch error moves on to the next name. If no name passes,
            // the fixed placeholder below is returned.
            if (sha256Of(bytes) == *digest)
                return decodeText(bytes);
        } catch (const std::exception&) {
        }
    }
    return tr("< Описание обновления не доступно >");
}

void SelfUpdate::requireInstallable(const UpdateDescription& d) const
{
    if (!updateAvailable(m_setup.runningVersion, d))
        throw Error(fmt(tr("Версия обновления \"%s\" не новее версии программы \"%s\": обновление отклонено."),
                        d.verId, m_setup.runningVersion));
    if (!d.packagePinned())
        throw Error(tr("Описание обновления не указывает размер и контрольную сумму SHA-256 пакета "
                       "(\"DownloadSize\", \"ChecksumSHA256\"): обновление отклонено."));
}

UpdateFound SelfUpdate::find(const QString& source)
{
    // The busy state and the progress last for the whole search and end on any way out. The
    // progress has five steps, one per step() call below.
    BusyScope busy(m_busy, m_host);
    ProgressScope progress(m_progress, tr("Поиск доступных обновлений..."), 5);
    const QDir dir(m_setup.programDir);
    const QString descriptionFile = dir.filePath(QString::fromLatin1(kUpdateDescriptionFile));
    // The description and its signature are removed on every way out, so neither stays in the
    // program folder.
    RemoveOnExit cleanup({descriptionFile, descriptionFile + QString::fromLatin1(kSignatureSuffix)});

    // Leftovers of files that were in use when they were replaced.
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.~*")}, QDir::Files | QDir::Hidden))
        QFile::remove(fi.absoluteFilePath());
    m_progress.step();
    const QString running = m_setup.runningVersion;
    m_progress.step();
    fetchVerified(source, descriptionFile, tr("описания обновления"), kMaxUpdateDescriptionBytes);
    m_progress.step();
    UpdateFound found;
    found.description = UpdateDescription::read(IniFile::parse(readWholeFile(descriptionFile)), m_setup.programName,
                                                running);
    found.available = updateAvailable(running, found.description);
    // A newer update that is not installable makes find throw, so check reports a failure instead
    // of no update.
    if (found.available)
        requireInstallable(found.description);
    m_progress.step();
    // The description text is loaded only for an available update.
    if (found.available)
        found.text = loadUpdateText(source, found.description);
    m_progress.step();
    return found;
}

int SelfUpdate::check(const QString& source, bool silent)
{
    try {
        // The order matters: writability comes first, then recovery, so an interrupted install is
        // restored before anything new is fetched.
        if (!possible()) {
            if (!silent)
                m_host.showMessage(MessageKind::Information, selfUpdateNote(false));
            return NoUpdate;
        }
        // The recovery's result does not change the flow, and its messages are shown whatever
        // silent says.
        recoverInterruptedUpdate(m_host, m_setup.programDir);
        if (source.trimmed().isEmpty()) {
            // silent hides only the informational outcomes and search errors. install's messages
            // and the outer catch's message are always shown.
            if (!silent)
                m_host.showMessage(MessageKind::Information,
                                   tr("Адрес службы обновлений не задан (параметр \"UpdateService\" раздела "
                                      "\"NETWORK\"), обновления не проверяются."));
            return NoUpdate;
        }
        UpdateFound found;
        try {
            found = find(source);
        } catch (const std::exception& e) {
            if (!silent)
                m_host.showMessage(MessageKind::Error, fmt(tr("Ошибка поиска обновлений!\r\r%s"), errorText(e)));
            return Failed;
        }
        if (!found.available) {
            if (!silent)
                m_host.showMessage(MessageKind::Information, tr("Обновлений не найдено!"));
            return NoUpdate;
        }
        const UpdateOffer offer{m_setup.runningVersion, found.description.verId, found.text};
        // Without an offer callback, or when the callback declines, nothing is installed and the
        // result is NoUpdate.
        if (!m_offer || !m_offer(offer))
            return NoUpdate;
        return install(found.description);
    } catch (const std::exception& e) {
        m_host.showMessage(MessageKind::Error,
                           fmt(tr("Ошибка системы самообновления программы!\r\r%s"), errorText(e)));
        return Failed;
    }
}

void SelfUpdate::downloadPackage(const UpdateDescription& d, const QString& packageFile)
{
    for (int attempt = 1;; ++attempt) {
        try {
            // The target is removed before each try, so that no partial file from an earlier try
            // is taken for the new one.
            QFile::remove(packageFile);
            // No more than the description names is taken, straight to disk.
            fetch(d.downloadUrl, packageFile, d.downloadSize);
            const QFileInfo fi(packageFile);
            if (!fi.exists())
                throw Error(notFound(packageFile));
            if (fi.size() != d.downloadSize)
                throw Error(fmt(tr("Размер скачанного файла (%d байт) не совпадает с указанным в описании обновления "
                                   "(%d байт)."),
                                fi.size(), d.downloadSize));
            // CRC-32 is checked only when the description gives one; SHA-256 is always required.
            if (!d.checksumCrc32.isEmpty()
                && Crc32::ofFile(packageFile).compare(d.checksumCrc32, Qt::CaseInsensitive) != 0)
                throw Error(tr("Неверная контрольная сумма скачанного файла."));
            if (sha256OfFile(packageFile) != d.sha256)
                throw Error(tr("Контрольная сумма SHA-256 скачанного файла не совпадает с указанной в описании "
                               "обновления: файл не тот, что подписан для этой версии."));
            return;
        } catch (const std::exception&) {
            // A refused package is never left behind, not even for the next try.
            QFile::remove(packageFile);
            // After the third failed try, the last error is rethrown as it is.
            if (attempt >= kDownloadAttempts)
                throw;
        }
    }
}

void SelfUpdate::runProgram(const QString& file, bool checkExit)
{
    // The package and what it unpacked were verified with it; a download
    // keeps no execute permission, so it is given here.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    QProcess process;
    process.setProgram(file);
    process.setWorkingDirectory(stagingDir());
    process.start();
    if (!process.waitForStarted())
        throw Error(fmt(tr("Не удалось запустить \"%s\": %s"), file, process.errorString()));
    QElapsedTimer timer;
    timer.start();
    // The wait polls in 100 ms slices and lets the host process events between them. A process
    // that has already stopped leaves through the NotRunning check. Past execTimeoutMs the process
    // is killed and waited for before the error is thrown.
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning)
            break;
        m_host.processEvents();
        if (timer.elapsed() > m_setup.execTimeoutMs) {
            process.kill();
            process.waitForFinished();
            throw Error(fmt(tr("Программа \"%s\" не завершилась за %d с."), file, m_setup.execTimeoutMs / 1000));
        }
    }
    if (process.exitStatus() != QProcess::NormalExit)
        throw Error(fmt(tr("Программа \"%s\" завершилась аварийно."), file));
    // With checkExit set, only exit code 0 counts as success; every call in this file passes true.
    if (checkExit && process.exitCode() != 0)
        throw Error(fmt(tr("Программа \"%s\" завершилась с кодом %d."), file, process.exitCode()));
}

void SelfUpdate::runList(const QStringList& names)
{
    for (const QString& name : names) {
        const QString file = QDir(stagingDir()).filePath(name);
        const QFileInfo fi(file);
        // A listed program that the package did not produce is skipped, not treated as an error.
        if (!fi.exists())
            continue;
        // Links and non-files are refused before anything is run.
        if (!fi.isFile() || fi.isSymLink())
            throw Error(fmt(tr("\"%s\" не является обычным файлом."), file));
        runProgram(file, true);
    }
}

int SelfUpdate::install(const UpdateDescription& d)
{
    QString failure;
    QString cleanupWarning;
    {
        BusyScope busy(m_busy, m_host);
        // Fourteen steps: thirteen inside the try and one for the cleanup after a success.
        ProgressScope progress(m_progress, fmt(tr("Загрузка и установка обновления \"%s\"..."), d.verId), 14);
        const QString staging = stagingDir();
        const QDir stagingFolder(staging);
        // The backup is created before the try, so the catch can roll back whatever has been
        // removed or set aside up to the failure.
        UpdateBackup backup(m_setup.programDir, backupDir());
        try {
            // This repeats find's check, so install refuses an old or unpinned description however
            // it was reached.
            requireInstallable(d);
            // Any earlier staging folder is removed first, so nothing left from before is copied
            // into the program.
            if (QFileInfo::exists(staging) && !QDir(staging).removeRecursively())
                throw Error(fmt(tr("Не удалось удалить каталог \"%s\""), staging));
            m_progress.step();
            if (!QDir().mkpath(staging))
                throw Error(fmt(tr("Не удалось создать каталог \"%s\""), staging));
            m_progress.step();

            // The package is named after the version and is then renamed to the description's
            // original file name unless the two coincide. An existing file of that name is removed
            // first so the rename can succeed.
            const QString packageFile = stagingFolder.filePath(fmt(QStringLiteral("SelfUpdate_%s.upd"), d.verId));
            downloadPackage(d, packageFile);
            m_progress.step();
            const QString runFile = stagingFolder.filePath(d.originalFileName);
            if (runFile != packageFile) {
                QFile::remove(runFile);
                QFile package(packageFile);
                if (!package.rename(runFile))
                    throw Error(package.errorString());
            }
            m_progress.step();
            if (!QFileInfo::exists(runFile))
                throw Error(notFound(runFile));
            m_progress.step();
            // The package program runs inside the staging folder and is expected to unpack there.
            runProgram(runFile, true);
            m_progress.step();
            // The package file is then removed, retrying every 100 ms up to 100 times, so that it
            // is not copied into the program folder along with what it unpacked.
            for (int retry = 0; QFileInfo::exists(runFile); ++retry) {
                QFile f(runFile);
                if (f.remove())
                    break;
                if (retry >= kRemoveRetries)
                    throw Error(f.errorString());
                QThread::msleep(kRemoveRetryMs);
            }
            m_progress.step();
            // What remains in staging is the payload, listed by name with hidden and system
            // entries included. An empty folder means the package unpacked nothing.
            const QFileInfoList staged =
                stagingFolder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                            QDir::Name);
            if (staged.isEmpty())
                throw Error(notFound(stagingFolder.filePath(QStringLiteral("*.*"))));
            // Only plain files are copied: a link could make the copy read or
            // write anywhere.
            for (const QFileInfo& fi : staged)
                if (fi.isSymLink() || !fi.isFile())
                    throw Error(fmt(tr("\"%s\" не является обычным файлом."), fi.absoluteFilePath()));
            m_progress.step();

            // The deleteBefore names are removed through the backup, so a later failure restores
            // them.
            for (const QString& name : d.deleteBefore())
                backup.remove(name);
            m_progress.step();
            runList(d.execBefore());
            m_progress.step();

            // Each file about to be overwritten is set aside by name first, using the list taken
            // before execBefore ran.
            for (const QFileInfo& fi : staged)
                backup.setAside(fi.fileName());
            // Messages from the copy go to the host's viewer window.
            FileOperations operations([this](const QString& text) {
                m_host.viewerMessage(tr("Сообщения"), text, kViewerColour);
            });
            const FileOperationSummary copied = operations.copyFiles(
                staging, QStringLiteral("*"), m_setup.programDir,
                fmt(tr("Копирование \"%s\""), stagingFolder.filePath(QStringLiteral("*"))));
            // Any problem in the copy is a failure and rolls back the whole install.
            if (!copied.clean())
                throw Error(copied.text());
            m_progress.step();
            runList(d.execAfter());
            m_progress.step();
            for (const QString& name : d.deleteAfter())
                backup.remove(name);
            m_progress.step();
        } catch (const std::exception& e) {
            // Every failure inside the try, from the first check to deleteAfter, ends here.
            // Problems reported by rollBack are appended to the message.
            failure = errorText(e);
            const QStringList problems = backup.rollBack();
            if (!problems.isEmpty())
                failure += QStringLiteral("\r\r") + tr("Прежние файлы программы восстановлены не полностью:")
                           + QStringLiteral("\r") + problems.join(QStringLiteral("\r"));
        }
        // Cleanup runs only after a success. A removeFolder hook in the setup replaces the
        // recursive removal.
        if (failure.isEmpty()) {
            // The program is already updated: a folder that cannot be removed
            // is only a warning.
            QString reason;
            if (!backup.discard(&reason))
                cleanupWarning = reason;
            const bool removed = m_setup.removeFolder ? m_setup.removeFolder(staging)
                                                      : QDir(staging).removeRecursively();
            // A staging folder that no longer exists counts as removed, whatever the hook
            // returned.
            if (QFileInfo::exists(staging) && !removed)
                cleanupWarning += (cleanupWarning.isEmpty() ? QString() : QStringLiteral("\r"))
                                  + fmt(tr("Не удалось удалить каталог \"%s\""), staging);
            m_progress.step();
        }
    }
    // The messages are shown only after the busy and progress scopes have closed.
    if (!failure.isEmpty()) {
        m_host.showMessage(MessageKind::Error, fmt(tr("Ошибка установки обновления!\r\r%s"), failure));
        return Failed;
    }
    // The success message comes before any cleanup warning, and the new files take effect only
    // after a restart.
    m_host.showMessage(MessageKind::Attention,
                       fmt(tr("Установка обновления \"%s\" успешно выполнена.\r\rДля завершения установки необходимо "
                              "перезапустить программу!"),
                           d.description));
    if (!cleanupWarning.isEmpty())
        m_host.showMessage(MessageKind::Warning,
                           fmt(tr("Временные файлы обновления удалить не удалось:\r\r%s"), cleanupWarning));
    return Installed;
}

}  // namespace zircon
