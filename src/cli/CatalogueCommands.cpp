// The online script catalogue, against the configured service (or
// --service URL --ca-file FILE).
#include <QFileInfo>

#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "cli/CommandGroups.h"
#include "cli/CommandSupport.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Languages.h"
#include "core/Tr.h"
#include "scripts/ScriptFile.h"
#include "shell/CatalogueAccess.h"
#include "shell/CatalogueColumns.h"
#include "shell/Workspace.h"

namespace zircon {
namespace {

using namespace Qt::StringLiterals;

// Same reporting as the gui-less catalogue helpers: translated operation text with the error in
// place of %s, line breaks for the terminal, and the failed exit code.
int fail(const char* operation, const std::exception& e)
{
    printErr(fmt(tr(operation), errorText(e)).replace(u'\r', u'\n'));
    return kExitFailed;
}

class CatalogueCommand : public Command {
protected:
    // Every catalogue command is named "catalogue VERB" and needs the data directory held unless a
    // subclass changes needs.
    CatalogueCommand(const QString& verb, const QString& what)
    {
        name = u"catalogue "_s + verb;
        summary = what;
        needs = NeedHold;
    }

    // The service options close every command's list of options.
    void addServiceOptions()
    {
        // These are appended, so a subclass must assign its own options first and call this
        // afterwards; an assignment after it would drop them.
        options.push_back({u"service"_s, u"URL"_s, u"the catalogue service instead of the configured one"_s});
        options.push_back({u"ca-file"_s, u"FILE"_s, u"the certificate authorities the service is checked against"_s});
    }

    // The access owns the client its catalogue talks through: it outlives
    // the catalogue.
    static void configure(CatalogueAccess& access, const CommandContext& c)
    {
        access.setServiceOverride(c.args.value(u"service"_s));
        if (const QString ca = c.args.value(u"ca-file"_s); !ca.isEmpty())
            access.setCaFileOverride(QFileInfo(ca).absoluteFilePath());
    }

    // Access is made and configured before the catalogue is taken from it, so the overrides apply
    // to that catalogue; the user check then runs before any work.
    int execute(CommandContext& c) const override
    {
        CatalogueAccess access(c.ws);
        configure(access, c);
        ScriptCatalogue catalogue = access.scripts(kBaseLanguage);
        if (needsUser() && !catalogue.identity().hasUser()) {
            printErr(tr("Сначала укажите имя и e-mail: zircon-cli catalogue user ИМЯ E-MAIL"));
            return kExitBadArguments;
        }
        return work(c, catalogue);
    }

    // Only list overrides this to work without a stored name and e-mail.
    virtual bool needsUser() const { return true; }
    virtual int work(CommandContext& c, ScriptCatalogue& catalogue) const = 0;

    // A positional identifier; refused (false) when it is not a whole number.
    static bool readId(CommandContext& c, qsizetype at, int& id) { return c.args.readPositionalInt(at, id); }
};

class CatalogueUser : public CatalogueCommand {
public:
    // Replaces execute entirely: identity is stored through the access and no catalogue is opened,
    // so the data directory is not needed either.
    CatalogueUser() : CatalogueCommand(u"user"_s, u"keep the name and e-mail the catalogue knows this installation by"_s)
    {
        arguments = {{u"NAME"_s, u"the user's name"_s}, {u"MAIL"_s, u"the user's e-mail"_s}};
        addServiceOptions();
        needs = NeedNothing;
    }

    int execute(CommandContext& c) const override
    {
        CatalogueAccess access(c.ws);
        configure(access, c);
        // Fails also when the host recorded a failure during storeUser, even if storeUser itself
        // returned true.
        return access.storeUser(c.args.positional(0), c.args.positional(1)) && !c.host.failed() ? kExitDone
                                                                                                  : kExitFailed;
    }
    int work(CommandContext&, ScriptCatalogue&) const override { return kExitDone; }
};

class CatalogueList : public CatalogueCommand {
public:
    CatalogueList() : CatalogueCommand(u"list"_s, u"list the catalogue"_s)
    {
        options = {{u"filter"_s, u"N"_s, u"the window's list filter 0..7 (default 2)"_s, ValueKind::Integer}};
        addServiceOptions();
    }

