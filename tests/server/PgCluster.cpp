/*
 * Starts one throwaway PostgreSQL cluster for the whole test program, in a temporary folder, and
 * hands out connection strings to fresh databases in it. The cluster is made on the first call to
 * shared(), which runs start: it finds the newest server programs, then runs initdb and then
 * pg_ctl start, going through runuser as nobody when the tests run as root. A global gtest
 * environment resets the shared pointer when the program ends, so the destructor's immediate stop
 * runs. createDatabase numbers its databases, so every call gets a new one.
 */
#include "server/PgCluster.h"

#include "server/PgEngine.h"

#include <QCollator>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace zircon::test {

namespace {

std::unique_ptr<PgCluster>& sharedCluster()
{
    static std::unique_ptr<PgCluster> cluster;
    return cluster;
}

// Debian keeps each version's server programs in /usr/lib/postgresql/<ver>/bin.
QString serverBinaries()
{
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    // Sorted newest first with numeric comparison, so "16" comes before "9"; the first folder
    // holding both initdb and pg_ctl wins, and an empty string means none was found.
    std::sort(versions.begin(), versions.end(), [&](const QString& a, const QString& b) { return numeric.compare(a, b) > 0; });
    for (const QString& v : versions) {
        const QString bin = root.filePath(v + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

// Stops the cluster when the test program ends, whatever the tests did.
class StopClusterAtExit : public ::testing::Environment {
public:
    void TearDown() override { PgCluster::stopShared(); }
};

// Registered during static initialisation, so the environment exists before any test runs; gtest
// takes ownership of it.
[[maybe_unused]] ::testing::Environment* const kStopAtExit =
    ::testing::AddGlobalTestEnvironment(new StopClusterAtExit);

}  // namespace

PgCluster* PgCluster::shared(std::string* problem)
{
    auto& cluster = sharedCluster();
    // A failed start leaves the pointer empty, so a later call tries again from scratch.
    if (!cluster) {
        std::unique_ptr<PgCluster> made(new PgCluster);
        if (!made->start(problem))
            return nullptr;
        cluster = std::move(made);
    }
    return cluster.get();
}

void PgCluster::stopShared()
{
    sharedCluster().reset();
}

bool PgCluster::run(const QString& program, const QStringList& args, std::string* problem) const
{
    QProcess p;
    if (m_asNobody) {
        p.setProgram(QStringLiteral("runuser"));
        p.setArguments(QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), program} + args);
    } else {
        p.setProgram(program);
        p.setArguments(args);
    }
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    // Fails on a 60-second timeout, a crash or a non-zero exit; problem, when given, gets the
    // command line, the merged output and Qt's error text.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (problem)
            *problem = (program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                        QString::fromLocal8Bit(p.readAll()) + p.errorString())
                           .toStdString();
        return false;
    }
    return true;
}

bool PgCluster::start(std::string* problem)
{
    m_bin = serverBinaries();
    // problem is written here without a null check, so callers of shared must pass a pointer.
    if (m_bin.isEmpty()) {
        *problem = "PostgreSQL's server programs are not installed (Debian: apt-get install postgresql; "
                   "scripts/install-deps.sh installs them)";
        return false;
    }
    if (!m_dir.isValid()) {
        *problem = "no temporary folder for the cluster";
        return false;
    }
    // initdb refuses to run as root.
    m_asNobody = geteuid() == 0;
    if (m_asNobody) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(m_dir.path().toLocal8Bit().constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            *problem = "cannot give the cluster folder to the user nobody";
            return false;
        }
    }
    const QString data = m_dir.filePath(QStringLiteral("data"));
    if (!run(m_bin + QStringLiteral("/initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-U"),
              QStringLiteral("postgres"), QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
              QStringLiteral("--no-sync")},
             problem))
        return false;
    // Only the socket in the folder: nothing listens on a network port. The
    // tests' cluster need not survive a power cut, so it does not sync.
    const QString options = QStringLiteral("-k %1 -c listen_addresses= -c fsync=off -c max_connections=200").arg(m_dir.path());
    if (!run(m_bin + QStringLiteral("/pg_ctl"),
             {QStringLiteral("-D"), data, QStringLiteral("-o"), options, QStringLiteral("-l"),
              m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("start")},
             problem))
        return false;
    // Set only after both steps succeed, so the destructor never stops a cluster that did not
    // start.
    m_running = true;
    return true;
}

PgCluster::~PgCluster()
{
    if (m_running) {
        // Immediate mode does not wait for open connections; a failure is ignored, since problem
        // is null.
        run(m_bin + QStringLiteral("/pg_ctl"),
            {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"), QStringLiteral("immediate"),
             QStringLiteral("-w"), QStringLiteral("stop")},
            nullptr);
    }
}

std::string PgCluster::conninfo(const std::string& database) const
{
    return "host=" + m_dir.path().toStdString() + " user=postgres dbname=" + database;
}

std::string PgCluster::createDatabase()
{
    // The counter is incremented first, so the first database is catalogue_1; it is created
    // through the built-in postgres database.
    const std::string name = "catalogue_" + std::to_string(++m_databases);
    server::PgEngine admin(conninfo("postgres"));
    admin.script("CREATE DATABASE " + name);
    return conninfo(name);
}

}  // namespace zircon::test
