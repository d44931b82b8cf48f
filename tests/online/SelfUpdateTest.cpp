// The self-update against a real catalogue server on 127.0.0.1 and from a
// local folder: what is installed, what is refused, and that a failing step
// leaves the program's folder byte for byte as it was.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <optional>

#include "core/Crc32.h"
#include "core/HttpClient.h"
#include "core/host/BusyState.h"
#include "core/host/Progress.h"
#include "online/SelfUpdate.h"
#include "online/UpdatePublisher.h"
#include "server/CatalogueServerFixture.h"
#include "support/FakeHost.h"
#include "support/TestHttpServer.h"

using namespace zircon;
using namespace zircon::test;

namespace {

// The program file that setup() names and every package rewrites; reading it back shows whether an
// installation happened.
const QString kOldProgram = QStringLiteral("Zircon_5x69");

// Adds to the catalogue server fixture a temporary program folder, a publisher writing into the
// server's updates folder, an HTTP client and a FakeHost that collects the messages shown. check()
// runs one update against these.
class SelfUpdateTest : public CatalogueServerBase {
protected:
    void SetUp() override
    {
        CatalogueServerBase::SetUp();
        ASSERT_TRUE(programDir.isValid());
        // What the publisher writes lands in the folder the server serves under
        // /files/autoupdates/, which is the folder serverUrl() points into.
        publisher.folder = updatesDir();
        writeBytes(program(kOldProgram), "old program");
        writeBytes(program(QStringLiteral("readme.txt")), "old readme");
        writeBytes(program(QStringLiteral("obsolete.dat")), "obsolete");
        http.options().caFile = testPki().caFile;
    }

    QString program(const QString& name) const { return QDir(programDir.path()).filePath(name); }
    // The default name is the description file; tests pass package.upd or a text's name to reach
    // other published files.
    QString serverUrl(const QString& name = QStringLiteral("Kalyx_AU.cfg")) const
    {
        return QStringLiteral("https://127.0.0.1:%1/files/autoupdates/").arg(server->port()) + name;
    }

    SelfUpdateSetup setup() const
    {
        SelfUpdateSetup s;
        s.programDir = programDir.path();
        s.programName = QStringLiteral("Zircon_5x69");
        s.runningVersion = QStringLiteral("2.4.1.200");
        s.publicKey = publisher.key.publicKey;
        return s;
    }

    // Builds a fresh SelfUpdate for each call. Its offer callback records every offer and answers
    // with acceptOffer. Afterwards the busy state and progress must be back off on every outcome,
    // failures included.
    int check(const QString& source, bool silent = false, std::optional<SelfUpdateSetup> given = {})
    {
        BusyState busy(host);
        Progress progress(host);
        // `given` replaces setup() for tests that change the language, writability, folder removal
        // or run time-out.
        SelfUpdate update(host, busy, progress, http, given ? *given : setup(), [this](const UpdateOffer& o) {
            offers.push_back(o);
            return acceptOffer;
        });
        const int result = update.check(source, silent);
        EXPECT_FALSE(busy.busy());
        EXPECT_FALSE(progress.active());
        return result;
    }

    // A package that replaces the program and the readme and adds a file.
    void publishGoodUpdate(const QString& downloadUrl, const QString& extra = {})
    {
        // The package script overwrites two seeded files and creates a third. publishGoodUpdate
        // leaves obsolete.dat for DeleteAfter to remove.
        publisher.package(QStringLiteral("package.upd"),
                          "printf 'new program' > Zircon_5x69\n"
                          "printf 'new readme' > readme.txt\n"
                          "printf 'added' > added.txt\n");
        // The version is one build above the running one. `extra` is appended to these lines, so
        // it becomes part of the text the publisher describes.
        publisher.describe(QStringLiteral("VerId=2.4.1.201\r\nDescription=Fixes\r\nDownloadUrl=%1\r\n"
                                          "OriginalFileName=setup.sh\r\nDeleteAfter=obsolete.dat\r\n")
                               .arg(downloadUrl)
                           + extra);
    }

    // Returns an empty string when nothing was shown, so the startsWith and contains checks fail
    // rather than crash.
    QString lastMessage() const { return host.messages.empty() ? QString() : host.messages.back().text; }

    QTemporaryDir programDir;
    UpdatePublisher publisher;
    HttpClient http;
    FakeHost host;
    // Filled by the offer callback; tests clear it between cases of a loop.
    std::vector<UpdateOffer> offers;
    // Set to false to decline the offer and test that nothing changes.
    bool acceptOffer = true;
};

}  // namespace

