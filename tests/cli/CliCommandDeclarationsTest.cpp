// The commands' declarations and the reading of a command line against them,
// without running the program.
#include <gtest/gtest.h>

#include <set>

#include "cli/Command.h"
#include "cli/CommandArguments.h"
#include "cli/CommandRegistry.h"

using namespace zircon;

namespace {

// A command with one of each kind of declaration.
class Sample : public Command {
public:
    // K takes exactly one integer and ROW any number of reals. --window is an integer and --seed
    // is unsigned, --sorted is a flag with no value name, and the final true makes --out required,
    // as the refusal of a line without it shows.
    Sample()
    {
        name = QStringLiteral("sample run");
        summary = QStringLiteral("a sample");
        arguments = {{QStringLiteral("K"), QStringLiteral("a count"), CommandArgument::Arity::One, ValueKind::Integer},
                     {QStringLiteral("ROW"), QStringLiteral("rows"), CommandArgument::Arity::Many, ValueKind::Real}};
        options = {{QStringLiteral("window"), QStringLiteral("N"), QStringLiteral("a window"), ValueKind::Integer},
                   {QStringLiteral("seed"), QStringLiteral("S"), QStringLiteral("a seed"), ValueKind::Unsigned},
                   {QStringLiteral("sorted"), QString(), QStringLiteral("sorted")},
                   {QStringLiteral("out"), QStringLiteral("FILE"), QStringLiteral("a file"), ValueKind::Text, true}};
    }
    // Never run here; these tests only read lines against the declarations.
    int execute(CommandContext&) const override { return kExitDone; }
};

}  // namespace

TEST(CliCommandDeclarations, TheSynopsisShowsArgumentsAndOptionsAsDeclared)
{
    // Optional options and the Many argument are bracketed, the Many argument gets " ...", the
    // flag shows no value, and the required --out appears bare.
    EXPECT_EQ(Sample().synopsis(), QStringLiteral("sample run K [ROW ...] [--window N] [--seed S] [--sorted] --out FILE"));
}

TEST(CliCommandDeclarations, ReadsALineOrSaysWhatItRefuses)
{
    // A case is either read, and then checked on positionals, window, sorted and out, or refused,
    // and then checked only on a part of the refusal text.
    struct Case {
        QStringList words;
        QStringList positionals;  // when read
        QString window;           // when read
        bool sorted;
        const char* refusalNames;  // when refused: what the refusal names
    };
    // Worked points: a repeated --window keeps the last value, 2, and "-x" is reported as "--x". A
    // flag given a value (--sorted=1) is refused. "0.5" and "-2" read as reals, but "2,5" does
    // not. 18446744073709551615, which is 2^64−1, reads as unsigned. After "--", "--sorted" lands
    // in ROW and is refused because it is not a real.
    const Case cases[] = {
        {{"3", "--out", "f"}, {"3"}, "", false, nullptr},
        {{"--out", "f", "3", "4", "5"}, {"3", "4", "5"}, "", false, nullptr},
        // A negative number is a word, also where a value is due.
        {{"-1", "--out", "f", "-2"}, {"-1", "-2"}, "", false, nullptr},
        {{"3", "--window", "-5", "--out", "f"}, {"3"}, "-5", false, nullptr},
        {{"3", "--window=7", "--out=f", "--sorted"}, {"3"}, "7", true, nullptr},
        {{"3", "--window", "1", "--window", "2", "--out", "f"}, {"3"}, "2", false, nullptr},
        // After "--" a word is an argument even when it looks like an option.
        {{"3", "--out", "f", "--", "--sorted"}, {}, "", false, "ROW: \"--sorted\""},
        {{"3", "--out", "f", "--window"}, {}, "", false, "--window"},
        {{"3", "--window", "--sorted", "--out", "f"}, {}, "", false, "--window"},
        {{"3", "--out", "f", "--windw", "1"}, {}, "", false, "--windw"},
        {{"3", "--out", "f", "-x"}, {}, "", false, "--x"},
        {{"3", "--sorted=1", "--out", "f"}, {}, "", false, "--sorted"},
        {{"--out", "f"}, {}, "", false, "K"},
        {{"3"}, {}, "", false, "--out"},
        // Values that do not read as their declared kind, named with the word.
        {{"3", "--window", "ten", "--out", "f"}, {}, "", false, "--window: \"ten\""},
        {{"3", "--window", "1.5", "--out", "f"}, {}, "", false, "--window: \"1.5\""},
        {{"3", "--seed", "-1", "--out", "f"}, {}, "", false, "--seed: \"-1\""},
        {{"x", "--out", "f"}, {}, "", false, "K: \"x\""},
        {{"3", "0.5", "2,5", "--out", "f"}, {}, "", false, "ROW: \"2,5\""},
        {{"3", "0.5", "-2", "--seed", "18446744073709551615", "--out", "f"}, {"3", "0.5", "-2"}, "", false, nullptr},
    };
    const Sample sample;
    for (const Case& c : cases) {
        // The words joined by spaces label every failure message, so a failing case can be told
        // apart from the others.
        const std::string shown = c.words.join(u' ').toStdString();
        QString refusal;
        const std::optional<CommandArguments> args = CommandArguments::parse(sample, c.words, refusal);
        if (c.refusalNames) {
            EXPECT_FALSE(args.has_value()) << shown;
            // Only containment is checked, so the refusal's wording may change as long as it still
            // names the word.
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusalNames))) << shown << ": " << refusal.toStdString();
            continue;
        }
        ASSERT_TRUE(args.has_value()) << shown << ": " << refusal.toStdString();
        EXPECT_EQ(args->positionals(), c.positionals) << shown;
        EXPECT_EQ(args->value(QStringLiteral("window")), c.window) << shown;
        EXPECT_EQ(args->isSet(QStringLiteral("sorted")), c.sorted) << shown;
        // Every case that is read gives --out f, so out is checked against a constant.
        EXPECT_EQ(args->value(QStringLiteral("out")), QStringLiteral("f")) << shown;
        EXPECT_FALSE(args->helpRequested()) << shown;
    }
}

