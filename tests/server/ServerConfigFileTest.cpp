/*
 * Checks that configuration file text becomes command-line options, and that faults in the file
 * stop the catalogue server before it starts. The first two tests call
 * ServerConfigFile::argumentsOf directly on strings. Each "name = value" or bare "name" line
 * becomes "--name" and its value, if any. Comments, blank lines, CR and the spaces around names
 * and values are dropped, and every refusal names the file and its line. The fixture writes one
 * config file into a temporary folder, and the process tests start the real server binary with
 * --config against it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

#include "server/CatalogueProcess.h"
#include "server/ServerConfigFile.h"

namespace zircon::server {
namespace {

using Args = std::vector<std::string>;

TEST(ServerConfigFile, LinesBecomeTheCommandLinesOptions)
{
    // Each case pairs file text with the exact argument list expected. An empty list means the
    // text adds no options. Repeated names, like the two host lines, stay as separate pairs in
    // file order, and a space inside a value is kept.
    const struct {
        const char* text;
        Args args;
    } cases[] = {
        {"", {}},
        {"# only a comment\n\n   \n", {}},
        {"port = 8443\n", {"--port", "8443"}},
        {"port=8443\r\nplain-http\r\n", {"--port", "8443", "--plain-http"}},
        {"  cert =  /etc/z/cert.pem   # renewed monthly\nkey = /etc/z/key.pem",
         {"--cert", "/etc/z/cert.pem", "--key", "/etc/z/key.pem"}},
        {"host = 127.0.0.1\nhost = 0.0.0.0\n", {"--host", "127.0.0.1", "--host", "0.0.0.0"}},
        {"updates = /srv/zircon updates\n", {"--updates", "/srv/zircon updates"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // "test.conf" is used only in messages. The text comes from the first argument, not from a
        // file.
        EXPECT_EQ(ServerConfigFile::argumentsOf(c.text, "test.conf"), c.args);
    }
}

TEST(ServerConfigFile, RefusesWhatIsNotAnOptionAndNamesTheLine)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"port = 1\n--port = 2\n", "test.conf:2: not an option name: --port"},
        {"Port = 1\n", "test.conf:1: not an option name: Port"},
        {"= 5\n", "test.conf:1: not an option name: "},
        {"\n\nport =\n", "test.conf:3: no value after \"=\" for port"},
        {"config = other.conf\n", "test.conf:1: a configuration file does not name another"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // argumentsOf must throw std::runtime_error. Reaching ADD_FAILURE means the text was
        // accepted, and any other exception type escapes the catch and fails the test.
        try {
            ServerConfigFile::argumentsOf(c.text, "test.conf");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // arguments(path) reads the file itself, and an unreadable path throws the same exception
    // type.
    EXPECT_THROW(ServerConfigFile::arguments("/nonexistent/zircon-catalogue.conf"), std::runtime_error);
}

class ServerConfigProcessTest : public ::testing::Test {
protected:
    // ASSERT in SetUp ends the test if the temporary folder could not be made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString writeConfig(const QByteArray& text) const
    {
        const QString path = m_dir.filePath(QStringLiteral("zircon-catalogue.conf"));
        QFile f(path);
        // EXPECT, not ASSERT, because ASSERT needs a void function. On failure the path is still
        // returned and the test goes on.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(ServerConfigProcessTest, ServesWithTheDatabaseTheFileNames)
{
    const QString db = m_dir.filePath(QStringLiteral("from-config.db"));
    const QString config = writeConfig("# the service's settings\ndb = " + db.toUtf8() + "\n");
    test::CatalogueProcess process({QStringLiteral("--config"), config});
    // A port of 0 or less means the server never came up. The server's error output is printed
    // with the failure.
    ASSERT_GT(process.port, 0) << process.errors().toStdString();
    EXPECT_TRUE(QFileInfo::exists(db));
    EXPECT_TRUE(process.stop());
}

TEST_F(ServerConfigProcessTest, CommandLineWinsOverTheFile)
{
    // As the service runs it: its --db beside a file that names another.
    const QString db = m_dir.filePath(QStringLiteral("from-command-line.db"));
    const QString other = m_dir.filePath(QStringLiteral("from-config.db"));
    const QString config = writeConfig("db = " + other.toUtf8() + "\n");
    // The from-config.db file never appearing shows that the file's db was not opened at all.
    test::CatalogueProcess process({QStringLiteral("--db"), db, QStringLiteral("--config"), config});
    ASSERT_GT(process.port, 0) << process.errors().toStdString();
    EXPECT_TRUE(QFileInfo::exists(db));
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_TRUE(process.stop());
}

TEST_F(ServerConfigProcessTest, FaultsOfTheFileStopTheStart)
{
    // The helper starts the binary, waits up to 10 seconds, copies its error output into *err and
    // returns the exit code.
    const auto run = [](const QStringList& args, QString* err) {
        QProcess p;
        p.start(QStringLiteral(ZIRCON_CATALOGUE_PATH), args);
        EXPECT_TRUE(p.waitForFinished(10000));
        *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    QString err;
    // The file's unknown option is refused like the command line's.
    QString config = writeConfig("db = /tmp/x.db\nbogus-option\n");
    EXPECT_EQ(run({QStringLiteral("--config"), config}, &err), 2);
    // The bare file line "bogus-option" is reported as "--bogus-option", so the prefix is added
    // before the command-line checks run.
    EXPECT_TRUE(err.contains(QStringLiteral("unknown argument: --bogus-option"))) << err.toStdString();

    // 99999 is above the 65535 port range. The file's value is read, then refused by the same
    // check as a command-line port, with exit code 2.
    config = writeConfig("port = 99999\n");
    EXPECT_EQ(run({QStringLiteral("--config"), config, QStringLiteral("--db"), m_dir.filePath(QStringLiteral("a.db"))},
                  &err),
              2);
    EXPECT_TRUE(err.contains(QStringLiteral("bad port: 99999"))) << err.toStdString();

    // The command line's --version comes after the file: no server starts.
    config = writeConfig("plain-http\n");
    // Started by hand rather than through run, because standard output is needed here.
    QProcess p;
    p.start(QStringLiteral(ZIRCON_CATALOGUE_PATH), {QStringLiteral("--config"), config, QStringLiteral("--version")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
              QStringLiteral("zircon-catalogue ") + QStringLiteral(ZIRCON_VERSION));

    // A config path that does not exist also ends with exit code 2.
    EXPECT_EQ(run({QStringLiteral("--config"), m_dir.filePath(QStringLiteral("missing.conf"))}, &err), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("cannot read the configuration file"))) << err.toStdString();
}

}  // namespace
}  // namespace zircon::server
