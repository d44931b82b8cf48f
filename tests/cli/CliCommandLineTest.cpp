// zircon-cli's command line as a whole: what it refuses and how it says so,
// the help generated from the commands' declarations, the version, and that
// every failure says why.
#include <gtest/gtest.h>

#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "cli/Command.h"
#include "cli/CommandRegistry.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

using zircon::Command;
using zircon::commandRegistry;
using zircon::test::CliRun;
using zircon::test::runCli;
using zircon::test::TempDir;

namespace {

QStringList nameWords(const Command& command)
{
    // Command names are words separated by spaces, so "draws import" becomes the two words to
    // type.
    return command.name.split(u' ');
}

bool dirIsEmpty(const TempDir& dir)
{
    // Hidden entries count too, so a refused line may not leave even a dot file behind.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
}

// A port on 127.0.0.1 that nothing listens on: taken, then let go.
QString closedLocalService()
{
    // The zero-initialised address has port 0, so bind lets the system pick a free loopback port,
    // and getsockname reads back which one. Closing the socket leaves no listener on that port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(fd);
    return QStringLiteral("http://127.0.0.1:%1").arg(ntohs(address.sin_port));
}

}  // namespace

TEST(CliCommandLine, RefusesWhatItDoesNotTakeNamingItBeforeTouchingTheData)
{
    struct Case {
        QStringList args;
        QStringList named;  // what the message must name
    };
    // Exit code 2 marks a refused line, and each case lists words that standard error must hold.
    // For example, "script list" must name the script commands, bare "view" must name the view
    // commands, and bare "stat" must name the missing CODE.
    const Case cases[] = {
        {{"stat", "NUMS", "--windw", "100"}, {"--windw"}},
        {{"stat", "NUMS", "--window"}, {"--window"}},
        {{"stat", "NUMS", "--window", "--sorted"}, {"--window"}},
        {{"stat", "NUMS", "--window", "ten"}, {"--window", "ten"}},
        {{"stat", "NUMS", "NUMS2"}, {"NUMS2"}},
        {{"stat"}, {"CODE"}},
        {{"stat", "NUMS", "--sorted=yes"}, {"--sorted"}},
        {{"draws", "everything"}, {"everything"}},
        {{"draws", "import"}, {"FILE"}},
        {{"draws", "import", "a.csv", "b.csv"}, {"b.csv"}},
        {{"tables", "test", "x"}, {"x"}},
        {{"tables", "test", "3", "2", "y"}, {"y"}},
        {{"script", "run", "s.lsc", "--seed", "-"}, {"--seed"}},
        {{"script", "test", "3", "s.lsc", "--level", "high"}, {"--level", "high"}},
        {{"combs", "generate", "--mode", "1"}, {"--out"}},
        {{"ratings", "--sort"}, {"--sort"}},
        {{"view", "card", "--rows", "1.5"}, {"--rows", "1.5"}},
        {{"repeats", "--depth", "0x10"}, {"--depth", "0x10"}},
        {{"frobnicate"}, {"frobnicate"}},
        {{"script", "list"}, {"script list", "script show FILE.lsc"}},
        {{"view"}, {"view", "view week"}},
        {{"--windw"}, {"--windw"}},
        {{"methods", "--data-dir"}, {"--data-dir"}},
    };
    for (const Case& c : cases) {
        // A fresh empty directory for each case, so dirIsEmpty proves that this case alone wrote
        // nothing.
        TempDir dir;
        const CliRun r = runCli(dir, c.args);
        const std::string shown = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, 2) << shown;
        for (const QString& word : c.named)
            EXPECT_TRUE(r.err.contains(word)) << shown << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << shown << ": " << r.out.toStdString();
        EXPECT_TRUE(dirIsEmpty(dir)) << shown << ": a refused line wrote to the data directory";
    }
}

TEST(CliCommandLine, RefusesAnEmptyWindowOrANegativeOffsetBeforeTouchingTheData)
{
    const QStringList commands[] = {
        {"stat", "NUMS"},
        {"export", "stat", "NUMS", "--out", "s.xlsx"},
        {"filter", "NUMS", "--values", "1", "--keep", "--in", "full", "--out", "f.lcv"},
        {"view", "week"},
        {"view", "graph", "NUMS"},
    };
    for (const QStringList& command : commands) {
        // Each command is run once with --window 0 and once with --offset -1; both must be refused
        // with exit 2, must name the option, and must leave the directory empty.
        for (const QStringList& bad : {QStringList{"--window", "0"}, QStringList{"--offset", "-1"}}) {
            TempDir dir;
            const CliRun r = runCli(dir, command + bad);
            const std::string shown = (command + bad).join(u' ').toStdString();
            EXPECT_EQ(r.exitCode, 2) << shown << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(bad[0])) << shown << ": " << r.err.toStdString();
            EXPECT_TRUE(dirIsEmpty(dir)) << shown << ": a refused line wrote to the data directory";
        }
    }
}

TEST(CliCommandLine, RefusesStakesForNoDrawsOrMoreThanAStakeHolds)
{
    TempDir dir;
    const QString from = dir.file(QStringLiteral("in.lcv"));
    // in.lcv is never created, yet the refusal must name --draws, so the draw count is judged
    // before the file is read.
    for (const char* draws : {"0", "-1", "65536"}) {
        for (const QStringList& command : {QStringList{"stakes", "add", "--from", from},
                                           QStringList{"systems", "play", "--from", from}}) {
            const QStringList args = command + QStringList{"--draws", QString::fromUtf8(draws)};
            const CliRun r = runCli(dir, args);
            EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString() << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("--draws"))) << args.join(u' ').toStdString();
        }
    }
}