    bool needsUser() const override { return false; }

    int work(CommandContext& c, ScriptCatalogue& catalogue) const override
    {
        // Starts at 2, the default the option's help text names.
        int filter = 2;
        if (!c.args.readInt(u"filter"_s, filter))
            return kExitBadArguments;
        if (filter < 0 || filter >= kCatalogueFilterCount)
            return c.args.refuse(tr("Некорректное значение параметра --filter: \"%1\"").arg(filter));
        try {
            // The catalogue takes the filter one lower, so filter 0 is passed as -1.
            const auto entries = catalogue.list(filter - 1);
            printOut(u"ID\t"_s + catalogueColumnCaptions().join(u'\t'));
            for (const CatalogueEntry& e : entries) {
                QStringList cells{QString::number(e.id)};
                for (int column = 0; column < kCatalogueColumns; ++column)
                    cells.append(tsvCell(catalogueCellText(e, column)));
                printOut(cells.join(u'\t'));
            }
            return kExitDone;
        } catch (const std::exception& e) {
            return fail(ZT("Ошибка загрузки каталога online-сценариев!\r\r%s"), e);
        }
    }
};

class CatalogueGet : public CatalogueCommand {
public:
    CatalogueGet() : CatalogueCommand(u"get"_s, u"append a catalogue script to a script file"_s)
    {
        arguments = {{u"ID"_s, u"the script's number in the catalogue"_s, CommandArgument::Arity::One, ValueKind::Integer}};
        options = {{u"append"_s, u"FILE.lsc"_s, u"the script file the lines are appended to"_s, ValueKind::Text, true}};
        addServiceOptions();
    }

    int work(CommandContext& c, ScriptCatalogue& catalogue) const override
    {
        int id = 0;
        if (!readId(c, 0, id))
            return kExitBadArguments;
        const QString file = c.args.value(u"append"_s);
        // Checked here as well, so an empty --append value is refused with its own message.
        if (file.isEmpty())
            return c.args.refuse(tr("Не указан файл --append"));
        try {
            QStringList lines = QFileInfo::exists(file) ? readScriptFile(file).lines : QStringList();
            lines += catalogue.download(id);
            writeScriptFile(file, lines);
            printOut(tr("Строк в файле: %1").arg(lines.size()));
            return kExitDone;
        } catch (const std::exception& e) {
            return fail(ZT("Ошибка загрузки online-сценария!\r\r%s"), e);
        }
    }
};

class CataloguePut : public CatalogueCommand {
public:
    CataloguePut() : CatalogueCommand(u"put"_s, u"publish a script file (or replace an own script)"_s)
    {
        arguments = {{u"FILE.lsc"_s, u"the script file published"_s}};
        options = {{u"title"_s, u"T"_s, u"the script's title"_s, ValueKind::Text, true},
                   {u"descr"_s, u"D"_s, u"the script's description"_s},
                   {u"public"_s, {}, u"everyone may see the script"_s},
                   {u"universal"_s, {}, u"the script suits every lottery"_s},
                   {u"replace"_s, u"ID"_s, u"replace this own script"_s, ValueKind::Integer}};
        addServiceOptions();
    }

