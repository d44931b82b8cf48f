// The Debian packages as a user gets them: built with cpack, installed with
// apt-get, the programs run from the installed files, the catalogue started
// as its service would start it, then purged without a trace. It needs root
// on Debian and is skipped elsewhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "package/PackageRun.h"

namespace zircon::test {
namespace {

// These are the paths where the catalogue package installs its unit and its configuration. The
// test appends to the configuration and reads ExecStart from the unit.
const QString kUnit = QStringLiteral("/usr/lib/systemd/system/zircon-catalogue.service");
const QString kConfig = QStringLiteral("/etc/zircon-catalogue/zircon-catalogue.conf");

// The answer's status line of a plain GET to 127.0.0.1:port.
std::string httpStatusLine(int port, const char* path)
{
    // A blocking TCP socket. SOCK_CLOEXEC keeps it out of the programs the test starts later.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Any failure gives an empty string, which the polling loop below treats as no answer yet.
    if (fd < 0)
        return {};
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // A ten-second receive limit, so a server that accepts the connection but never answers cannot
    // hang the test.
    timeval limit{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
        // A minimal HTTP/1.1 request: the Host header is required, and Connection: close asks the
        // server to end the connection after its answer.
        const std::string request = std::string("GET ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL turns a peer that has closed into an error return instead of SIGPIPE, which
        // would end the test process. A short send counts as no answer.
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
            char buffer[512];
            // A single recv of at most 512 bytes is enough for a status line, and only that line
            // is kept.
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0)
                answer.assign(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    // Returns everything before the first CR LF. Without one, the whole received text comes back,
    // and nothing received gives an empty string.
    return answer.substr(0, answer.find("\r\n"));
}

// Builds, installs and finally purges the two packages. SetUp skips, rather than fails, whenever
// this machine cannot or should not be changed.
class DebianPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef ZIRCON_TEST_SANITIZED
        // The packages are made from the plain build only.
        GTEST_SKIP() << "the packages are made from the plain build, not the sanitizer build";
#endif
        if (::geteuid() != 0)
            GTEST_SKIP() << "installing a package needs root";
        // Debian is recognised by /etc/debian_version together with an apt-get that runs.
        if (!QFileInfo::exists(QStringLiteral("/etc/debian_version")) ||
            runProgram(QStringLiteral("apt-get"), {QStringLiteral("--version")}).code != 0)
            GTEST_SKIP() << "installing a package needs Debian's apt-get";
        // If either package is already installed, the test skips. Its purge would otherwise remove
        // the machine's own copy.
        for (const char* package : {"zircon-5x69", "zircon-catalogue"})
            if (runProgram(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Status}"),
                                                          QString::fromLatin1(package)})
                    .out.contains(QStringLiteral("installed")))
                GTEST_SKIP() << package << " is installed on this machine; the test leaves it alone";
        ASSERT_TRUE(m_dir.isValid());
    }
    // Purges only while m_installed is set. The test sets it just before apt-get install, so a
    // failed or half-done install is still purged, and clears it after its own purge so nothing is
    // purged twice.
    void TearDown() override
    {
        // Whatever failed, the machine is left as it was.
        if (m_installed)
            runProgram(QStringLiteral("apt-get"), {QStringLiteral("purge"), QStringLiteral("-y"), QStringLiteral("-q"),
                                                   QStringLiteral("zircon-5x69"), QStringLiteral("zircon-catalogue")},
                       {{QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive")}});
    }
    // The package files cpack made, by package name.
    QMap<QString, QString> buildPackages()
    {
        // cpack reads the build tree's CPackConfig.cmake and writes the .deb files into the
        // temporary folder.
        const RunResult r = runProgram(QStringLiteral("cpack"),
                                       {QStringLiteral("--config"), QStringLiteral(ZIRCON_BUILD_DIR "/CPackConfig.cmake"),
                                        QStringLiteral("-B"), m_dir.path()});
        EXPECT_EQ(r.code, 0) << r.all().toStdString();
        QMap<QString, QString> debs;
        for (const QFileInfo& f : QDir(m_dir.path()).entryInfoList({QStringLiteral("*.deb")}, QDir::Files))
            debs[f.fileName().section(u'_', 0, 0)] = f.absoluteFilePath();
        return debs;
    }
    // Reads one control field of a .deb with dpkg-deb -f, without surrounding whitespace.
    static QString field(const QString& deb, const char* name)
    {
        return runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QString::fromLatin1(name)}).out.trimmed();
    }
    // The files (not folders) a package holds, as installed paths.
    static QStringList contents(const QString& deb)
    {
        QStringList files;
        // dpkg-deb -c lists entries the way tar -tv does: the permission string first, the path
        // last and starting with "./".
        for (const QString& line : runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb}).out.split(u'\n'))
            if (line.startsWith(u'-'))
                files << line.section(u' ', -1).mid(1);
        return files;
    }

    // Holds cpack's output and the demonstration folders. It is removed when the fixture ends.
    QTemporaryDir m_dir;
    bool m_installed = false;
};

