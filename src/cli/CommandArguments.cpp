/*
 * Turns a command's words into CommandArguments checked against its declaration. parse first sorts
 * option words from positional ones itself. It then hands both to QCommandLineParser with "--"
 * between them, so positional words are never read as options, and copies the parsed values. Last
 * it checks required arguments, extra words, required options and the kind of every value,
 * stopping at the first refusal. The read helpers convert an option already set and, when the text
 * does not read, print the refusal with the group's usage.
 */
#include "cli/CommandArguments.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include "cli/CliHost.h"
#include "cli/Command.h"
#include "cli/CommandRegistry.h"
#include "core/Tr.h"

namespace zircon {
namespace {

const QString kHelp = QStringLiteral("help");

// "-1" is a word (a rating that hides a script), not an option.
bool isNegativeNumber(const QString& word)
{
    // "-1", "-2.5" and "-3." match; "-x" and "-1e5" do not.
    static const QRegularExpression number(QStringLiteral("^-[0-9]+([.][0-9]*)?$"));
    return number.match(word).hasMatch();
}

bool isOptionWord(const QString& word)
{
    // A lone "-" is a positional word.
    return word.size() > 1 && word.startsWith(u'-') && !isNegativeNumber(word);
}

// The option's name as given: without its dashes and any "=VALUE".
QString optionName(const QString& word)
{
    // "--window=5" gives "window", and "-w" gives "w".
    qsizetype from = 0;
    while (from < word.size() && word[from] == u'-')
        ++from;
    return word.mid(from).section(u'=', 0, 0);
}

QString shownOption(const QString& name)
{
    return QStringLiteral("--") + name;
}

bool readsAs(ValueKind kind, const QString& text)
{
    bool ok = true;
    switch (kind) {
    case ValueKind::Text:
        break;
    case ValueKind::Integer:
        text.toInt(&ok);
        break;
    case ValueKind::Unsigned:
        // An explicit sign is refused, so "+5" and "-5" both fail as Unsigned.
        ok = !text.startsWith(u'-') && !text.startsWith(u'+');
        if (ok)
            text.toULongLong(&ok);
        break;
    case ValueKind::Real:
        text.toDouble(&ok);
        break;
    }
    return ok;
}

}  // namespace

std::optional<CommandArguments> CommandArguments::parse(const Command& command, const QStringList& words,
                                                        QString& refusal)
{
    // The options with their values first, the positional words after "--":
    // a positional word that looks like an option (a negative number) stays
    // a word, and a value option with nothing after it is named here rather
    // than taking the next option for its value.
    QStringList optionWords;
    QStringList positionalWords;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // After "--", every word is positional.
        if (optionsEnded || !isOptionWord(word)) {
            positionalWords.append(word);
            continue;
        }
        if (word == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
        optionWords.append(word);
        const CommandOption* option = command.option(optionName(word));
        // A switch, an unknown option, or the "--name=VALUE" form takes no next word; an unknown
        // option is left for the parser to refuse.
        if (!option || option->valueName.isEmpty() || word.contains(u'='))
            continue;
        // The next word counts as an option only if it starts with "--" and names a declared
        // option or help. So "--window --offset" is refused for a missing value, while "--values
        // -1" takes "-1" as the value.
        const bool nextIsOption = i + 1 < words.size() && words[i + 1].startsWith(QStringLiteral("--"))
                                  && (command.option(optionName(words[i + 1])) || optionName(words[i + 1]) == kHelp);
        if (i + 1 >= words.size() || nextIsOption) {
            refusal = tr("Не указано значение параметра %1 (%2)").arg(shownOption(option->name), option->valueName);
            return std::nullopt;
        }
        optionWords.append(words[++i]);
    }

    QCommandLineParser parser;
    // Single-dash words such as "-window" are read as long options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const CommandOption& o : command.options)
        parser.addOption(QCommandLineOption(o.name, o.description, o.valueName));
    parser.addOption(QCommandLineOption(kHelp));
    // A program name is put first, as the parser skips the first word, and "--" keeps the
    // positional words from being read as options.
    if (!parser.parse(QStringList{QStringLiteral("zircon-cli")} + optionWords + QStringList{QStringLiteral("--")}
                      + positionalWords)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            QStringList shown;
            for (const QString& name : unknown)
                shown.append(shownOption(name));
            refusal = tr("Неизвестный параметр команды %1: %2").arg(command.name, shown.join(QStringLiteral(", ")));
        } else {
            refusal = tr("Неверные параметры команды %1: %2").arg(command.name, parser.errorText());
        }
        return std::nullopt;
    }

