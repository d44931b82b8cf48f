/*
 * Checks how a program in <prefix>/bin finds its read-only files under <prefix>/share/zircon-5x69.
 * Language modules are looked for beside the program first, then in the data folder's lang folder.
 * Help pages are taken from there before the source tree's own. A sample archive is copied only
 * where no archive exists yet. Each placed file holds one byte, "x", so a copy of it can be told
 * from the user's own file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/InstalledData.h"
#include "shell/LanguageModules.h"
#include "shell/MethodHelp.h"

namespace zircon {
namespace {

// An installation tree: the program in <prefix>/bin, its read-only files in
// <prefix>/share/zircon-5x69.
class InstalledModulesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("usr/bin"))); }
    QString path(const QString& relative) const { return QDir::cleanPath(m_root.filePath(relative)); }
    void place(const QString& relative) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).path()));
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // A program file, not a folder: module names are built from its file name, as the "Other" case
    // shows.
    QString program() const { return path(QStringLiteral("usr/bin/Zircon_5x69")); }

    QTemporaryDir m_root;
};

TEST_F(InstalledModulesTest, DataFolderIsShareBesideTheProgramsFolder)
{
    EXPECT_EQ(installedDataDir(path(QStringLiteral("usr/bin"))), path(QStringLiteral("usr/share/zircon-5x69")));
    // A trailing slash on the programs folder gives the same data folder.
    EXPECT_EQ(installedDataDir(QStringLiteral("/opt/z/bin/")), QStringLiteral("/opt/z/share/zircon-5x69"));
}

TEST_F(InstalledModulesTest, ModuleIsFoundBesideTheProgramFirstThenInTheInstallation)
{
    const QString beside = path(QStringLiteral("usr/bin/Zircon_5x69_ENU.lng"));
    const QString installed = path(QStringLiteral("usr/share/zircon-5x69/lang/Zircon_5x69_ENU.lng"));
    // Neither: the name beside the program, for the message that it is missing.
    EXPECT_EQ(languageModulePath(program(), 1033), beside);
    // 1049 is listed with no module file at all, while 1033 joins only once its module is found.
    EXPECT_EQ(availableLanguages(program()), std::vector<int>{1049});

    place(QStringLiteral("usr/share/zircon-5x69/lang/Zircon_5x69_ENU.lng"));
    EXPECT_EQ(languageModulePath(program(), 1033), installed);
    EXPECT_EQ(availableLanguages(program()), (std::vector<int>{1033, 1049}));
    // A module of another program's name is not ours.
    EXPECT_EQ(languageModulePath(path(QStringLiteral("usr/bin/Other")), 1033),
              path(QStringLiteral("usr/bin/Other_ENU.lng")));

    place(QStringLiteral("usr/bin/Zircon_5x69_ENU.lng"));
    // Once a module sits beside the program, it wins over the installed one.
    EXPECT_EQ(languageModulePath(program(), 1033), beside);
}

TEST_F(InstalledModulesTest, InstalledHelpComesBeforeTheSourceTreesPages)
{
    place(QStringLiteral("usr/share/zircon-5x69/help/Kalyx_RUS.htm"));
    EXPECT_EQ(locateHelpFile(path(QStringLiteral("usr/bin")), 1049),
              path(QStringLiteral("usr/share/zircon-5x69/help/Kalyx_RUS.htm")));
}

TEST_F(InstalledModulesTest, SampleArchiveSeedsAnEmptyDataDirectoryOnly)
{
    place(QStringLiteral("usr/share/zircon-5x69/Zircon_5x69.ldr"));
    const QString sample = sampleArchivePath(path(QStringLiteral("usr/bin")));
    ASSERT_EQ(sample, path(QStringLiteral("usr/share/zircon-5x69/Zircon_5x69.ldr")));

    const QString archive = path(QStringLiteral("data/Zircon_5x69.ldr"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("data"))));
    // The sample is copied into an empty place and true returned.
    EXPECT_TRUE(seedSampleArchive(archive, sample));
    QFile copy(archive);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("x"));
    copy.close();

    // The user's archive is never replaced by the sample.
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write("mine");
    copy.close();
    // An existing archive is left alone and false returned; an empty sample path also gives false.
    EXPECT_FALSE(seedSampleArchive(archive, sample));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("mine"));
    EXPECT_FALSE(seedSampleArchive(path(QStringLiteral("data/other.ldr")), QString()));
}

}  // namespace
}  // namespace zircon