TEST_F(SelfUpdateTest, AGoodlySignedUpdateFromTheServerIsOfferedAndInstalled)
{
    QDir(updatesDir()).mkpath(QStringLiteral("UpdDescr"));
    // Two texts for the new version: one with the ENU language part and a general one. With
    // language 1033 the ENU text is expected in the offer.
    writeBytes(updatesDir() + QStringLiteral("/UpdDescr/UpdDescr_ENU_2.4.1.201.txt"), "English notes");
    writeBytes(updatesDir() + QStringLiteral("/UpdDescr/UpdDescr_2.4.1.201.txt"), "Общие заметки");
    publishGoodUpdate(serverUrl(QStringLiteral("package.upd")));
    SelfUpdateSetup s = setup();
    s.language = 1033;
    // A leftover of a file that was in use at the last installation.
    writeBytes(program(QStringLiteral("Zircon_5x69.~1")), "older program");

    EXPECT_EQ(check(serverUrl(), false, s), SelfUpdate::Installed);

    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].currentVersion, QStringLiteral("2.4.1.200"));
    EXPECT_EQ(offers[0].newVersion, QStringLiteral("2.4.1.201"));
    EXPECT_EQ(offers[0].text, QStringLiteral("English notes"));
    EXPECT_EQ(readBytes(program(kOldProgram)), "new program");
    EXPECT_EQ(readBytes(program(QStringLiteral("readme.txt"))), "new readme");
    EXPECT_EQ(readBytes(program(QStringLiteral("added.txt"))), "added");
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("obsolete.dat"))));
    // The run file and the signatures are not installed; nothing temporary stays.
    for (const char* gone : {"Zircon_5x69.~1", "setup.sh", "package.upd.sig", "SelfUpdates.inf", "SelfUpdates.inf.sig", "SelfUpdate",
                             "SelfUpdateBackup", "UpdDescr_2.4.1.201.txt"})
        EXPECT_FALSE(QFileInfo::exists(program(QString::fromLatin1(gone)))) << gone;
    ASSERT_FALSE(host.messages.empty());
    // The closing message is an attention message that names the description's "Fixes" and asks
    // for a restart.
    EXPECT_EQ(int(host.messages.back().kind), int(MessageKind::Attention));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("\"Fixes\" успешно выполнена")));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("необходимо перезапустить программу")));
}

TEST_F(SelfUpdateTest, ACleanupFailureAfterAGoodInstallationIsAWarning)
{
    publishGoodUpdate(publisher.path(QStringLiteral("package.upd")));
    SelfUpdateSetup s = setup();
    // Every folder removal fails, so the clean-up after a good installation cannot delete its work
    // folder.
    s.removeFolder = [](const QString&) { return false; };

    EXPECT_EQ(check(publisher.path(QStringLiteral("Kalyx_AU.cfg")), false, s), SelfUpdate::Installed);

    EXPECT_EQ(readBytes(program(kOldProgram)), "new program");
    ASSERT_GE(host.messages.size(), 2u);
    // The success message comes second to last, followed by a warning that names the SelfUpdate
    // folder. No error is shown, and the result stays Installed.
    const auto& success = host.messages[host.messages.size() - 2];
    EXPECT_TRUE(success.text.contains(QStringLiteral("успешно выполнена")));
    EXPECT_EQ(int(success.kind), int(MessageKind::Attention));
    EXPECT_EQ(int(host.messages.back().kind), int(MessageKind::Warning));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("SelfUpdate"))) << lastMessage().toStdString();
    EXPECT_EQ(host.count(MessageKind::Error), 0);
}

TEST_F(SelfUpdateTest, AnUpdateFromALocalFolderIsInstalledToo)
{
    QDir(updatesDir()).mkpath(QStringLiteral("UpdDescr"));
    writeBytes(updatesDir() + QStringLiteral("/UpdDescr/UpdDescr_2.4.1.201.txt"), "Local notes");
    // Both the description and the package are paths in the publisher's local folder, not URLs.
    publishGoodUpdate(publisher.path(QStringLiteral("package.upd")));

    EXPECT_EQ(check(publisher.path(QStringLiteral("Kalyx_AU.cfg"))), SelfUpdate::Installed);

    ASSERT_EQ(offers.size(), 1u);
    // A local source also yields the UpdDescr text found beside the description.
    EXPECT_EQ(offers[0].text, QStringLiteral("Local notes"));
    EXPECT_EQ(readBytes(program(kOldProgram)), "new program");
}

TEST_F(SelfUpdateTest, DecliningTheOfferChangesNothing)
{
    publishGoodUpdate(serverUrl(QStringLiteral("package.upd")));
    // A snapshot of every file, compared after the check to prove that declining touched nothing.
    const auto before = folderFiles(programDir.path());
    acceptOffer = false;

    EXPECT_EQ(check(serverUrl()), SelfUpdate::NoUpdate);

    ASSERT_EQ(offers.size(), 1u);
    // No UpdDescr text is published in this test, so the offer carries the placeholder text.
    EXPECT_EQ(offers[0].text, QStringLiteral("< Описание обновления не доступно >"));
    EXPECT_EQ(folderFiles(programDir.path()), before);
}

