#pragma once
// Runs the programs the installation and package tests look at: a command,
// its exit code and what it printed.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <map>

namespace zircon::test {

struct RunResult {
    int code = -1;   // the exit code; -1 when it did not start or end
    QString out;     // standard output
    QString err;     // standard error
    QString all() const { return out + err; }
};

inline RunResult runProgram(const QString& program, const QStringList& args,
                            const std::map<QString, QString>& env = {}, const QString& dir = {},
                            int timeoutMs = 300000)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : env) {
        if (value.isNull())
            e.remove(name);
        else
            e.insert(name, value);
    }
    p.setProcessEnvironment(e);
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    RunResult r;
    if (!p.waitForStarted(30000)) {
        r.err = program + QStringLiteral(": ") + p.errorString();
        return r;
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        r.err = program + QStringLiteral(": did not end");
        return r;
    }
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

}  // namespace zircon::test
