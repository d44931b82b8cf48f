/*
 * Renders a command's declaration as help text. optionForm and argumentForm give the written form
 * of one option or argument. synopsis joins the command's name with every argument, then every
 * option, bracketing the options that are not required. help puts the usage line and summary above
 * two-column lines that helpLine aligns.
 */
#include "cli/Command.h"

namespace zircon {
namespace {

QString optionForm(const CommandOption& o)
{
    QString text = QStringLiteral("--") + o.name;
    if (!o.valueName.isEmpty())
        text += u' ' + o.valueName;
    return text;
}

QString argumentForm(const CommandArgument& a)
{
    switch (a.arity) {
    case CommandArgument::Arity::One:
        return a.name;
    case CommandArgument::Arity::Optional:
        return u'[' + a.name + u']';
    case CommandArgument::Arity::Many:
        return u'[' + a.name + QStringLiteral(" ...]");
    case CommandArgument::Arity::OneOrMore:
        // OneOrMore repeats the name, as in "K [K ...]".
        return a.name + QStringLiteral(" [") + a.name + QStringLiteral(" ...]");
    }
    // Reached only for an arity value outside the enumerators.
    return a.name;
}

}  // namespace

QString helpLine(const QString& form, const QString& description)
{
    constexpr qsizetype kColumn = 26;
    const QString left = QStringLiteral("  ") + form;
    // For example, "  --window N" (12 characters) is padded to 26 columns. A form of 26 or more
    // characters puts the description on the next line, indented 26 spaces.
    if (left.size() < kColumn)
        return left.leftJustified(kColumn) + description;
    return left + u'\n' + QString(kColumn, u' ') + description;
}

const CommandOption* Command::option(const QString& optionName) const
{
    for (const CommandOption& o : options)
        if (o.name == optionName)
            return &o;
    return nullptr;
}

QString Command::synopsis() const
{
    QStringList parts{name};
    for (const CommandArgument& a : arguments)
        parts.append(argumentForm(a));
    for (const CommandOption& o : options)
        parts.append(o.required ? optionForm(o) : u'[' + optionForm(o) + u']');
    return parts.join(u' ');
}

QString Command::help() const
{
    QStringList lines{QStringLiteral("usage: zircon-cli ") + synopsis(), summary};
    if (!arguments.empty()) {
        lines.append(QStringLiteral("arguments:"));
        for (const CommandArgument& a : arguments)
            lines.append(helpLine(a.name, a.description));
    }
    lines.append(QStringLiteral("options:"));
    for (const CommandOption& o : options)
        lines.append(helpLine(optionForm(o), o.description));
    // Every command gets a --help line, matching the help option the parser adds to every command.
    lines.append(helpLine(QStringLiteral("--help"), QStringLiteral("show this help")));
    return lines.join(u'\n');
}

}  // namespace zircon