TEST_F(SelfUpdateTest, WhatIsNotSignedByThePublisherIsRefused)
{
    // A second key pair unknown to setup(); a description signed with it must not verify against
    // the publisher's key.
    const UpdateKeyPair stranger = UpdateSignature::generateKeyPair();
    const struct {
        const char* name;
        std::function<void(UpdatePublisher&)> spoil;
        const char* message;
    } cases[] = {
        {"description signed by another key",
         [&](UpdatePublisher& p) { p.sign(QStringLiteral("Kalyx_AU.cfg"), stranger); }, "Ошибка поиска обновлений!"},
        {"description without a signature",
         [](UpdatePublisher& p) { QFile::remove(p.path(QStringLiteral("Kalyx_AU.cfg.sig"))); },
         "Ошибка поиска обновлений!"},
        {"description changed after signing",
         [](UpdatePublisher& p) {
             QFile f(p.path(QStringLiteral("Kalyx_AU.cfg")));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("DeleteBefore=readme.txt\r\n");
         },
         "Ошибка поиска обновлений!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        // Republished every round, so the spoiling of one case does not carry into the next.
        publishGoodUpdate(serverUrl(QStringLiteral("package.upd")));
        c.spoil(publisher);
        const auto before = folderFiles(programDir.path());

        EXPECT_EQ(check(serverUrl()), SelfUpdate::Failed);

        // Each case fails while searching, mentions the signature, and leaves the folder as it
        // was.
        EXPECT_TRUE(lastMessage().startsWith(QString::fromUtf8(c.message))) << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("подпис"))) << lastMessage().toStdString();
        EXPECT_EQ(folderFiles(programDir.path()), before);
    }
}

TEST_F(SelfUpdateTest, UnsafeNamesInTheDescriptionAreRefusedBeforeAnythingRuns)
{
    // Each line is put before a complete, valid set of lines: a parent path, an absolute path, a
    // sub-folder path, a backslash parent path, and a VerId with trailing text. In the last case
    // the good VerId comes second and the description is still expected to be refused.
    const char* lines[] = {
        "DeleteBefore=../outside.txt\r\n",
        "DeleteAfter=/etc/hostname\r\n",
        "ExecBefore=sub/run.sh\r\n",
        "ExecAfter=..\\run.exe\r\n",
        "OriginalFileName=../setup.sh\r\n",
        "VerId=2.4.1.201;x\r\n",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        host.messages.clear();
        offers.clear();
        publisher.package(QStringLiteral("package.upd"), "printf 'new program' > Zircon_5x69\n");
        publisher.describe(QString::fromLatin1(line)
                           + QStringLiteral("VerId=2.4.1.201\r\nDownloadUrl=%1\r\nOriginalFileName=setup.sh\r\n")
                                 .arg(serverUrl(QStringLiteral("package.upd"))));
        const auto before = folderFiles(programDir.path());

        EXPECT_EQ(check(serverUrl()), SelfUpdate::Failed);

        // Refused before the offer, so the user is never asked and the package is never run.
        EXPECT_TRUE(offers.empty());
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ошибка поиска обновлений!")));
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("Недопустим"))) << lastMessage().toStdString();
        EXPECT_EQ(folderFiles(programDir.path()), before);
    }
}

TEST_F(SelfUpdateTest, AFailingStepRollsTheProgramFolderBackByteForByte)
{
    // Each case lists a package script, extra description lines and a text the failure message
    // must contain.
    const struct {
        const char* name;
        QByteArray script;
        QString lists;
        const char* reason;
    } cases[] = {
        {"ExecBefore exits non-zero",
         "printf 'new program' > Zircon_5x69\nprintf '#!/bin/sh\\nexit 3\\n' > pre.sh\nchmod +x pre.sh\n",
         QStringLiteral("DeleteBefore=readme.txt\r\nExecBefore=pre.sh\r\n"), "кодом 3"},
        {"ExecAfter exits non-zero",
         "printf 'new program' > Zircon_5x69\nprintf 'added' > added.txt\n"
         "printf '#!/bin/sh\\nexit 1\\n' > post.sh\nchmod +x post.sh\n",
         QStringLiteral("DeleteBefore=readme.txt\r\nExecAfter=post.sh\r\n"), "кодом 1"},
        {"a link among the new files",
         "printf 'new program' > Zircon_5x69\nln -s /etc/hostname hostname\n", QStringLiteral("DeleteBefore=readme.txt\r\n"),
         "не является обычным файлом"},
        {"the package fails", "printf 'new program' > Zircon_5x69\nexit 2\n", QString(), "кодом 2"},
        {"the package leaves nothing", "true\n", QString(), "*.*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        publisher.package(QStringLiteral("package.upd"), c.script);
        publisher.describe(QStringLiteral("VerId=2.4.1.201\r\nDownloadUrl=%1\r\nOriginalFileName=setup.sh\r\n")
                               .arg(serverUrl(QStringLiteral("package.upd")))
                           + c.lists);
        const auto before = folderFiles(programDir.path());

        EXPECT_EQ(check(serverUrl()), SelfUpdate::Failed);

        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ошибка установки обновления!")));
        EXPECT_TRUE(lastMessage().contains(QString::fromUtf8(c.reason))) << lastMessage().toStdString();
        // Each failure must restore the folder exactly and also remove the SelfUpdateBackup folder
        // it used.
        EXPECT_EQ(folderFiles(programDir.path()), before);
        EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("SelfUpdateBackup"))));
    }
}

