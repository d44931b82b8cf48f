#pragma once
// The zircon-catalogue program itself on a free port, with the test
// certificate; the port is read from the address it prints. A wrapper
// command (e.g. one that gives it a file system of its own) may run it.
#include <QProcess>
#include <QStringList>

#include <csignal>

#include "support/TestCertificates.h"

namespace zircon::test {

class CatalogueProcess {
public:
    explicit CatalogueProcess(const QStringList& extra, const QStringList& wrapper = {})
    {
        const QStringList args = QStringList{QStringLiteral("--cert"), testPki().certFile, QStringLiteral("--key"),
                                             testPki().keyFile, QStringLiteral("--port"), QStringLiteral("0")} +
                                 extra;
        if (wrapper.isEmpty()) {
            m_process.setProgram(QStringLiteral(ZIRCON_CATALOGUE_PATH));
            m_process.setArguments(args);
        } else {
            m_process.setProgram(wrapper.first());
            m_process.setArguments(wrapper.mid(1) + QStringList{QStringLiteral(ZIRCON_CATALOGUE_PATH)} + args);
        }
        m_process.start();
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(10000))
            return;
        const QString url = QString::fromUtf8(m_process.readLine()).trimmed();
        if (url.startsWith(QStringLiteral("https://127.0.0.1:")))
            port = url.section(QLatin1Char(':'), -1).toInt();
    }
    ~CatalogueProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(10000);
        }
    }
    CatalogueProcess(const CatalogueProcess&) = delete;
    CatalogueProcess& operator=(const CatalogueProcess&) = delete;

    void killHard()
    {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }
    // Stops on SIGTERM, finishing what it serves.
    bool stop()
    {
        m_process.terminate();
        return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }
    qint64 pid() const { return m_process.processId(); }

    int port = 0;

private:
    QProcess m_process;
};

}  // namespace zircon::test