TEST(CliCommandDeclarations, ExtraWordsAreRefusedByName)
{
    const Command* stat = nullptr;
    qsizetype used = 0;
    // The registry's real stat command, which this test expects to take one code and nothing more.
    stat = findCommand({QStringLiteral("stat")}, used);
    ASSERT_NE(stat, nullptr);
    QString refusal;
    EXPECT_TRUE(CommandArguments::parse(*stat, {QStringLiteral("NUMS")}, refusal).has_value());
    // The second code is extra: the refusal must name SUMS and must not name the accepted NUMS.
    EXPECT_FALSE(CommandArguments::parse(*stat, {QStringLiteral("NUMS"), QStringLiteral("SUMS")}, refusal).has_value());
    EXPECT_TRUE(refusal.contains(QStringLiteral("SUMS"))) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(QStringLiteral("NUMS"))) << refusal.toStdString();
}

TEST(CliCommandDeclarations, HelpNeedsNothingElseOnTheLine)
{
    QString refusal;
    // --help alone is read even though K and the required --out are both absent.
    const std::optional<CommandArguments> args = CommandArguments::parse(Sample(), {QStringLiteral("--help")}, refusal);
    ASSERT_TRUE(args.has_value()) << refusal.toStdString();
    EXPECT_TRUE(args->helpRequested());
}

TEST(CliCommandDeclarations, CommandsAreFoundByTheirLongestName)
{
    struct Case {
        QStringList words;
        const char* found;  // nullptr: none
        qsizetype used;
    };
    // The longest declared name wins: "draws import" uses two words, while "draws x.csv" uses only
    // "draws" and leaves x.csv as an argument. "script list" finds nothing, and then used stays 0.
    const Case cases[] = {
        {{"draws", "import", "x.csv"}, "draws import", 2},
        {{"draws"}, "draws", 1},
        {{"draws", "x.csv"}, "draws", 1},
        {{"script", "list"}, nullptr, 0},
        {{"nothing"}, nullptr, 0},
        {{}, nullptr, 0},
    };
    for (const Case& c : cases) {
        qsizetype used = 0;
        const Command* command = findCommand(c.words, used);
        const std::string shown = c.words.join(u' ').toStdString();
        if (!c.found) {
            EXPECT_EQ(command, nullptr) << shown;
            continue;
        }
        ASSERT_NE(command, nullptr) << shown;
        EXPECT_EQ(command->name, QString::fromUtf8(c.found)) << shown;
        EXPECT_EQ(used, c.used) << shown;
    }
}

TEST(CliCommandDeclarations, EveryDeclarationIsCompleteAndUnambiguous)
{
    std::set<QString> names;
    for (const auto& command : commandRegistry()) {
        const std::string shown = command->name.toStdString();
        // std::set::insert returns false on a repeat, so a name declared twice across the registry
        // fails here.
        EXPECT_TRUE(names.insert(command->name).second) << shown << " declared twice";
        EXPECT_FALSE(command->summary.isEmpty()) << shown;
        std::set<QString> optionNames;
        for (const CommandOption& o : command->options) {
            EXPECT_TRUE(optionNames.insert(o.name).second) << shown << " --" << o.name.toStdString();
            // help is read by the parser for every command, as the help test above shows, so no
            // command may declare an option with that name.
            EXPECT_NE(o.name, QStringLiteral("help")) << shown;
            // A name starting with "-" or holding "=" could not be written unambiguously as --name
            // or --name=value.
            EXPECT_FALSE(o.name.startsWith(u'-') || o.name.contains(u'=')) << shown << o.name.toStdString();
            EXPECT_FALSE(o.description.isEmpty()) << shown << " --" << o.name.toStdString();
        }
        // Only the last argument may take a varying number of words, and an
        // optional one cannot stand before a required one.
        for (size_t i = 0; i < command->arguments.size(); ++i) {
            const CommandArgument& a = command->arguments[i];
            EXPECT_FALSE(a.description.isEmpty()) << shown << " " << a.name.toStdString();
            // Only arguments before the last are checked, so the last argument alone may be Many.
            if (i + 1 < command->arguments.size()) {
                EXPECT_EQ(a.arity, CommandArgument::Arity::One) << shown << " " << a.name.toStdString();
            }
        }
        // The group's usage text must hold each member's synopsis word for word, so a group's help
        // shows all of its commands.
        EXPECT_TRUE(groupUsage(command->group()).contains(command->synopsis())) << shown;
    }
}
