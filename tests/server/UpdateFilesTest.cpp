// The update folder served at "/files/autoupdates/": its files byte for byte,
// and nothing outside it.
#include <QDir>
#include <QFile>

#include <algorithm>
#include <thread>

#include "server/CatalogueProcess.h"
#include "server/CatalogueServerFixture.h"
#include "server/UpdateFiles.h"

using namespace zircon::test;

namespace {

// ASSERT in a void helper returns from the helper only. gtest still marks the test as failed.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

class UpdateFilesTest : public CatalogueServerBase {
protected:
    // Builds the update folder: cfg, description subfolder and package. It also adds a secret file
    // outside the folder, a symlink pointing out to it and a symlink pointing in to the package.
    void SetUp() override
    {
        CatalogueServerBase::SetUp();
        QDir(updatesDir()).mkpath(QStringLiteral("UpdDescr"));
        writeFile(updatesDir() + QStringLiteral("/Kalyx_AU.cfg"), "[Zircon_5x69]\r\nVerId=1.0.0.2\r\n");
        writeFile(updatesDir() + QStringLiteral("/UpdDescr/UpdDescr_1.0.0.2.txt"), "Новое\r\n");
        // All 256 byte values, so any text conversion or cut at a zero byte changes the body.
        for (int i = 0; i < 256; ++i)
            package += static_cast<char>(i);
        writeFile(updatesDir() + QStringLiteral("/package.upd"), package);
        writeFile(dir.filePath(QStringLiteral("secret.txt")), "secret");
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("secret.txt")),
                                updatesDir() + QStringLiteral("/link-out.txt")));
        ASSERT_TRUE(QFile::link(updatesDir() + QStringLiteral("/package.upd"),
                                updatesDir() + QStringLiteral("/link-in.upd")));
    }
    QByteArray package;
};

TEST_F(UpdateFilesTest, FilesOfTheFolderAreServedExactly)
{
    const struct {
        const char* path;
        QByteArray body;
    } cases[] = {
        {"/files/autoupdates/Kalyx_AU.cfg", "[Zircon_5x69]\r\nVerId=1.0.0.2\r\n"},
        {"/files/autoupdates/UpdDescr/UpdDescr_1.0.0.2.txt", "Новое\r\n"},
        {"/files/autoupdates/package.upd", package},
        {"/files/autoupdates/link-in.upd", package},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto res = client->get(c.path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(QByteArray::fromStdString(res->body), c.body);
    }
}

TEST_F(UpdateFilesTest, NothingOutsideTheFolderIsServed)
{
    // Parent steps, encoded dots, a doubled slash, a dot step, a link leading out, a folder, the
    // root, a missing file and backslashes: each must answer non-200 and leak nothing of
    // secret.txt.
    const char* refused[] = {
        "/files/autoupdates/../secret.txt",
        "/files/autoupdates/%2e%2e/secret.txt",
        "/files/autoupdates/UpdDescr/../../secret.txt",
        "/files/autoupdates//etc/passwd",
        "/files/autoupdates/./Kalyx_AU.cfg",
        "/files/autoupdates/link-out.txt",
        "/files/autoupdates/UpdDescr",
        "/files/autoupdates/",
        "/files/autoupdates/missing.cfg",
        "/files/autoupdates/UpdDescr\\..\\..\\secret.txt",
    };
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        auto res = client->get(path);
        ASSERT_TRUE(res);
        EXPECT_NE(res->status, 200);
        EXPECT_EQ(res->body.find("secret"), std::string::npos);
    }
    // Only GET: a post to a file is not answered with it.
    EXPECT_EQ(client->post("/files/autoupdates/Kalyx_AU.cfg", {{"a", "b"}}), "");
    EXPECT_NE(client->lastStatus, 200);
}

TEST(UpdateFiles, AMissingFolderServesNothing)
{
    // A folder that does not exist resolves no name.
    const zircon::server::UpdateFiles files("/nonexistent/zircon-updates");
    EXPECT_FALSE(files.resolve("Kalyx_AU.cfg").has_value());
}

namespace {

// The largest resident size the process has had, from the kernel's account.
qint64 peakKilobytes(qint64 pid)
{
    // Linux /proc only. Returns -1 when the file cannot be opened or has no VmHWM line.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

}  // namespace

TEST_F(UpdateFilesTest, ALargePackageIsStreamedNotHeldInMemory)
{
    // Drops the fixture's own server and client, so only the separate process is measured.
    server.reset();
    client.reset();
    // 160 MB (sparse: no disk is spent), fetched four times at once.
    constexpr qint64 kSize = 160LL * 1024 * 1024;
    {
        QFile big(updatesDir() + QStringLiteral("/big.upd"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // resize extends the file without writing, so every byte reads as zero.
        ASSERT_TRUE(big.resize(kSize));
    }
    // Under AddressSanitizer freed buffers wait in a quarantine of hundreds of
    // megabytes, which would count as resident; the server gets none.
    const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    // Appends to any existing ASAN_OPTIONS with a colon. The old value is restored after the child
    // starts, and isNull tells an unset variable from an empty one.
    qputenv("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "quarantine_size_mb=0");
    CatalogueProcess process({QStringLiteral("--db"), QString::fromStdString(dbPath()), QStringLiteral("--updates"),
                              updatesDir()});
    if (sanitizer.isNull())
        qunsetenv("ASAN_OPTIONS");
    else
        qputenv("ASAN_OPTIONS", sanitizer);
    ASSERT_GT(process.port, 0) << process.errors().toStdString();
    std::vector<std::thread> readers;
    std::vector<qint64> received(4, 0);
    std::vector<bool> allZero(4, true);
    for (size_t i = 0; i < received.size(); ++i) {
        readers.emplace_back([&, i] {
            httplib::SSLClient c("127.0.0.1", process.port);
            c.set_ca_cert_path(testPki().caFile.toStdString().c_str());
            c.enable_server_certificate_verification(true);
            c.set_read_timeout(std::chrono::seconds(30));
            // Each chunk adds to this thread's count. Returning true keeps the transfer going.
            c.Get("/files/autoupdates/big.upd", [&](const char* data, size_t length) {
                received[i] += static_cast<qint64>(length);
                allZero[i] = allZero[i] && std::all_of(data, data + length, [](char b) { return b == 0; });
                return true;
            });
        });
    }
    for (auto& t : readers)
        t.join();
    for (size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i], kSize) << i;
        EXPECT_TRUE(allZero[i]) << i;
    }
    // Held whole, one copy alone would be 160 MB.
    const qint64 peak = peakKilobytes(process.pid());
    ASSERT_GT(peak, 0);
    // The limit of 64 MB is well under the 160 MB one whole copy would take.
    EXPECT_LT(peak, 64 * 1024) << "peak resident size " << peak << " kB";
}