TEST_F(SelfUpdateTest, ListsRunAndDeleteGlobalNamesFirst)
{
    // Each run program notes its name in a file of the program's folder.
    publisher.package(QStringLiteral("package.upd"),
                      "for n in g1 g2 own; do printf '#!/bin/sh\\necho %s >> ../order.log\\n' $n > $n.sh; "
                      "chmod +x $n.sh; done\n");
    // The second argument to describe carries the global lines. Their ExecBefore list has spaces
    // around semicolons and names missing.sh, which the package never creates, and the
    // installation still succeeds.
    publisher.describe(QStringLiteral("VerId=2.4.1.201\r\nDownloadUrl=%1\r\nOriginalFileName=setup.sh\r\n"
                                      "ExecBefore=own.sh\r\nDeleteBefore=obsolete.dat\r\n")
                           .arg(serverUrl(QStringLiteral("package.upd"))),
                       QStringLiteral("ExecBefore= g1.sh ; g2.sh;missing.sh\r\nDeleteAfter=g1.sh\r\n"));

    EXPECT_EQ(check(serverUrl()), SelfUpdate::Installed);

    // The global g1 and g2 run before the description's own.sh, each once and in list order.
    EXPECT_EQ(readBytes(program(QStringLiteral("order.log"))), "g1\ng2\nown\n");
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("obsolete.dat"))));
    // The global DeleteAfter removes g1.sh, while g2.sh is installed and keeps its executable bit.
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("g1.sh"))));
    EXPECT_TRUE(QFileInfo(program(QStringLiteral("g2.sh"))).isExecutable());
}

TEST_F(SelfUpdateTest, NoNewerBuildIsNoUpdate)
{
    const struct {
        QString lines;
        bool silent;
        size_t messages;
    } cases[] = {
        {QStringLiteral("VerId=2.4.2.199\r\nDownloadUrl=x.upd\r\nOriginalFileName=s.sh\r\n"), false, 1},
        {QStringLiteral("VerId=2.4.1.201\r\n"), false, 1},
        {QStringLiteral("Description=none\r\n"), false, 1},
        {QStringLiteral("VerId=2.4.1.200\r\nDownloadUrl=x.upd\r\nOriginalFileName=s.sh\r\n"), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        host.messages.clear();
        publisher.describe(c.lines);

        EXPECT_EQ(check(serverUrl(), c.silent), SelfUpdate::NoUpdate);

        EXPECT_TRUE(offers.empty());
        ASSERT_EQ(host.messages.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(lastMessage(), QStringLiteral("Обновлений не найдено!"));
        }
        // Whatever the outcome, the description copy is not left in the program folder.
        EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("SelfUpdates.inf"))));
    }
}

TEST_F(SelfUpdateTest, ASilentFailingSearchShowsNothing)
{
    // No description is published: the server answers 404.
    EXPECT_EQ(check(serverUrl(), true), SelfUpdate::Failed);
    // A silent check that fails shows nothing; the same check made loudly shows exactly one search
    // error.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(check(serverUrl(), false), SelfUpdate::Failed);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ошибка поиска обновлений!")));
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("SelfUpdates.inf"))));
}

TEST_F(SelfUpdateTest, AFolderThatCannotBeWrittenIsNotOffered)
{
    publishGoodUpdate(serverUrl(QStringLiteral("package.upd")));
    SelfUpdateSetup s = setup();
    // The folder is reported as unwritable, so a good, signed update is never offered.
    s.writable = [](const QString&) { return false; };
    const auto before = folderFiles(programDir.path());

    EXPECT_EQ(check(serverUrl(), false, s), SelfUpdate::NoUpdate);
    EXPECT_EQ(check(serverUrl(), true, s), SelfUpdate::NoUpdate);

    EXPECT_TRUE(offers.empty());
    // One message across both calls: the loud one explains the folder is closed for writing, and
    // the silent one stays quiet.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("закрыта для записи")));
    EXPECT_EQ(folderFiles(programDir.path()), before);
}