TEST(CliCommandLine, TheProgramsHelpListsEveryCommandAsDeclared)
{
    // Both spellings must list the global --data-dir option and every registered command's
    // synopsis and summary.
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"help"}}) {
        const CliRun r = runCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("--data-dir DIR")));
        for (const auto& command : commandRegistry()) {
            EXPECT_TRUE(r.out.contains(command->synopsis())) << command->name.toStdString();
            EXPECT_TRUE(r.out.contains(command->summary)) << command->name.toStdString();
        }
    }
    // help --all must hold each command's full help text.
    const CliRun all = runCli({"help", "--all"});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    for (const auto& command : commandRegistry())
        EXPECT_TRUE(all.out.contains(command->help())) << command->name.toStdString();
}

TEST(CliCommandLine, EachCommandsHelpListsItsOptionsAndArguments)
{
    for (const auto& command : commandRegistry()) {
        const std::string shown = command->name.toStdString();
        // Asked for by the command's own option and through "help"; neither
        // needs the rest of the line nor runs the command.
        const CliRun own = runCli(nameWords(*command) << QStringLiteral("--help"));
        const CliRun asked = runCli(QStringList{QStringLiteral("help")} + nameWords(*command));
        ASSERT_EQ(own.exitCode, 0) << shown << own.err.toStdString();
        EXPECT_EQ(asked.exitCode, 0) << shown;
        // Asking through "help" and through the command's own --help must print identical text.
        EXPECT_EQ(asked.out, own.out) << shown;
        EXPECT_TRUE(own.out.startsWith(QStringLiteral("usage: zircon-cli ") + command->synopsis())) << shown;
        for (const zircon::CommandOption& o : command->options) {
            EXPECT_TRUE(own.out.contains(QStringLiteral("--") + o.name)) << shown << " --" << o.name.toStdString();
            EXPECT_TRUE(own.out.contains(o.description)) << shown << " --" << o.name.toStdString();
        }
        for (const zircon::CommandArgument& a : command->arguments)
            EXPECT_TRUE(own.out.contains(a.description)) << shown << " " << a.name.toStdString();
    }
    // A group's help shows each of its commands.
    const CliRun group = runCli({"help", "script"});
    ASSERT_EQ(group.exitCode, 0);
    for (const char* form : {"script show FILE.lsc", "script run FILE.lsc", "script test K FILE.lsc"})
        EXPECT_TRUE(group.out.contains(QString::fromUtf8(form))) << form;
    // An unknown help topic is refused like an unknown command, with exit 2.
    EXPECT_EQ(runCli({"help", "nothing"}).exitCode, 2);
}

TEST(CliCommandLine, PrintsTheProgramsVersion)
{
    const CliRun r = runCli({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    // ZIRCON_VERSION must expand to a string literal, since it is joined to the prefix at compile
    // time.
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("zircon-cli " ZIRCON_VERSION));
}

TEST(CliCommandLine, EveryFailureSaysWhyOnStandardError)
{
    TempDir dir;
    dir.copyArchive();
    // Taken once before the cases, so both service commands meet the same closed port.
    const QString service = closedLocalService();
    struct Case {
        QStringList args;
        const char* says;  // a part of the reason
    };
    const Case cases[] = {
        // A method without a norm has no prefetch file to take norms from.
        {{"stat", "SUMC", "--norms"}, "SUMC"},
        {{"stat", "NOPE"}, "NOPE"},
        {{"prefetch", "POE1"}, "POE1"},
        {{"view", "graph", "NUMS"}, "NUMS"},
        {{"view", "week", "--offset", "5000"}, "5000"},
        {{"info", "99999"}, "99999"},
        {{"script", "show", dir.file("missing.lsc")}, "missing.lsc"},
        {{"stakes", "add", "--from", dir.file("missing.lcv")}, "missing.lcv"},
        {{"systems", "play", "--from", dir.file("missing.lcv")}, "missing.lcv"},
        {{"combs", "generate", "--out", dir.file("no/such/dir/g.lcv")}, "g.lcv"},
        {{"filter", "NUMS", "--values", "99", "--keep", "--in", "full", "--out", dir.file("f.lcv")}, "99"},
        {{"ratings", "to-script", "1", "--script", dir.file("s.lsc")}, "1"},
        // No regulars to replay.
        {{"tables", "test", "2"}, "regulars add"},
        // The service does not answer.
        {{"catalogue", "list", "--service", service}, ""},
        {{"systems", "list", "--service", service}, ""},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(dir, c.args);
        const std::string shown = c.args.join(u' ').toStdString();
        // Either failure code is accepted, but standard error must say something. An empty part,
        // as in the two service cases, only demands that some reason be printed.
        EXPECT_TRUE(r.exitCode == 1 || r.exitCode == 2) << shown << ": exit " << r.exitCode;
        EXPECT_FALSE(r.err.trimmed().isEmpty()) << shown << " failed without a word";
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << shown << ": " << r.err.toStdString();
    }
}
