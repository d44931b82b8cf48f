/*
 * Builds the list of commands once and answers every lookup over it: finding a command by its
 * first words, gathering a group's commands, and composing the usage and help texts from each
 * command's own synopsis, summary and help. The word "tables" is turned into "regulars" before any
 * comparison, both when finding a command and when choosing a group. The order in which the group
 * functions fill the list is the order every listing shows.
 */
#include "cli/CommandRegistry.h"

#include "cli/CommandGroups.h"

namespace zircon {
namespace {

// The order of these calls is the order of the commands in the program's help and in the full
// help; moving a call moves its group there.
CommandList buildRegistry()
{
    CommandList list;
    addDrawsCommands(list);
    addStatCommands(list);
    addCombsCommands(list);
    addStakesCommands(list);
    addRatingsCommands(list);
    addRegularsCommands(list);
    addExportCommands(list);
    addScriptCommands(list);
    addViewCommands(list);
    addCatalogueCommands(list);
    addSystemsCommands(list);
    addUpdateCommands(list);
    return list;
}

}  // namespace

const CommandList& commandRegistry()
{
    // A function-local static is built on the first call only, and C++ makes that construction
    // happen once even with several threads; later calls return the same list.
    static const CommandList list = buildRegistry();
    return list;
}

const std::vector<CommandOption>& globalOptions()
{
    // These are listed by programHelp in this order; an empty value name marks an option that
    // takes no value.
    static const std::vector<CommandOption> options{
        {QStringLiteral("data-dir"), QStringLiteral("DIR"),
         QStringLiteral("the data directory (else $ZIRCON_DATA_DIR, the program's directory when writable "
                        "and not an installed one, $XDG_DATA_HOME/Zircon_5x69)")},
        {QStringLiteral("help"), QString(), QStringLiteral("list the commands; COMMAND --help shows one command")},
        {QStringLiteral("version"), QString(), QStringLiteral("print the program's version")},
    };
    return options;
}

QString canonicalGroup(const QString& word)
{
    // Only the exact word "tables" is replaced; any other word, including an empty one, passes
    // unchanged.
    return word == QStringLiteral("tables") ? QStringLiteral("regulars") : word;
}

const Command* findCommand(const QStringList& given, qsizetype& used)
{
    // The first word is changed on a copy, so the caller's words stay as given.
    QStringList words = given;
    if (!words.isEmpty())
        words[0] = canonicalGroup(words[0]);
    // Two words are tried before one, so "draws import a.csv" finds the import, not "draws" with
    // two arguments; with a single word the two-word pass is skipped. Example: {"tables", "x"}
    // tries "regulars x", then "regulars".
    for (qsizetype length : {2, 1}) {
        if (words.size() < length)
            continue;
        const QString name = words.mid(0, length).join(u' ');
        for (const auto& c : commandRegistry()) {
            if (c->name == name) {
                // `used` is written only on a match; when nothing is found it keeps whatever the
                // caller had in it.
                used = length;
                return c.get();
            }
        }
    }
    return nullptr;
}

std::vector<const Command*> groupCommands(const QString& group)
{
    std::vector<const Command*> found;
    for (const auto& c : commandRegistry())
        if (c->group() == canonicalGroup(group))
            found.push_back(c.get());
    return found;
}

QString groupUsage(const QString& group)
{
    QStringList lines{QStringLiteral("usage:")};
    for (const Command* c : groupCommands(group))
        lines.append(QStringLiteral("  zircon-cli ") + c->synopsis());
    return lines.join(u'\n');
}

QString groupHelp(const QString& group)
{
    QStringList blocks;
    for (const Command* c : groupCommands(group))
        blocks.append(c->help());
    return blocks.join(QStringLiteral("\n\n"));
}

QString programHelp()
{
    QStringList lines{QStringLiteral("usage: zircon-cli [--data-dir DIR] COMMAND [ARGUMENTS] [OPTIONS]"),
                      QStringLiteral("       zircon-cli help [COMMAND | --all]"), QStringLiteral("options:")};
    for (const CommandOption& o : globalOptions())
        lines.append(QStringLiteral("  --") + o.name + (o.valueName.isEmpty() ? QString() : u' ' + o.valueName)
                     + QStringLiteral("\n      ") + o.description);
    lines.append(QStringLiteral("commands:"));
    for (const auto& c : commandRegistry())
        lines.append(helpLine(c->synopsis(), c->summary));
    return lines.join(u'\n');
}

QString fullHelp()
{
    QStringList blocks{programHelp()};
    for (const auto& c : commandRegistry())
        blocks.append(c->help());
    return blocks.join(QStringLiteral("\n\n"));
}

}  // namespace zircon
