#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include "shell/MethodHelp.h"

namespace zircon {
namespace {

constexpr int kGerman = 1031;  // a language the shipped help has no page for

// A program folder "base/bin" with help pages placed by each case.
class HelpFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("bin/help"))); }
    QString path(const QString& relative) const { return QDir::cleanPath(m_root.filePath(relative)); }
    void place(const QString& relative) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString programDir() const { return path(QStringLiteral("bin")); }

    QTemporaryDir m_root;
};

TEST_F(HelpFileTest, FollowsTheSearchOrderForTheLanguageFirst)
{
    struct Case {
        QStringList pages;
        const char* expected;
    };
    const Case cases[] = {
        {{QStringLiteral("bin/Kalyx_DEU.htm"), QStringLiteral("bin/help/Kalyx_DEU.htm")}, "bin/Kalyx_DEU.htm"},
        {{QStringLiteral("bin/help/Kalyx_DEU.htm"), QStringLiteral("help/Kalyx_DEU.htm")}, "bin/help/Kalyx_DEU.htm"},
        {{QStringLiteral("help/Kalyx_DEU.htm"), QStringLiteral("share/zircon-5x69/help/Kalyx_DEU.htm")},
         "help/Kalyx_DEU.htm"},
        // An installed program: its pages in the installation's data folder.
        {{QStringLiteral("share/zircon-5x69/help/Kalyx_DEU.htm")}, "share/zircon-5x69/help/Kalyx_DEU.htm"},
        // The language's page wins over the base language's nearer one.
        {{QStringLiteral("bin/Kalyx_RUS.htm"), QStringLiteral("help/Kalyx_DEU.htm")}, "help/Kalyx_DEU.htm"},
        // Without one, the base language's page.
        {{QStringLiteral("bin/help/Kalyx_RUS.htm")}, "bin/help/Kalyx_RUS.htm"},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const QString& p : c.pages)
            place(p);
        EXPECT_EQ(locateHelpFile(programDir(), kGerman), path(QString::fromLatin1(c.expected)))
            << c.pages.join(u' ').toStdString();
        for (const QString& p : c.pages)
            QFile::remove(path(p));
    }
}

TEST_F(HelpFileTest, ShippedPagesServeTheBaseLanguageAndEnglishInTheBuildTree)
{
    // A program run from the build tree (as these tests are), with nothing
    // beside it: the pages shipped with the sources.
    const QString builtProgram = QCoreApplication::applicationDirPath();
    const QString english = locateHelpFile(builtProgram, 1033);
    const QString russian = locateHelpFile(builtProgram, 1049);
    EXPECT_TRUE(english.endsWith(QStringLiteral("/Kalyx_ENU.htm"))) << english.toStdString();
    EXPECT_TRUE(russian.endsWith(QStringLiteral("/Kalyx_RUS.htm"))) << russian.toStdString();
    EXPECT_TRUE(QFileInfo(english).isFile());
    EXPECT_TRUE(QFileInfo(russian).isFile());
}

TEST_F(HelpFileTest, AnInstalledProgramLooksOnlyBesideItself)
{
    // Installed elsewhere without its pages: no page of the source tree,
    // only where its own would be.
    const QString found = locateHelpFile(programDir(), 1049);
    EXPECT_FALSE(QFileInfo(found).isFile()) << found.toStdString();
    EXPECT_TRUE(found.startsWith(m_root.path())) << found.toStdString();
}

}  // namespace
}  // namespace zircon