// One run from start to end: build, inspect, install, use, start the service, purge, and check
// nothing is left. A failing ASSERT ends it early, and TearDown still purges.
TEST_F(DebianPackageTest, InstallsRunsAndPurgesWithoutATrace)
{
    const QMap<QString, QString> debs = buildPackages();
    // QMap keys come back sorted, so this demands exactly these two packages from cpack and
    // nothing more.
    ASSERT_EQ(debs.keys(), (QStringList{QStringLiteral("zircon-5x69"), QStringLiteral("zircon-catalogue")}));
    const QString app = debs[QStringLiteral("zircon-5x69")];
    const QString catalogue = debs[QStringLiteral("zircon-catalogue")];

    // Dependencies come from the shared libraries the programs link.
    EXPECT_TRUE(field(app, "Depends").contains(QStringLiteral("libqt6core6"))) << field(app, "Depends").toStdString();
    EXPECT_TRUE(field(catalogue, "Depends").contains(QStringLiteral("libmicrohttpd")))
        << field(catalogue, "Depends").toStdString();
    // The package version must be the build's ZIRCON_VERSION.
    EXPECT_EQ(field(app, "Version"), QStringLiteral(ZIRCON_VERSION));
    // The split: the window, the CLI and the data; the server apart.
    const QStringList appFiles = contents(app);
    const QStringList catalogueFiles = contents(catalogue);
    EXPECT_TRUE(appFiles.contains(QStringLiteral("/usr/bin/zircon-cli")));
    EXPECT_FALSE(appFiles.contains(QStringLiteral("/usr/bin/zircon-catalogue")));
    EXPECT_TRUE(catalogueFiles.contains(QStringLiteral("/usr/bin/zircon-catalogue")));
    EXPECT_TRUE(catalogueFiles.contains(kUnit));
    EXPECT_FALSE(catalogueFiles.contains(QStringLiteral("/usr/bin/zircon-cli")));
#ifdef ZIRCON_TEST_GUI
    EXPECT_TRUE(appFiles.contains(QStringLiteral("/usr/bin/Zircon_5x69")));
#endif

    // DEBIAN_FRONTEND=noninteractive keeps apt and the packages' maintainer scripts from stopping
    // to ask questions.
    const std::map<QString, QString> noninteractive{{QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive")}};
    // Set before the install starts, so a failure partway through is still purged by TearDown.
    m_installed = true;
    // The "./" prefix makes apt-get take the arguments as local package files. It runs in m_dir,
    // where cpack put them, and still resolves their dependencies.
    RunResult r = runProgram(QStringLiteral("apt-get"),
                             {QStringLiteral("install"), QStringLiteral("-y"), QStringLiteral("-q"),
                              QStringLiteral("--no-install-recommends"), QStringLiteral("./") + QFileInfo(app).fileName(),
                              QStringLiteral("./") + QFileInfo(catalogue).fileName()},
                             noninteractive, m_dir.path());
    ASSERT_EQ(r.code, 0) << r.all().toStdString();

    // The programs from the installed files.
    for (const char* program : {"zircon-cli", "zircon-catalogue", "zircon-sign"
#ifdef ZIRCON_TEST_GUI
                                ,
                                "Zircon_5x69"
#endif
         }) {
        // Each installed program must print exactly its name, a space and the build's version.
        r = runProgram(QStringLiteral("/usr/bin/") + QString::fromLatin1(program), {QStringLiteral("--version")});
        EXPECT_EQ(r.out.trimmed(), QString::fromLatin1(program) + u' ' + QStringLiteral(ZIRCON_VERSION))
            << r.all().toStdString();
    }
    // man -w prints where the page is found, which shows it is installed gzip-compressed in
    // section 1.
    r = runProgram(QStringLiteral("man"), {QStringLiteral("-w"), QStringLiteral("zircon-cli")});
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("/usr/share/man/man1/zircon-cli.1.gz")) << r.all().toStdString();

    // The demonstration: the sample archive of the package, one draw held
    // back; a statistic, a filter of the full set, a stake and its check once
    // the draw is entered.
    const QString demo = m_dir.filePath(QStringLiteral("demo"));
    ASSERT_TRUE(QDir().mkpath(demo));
    QFile sample(QStringLiteral("/usr/share/zircon-5x69/Zircon_5x69.ldr"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray draws = sample.readAll();
    // The archive must hold at least two of the 24-byte pieces cut off below as one draw, so the
    // held-back copy is not empty.
    ASSERT_GE(draws.size(), 48);
    QFile held(demo + QStringLiteral("/Zircon_5x69.ldr"));
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    // The demo archive lacks the last 24 bytes, the held-back draw. Importing the full export
    // later brings it in, so the stake has a draw to be checked against.
    held.write(draws.left(draws.size() - 24));
    held.close();
    // ZIRCON_DATA_DIR points zircon-cli at the demo folder instead of the user's data.
    const std::map<QString, QString> inDemo{{QStringLiteral("ZIRCON_DATA_DIR"), demo}};
    const QString cli = QStringLiteral("/usr/bin/zircon-cli");
    const QString full = m_dir.filePath(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(full));
    // A second data folder holds the complete archive, which is exported to CSV below.
    ASSERT_TRUE(QFile::copy(sample.fileName(), full + QStringLiteral("/Zircon_5x69.ldr")));
    // Runs the installed CLI on the demo folder. A non-zero exit records a failure that shows the
    // arguments and the output, and the run is returned for further checks.
    const auto z = [&](const QStringList& args) {
        const RunResult run = runProgram(cli, args, inDemo);
        EXPECT_EQ(run.code, 0) << args.join(u' ').toStdString() << "\n" << run.all().toStdString();
        return run;
    };
    // The full archive, held-back draw included, is exported as CSV from its own data folder.
    EXPECT_EQ(runProgram(cli, {QStringLiteral("draws"), QStringLiteral("export"), full + QStringLiteral("/all.csv")},
                         {{QStringLiteral("ZIRCON_DATA_DIR"), full}})
                  .code,
              0);
    // The SUMS statistic with a window of 100 must print at least ten lines.
    EXPECT_GE(z({QStringLiteral("stat"), QStringLiteral("SUMS"), QStringLiteral("--window"), QStringLiteral("100")})
                  .out.count(u'\n'),
              10);
    // The combination list goes to mine.lcv. The filter reads it and writes kept.lcv, which
    // becomes the stake.
    z({QStringLiteral("combs"), QStringLiteral("generate"), QStringLiteral("--mode"), QStringLiteral("2"),
       QStringLiteral("--param"), QStringLiteral("3;12;19;27;38;44;61"), QStringLiteral("--out"),
       demo + QStringLiteral("/mine.lcv")});
    z({QStringLiteral("filter"), QStringLiteral("EVEN"), QStringLiteral("--values"), QStringLiteral("0:5;1:4;5:0"),
       QStringLiteral("--delete"), QStringLiteral("--window"), QStringLiteral("100"), QStringLiteral("--in"),
       demo + QStringLiteral("/mine.lcv"), QStringLiteral("--out"), demo + QStringLiteral("/kept.lcv")});
    z({QStringLiteral("stakes"), QStringLiteral("add"), QStringLiteral("--from"), demo + QStringLiteral("/kept.lcv"),
       QStringLiteral("--comment"), QStringLiteral("demo")});
    // Importing the full CSV into the demo data enters the held-back draw. After that, stakes
    // check has a draw to check the stake against.
    z({QStringLiteral("draws"), QStringLiteral("import"), full + QStringLiteral("/all.csv")});
    z({QStringLiteral("stakes"), QStringLiteral("check")});
    EXPECT_FALSE(z({QStringLiteral("stakes"), QStringLiteral("list")}).out.trimmed().isEmpty());

    // The unit as systemd reads it, checked offline: its syntax, its
    // commands and its manual page.
    r = runProgram(QStringLiteral("systemd-analyze"), {QStringLiteral("verify"), kUnit});
    // A non-zero exit from systemd-analyze verify fails the test and shows its messages.
    EXPECT_EQ(r.code, 0) << r.all().toStdString();

    // The catalogue's own user.
    EXPECT_EQ(runProgram(QStringLiteral("id"), {QStringLiteral("-u"), QStringLiteral("zircon-catalogue")}).code, 0);

    // The server as its unit starts it: from systemd where it runs, else the
    // unit's own command line as its user, from the same configuration file.
    QFile config(kConfig);
    // Appends plain-http and port 18477, the port both start paths below connect to. The leading
    // newline keeps the first added line apart from a last shipped line that has no line break.
    ASSERT_TRUE(config.open(QIODevice::Append));
    config.write("\nplain-http\nport = 18477\n");
    config.close();
    // /run/systemd/system exists only while systemd is the running init.
    if (QFileInfo::exists(QStringLiteral("/run/systemd/system"))) {
        std::cout << "[ systemd  ] the catalogue starts from its unit" << std::endl;
        RecordProperty("catalogue_started_by", "systemd");
        r = runProgram(QStringLiteral("systemctl"), {QStringLiteral("start"), QStringLiteral("zircon-catalogue")});
        ASSERT_EQ(r.code, 0) << r.all().toStdString();
        std::string status;
        // Polls up to 100 times, 100 ms apart, about ten seconds in all, until the server answers
        // at all.
        for (int i = 0; i < 100 && status.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Any status, even an error for this unknown path, shows the server is listening.
            status = httpStatusLine(18477, "/files/autoupdates/none");
        }
        // rfind with position 0 only tests whether the status line starts with "HTTP/1.1 ".
        EXPECT_EQ(status.rfind("HTTP/1.1 ", 0), 0u) << status;
        EXPECT_EQ(runProgram(QStringLiteral("systemctl"), {QStringLiteral("is-active"), QStringLiteral("zircon-catalogue")})
                      .out.trimmed(),
                  QStringLiteral("active"));
        // reload must succeed while the service runs. The unit's ExecReload sends it SIGHUP.
        r = runProgram(QStringLiteral("systemctl"), {QStringLiteral("reload"), QStringLiteral("zircon-catalogue")});
        EXPECT_EQ(r.code, 0) << r.all().toStdString();
        EXPECT_EQ(runProgram(QStringLiteral("systemctl"), {QStringLiteral("stop"), QStringLiteral("zircon-catalogue")}).code,
                  0);
    } else {
        std::cout << "[ no systemd ] systemd is not running: the catalogue starts from the unit's command line "
                     "and the same configuration file, as its user"
                  << std::endl;
        RecordProperty("catalogue_started_by", "the unit's command line without systemd");
        QFile unitFile(kUnit);
        ASSERT_TRUE(unitFile.open(QIODevice::ReadOnly));
        const QString unit = QString::fromUtf8(unitFile.readAll());
        // MultilineOption lets ^ and $ match at each line, so the ExecStart line is found anywhere
        // in the unit. The first match is used.
        const QRegularExpressionMatch exec = QRegularExpression(QStringLiteral("^ExecStart=(.*)$"),
                                                                QRegularExpression::MultilineOption)
                                                 .match(unit);
        ASSERT_TRUE(exec.hasMatch());
        // systemd sets STATE_DIRECTORY and CONFIGURATION_DIRECTORY from StateDirectory= and
        // ConfigurationDirectory=. Here they are replaced by the matching folders under /var/lib
        // and /etc, and the line is split into words at spaces.
        QStringList command = exec.captured(1)
                                  .replace(QStringLiteral("${STATE_DIRECTORY}"), QStringLiteral("/var/lib/zircon-catalogue"))
                                  .replace(QStringLiteral("${CONFIGURATION_DIRECTORY}"),
                                           QStringLiteral("/etc/zircon-catalogue"))
                                  .split(u' ', Qt::SkipEmptyParts);
        // What StateDirectory= makes.
        ASSERT_EQ(runProgram(QStringLiteral("install"), {QStringLiteral("-d"), QStringLiteral("-o"),
                                                        QStringLiteral("zircon-catalogue"), QStringLiteral("-g"),
                                                        QStringLiteral("zircon-catalogue"), QStringLiteral("-m"),
                                                        QStringLiteral("0750"), QStringLiteral("/var/lib/zircon-catalogue")})
                      .code,
                  0);
        // setpriv runs the command with the catalogue user's uid and gid, no supplementary groups,
        // and no_new_privs set, standing in for the unit's User= and NoNewPrivileges=.
        QProcess server;
        server.start(QStringLiteral("setpriv"),
                     QStringList{QStringLiteral("--reuid=zircon-catalogue"), QStringLiteral("--regid=zircon-catalogue"),
                                 QStringLiteral("--clear-groups"), QStringLiteral("--no-new-privs")} +
                         command);
        ASSERT_TRUE(server.waitForStarted(10000));
        // Waits for the server's first output before connecting, so the request does not race its
        // start.
        ASSERT_TRUE(server.waitForReadyRead(10000)) << server.readAllStandardError().toStdString();
        // That first line must be the URL the server listens on, built from the appended port.
        EXPECT_EQ(QString::fromUtf8(server.readLine()).trimmed(), QStringLiteral("http://127.0.0.1:18477"));
        const std::string status = httpStatusLine(18477, "/files/autoupdates/none");
        EXPECT_EQ(status.rfind("HTTP/1.1 ", 0), 0u) << status;
        // Its database is where the state directory is, owned by its user.
        EXPECT_EQ(QFileInfo(QStringLiteral("/var/lib/zircon-catalogue/catalogue.db")).owner(),
                  QStringLiteral("zircon-catalogue"));
        // terminate sends SIGTERM, and an exit code of 0 shows the server stops cleanly on it.
        server.terminate();
        EXPECT_TRUE(server.waitForFinished(10000));
        EXPECT_EQ(server.exitCode(), 0) << server.readAllStandardError().toStdString();
    }

    // Purged: no file of either package, no user, no state, no settings.
    r = runProgram(QStringLiteral("apt-get"), {QStringLiteral("purge"), QStringLiteral("-y"), QStringLiteral("-q"),
                                               QStringLiteral("zircon-5x69"), QStringLiteral("zircon-catalogue")},
                   noninteractive);
    ASSERT_EQ(r.code, 0) << r.all().toStdString();
    // Cleared once purged, so TearDown does not purge a second time.
    m_installed = false;
    // Every file listed in either .deb must be gone.
    for (const QString& f : appFiles + catalogueFiles)
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    // The folders made at install or run time, and the compressed manual page, must be gone as
    // well.
    for (const char* left : {"/var/lib/zircon-catalogue", "/etc/zircon-catalogue", "/usr/share/zircon-5x69",
                             "/usr/share/man/man1/zircon-cli.1.gz"})
        EXPECT_FALSE(QFileInfo::exists(QString::fromLatin1(left))) << left;
    // id fails once the purge has removed the catalogue's user.
    EXPECT_NE(runProgram(QStringLiteral("id"), {QStringLiteral("zircon-catalogue")}).code, 0);
}

}  // namespace
}  // namespace zircon::test
