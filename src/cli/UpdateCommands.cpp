// What the self-update would install, or why not, without installing anything.
#include <QCoreApplication>

#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "cli/CommandGroups.h"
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
namespace {

using namespace Qt::StringLiterals;

// An empty list gives an empty string, so that report line is left out. {"a.dll","b.exe"} gives
// the translated caption, then "a.dll; b.exe" and a newline.
QString listLine(const char* caption, const QStringList& names)
{
    return names.isEmpty() ? QString() : tr(caption) + u' ' + names.join(u"; "_s) + u'\n';
}

// Exit codes: 0 the answer is printed (an update or none), 1 the search
// failed (the reason on standard error).
class UpdateCheck : public Command {
public:
    // The options are declared here and read back by name in execute. No workspace needs are
    // declared.
    UpdateCheck()
    {
        name = u"update check"_s;
        summary = u"what the self-update would install, or why not (nothing is installed)"_s;
        options = {{u"source"_s, u"URL|FILE"_s,
                    u"the update description (default the update host of the settings, [NETWORK] UpdateService)"_s},
                   {u"program-dir"_s, u"DIR"_s, u"the program folder (default this program's)"_s},
                   {u"public-key"_s, u"FILE"_s, u"the key the update must be signed with (default the built-in one)"_s},
                   {u"ca-file"_s, u"FILE"_s, u"the certificate authorities the update host is checked against"_s}};
    }

    int execute(CommandContext& c) const override
    {
        NetworkSettings settings;
        settings.load(c.ws.settings().loadOrEmpty());
        QString source = c.args.value(u"source"_s);
        // An empty option falls back to the settings' update host, which may itself be empty. That
        // case is reported only after possible().
        if (source.isEmpty())
            source = updateDescriptionUrl(settings.updateService);
        SelfUpdateSetup setup;
        setup.programDir = c.args.value(u"program-dir"_s);
        if (setup.programDir.isEmpty())
            setup.programDir = QCoreApplication::applicationDirPath();
        setup.programName = QString::fromLatin1(kProgramName);
        setup.runningVersion = programFileVersion();
        HttpClient http;
        const QString caFile = c.args.value(u"ca-file"_s);
        // A --ca-file option wins over the settings' CA path under the data directory.
        http.options().caFile = caFile.isEmpty() ? settings.caFilePath(c.ws.paths().dir) : caFile;
        try {
            // Without --public-key the setup keeps its default key. An Error reading the key file
            // ends with kExitFailed.
            if (const QString key = c.args.value(u"public-key"_s); !key.isEmpty())
                setup.publicKey = UpdateSignature::readKeyFile(key, UpdateSignature::kPublicKeySize);
        } catch (const Error& e) {
            printErr(e.text());
            return kExitFailed;
        }
        SelfUpdate update(c.host, c.ws.busyState(), c.ws.progress(), http, setup, {});
        // When the update cannot happen, a note is printed and the exit is kExitDone, before any
        // source is checked.
        if (!update.possible()) {
            printOut(selfUpdateNote(false));
            return kExitDone;
        }
        if (source.isEmpty()) {
            printOut(tr("Адрес службы обновлений не задан (параметр \"UpdateService\" раздела \"NETWORK\"), обновления "
                        "не проверяются."));
            return kExitDone;
        }
        UpdateFound found;
        try {
            // Any std::exception from the search gives kExitFailed, with the reason on standard
            // error.
            found = update.find(source);
        } catch (const std::exception& e) {
            printErr(fmt(tr("Ошибка поиска обновлений!\r\r%s"), errorText(e)));
            return kExitFailed;
        }
        const UpdateDescription& d = found.description;
        QString text = tr("Текущая версия программы:") + u' ' + setup.runningVersion + u'\n';
        // No update is still kExitDone. The details and the four optional file lists are appended
        // only when one is available.
        if (!found.available) {
            printOut(text + tr("Обновлений не найдено!"));
            return kExitDone;
        }
        text += tr("Новая версия программы:") + u' ' + d.verId + u'\n';
        text += tr("Пакет обновления:") + u' ' + d.downloadUrl + u'\n';
        text += listLine(ZT("Удаляются до установки:"), d.deleteBefore());
        text += listLine(ZT("Запускаются до установки:"), d.execBefore());
        text += listLine(ZT("Запускаются после установки:"), d.execAfter());
        text += listLine(ZT("Удаляются после установки:"), d.deleteAfter());
        text += tr("Описание версии:") + u'\n' + found.text;
        printOut(text);
        return kExitDone;
    }
};

}  // namespace

void addUpdateCommands(CommandList& list)
{
    list.push_back(std::make_unique<UpdateCheck>());
}

}  // namespace zircon
