#pragma once
// A PostgreSQL cluster of the tests' own: made with initdb in a temporary
// folder, started with pg_ctl on a Unix socket in that folder (no TCP port),
// and stopped when the test program ends. Run as root (as in CI), initdb and
// the server run as the unprivileged user `nobody`, who owns the folder;
// otherwise as the current user. Each test takes a fresh database of its own.
// Without Debian's PostgreSQL binaries the tests that need it fail, saying so.
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace zircon::test {

class PgCluster {
public:
    // The one cluster of this test program, started on first use; nullptr
    // (with the reason in `problem`) when it cannot be started.
    static PgCluster* shared(std::string* problem);
    static void stopShared();

    ~PgCluster();
    // A new, empty database; its libpq connection string.
    std::string createDatabase();
    // The connection string of an existing database of the cluster.
    std::string conninfo(const std::string& database) const;

private:
    PgCluster() = default;
    bool start(std::string* problem);
    bool run(const QString& program, const QStringList& args, std::string* problem) const;

    QTemporaryDir m_dir;
    QString m_bin;
    bool m_asNobody = false;
    bool m_running = false;
    int m_databases = 0;
};

}  // namespace zircon::test