    CommandArguments args(command);
    args.m_help = parser.isSet(kHelp);
    for (const CommandOption& o : command.options) {
        if (!parser.isSet(o.name))
            continue;
        // A switch is stored as one empty string so isSet finds it; a value option keeps every
        // value given, in order.
        args.m_values.insert(o.name, o.valueName.isEmpty() ? QStringList{QString()} : parser.values(o.name));
    }
    args.m_positionals = parser.positionalArguments();
    // With --help, the checks below are skipped, so "filter --help" passes without its required
    // options.
    if (args.m_help)
        return args;

    // The first required argument not given is named, the optional ones
    // counted as absent; the words past the declared arguments are extra
    // unless one of them takes many.
    qsizetype given = args.m_positionals.size();
    bool unbounded = false;
    for (const CommandArgument& a : command.arguments) {
        if (a.arity == CommandArgument::Arity::One || a.arity == CommandArgument::Arity::OneOrMore) {
            // The count falls by one for each required argument, and Optional and Many arguments
            // take nothing from it. For example, one declared CODE and no words refuses with CODE
            // named.
            if (given-- == 0) {
                refusal = tr("Не указан аргумент %1 команды %2").arg(a.name, command.name);
                return std::nullopt;
            }
        }
        unbounded = unbounded || a.arity == CommandArgument::Arity::Many || a.arity == CommandArgument::Arity::OneOrMore;
    }
    // For example, arguments {A One, B Optional} with three words give a limit of 2, and the third
    // word is reported as extra.
    const qsizetype most = unbounded ? args.m_positionals.size() : static_cast<qsizetype>(command.arguments.size());
    if (args.m_positionals.size() > most) {
        refusal = tr("Лишние слова в команде %1: %2").arg(command.name, args.m_positionals.mid(most).join(u' '));
        return std::nullopt;
    }
    for (const CommandOption& o : command.options) {
        if (o.required && !args.isSet(o.name)) {
            refusal = tr("Не указан параметр %1 команды %2").arg(shownOption(o.name), command.name);
            return std::nullopt;
        }
        // Every value of a repeated option is checked, not just the last.
        for (const QString& v : args.m_values.value(o.name)) {
            if (!o.valueName.isEmpty() && !readsAs(o.kind, v)) {
                refusal = tr("Некорректное значение параметра %1: \"%2\"").arg(shownOption(o.name), v);
                return std::nullopt;
            }
        }
    }
    for (qsizetype i = 0; i < args.m_positionals.size(); ++i) {
        // The limit check above keeps every index here within the declared arguments, or past them
        // only when the last one takes many.
        const CommandArgument& a = args.declaredArgument(i);
        if (!readsAs(a.kind, args.m_positionals[i])) {
            refusal = tr("Некорректное значение аргумента %1: \"%2\"").arg(a.name, args.m_positionals[i]);
            return std::nullopt;
        }
    }
    return args;
}

int CommandArguments::refuse(const QString& message) const
{
    // The message, then the usage of the command's group, to standard error; the exit code is 2.
    printErr(message + u'\n' + groupUsage(m_command->group()));
    return kExitBadArguments;
}

bool CommandArguments::refuseValue(const QString& optionName, const QString& text) const
{
    refuse(tr("Некорректное значение параметра %1: \"%2\"").arg(shownOption(optionName), text));
    return false;
}

bool CommandArguments::readInt(const QString& name, int& value) const
{
    // An absent option leaves `value` as it was and counts as success.
    if (!isSet(name))
        return true;
    bool ok = false;
    const int v = this->value(name).toInt(&ok);
    if (!ok)
        return refuseValue(name, this->value(name));
    value = v;
    return true;
}

bool CommandArguments::readUInt64(const QString& name, std::optional<uint64_t>& value) const
{
    if (!isSet(name))
        return true;
    bool ok = false;
    const uint64_t v = this->value(name).toULongLong(&ok);
    if (!ok)
        return refuseValue(name, this->value(name));
    value = v;
    return true;
}

bool CommandArguments::readDouble(const QString& name, double& value) const
{
    if (!isSet(name))
        return true;
    bool ok = false;
    const double v = this->value(name).toDouble(&ok);
    if (!ok)
        return refuseValue(name, this->value(name));
    value = v;
    return true;
}

const CommandArgument& CommandArguments::declaredArgument(qsizetype i) const
{
    // The words past the declared arguments belong to the last one, the one
    // that takes many.
    const auto& declared = m_command->arguments;
    // With three declared arguments, word 5 maps to index 2.
    return declared[static_cast<size_t>(std::min<qsizetype>(i, static_cast<qsizetype>(declared.size()) - 1))];
}

bool CommandArguments::readPositionalInt(qsizetype i, int& value) const
{
    bool ok = false;
    const int v = positional(i).toInt(&ok);
    if (!ok) {
        // The refusal names the declared argument the word belongs to.
        refuse(tr("Некорректное значение аргумента %1: \"%2\"").arg(declaredArgument(i).name, positional(i)));
        return false;
    }
    value = v;
    return true;
}

}  // namespace zircon
