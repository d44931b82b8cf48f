#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/ExclusiveFile.h"
#include "core/ProcessWait.h"
#include "core/TextCodec.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::TempDir;

TEST(TextCodec, RoundTripsCyrillicThroughWindows1251)
{
    const QString text = QStringLiteral("Архив тиражей: ёЁ №");
    const QByteArray bytes = toCp1251(text);
    EXPECT_EQ(bytes.size(), text.size());  // one byte a character
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xC0);  // А
    EXPECT_EQ(fromCp1251(bytes), text);
    // A character the code page lacks becomes "?" and the rest survives.
    EXPECT_EQ(toCp1251(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
}

TEST(TextCodec, EveryByteReadsAndWritesBackUnchanged)
{
    // Each byte alone and all 256 in one text: a user's file rewritten
    // keeps its bytes, the one the code page leaves undefined too.
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        const QString text = fromCp1251(one);
        ASSERT_EQ(text.size(), 1) << b;
        EXPECT_NE(text[0], QChar(QChar::ReplacementCharacter)) << b;
        EXPECT_EQ(toCp1251(text), one) << b;
        all += one;
    }
    const QString text = fromCp1251(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256) << "no two bytes read as one character";
    EXPECT_EQ(toCp1251(text), all);
    EXPECT_EQ(fromCp1251(QByteArray("\xC0\x98\xE0")), QStringLiteral("А\u0098а"));
    // The C1 characters the code page does hold elsewhere stay unholdable.
    EXPECT_EQ(toCp1251(QStringLiteral("\u0097\u0099")), QByteArray("??"));
}

TEST(TextCodec, SplitsEveryLineEnd)
{
    EXPECT_EQ(splitTextLines(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitTextLines(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(splitTextLines(QString()), QStringList());
    EXPECT_EQ(joinCrLfLines({"a", "b"}), QStringLiteral("a\r\nb\r\n"));
}

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("f.bin"));
    writeFileAtomically(path, "first");
    writeFileAtomically(path, "second content");
    EXPECT_EQ(dir.read(QStringLiteral("f.bin")), QByteArray("second content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.bin"});
}

TEST(AtomicFile, FailureKeepsTheOldFile)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("f.bin"));
    writeFileAtomically(path, "keep me");
    // A directory standing where the file should go: the rename fails.
    const QString blocked = dir.file(QStringLiteral("sub"));
    QDir().mkpath(blocked + QStringLiteral("/inner"));
    EXPECT_THROW(writeFileAtomically(blocked, "x"), Error);
    EXPECT_THROW(writeFileAtomically(dir.file(QStringLiteral("no/such/f.bin")), "x"), Error);
    EXPECT_EQ(dir.read(QStringLiteral("f.bin")), QByteArray("keep me"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.bin"});
}

TEST(AtomicFile, AWriterReplacesTheFileOnlyOnCommit)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("f.bin"));
    writeFileAtomically(path, "old");
    {
        AtomicFileWriter writer(path);
        writer.append("new ", 4);
        writer.append(QByteArray("pieces"));
        // Until the commit the file is the old one and the pieces wait beside it.
        EXPECT_EQ(dir.read(QStringLiteral("f.bin")), QByteArray("old"));
        writer.commit();
    }
    EXPECT_EQ(dir.read(QStringLiteral("f.bin")), QByteArray("new pieces"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.bin"});

    // A writer let go without a commit (a stop, an error) leaves the file
    // as it was and takes its temporary file with it.
    {
        AtomicFileWriter writer(path);
        writer.append(QByteArray("abandoned"));
    }
    EXPECT_EQ(dir.read(QStringLiteral("f.bin")), QByteArray("new pieces"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.bin"});
    EXPECT_THROW(AtomicFileWriter(dir.file(QStringLiteral("no/such/f.bin"))), Error);
}

namespace {

struct StoppedAt {
    std::string step;
};

// Whether another holder could take the file's lock now: a killed writer's
// temporary file can, a live writer's cannot.
bool lockFree(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

}  // namespace

TEST(AtomicFile, ACommitStoppedAtAnyStepLeavesOneWholeFileAndNoTemporaryOne)
{
    struct Case {
        const char* step;
        bool replaced;  // the rename was done before the stop
    };
    const Case cases[] = {{"sync", false}, {"rename", false}, {"close", true}, {"sync-folder", true}};
    for (const Case& c : cases) {
        TempDir dir;
        const QString path = dir.file(QStringLiteral("f.bin"));
        writeFileAtomically(path, "old content");
        std::vector<std::string> seen;
        try {
            AtomicFileWriter writer(path);
            writer.append(QByteArray("new content"));
            writer.setStepProbe([&](const char* step) {
                seen.emplace_back(step);
                const QStringList temps = QDir(dir.path()).entryList({QStringLiteral("f.bin.zircon-tmp-*")},
                                                                     QDir::Files | QDir::Hidden);
                if (std::string(step) == "sync" || std::string(step) == "rename") {
                    // Until the rename the new content waits beside the file,
                    // held, so no cleaner takes it for a killed write's.
                    EXPECT_EQ(dir.read(QStringLiteral("f.bin")), QByteArray("old content")) << step;
                    EXPECT_EQ(temps.size(), 1) << step;
                    if (temps.size() == 1) {
                        EXPECT_FALSE(lockFree(dir.file(temps.front()))) << step;
                        EXPECT_EQ(removeStaleTempFiles(dir.path()), 0) << step;
                    }
                } else {
                    EXPECT_EQ(dir.read(QStringLiteral("f.bin")), QByteArray("new content")) << step;
                    EXPECT_TRUE(temps.isEmpty()) << step;
                }
                if (c.step == std::string(step))
                    throw StoppedAt{step};
            });
            writer.commit();
            ADD_FAILURE() << "the commit went past " << c.step;
        } catch (const StoppedAt& s) {
            EXPECT_EQ(s.step, c.step);
        }
        EXPECT_EQ(seen.back(), c.step);
        EXPECT_EQ(dir.read(QStringLiteral("f.bin")), c.replaced ? QByteArray("new content") : QByteArray("old content"))
            << c.step;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"f.bin"}) << c.step;
    }

    // Unstopped, the steps come in this order.
    TempDir dir;
    std::vector<std::string> seen;
    AtomicFileWriter writer(dir.file(QStringLiteral("g.bin")));
    writer.setStepProbe([&](const char* step) { seen.emplace_back(step); });
    writer.commit();
    EXPECT_EQ(seen, (std::vector<std::string>{"sync", "rename", "close", "sync-folder"}));
}

TEST(ExclusiveFile, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("Zircon_5x69.lsk"));
    ExclusiveFile first;
    ASSERT_TRUE(first.open(path));
    ExclusiveFile second;
    EXPECT_FALSE(second.open(path));
    EXPECT_FALSE(second.errorText().isEmpty());
    EXPECT_TRUE(first.isOpen());
    first.close();
    EXPECT_TRUE(second.open(path));
}

TEST(ProcessWait, WaitsForThatProcessAndTimesOut)
{
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    int pumps = 0;
    EXPECT_TRUE(processRunning(child));
    EXPECT_FALSE(waitForProcessExit(child, 3, 1, [&] { ++pumps; }));
    EXPECT_GT(pumps, 0);
    ::kill(child, SIGTERM);
    EXPECT_TRUE(waitForProcessExit(child, 1000, 5, {}));
    EXPECT_FALSE(processRunning(child));
    EXPECT_FALSE(processRunning(0));
}
