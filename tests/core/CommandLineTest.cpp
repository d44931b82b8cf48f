/*
 * Checks the command-line helpers: hasSwitch matches named switches, restartArguments and
 * restartPid pass a process id across a restart, and documentArgument picks a script or list path.
 * Each test runs a table of cases under SCOPED_TRACE, so a failure names the input that broke.
 */
#include "core/CommandLine.h"

#include <gtest/gtest.h>

#include <QDir>

namespace zircon {
namespace {

// A switch matches only the whole argument, in any case, either bare or after exactly one prefix:
// "-", "--", "/" or "\". Three dashes, two slashes, a leading space, a suffix or a different
// spelling of the name do not match.
TEST(CommandLine, SwitchMatching)
{
    const struct {
        const char* arg;
        QStringView name;
        bool matches;
    } cases[] = {
        {"restart", kSwitchRestart, true},
        {"-RESTART", kSwitchRestart, true},
        {"--Restart", kSwitchRestart, true},
        {"/restart", kSwitchRestart, true},
        {"\\restart", kSwitchRestart, true},
        {"restart2", kSwitchRestart, false},
        {"xrestart", kSwitchRestart, false},
        {"---restart", kSwitchRestart, false},
        {"//restart", kSwitchRestart, false},
        {"-restart-", kSwitchRestart, false},
        {" restart", kSwitchRestart, false},
        {"", kSwitchRestart, false},
        {"-", kSwitchRestart, false},
        {"/NO-LANGUAGE", kSwitchNoLanguage, true},
        {"--no-language", kSwitchNoLanguage, true},
        {"nolanguage", kSwitchNoLanguage, false},
        {"LoadOnly", kSwitchLoadOnly, true},
        {"-fullrecreate", kSwitchFullRecreate, true},
        {"fullrefresh", kSwitchFullRecreate, false},
        {"\\FullRefresh", kSwitchFullRefresh, true},
        {"--restart-pid=12", kSwitchRestart, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        EXPECT_EQ(hasSwitch({QString::fromUtf8(c.arg)}, c.name), c.matches);
    }
}

TEST(CommandLine, SwitchFoundAmongOtherArguments)
{
    const QStringList args{QStringLiteral("--data-dir"), QStringLiteral("/tmp/x"), QStringLiteral("/LOADONLY")};
    EXPECT_TRUE(hasSwitch(args, kSwitchLoadOnly));
    EXPECT_FALSE(hasSwitch(args, kSwitchRestart));
    EXPECT_FALSE(hasSwitch({}, kSwitchRestart));
    // An empty switch name does not match an empty argument.
    EXPECT_FALSE(hasSwitch({QString()}, QStringView()));
}

TEST(CommandLine, RestartHandsOverTheOwnProcessId)
{
    // restartArguments includes the restart switch and a pid that restartPid can read back.
    const QStringList args = restartArguments(4321);
    EXPECT_TRUE(hasSwitch(args, kSwitchRestart));
    EXPECT_EQ(restartPid(args), 4321);
}

// The prefix is matched without regard to case. The value must be a whole positive number, so
// empty, non-numeric, negative, zero, trailing junk and a missing "=" all give 0.
TEST(CommandLine, RestartPidParsing)
{
    const struct {
        QStringList args;
        qint64 pid;
    } cases[] = {
        {{QStringLiteral("restart"), QStringLiteral("--restart-pid=987")}, 987},
        {{QStringLiteral("--RESTART-PID=5")}, 5},
        {{QStringLiteral("restart")}, 0},
        {{}, 0},
        {{QStringLiteral("--restart-pid=")}, 0},
        {{QStringLiteral("--restart-pid=abc")}, 0},
        {{QStringLiteral("--restart-pid=-3")}, 0},
        {{QStringLiteral("--restart-pid=0")}, 0},
        {{QStringLiteral("--restart-pid=12x")}, 0},
        {{QStringLiteral("--restart-pid")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(restartPid(c.args), c.pid);
    }
}

// The last argument ending in .lsc or .lcv (in any case) wins. It is made absolute against the
// current folder and normalised, so "sub/../mine.lsc" becomes cwd/mine.lsc. A value that follows
// --data-dir is never taken as the document.
TEST(CommandLine, DocumentArgumentIsTheLastScriptOrList)
{
    const QString cwd = QDir::currentPath();
    const struct {
        QStringList args;
        QString expected;
    } cases[] = {
        {{}, QString()},
        {{QStringLiteral("restart"), QStringLiteral("--restart-pid=12")}, QString()},
        {{QStringLiteral("/home/u/best.lsc")}, QStringLiteral("/home/u/best.lsc")},
        {{QStringLiteral("/home/u/BEST.LCV")}, QStringLiteral("/home/u/BEST.LCV")},
        {{QStringLiteral("no-language"), QStringLiteral("a.lsc"), QStringLiteral("/x/b.lcv")}, QStringLiteral("/x/b.lcv")},
        {{QStringLiteral("sub/../mine.lsc")}, cwd + QStringLiteral("/mine.lsc")},
        // Other files, and a data folder that happens to end like a script.
        {{QStringLiteral("/home/u/params.exp"), QStringLiteral("/home/u/notes.txt")}, QString()},
        {{QStringLiteral("--data-dir"), QStringLiteral("/data/odd.lsc")}, QString()},
        {{QStringLiteral("--data-dir"), QStringLiteral("/data/odd.lsc"), QStringLiteral("/s/run.lsc")},
         QStringLiteral("/s/run.lsc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(documentArgument(c.args), c.expected);
    }
}

}  // namespace
}  // namespace zircon
