// The update folder served at "/files/autoupdates/": its files byte for byte,
// and nothing outside it.
#include <QDir>
#include <QFile>

#include "server/CatalogueServerFixture.h"
#include "server/UpdateFiles.h"

using namespace zircon::test;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

class UpdateFilesTest : public CatalogueServerTest {
protected:
    void SetUp() override
    {
        CatalogueServerTest::SetUp();
        QDir(updatesDir()).mkpath(QStringLiteral("UpdDescr"));
        writeFile(updatesDir() + QStringLiteral("/Kalyx_AU.cfg"), "[Zircon_5x69]\r\nVerId=1.0.0.2\r\n");
        writeFile(updatesDir() + QStringLiteral("/UpdDescr/UpdDescr_1.0.0.2.txt"), "Новое\r\n");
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
    const zircon::server::UpdateFiles files("/nonexistent/zircon-updates");
    EXPECT_FALSE(files.resolve("Kalyx_AU.cfg").has_value());
}
