// The backup journal left by an installation cut short, as the next check
// finds it (whoever wrote it): undoing it touches nothing outside the
// program's folder, no file of the folder that no journal line names, and no
// folder; an original the journal names as set aside comes back; and once
// undone without problems, the journal is gone, so nothing is undone twice.
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "fuzz/FuzzCheck.h"
#include "online/UpdateBackup.h"

using namespace zircon;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes) == bytes.size());
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray journal = fuzz::bytesOf(data, size);
    QTemporaryDir root;
    FUZZ_CHECK(root.isValid());
    const QDir top(root.path());
    FUZZ_CHECK(top.mkpath(QStringLiteral("program/sub")) && top.mkpath(QStringLiteral("program/SelfUpdateBackup")));
    const QString program = top.filePath(QStringLiteral("program"));
    const QString backup = top.filePath(QStringLiteral("program/SelfUpdateBackup"));
    write(top.filePath(QStringLiteral("outside.txt")), "outside");
    write(top.filePath(QStringLiteral("program/sub/inner.txt")), "inner");
    const QStringList files = {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("Zircon_5x69")};
    for (const QString& name : files)
        write(QDir(program).filePath(name), "now " + name.toUtf8());
    // The original of a.txt was set aside before the installation stopped.
    write(QDir(backup).filePath(QStringLiteral("a.txt")), "original a.txt");
    write(QDir(backup).filePath(QStringLiteral("journal.txt")), journal);

    // Every name a line could stand for, whatever its mark.
    QSet<QString> named;
    bool restoresA = false;
    for (const QByteArray& line : journal.split('\n')) {
        named.insert(QString::fromUtf8(line.mid(1)));
        restoresA = restoresA || line == "+a.txt";
    }

    QStringList problems;
    FUZZ_CHECK(UpdateBackup::recover(program, backup, &problems));

    FUZZ_CHECK(read(top.filePath(QStringLiteral("outside.txt"))) == "outside");
    FUZZ_CHECK(read(top.filePath(QStringLiteral("program/sub/inner.txt"))) == "inner");
    for (const QString& name : files)
        if (!named.contains(name))
            FUZZ_CHECK(read(QDir(program).filePath(name)) == "now " + name.toUtf8());
    if (restoresA)
        FUZZ_CHECK(read(QDir(program).filePath(QStringLiteral("a.txt"))) == "original a.txt");
    if (problems.isEmpty())
        FUZZ_CHECK(!QFile::exists(QDir(backup).filePath(QStringLiteral("journal.txt"))));
    // Undone once, it is not undone again.
    QStringList again;
    FUZZ_CHECK(!problems.isEmpty() || !UpdateBackup::recover(program, backup, &again));
    return 0;
}
