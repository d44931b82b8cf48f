#pragma once
// One command of zircon-cli: its words, options and positional arguments
// declared once, as data. The parser, the refusals, `--help` and the texts
// other tools generate (manual pages, completion) all read the declaration.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zircon {

class CliHost;
class CommandArguments;
class Workspace;

// The exit codes of every command.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;       // the work failed; the reason is on standard error
constexpr int kExitBadArguments = 2;  // the command line was refused; the reason is on standard error

// What a value must read as; the parser refuses a value that does not,
// naming it, before the command touches anything.
enum class ValueKind {
    Text,
    Integer,   // a whole number, negative too
    Unsigned,  // a whole number from 0, up to 64 bits
    Real,      // a number with an optional fraction
};

struct CommandOption {
    QString name;         // without the dashes: "window" is given as "--window"
    QString valueName;    // "N", "FILE.lcv"; empty for a switch that takes no value
    QString description;  // one line for the help
    ValueKind kind = ValueKind::Text;
    bool required = false;  // refused when absent; the synopsis shows it without brackets
};

struct CommandArgument {
    enum class Arity {
        One,        // exactly one word
        Optional,   // none or one word
        Many,       // none or more words
        OneOrMore,  // one or more words
    };
    QString name;         // "FILE.lsc", "K"
    QString description;  // one line for the help
    Arity arity = Arity::One;
    ValueKind kind = ValueKind::Text;
};

// What the command needs before it runs, taken in this order by the runner
// (a step that fails ends the command with exit code 1; each says why).
enum CommandNeed : unsigned {
    NeedNothing = 0,
    NeedSettings = 1u << 0,       // the engine settings of the settings file
    NeedRegistry = 1u << 1,       // the settings and the statistic registry they build
    NeedHold = 1u << 2,           // the data directory's hold
    NeedStakesFile = 1u << 3,     // the stakes file held for writing
    NeedStakesReading = 1u << 4,  // the stakes file opened for reading only
    NeedArchive = 1u << 5,        // the draw archive
};

// What a running command works on.
struct CommandContext {
    Workspace& ws;
    CliHost& host;
    const CommandArguments& args;
};

class Command {
public:
    virtual ~Command() = default;

    // The command's words ("stat", "script test"): the first is its group.
    QString name;
    QString summary;                         // one line for the list of commands
    std::vector<CommandOption> options;      // in the order the help lists them
    std::vector<CommandArgument> arguments;  // positional, in their order
    unsigned needs = NeedNothing;            // CommandNeed flags

    // Runs the command on the parsed arguments; returns the exit code.
    virtual int execute(CommandContext& context) const = 0;

    QString group() const { return name.section(u' ', 0, 0); }
    const CommandOption* option(const QString& optionName) const;
    // "script test K FILE.lsc [--seed S] [--sorted] ...".
    QString synopsis() const;
    // The synopsis, the summary, then one line per argument and option.
    QString help() const;
};

using CommandList = std::vector<std::unique_ptr<Command>>;

// A line of the help's two columns: the form ("--window N", a command's
// synopsis), then its description from column 26 (on the next line when the
// form reaches that far).
QString helpLine(const QString& form, const QString& description);

}  // namespace zircon