TEST_F(SelfUpdateTest, NoSourceMeansNoCheck)
{
    // With no source both calls are NoUpdate, and only the loud one shows a message, which names
    // UpdateService.
    EXPECT_EQ(check(QString(), true), SelfUpdate::NoUpdate);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(check(QString(), false), SelfUpdate::NoUpdate);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("UpdateService")));
}

TEST(SelfUpdatePossible, OnlyAWritableFolderCanBeUpdated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeBytes(dir.filePath(QStringLiteral("file")), "x");
    // A writable folder passes. A file, a missing path and an empty path fail.
    EXPECT_TRUE(selfUpdatePossible(dir.path()));
    EXPECT_FALSE(selfUpdatePossible(dir.filePath(QStringLiteral("file"))));
    EXPECT_FALSE(selfUpdatePossible(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(selfUpdatePossible(QString()));
    // The probe leaves nothing behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

TEST(SelfUpdatePossible, AnInstalledProgramIsLeftToTheSystemsPackages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A bare usr/bin folder is writable and passes until a usr/share/zircon-5x69 folder appears
    // beside it.
    const QString bin = dir.filePath(QStringLiteral("usr/bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    EXPECT_TRUE(selfUpdatePossible(bin));
    // Writable (as for root), but the installation's data folder is beside it.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("usr/share/zircon-5x69"))));
    EXPECT_FALSE(selfUpdatePossible(bin));
}

// A package host that counts what it is asked for: a wrong checksum is
// fetched three times, an answer other than 2xx and a silent server fail.
// "endless" is a gigabyte made while it is sent, and `produced` how much of
// it was made before the client hung up.
class CountingPackageHost {
public:
    CountingPackageHost()
    {
        // Each request counts one fetch. The content provider claims 1 << 30 bytes (1 GiB) but
        // makes chunks of at most 64 KiB only as the server asks. Returning sink.write's result
        // ends the stream once the client has gone.
        server.http().Get("/endless/(.*)", [this](const httplib::Request&, httplib::Response& res) {
            ++endlessFetches;
            res.set_content_provider(size_t{1} << 30, "application/octet-stream",
                                     [this](size_t, size_t length, httplib::DataSink& sink) {
                                         const std::string chunk(std::min<size_t>(length, 64 * 1024), '#');
                                         produced += static_cast<long long>(chunk.size());
                                         return sink.write(chunk.data(), chunk.size());
                                     });
        });
        // Only fetches of package.upd are counted. slow.upd waits 1500 ms, longer than the 300 ms
        // read time-out a test sets. Unknown names get 404, and known ones get `status`, so a 503
        // still carries the file as its body.
        server.http().Get("/p/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            if (name == "package.upd")
                ++packageFetches;
            auto it = files.find(name);
            if (name == "slow.upd")
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.status = status;
            res.set_content(it->second, "application/octet-stream");
        });
        server.start();
    }
    // Stores the bytes and, under the name plus .sig, their signature text made with the given
    // private key; both are served through /p/.
    void put(const std::string& name, const QByteArray& bytes, const UpdateKeyPair& key)
    {
        files[name] = bytes.toStdString();
        files[name + ".sig"] = UpdateSignature::toText(UpdateSignature::sign(bytes, key.privateKey)).toStdString();
    }
    std::map<std::string, std::string> files;
    // Atomic, because the server's handlers update these while the test thread reads them.
    std::atomic<int> packageFetches{0};
    std::atomic<int> endlessFetches{0};
    std::atomic<long long> produced{0};
    // The status for every known file under /p/; a test sets it before each check.
    std::atomic<int> status{200};
    // Last, so that it stops (a slow answer may still be running) before
    // what its handler reads goes.
    TestHttpServer server;
};

namespace {

// The keys the signing tool writes for a package served from elsewhere.
QString pinnedLines(const QByteArray& package)
{
    // States the package's byte size and SHA-256. For the 45-byte script the tests use, the first
    // line reads DownloadSize=45.
    return QStringLiteral("DownloadSize=%1\r\nChecksumSHA256=%2\r\n").arg(package.size()).arg(sha256Of(package));
}

// The bytes of every file under a folder, sub-folders included.
qint64 bytesUnder(const QString& dir)
{
    qint64 total = 0;
    // Hidden and system files count too, so nothing left under a folder escapes the sum. A missing
    // folder yields no entries and so 0.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += it.nextFileInfo().size();
    return total;
}

}  // namespace

TEST_F(SelfUpdateTest, AWrongChecksumIsFetchedThreeTimesThenRefused)
{
    CountingPackageHost packages;
    const QByteArray script = "#!/bin/sh\nprintf 'new program' > Zircon_5x69\n";
    packages.put("package.upd", script, publisher.key);
    // The CRC is XORed with 1, which flips its lowest bit, so it cannot match. The size and
    // SHA-256 from pinnedLines do match, leaving the CRC as the only thing wrong.
    publisher.describe(QStringLiteral("VerId=2.4.1.201\r\nDownloadUrl=%1\r\nOriginalFileName=setup.sh\r\n"
                                      "ChecksumCRC32=%2\r\n")
                               .arg(packages.server.url(QStringLiteral("/p/package.upd")))
                               .arg(Crc32::of(script) ^ 1u, 8, 16, QLatin1Char('0'))
                           + pinnedLines(script));
    const auto before = folderFiles(programDir.path());

    EXPECT_EQ(check(serverUrl()), SelfUpdate::Failed);

    // A mismatch is fetched three times in all before the refusal, and the folder is left as it
    // was.
    EXPECT_EQ(packages.packageFetches.load(), 3);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Ошибка установки обновления!\r\rНеверная контрольная сумма скачанного файла."));
    EXPECT_EQ(folderFiles(programDir.path()), before);

    // The right checksum, in lower case, installs.
    host.messages.clear();
    // The same description with the true CRC, written as 8 lower-case hex digits padded with
    // zeros.
    publisher.describe(QStringLiteral("VerId=2.4.1.201\r\nDownloadUrl=%1\r\nOriginalFileName=setup.sh\r\n"
                                      "ChecksumCRC32=%2\r\n")
                               .arg(packages.server.url(QStringLiteral("/p/package.upd")))
                               .arg(Crc32::of(script), 8, 16, QLatin1Char('0'))
                           + pinnedLines(script));
    EXPECT_EQ(check(serverUrl()), SelfUpdate::Installed);
    EXPECT_EQ(readBytes(program(kOldProgram)), "new program");
}

TEST_F(SelfUpdateTest, AnAnswerOtherThan2xxOrATimeOutFailsTheDownload)
{
    CountingPackageHost packages;
    const QByteArray script = "#!/bin/sh\nprintf 'new program' > Zircon_5x69\n";
    packages.put("package.upd", script, publisher.key);
    packages.put("slow.upd", script, publisher.key);
    const struct {
        const char* name;
        int status;
        const char* path;
    } cases[] = {{"503 with a body", 503, "/p/package.upd"}, {"time-out", 200, "/p/slow.upd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        packages.status = c.status;
        publisher.describe(QStringLiteral("VerId=2.4.1.201\r\nDownloadUrl=%1\r\nOriginalFileName=setup.sh\r\n")
                               .arg(packages.server.url(QString::fromLatin1(c.path)))
                           + pinnedLines(script));
        // Set before each check, and well below the 1500 ms that slow.upd waits, so the second
        // case times out.
        http.options().readTimeoutMs = 300;
        const auto before = folderFiles(programDir.path());

        EXPECT_EQ(check(serverUrl()), SelfUpdate::Failed);

        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ошибка установки обновления!")));
        EXPECT_EQ(folderFiles(programDir.path()), before);
    }
}

TEST_F(SelfUpdateTest, APackageThatDoesNotEndIsStopped)
{
    publisher.package(QStringLiteral("package.upd"), "exec sleep 30\n");
    publisher.describe(QStringLiteral("VerId=2.4.1.201\r\nDownloadUrl=%1\r\nOriginalFileName=setup.sh\r\n")
                           .arg(serverUrl(QStringLiteral("package.upd"))));
    SelfUpdateSetup s = setup();
    // The package would sleep 30 s, and the 200 ms run limit is expected to stop it with an
    // installation error.
    s.execTimeoutMs = 200;

    EXPECT_EQ(check(serverUrl(), false, s), SelfUpdate::Failed);

    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ошибка установки обновления!")));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("не завершилась"))) << lastMessage().toStdString();
}

TEST_F(SelfUpdateTest, TheServerServesTheSignaturesBesideTheFiles)
{
    publishGoodUpdate(serverUrl(QStringLiteral("package.upd")));
    for (const char* name : {"Kalyx_AU.cfg", "package.upd"}) {
        SCOPED_TRACE(name);
        // Fetched over HTTPS like any client would. Each body must verify against its .sig with
        // the publisher's public key.
        const QByteArray body = http.get(serverUrl(QString::fromLatin1(name)));
        const QByteArray sig = http.get(serverUrl(QString::fromLatin1(name) + QStringLiteral(".sig")));
        EXPECT_TRUE(UpdateSignature::verify(
            body, UpdateSignature::fromText(sig, UpdateSignature::kSignatureSize, QStringLiteral("sig")),
            publisher.key.publicKey));
    }
}

TEST_F(SelfUpdateTest, ADescriptionThatDoesNotNameThePackagesSizeAndDigestIsRefused)
{
    // An older package, signed when it was published, served at the new
    // version's address.
    CountingPackageHost packages;
    const QByteArray older = "#!/bin/sh\nprintf 'older program' > Zircon_5x69\n";
    packages.put("package.upd", older, publisher.key);
    const QString own = QStringLiteral("VerId=2.4.1.201\r\nDownloadUrl=%1\r\nOriginalFileName=setup.sh\r\n")
                            .arg(packages.server.url(QStringLiteral("/p/package.upd")));
    // None of the pinning lines, then size alone, SHA-256 alone and CRC32 alone. Each is refused
    // while searching, and the message names SHA-256.
    const QString cases[] = {
        QString(),
        QStringLiteral("DownloadSize=%1\r\n").arg(older.size()),
        QStringLiteral("ChecksumSHA256=%1\r\n").arg(sha256Of(older)),
        QStringLiteral("ChecksumCRC32=%1\r\n").arg(Crc32::of(older), 8, 16, QLatin1Char('0')),
    };
    const auto before = folderFiles(programDir.path());
    for (const QString& extra : cases) {
        SCOPED_TRACE(extra.toStdString());
        host.messages.clear();
        publisher.describeUnpinned(own + extra);

        EXPECT_EQ(check(serverUrl()), SelfUpdate::Failed);

        EXPECT_TRUE(offers.empty());
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ошибка поиска обновлений!"))) << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("SHA-256"))) << lastMessage().toStdString();
        // The package is never fetched, because the description is refused before any download.
        EXPECT_EQ(packages.packageFetches.load(), 0);
        EXPECT_EQ(folderFiles(programDir.path()), before);
    }
}

TEST_F(SelfUpdateTest, APackageOtherThanTheOneTheDescriptionNamesIsRefused)
{
    // The replacement is signed by the publisher, so only the size and digest named in the
    // description can tell it apart.
    const struct {
        const char* name;
        bool local;
        QByteArray replacement;  // signed by the publisher too
        const char* reason;
    } cases[] = {
        {"an older package of the same size", false,
         "printf 'old program' > Zircon_5x69\nprintf 'new readme' > readme.txt\nprintf 'added' > added.txt\n", "SHA-256"},
        {"an older package of another size", false, "printf 'older program' > Zircon_5x69\n", "Размер"},
        {"a shorter package in a local folder", true, "printf 'x' > Zircon_5x69\n", "Размер"},
        {"a longer package in a local folder", true,
         "printf 'new program' > Zircon_5x69\nprintf 'new readme' > readme.txt\nprintf 'added' > added.txt\n# more\n",
         "слишком велик"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        const QString package = c.local ? publisher.path(QStringLiteral("package.upd")) : serverUrl(QStringLiteral("package.upd"));
        publishGoodUpdate(package);
        publisher.package(QStringLiteral("package.upd"), c.replacement);
        const auto before = folderFiles(programDir.path());

        EXPECT_EQ(check(c.local ? publisher.path(QStringLiteral("Kalyx_AU.cfg")) : serverUrl()), SelfUpdate::Failed);

        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ошибка установки обновления!"))) << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(QString::fromUtf8(c.reason))) << lastMessage().toStdString();
        EXPECT_EQ(folderFiles(programDir.path()), before);
        // The refused package is not kept.
        EXPECT_EQ(bytesUnder(program(QStringLiteral("SelfUpdate"))), 0);
    }
}

TEST_F(SelfUpdateTest, AReplayedOlderDescriptionInstallsNothing)
{
    publisher.package(QStringLiteral("package.upd"), "printf 'older program' > Zircon_5x69\n");
    const auto before = folderFiles(programDir.path());
    for (const char* verId : {"2.4.1.199", "2.4.1.200", "3.0.0.100"}) {
        SCOPED_TRACE(verId);
        host.messages.clear();
        publisher.describe(QStringLiteral("VerId=%1\r\nDownloadUrl=%2\r\nOriginalFileName=setup.sh\r\n")
                               .arg(QString::fromLatin1(verId), serverUrl(QStringLiteral("package.upd"))));

        EXPECT_EQ(check(serverUrl()), SelfUpdate::NoUpdate);

        EXPECT_TRUE(offers.empty());
        EXPECT_EQ(lastMessage(), QStringLiteral("Обновлений не найдено!"));
        EXPECT_EQ(folderFiles(programDir.path()), before);
    }

    // Nor when the installation is asked for it directly.
    UpdateDescription d;
    d.verId = QStringLiteral("2.4.1.200");
    d.downloadUrl = serverUrl(QStringLiteral("package.upd"));
    d.originalFileName = QStringLiteral("setup.sh");
    const QByteArray package = readBytes(publisher.path(QStringLiteral("package.upd")));
    // Size and digest match the published package, so only the version can make install() refuse.
    d.downloadSize = package.size();
    d.sha256 = sha256Of(package);
    BusyState busy(host);
    Progress progress(host);
    // An empty callback is passed, since install() is called directly and no offer is expected.
    SelfUpdate update(host, busy, progress, http, setup(), {});

    EXPECT_EQ(update.install(d), SelfUpdate::Failed);

    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ошибка установки обновления!")));
    // Asked directly, the installation refuses a version that is not newer, and leaves the folder
    // untouched.
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("не новее"))) << lastMessage().toStdString();
    EXPECT_EQ(folderFiles(programDir.path()), before);
}

TEST_F(SelfUpdateTest, AnOversizedDescriptionOrPackageIsCutShortAndLeavesNothing)
{
    CountingPackageHost packages;
    // 64 MiB is the bound the test allows on bytes produced per fetch, far below the 1 GiB the
    // host would send.
    constexpr long long kMegabyte = 1024 * 1024;
    const auto before = folderFiles(programDir.path());

    // A gigabyte where the description should be.
    EXPECT_EQ(check(packages.server.url(QStringLiteral("/endless/Kalyx_AU.cfg"))), SelfUpdate::Failed);

    EXPECT_TRUE(offers.empty());
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ошибка поиска обновлений!"))) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("слишком велик"))) << lastMessage().toStdString();
    // Exactly one fetch, stopped as too large while under 64 MiB had been made.
    EXPECT_EQ(packages.endlessFetches.load(), 1);
    EXPECT_LT(packages.produced.load(), 64 * kMegabyte);
    EXPECT_EQ(folderFiles(programDir.path()), before);

    // A gigabyte where the package the description names should be: each
    // of the three tries stops where it passes the named size.
    host.messages.clear();
    // Reset so the second half measures only the package fetches.
    packages.produced = 0;
    const QByteArray script = "#!/bin/sh\nprintf 'new program' > Zircon_5x69\n";
    // The description pins the 45-byte script, so each of the three package fetches must stop soon
    // after passing 45 bytes.
    publisher.describe(QStringLiteral("VerId=2.4.1.201\r\nDownloadUrl=%1\r\nOriginalFileName=setup.sh\r\n")
                           .arg(packages.server.url(QStringLiteral("/endless/package.upd")))
                       + pinnedLines(script));

    EXPECT_EQ(check(serverUrl()), SelfUpdate::Failed);

    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ошибка установки обновления!"))) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("слишком велик"))) << lastMessage().toStdString();
    // One fetch for the earlier description and three for the package: 1 + 3.
    EXPECT_EQ(packages.endlessFetches.load(), 1 + 3);
    EXPECT_LT(packages.produced.load(), 3 * 64 * kMegabyte);
    EXPECT_EQ(folderFiles(programDir.path()), before);
    EXPECT_EQ(bytesUnder(program(QStringLiteral("SelfUpdate"))), 0);
    // Under 1 KiB in the whole program folder, so no part of a download is left anywhere in it.
    EXPECT_LT(bytesUnder(programDir.path()), 1024);
}

TEST_F(SelfUpdateTest, OnlyAnUpdateTextTheDescriptionVouchesForIsShown)
{
    // The general text and the ENU text, both for version 2.4.1.201. With language 1033 the ENU
    // text is preferred when it is vouched for.
    const QString general = updatesDir() + QStringLiteral("/UpdDescr/UpdDescr_2.4.1.201.txt");
    const QString english = updatesDir() + QStringLiteral("/UpdDescr/UpdDescr_ENU_2.4.1.201.txt");
    const QString none = QStringLiteral("< Описание обновления не доступно >");
    const struct {
        const char* name;
        // beforeSigning writes files the description will vouch for, and afterSigning writes files
        // it cannot know about.
        std::function<void()> beforeSigning;
        std::function<void()> afterSigning;
        QString shown;
    } cases[] = {
        {"named with its digest", [&] { writeBytes(english, "Signed notes"); }, [] {}, QStringLiteral("Signed notes")},
        {"changed after signing", [&] { writeBytes(english, "Signed notes"); },
         [&] { writeBytes(english, "Forged notes"); }, none},
        {"published after signing", [] {}, [&] { writeBytes(english, "Unsigned notes"); }, none},
        {"over the size limit", [&] { writeBytes(english, QByteArray(kMaxUpdateTextBytes + 1, 'n')); }, [] {}, none},
        {"the language's text not named, the general one named", [&] { writeBytes(general, "General notes"); },
         [&] { writeBytes(english, "Unsigned notes"); }, QStringLiteral("General notes")},
    };
    SelfUpdateSetup s = setup();
    s.language = 1033;
    acceptOffer = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the text folder so no file from the previous case is seen.
        QDir(updatesDir() + QStringLiteral("/UpdDescr")).removeRecursively();
        QDir(updatesDir()).mkpath(QStringLiteral("UpdDescr"));
        offers.clear();
        c.beforeSigning();
        publishGoodUpdate(serverUrl(QStringLiteral("package.upd")));
        c.afterSigning();

        EXPECT_EQ(check(serverUrl(), false, s), SelfUpdate::NoUpdate);

        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0].text, c.shown);
        // The shown text is never copied into the program folder.
        EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("UpdDescr_2.4.1.201.txt"))));
    }
}
