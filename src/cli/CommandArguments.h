#pragma once
// The words of one command line read against the command's declaration:
// its options through QCommandLineParser, its positional arguments counted
// against their arities. Whatever does not fit is refused with a message
// naming it.
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zircon {

class Command;
struct CommandArgument;

class CommandArguments {
public:
    // Reads the words after the command's name. Nothing when they are
    // refused; `refusal` then says why (naming the option or the word).
    static std::optional<CommandArguments> parse(const Command& command, const QStringList& words, QString& refusal);

    const Command& command() const { return *m_command; }
    bool helpRequested() const { return m_help; }

    bool isSet(const QString& name) const { return m_values.contains(name); }
    // The value of an option given with one (the last one when repeated);
    // empty when it is absent.
    QString value(const QString& name) const
    {
        const QStringList values = m_values.value(name);
        return values.isEmpty() ? QString() : values.last();
    }

    const QStringList& positionals() const { return m_positionals; }
    qsizetype positionalCount() const { return m_positionals.size(); }
    QString positional(qsizetype i) const { return m_positionals.value(i); }

    // Readers of numbers: the target keeps its default when the option is
    // absent; a value that is not such a number is refused (said on
    // standard error with the usage) and gives false.
    bool readInt(const QString& name, int& value) const;
    bool readUInt64(const QString& name, std::optional<uint64_t>& value) const;
    bool readDouble(const QString& name, double& value) const;
    // The positional argument i as a whole number, refused by its declared name.
    bool readPositionalInt(qsizetype i, int& value) const;

    // Says why the command line is refused, then the usage of the command's
    // group, on standard error; returns the exit code of a refusal.
    int refuse(const QString& message) const;

private:
    explicit CommandArguments(const Command& command) : m_command(&command) {}
    bool refuseValue(const QString& optionName, const QString& text) const;
    // The declared argument the positional word i stands for.
    const CommandArgument& declaredArgument(qsizetype i) const;

    const Command* m_command;
    QMap<QString, QStringList> m_values;  // option name -> its values (a switch has one empty value)
    QStringList m_positionals;
    bool m_help = false;
};

}  // namespace zircon
