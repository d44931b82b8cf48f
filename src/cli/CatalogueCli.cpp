/*
 * Runs the catalogue subcommand of the command-line program: parses the words after catalogue by
 * hand, picks the verb, and forwards it to a ScriptCatalogue obtained from a CatalogueAccess
 * configured with optional --service and --ca-file overrides. user only stores identity; every
 * other verb first holds the data directory, and every verb except list needs a stored user.
 * Network and file errors are caught per verb and reported on standard error with exit code 1; bad
 * arguments print the usage and give 2.
 */
#include "cli/CatalogueCli.h"

#include <QFileInfo>

#include "cli/CliHost.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Languages.h"
#include "core/Tr.h"
#include "scripts/ScriptFile.h"
#include "shell/CatalogueAccess.h"
#include "shell/CatalogueColumns.h"
#include "shell/Workspace.h"

namespace zircon {

const char* const kCatalogueUsage =
    "  catalogue user NAME MAIL\n"
    "                        keep the name and e-mail the catalogue knows this installation by\n"
    "  catalogue list [--filter N]\n"
    "                        list the catalogue (filter 0..7 as the window's list, default 2)\n"
    "  catalogue get ID --append FILE.lsc\n"
    "                        append a catalogue script to a script file\n"
    "  catalogue put FILE.lsc --title T [--descr D] [--public] [--universal] [--replace ID]\n"
    "                        publish a script file (or replace an own script)\n"
    "  catalogue rate ID R [--comment C]\n"
    "                        rate a script 1..5 (0 removes the rating, -1 hides the script)\n"
    "  catalogue delete ID   delete an own script\n"
    "  (each takes [--service URL] [--ca-file FILE])";

namespace {

QString option(const QStringList& words, const QString& name)
{
    // Returns the word after the option's first occurrence; an absent option, or one given as the
    // last word, gives an empty string.
    const qsizetype at = words.indexOf(name);
    return at >= 0 && at + 1 < words.size() ? words[at + 1] : QString();
}

std::optional<int> number(const QString& text)
{
    bool ok = false;
    // Any text that is not a whole number, including an empty one, gives nullopt.
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

int usage()
{
    printErr(QString::fromUtf8(kCatalogueUsage));
    return 2;
}

int fail(const char* operation, const std::exception& e)
{
    // The operation text is translated first, its %s receives the error text, and carriage returns
    // become line breaks for the terminal.
    printErr(fmt(tr(operation), errorText(e)).replace(u'\r', u'\n'));
    return 1;
}

}  // namespace

int catalogueCommand(Workspace& ws, const CliHost& host, const QStringList& words)
{
    if (words.size() < 2)
        return usage();
    CatalogueAccess access(ws);
    access.setServiceOverride(option(words, QStringLiteral("--service")));
    if (const QString ca = option(words, QStringLiteral("--ca-file")); !ca.isEmpty())
        access.setCaFileOverride(QFileInfo(ca).absoluteFilePath());
    const QString verb = words[1];
    if (verb == QStringLiteral("user")) {
        if (words.size() < 4)
            return usage();
        // Handled before holdDataDir, so storing the name and e-mail does not hold the data
        // directory.
        return access.storeUser(words[2], words[3]) && !host.failed() ? 0 : 1;
    }
    if (!ws.holdDataDir())
        return 1;
    const int language = kBaseLanguage;
    ScriptCatalogue catalogue = access.scripts(language);
    // Listing works anonymously; every other verb below needs a stored user.
    if (verb != QStringLiteral("list") && !catalogue.identity().hasUser()) {
        printErr(tr("Сначала укажите имя и e-mail: zircon-cli catalogue user ИМЯ E-MAIL"));
        return 2;
    }
    if (verb == QStringLiteral("list")) {
        // Without --filter the text "2" is parsed, giving the default filter 2.
        const std::optional<int> filter =
            number(option(words, QStringLiteral("--filter")).isEmpty() ? QStringLiteral("2")
                                                                       : option(words, QStringLiteral("--filter")));
        if (!filter || *filter < 0 || *filter >= kCatalogueFilterCount)
            return usage();
        try {
            // The catalogue takes the filter one lower, so filter 0 is passed as -1.
            const auto entries = catalogue.list(*filter - 1);
            printOut(QStringLiteral("ID\t") + catalogueColumnCaptions().join(u'\t'));
            for (const CatalogueEntry& e : entries) {
                QStringList cells{QString::number(e.id)};
                for (int c = 0; c < kCatalogueColumns; ++c)
                    cells.append(catalogueCellText(e, c).replace(u'\t', u' ').replace(u'\n', u' ').remove(u'\r'));
                printOut(cells.join(u'\t'));
            }
            return 0;
        } catch (const std::exception& e) {
            return fail("Ошибка загрузки каталога online-сценариев!\r\r%s", e);
        }
    }
    if (verb == QStringLiteral("get")) {
        const std::optional<int> id = words.size() > 2 ? number(words[2]) : std::nullopt;
        const QString file = option(words, QStringLiteral("--append"));
        if (!id || file.isEmpty())
            return usage();
        try {
            // A missing file starts empty; an existing one keeps its lines and gets the downloaded
            // script after them.
            QStringList lines = QFileInfo::exists(file) ? readScriptFile(file).lines : QStringList();
            lines += catalogue.download(*id);
            writeScriptFile(file, lines);
            printOut(tr("Строк в файле: %1").arg(lines.size()));
            return 0;
        } catch (const std::exception& e) {
            return fail("Ошибка загрузки online-сценария!\r\r%s", e);
        }
    }
    if (verb == QStringLiteral("put")) {
        const QString title = option(words, QStringLiteral("--title")).trimmed();
        // words[2] is taken as the script file, so the file must come right after put.
        if (words.size() < 3 || title.isEmpty())
            return usage();
        ScriptProperties props;
        const QString replace = option(words, QStringLiteral("--replace"));
        if (!replace.isEmpty()) {
            const std::optional<int> id = number(replace);
            // A replaced script needs a positive number; without --replace props.id keeps its
            // default.
            if (!id || *id <= 0)
                return usage();
            props.id = *id;
        }
        props.title = title;
        props.description = option(words, QStringLiteral("--descr"));
        props.authorName = catalogue.identity().userName;
        props.language = language;
        props.isPublic = words.contains(QStringLiteral("--public"));
        props.universal = words.contains(QStringLiteral("--universal"));
        try {
            // The file is read before the title check, so an unreadable file fails without
            // contacting the catalogue.
            const QStringList lines = readScriptFile(words[2]).lines;
            if (!catalogue.titleFree(props.id, title)) {
                printErr(tr("Сценарий с таким названием уже существует!\rВыберите другое название.").replace(u'\r', u'\n'));
                return 1;
            }
            // Prints the number the catalogue gives back for the saved script.
            printOut(tr("Номер сценария: %1").arg(catalogue.save(props, lines)));
            return 0;
        } catch (const std::exception& e) {
            return fail("Ошибка сохранения online-сценария в базе данных!\r\r%s", e);
        }
    }
    if (verb == QStringLiteral("rate")) {
        const std::optional<int> id = words.size() > 2 ? number(words[2]) : std::nullopt;
        const std::optional<int> rate = words.size() > 3 ? number(words[3]) : std::nullopt;
        // Accepted ratings are -1..5; anything else prints the usage.
        if (!id || !rate || *rate < -1 || *rate > 5)
            return usage();
        try {
            // The comment is sent only with a positive rating; 0 and -1 send an empty one.
            catalogue.rate(*id, *rate, *rate > 0 ? option(words, QStringLiteral("--comment")) : QString());
            return 0;
        } catch (const std::exception& e) {
            return fail("Ошибка сохранения оценки online-сценария!\r\r%s", e);
        }
    }
    if (verb == QStringLiteral("delete")) {
        const std::optional<int> id = words.size() > 2 ? number(words[2]) : std::nullopt;
        if (!id)
            return usage();
        ScriptProperties props;
        props.id = *id;
        // The author name and language are sent with the number for the delete request.
        props.authorName = catalogue.identity().userName;
        props.language = language;
        try {
            catalogue.remove(props);
            return 0;
        } catch (const std::exception& e) {
            return fail("Ошибка удаления online-сценария из базы данных!\r\r%s", e);
        }
    }
    return usage();
}

}  // namespace zircon
