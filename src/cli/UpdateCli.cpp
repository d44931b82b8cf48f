/*
 * Runs "update check": it works out what the self-update would install without installing it. The
 * source comes from --source or else from the NETWORK UpdateService setting. The program folder,
 * name and running version form a SelfUpdateSetup, and the HTTP client's CA file comes from the
 * option or the settings. The steps run in this order: optional key file, possible(), the source
 * check, find(), and then the printed report. Only a key-file error or a failed search return 1.
 * Updates being impossible, having no source, or finding no update each print a note and return 0.
 */
#include "cli/UpdateCli.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "cli/CliHost.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/HttpClient.h"
#include "core/Lottery.h"
#include "core/NetworkSettings.h"
#include "core/Tr.h"
#include "online/SelfUpdate.h"
#include "online/UpdateSignature.h"
#include "shell/Workspace.h"

namespace zircon {

const char* const kUpdateUsage =
    "  update check [--source URL|FILE] [--program-dir DIR] [--public-key FILE] [--ca-file FILE]\n"
    "                        what the self-update would install, or why not (nothing is installed);\n"
    "                        the source defaults to the update host of the settings ([NETWORK]\n"
    "                        UpdateService), the program folder to this program's";

namespace {

// Returns the word after the first occurrence of name, or empty when the flag is missing or is the
// last word.
QString option(const QStringList& words, const QString& name)
{
    const qsizetype at = words.indexOf(name);
    return at >= 0 && at + 1 < words.size() ? words[at + 1] : QString();
}

// An empty list gives an empty string, so that report line is left out. {"a.dll","b.exe"} gives
// the translated caption, then "a.dll; b.exe" and a newline. Captions are translated here when the
// line is built.
QString listLine(const char* caption, const QStringList& names)
{
    return names.isEmpty() ? QString() : tr(caption) + u' ' + names.join(QStringLiteral("; ")) + u'\n';
}

}  // namespace

int updateCommand(Workspace& ws, CliHost& host, const QStringList& words)
{
    // Any verb other than "check", or no verb, prints usage and returns 2.
    if (words.size() < 2 || words[1] != QStringLiteral("check")) {
        printErr(QString::fromUtf8(kUpdateUsage));
        return 2;
    }
    NetworkSettings settings;
    settings.load(ws.settings().loadOrEmpty());
    QString source = option(words, QStringLiteral("--source"));
    // The setting may also be empty. That case is reported only after possible() has been checked.
    if (source.isEmpty())
        source = updateDescriptionUrl(settings.updateService);
    SelfUpdateSetup setup;
    setup.programDir = option(words, QStringLiteral("--program-dir"));
    if (setup.programDir.isEmpty())
        setup.programDir = QCoreApplication::applicationDirPath();
    setup.programName = QString::fromLatin1(kProgramName);
    setup.runningVersion = programFileVersion();
    HttpClient http;
    const QString caFile = option(words, QStringLiteral("--ca-file"));
    // A --ca-file given on the command line wins over the settings' CA path, which is resolved
    // against the data directory.
    http.options().caFile = caFile.isEmpty() ? settings.caFilePath(ws.paths().dir) : caFile;
    try {
        // Without --public-key the setup keeps its default key. Only an Error from reading the
        // file is caught here, giving 1.
        if (const QString key = option(words, QStringLiteral("--public-key")); !key.isEmpty())
            setup.publicKey = UpdateSignature::readKeyFile(key, UpdateSignature::kPublicKeySize);
    } catch (const Error& e) {
        printErr(e.text());
        return 1;
    }
    SelfUpdate update(host, ws.busyState(), ws.progress(), http, setup, {});
    // When the update cannot happen, the note is printed and the exit is 0, before any source is
    // checked or fetched.
    if (!update.possible()) {
        printOut(selfUpdateNote(false));
        return 0;
    }
    if (source.isEmpty()) {
        printOut(tr("Адрес службы обновлений не задан (параметр \"UpdateService\" раздела \"NETWORK\"), обновления не "
                    "проверяются."));
        return 0;
    }
    UpdateFound found;
    try {
        // Any std::exception from the search becomes exit 1.
        found = update.find(source);
    } catch (const std::exception& e) {
        printErr(fmt(tr("Ошибка поиска обновлений!\r\r%s"), errorText(e)));
        return 1;
    }
    const UpdateDescription& d = found.description;
    // Both outcomes begin with the running version. The update details are appended only when
    // found.available is true.
    QString text = tr("Текущая версия программы:") + u' ' + setup.runningVersion + u'\n';
    if (!found.available) {
        printOut(text + tr("Обновлений не найдено!"));
        return 0;
    }
    text += tr("Новая версия программы:") + u' ' + d.verId + u'\n';
    text += tr("Пакет обновления:") + u' ' + d.downloadUrl + u'\n';
    text += listLine(ZT("Удаляются до установки:"), d.deleteBefore());
    text += listLine(ZT("Запускаются до установки:"), d.execBefore());
    text += listLine(ZT("Запускаются после установки:"), d.execAfter());
    text += listLine(ZT("Удаляются после установки:"), d.deleteAfter());
    // The version description comes last, after the four optional file lists.
    text += tr("Описание версии:") + u'\n' + found.text;
    printOut(text);
    return 0;
}

}  // namespace zircon