    int work(CommandContext& c, ScriptCatalogue& catalogue) const override
    {
        const QString title = c.args.value(u"title"_s).trimmed();
        if (title.isEmpty())
            return c.args.refuse(tr("Не указано название --title"));
        ScriptProperties props;
        // props.id receives --replace when given; the next check refuses 0 or negative numbers
        // only when the option was actually set.
        if (!c.args.readInt(u"replace"_s, props.id))
            return kExitBadArguments;
        if (c.args.isSet(u"replace"_s) && props.id <= 0)
            return c.args.refuse(tr("Некорректное значение параметра --replace: \"%1\"").arg(props.id));
        props.title = title;
        props.description = c.args.value(u"descr"_s);
        props.authorName = catalogue.identity().userName;
        props.language = kBaseLanguage;
        props.isPublic = c.args.isSet(u"public"_s);
        props.universal = c.args.isSet(u"universal"_s);
        try {
            // The file is read before the title check, so an unreadable file fails without
            // contacting the catalogue.
            const QStringList lines = readScriptFile(c.args.positional(0)).lines;
            // The title must be free among scripts other than props.id, so a replacement may keep
            // its own title.
            if (!catalogue.titleFree(props.id, title)) {
                printErr(tr("Сценарий с таким названием уже существует!\rВыберите другое название.").replace(u'\r', u'\n'));
                return kExitFailed;
            }
            printOut(tr("Номер сценария: %1").arg(catalogue.save(props, lines)));
            return kExitDone;
        } catch (const std::exception& e) {
            return fail(ZT("Ошибка сохранения online-сценария в базе данных!\r\r%s"), e);
        }
    }
};

class CatalogueRate : public CatalogueCommand {
public:
    CatalogueRate() : CatalogueCommand(u"rate"_s, u"rate a script 1..5 (0 removes the rating, -1 hides the script)"_s)
    {
        arguments = {{u"ID"_s, u"the script's number in the catalogue"_s, CommandArgument::Arity::One, ValueKind::Integer}, {u"R"_s, u"the rating, -1..5"_s, CommandArgument::Arity::One, ValueKind::Integer}};
        options = {{u"comment"_s, u"C"_s, u"the rating's comment"_s}};
        addServiceOptions();
    }

    int work(CommandContext& c, ScriptCatalogue& catalogue) const override
    {
        int id = 0;
        int rate = 0;
        if (!readId(c, 0, id) || !c.args.readPositionalInt(1, rate))
            return kExitBadArguments;
        // Ratings outside -1..5 are refused with the text as typed.
        if (rate < -1 || rate > 5)
            return c.args.refuse(tr("Некорректное значение аргумента %1: \"%2\"").arg(u"R"_s, c.args.positional(1)));
        try {
            // The comment is sent only with a positive rating; 0 and -1 send an empty one.
            catalogue.rate(id, rate, rate > 0 ? c.args.value(u"comment"_s) : QString());
            return kExitDone;
        } catch (const std::exception& e) {
            return fail(ZT("Ошибка сохранения оценки online-сценария!\r\r%s"), e);
        }
    }
};

class CatalogueDelete : public CatalogueCommand {
public:
    CatalogueDelete() : CatalogueCommand(u"delete"_s, u"delete an own script"_s)
    {
        arguments = {{u"ID"_s, u"the script's number in the catalogue"_s, CommandArgument::Arity::One, ValueKind::Integer}};
        addServiceOptions();
    }

    int work(CommandContext& c, ScriptCatalogue& catalogue) const override
    {
        ScriptProperties props;
        // The number plus the stored author name and the base language make up the delete request.
        if (!readId(c, 0, props.id))
            return kExitBadArguments;
        props.authorName = catalogue.identity().userName;
        props.language = kBaseLanguage;
        try {
            catalogue.remove(props);
            return kExitDone;
        } catch (const std::exception& e) {
            return fail(ZT("Ошибка удаления online-сценария из базы данных!\r\r%s"), e);
        }
    }
};

}  // namespace

// One object per verb; the list takes ownership of each.
void addCatalogueCommands(CommandList& list)
{
    list.push_back(std::make_unique<CatalogueUser>());
    list.push_back(std::make_unique<CatalogueList>());
    list.push_back(std::make_unique<CatalogueGet>());
    list.push_back(std::make_unique<CataloguePut>());
    list.push_back(std::make_unique<CatalogueRate>());
    list.push_back(std::make_unique<CatalogueDelete>());
}

}  // namespace zircon
