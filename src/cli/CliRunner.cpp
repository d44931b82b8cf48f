/*
 * Turns one command line into an exit code. runCli wraps runCommandLine so that any std::exception
 * becomes a printed message and code 1. runCommandLine first pulls out --data-dir wherever it
 * stands and handles --version and help. It then finds the command from the leading words and
 * parses the words left over. Only after that does it prepare the data directory, build a
 * Workspace around a CliHost, meet the command's declared needs through prepare, and execute the
 * command.
 */
#include "cli/CliRunner.h"

#include "cli/CliHost.h"
#include "cli/Command.h"
#include "cli/CommandArguments.h"
#include "cli/CommandRegistry.h"
#include "core/DataDir.h"
#include "core/Error.h"
#include "core/Tr.h"
#include "shell/Workspace.h"

namespace zircon {
namespace {

using namespace Qt::StringLiterals;

// Prints the message, then the usage on the next line, to standard error, and gives the
// bad-arguments code 2.
int refuse(const QString& message, const QString& usage)
{
    printErr(message + u'\n' + usage);
    return kExitBadArguments;
}

QString helpHint()
{
    return tr("Список команд: zircon-cli --help");
}

// "help", "help COMMAND", "help GROUP", "help --all".
int printHelp(const QStringList& topic)
{
    if (topic.isEmpty()) {
        printOut(programHelp());
        return kExitDone;
    }
    // "--all" counts only as the sole topic word; "help --all x" goes on to the command lookup.
    if (topic == QStringList{u"--all"_s}) {
        printOut(fullHelp());
        return kExitDone;
    }
    qsizetype used = 0;
    // The help is the command's only when findCommand used every topic word, so "help filter
    // nonsense" is not taken as the help of "filter".
    if (const Command* command = findCommand(topic, used); command && used == topic.size()) {
        printOut(command->help());
        return kExitDone;
    }
    // A single word that names a group with commands prints that group's help.
    if (topic.size() == 1 && !groupCommands(topic[0]).empty()) {
        printOut(groupHelp(topic[0]));
        return kExitDone;
    }
    return refuse(tr("Неизвестная команда: %1").arg(topic.join(u' ')), helpHint());
}

// What the command declares it needs, in the declared order of the steps.
bool prepare(Workspace& ws, const CliHost& host, unsigned needs)
{
    // Settings and registry share one step. Their failure is read from the host afterwards, not
    // from a return value.
    if (needs & (NeedSettings | NeedRegistry)) {
        ws.loadEngineSettings();
        if (needs & NeedRegistry)
            ws.rebuildRegistry();
        if (host.failed())
            return false;
    }
    // Each later step runs only if every earlier one succeeded, so the archive is loaded last,
    // after the hold and the stakes file.
    if ((needs & NeedHold) && !ws.holdDataDir())
        return false;
    if ((needs & NeedStakesFile) && !ws.openStakesFile())
        return false;
    if ((needs & NeedStakesReading) && !ws.openStakesForReading())
        return false;
    return !(needs & NeedArchive) || ws.loadArchive();
}

int runCommandLine(const QStringList& arguments)
{
    // The data directory is the one option of the program as a whole; it
    // may stand anywhere on the line.
    QStringList words;
    QStringList dataDirArgs;
    // Index 0 is the program and is skipped. A later --data-dir replaces an earlier one, so the
    // last one given wins.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == u"--data-dir"_s) {
            if (i + 1 >= arguments.size())
                return refuse(tr("Не указано значение параметра %1 (%2)").arg(a, u"DIR"_s), helpHint());
            // The next word is taken as the directory whatever it looks like. For example,
            // "--data-dir /x stat" gives dataDirArgs {"--data-dir", "/x"} and words {"stat"}.
            dataDirArgs = {a, arguments[++i]};
        } else if (a.startsWith(u"--data-dir="_s)) {
            // The "--data-dir=DIR" form is kept as one word for prepareDataDir.
            dataDirArgs = {a};
        } else {
            words.append(a);
        }
    }
    if (words.isEmpty())
        return refuse(tr("Не указана команда"), programHelp());
    // --version is honoured only when it is the sole word.
    if (words[0] == u"--version"_s && words.size() == 1) {
        printOut(u"zircon-cli "_s + QStringLiteral(ZIRCON_VERSION));
        return kExitDone;
    }
    if (words[0] == u"--help"_s || words[0] == u"help"_s)
        return printHelp(words.mid(1));

    qsizetype used = 0;
    const Command* command = findCommand(words, used);
    // No command matched. If the first word is not a group, the refusal names it as an unknown
    // option or command. Otherwise "GROUP --help" shows the group, and anything else is refused
    // with the group's usage.
    if (!command) {
        if (groupCommands(words[0]).empty())
            return refuse(words[0].startsWith(u'-') ? tr("Неизвестный параметр: %1").arg(words[0])
                                                    : tr("Неизвестная команда: %1").arg(words[0]),
                          helpHint());
        if (words.size() == 2 && words[1] == u"--help"_s)
            return printHelp(words.mid(0, 1));
        return refuse(words.size() == 1 ? tr("Не указана команда группы %1").arg(words[0])
                                        : tr("Неизвестная команда: %1").arg(words.mid(0, 2).join(u' ')),
                      groupUsage(words[0]));
    }
    QString refusal;
    // Only the words after those findCommand used go to the parser.
    const std::optional<CommandArguments> args = CommandArguments::parse(*command, words.mid(used), refusal);
    if (!args)
        return refuse(refusal, groupUsage(command->group()));
    // --help returns before the data directory is prepared, so a command's help needs no data
    // directory.
    if (args->helpRequested()) {
        printOut(command->help());
        return kExitDone;
    }

    QString dataDir;
    try {
        // prepareDataDir reports failure by throwing Error; its text is printed and the exit code
        // is 1.
        dataDir = prepareDataDir(dataDirArgs);
    } catch (const Error& e) {
        printErr(e.text());
        return kExitFailed;
    }
    CliHost host;
    Workspace ws(dataDir, host);
    // A failed need ends the command with code 1 before execute is reached.
    if (!prepare(ws, host, command->needs))
        return kExitFailed;
    CommandContext context{ws, host, *args};
    return command->execute(context);
}

}  // namespace

int runCli(const QStringList& arguments)
{
    // The last line of defence: whatever a damaged file makes a reader
    // throw past its command ends the command with its text, never the
    // process with an abort.
    try {
        return runCommandLine(arguments);
    } catch (const std::exception& e) {
        // errorText turns the exception into the printed message.
        printErr(errorText(e));
        return kExitFailed;
    }
}

}  // namespace zircon
