// The window started with a script or a combination list on its command line
// (a double click in the file manager) opens it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTabWidget>

#include "shell/CombCommands.h"
#include "shell/WorkingScript.h"
#include "shell/Workspace.h"
#include "support/OfflineStart.h"
#include "support/TempDir.h"
#include "ui/main/QtHost.h"
#include "ui/scripts/ScriptTab.h"
#include "ui/main/TFormMain.h"

namespace zircon {
namespace {

// Each test starts the main window over a data folder set up for an offline start with the archive
// copied in, and keeps the documents it passes on the command line in a second folder.
class DocumentArgumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::keepStartOffline(m_dir);
        m_dir.copyArchive();
    }
    std::unique_ptr<TFormMain> open(const QStringList& arguments)
    {
        TFormMain::StartOptions options;
        options.dataDir = m_dir.path();
        options.arguments = arguments;
        auto w = std::make_unique<TFormMain>(options);
        // Every message is recorded and answered with no, so the test can print them when a check
        // fails.
        w->host().setAnswerer([this](MessageKind, const QString& t, bool) {
            m_shown << t;
            return false;
        });
        // The program ender does nothing, so a window that asks to end leaves the test process
        // running.
        w->setProgramEnder([] {});
        w->runStartupNow();
        // Processing events lets queued startup work finish before the window is checked.
        QCoreApplication::processEvents();
        return w;
    }

    test::TempDir m_dir;
    test::TempDir m_documents;
    QStringList m_shown;
};

TEST_F(DocumentArgumentTest, AScriptOpensOnTheScriptPage)
{
    // The extension is upper case while the sample file is .lsc; the script is still expected to
    // open.
    const QString script = m_documents.file(QStringLiteral("best.LSC"));
    ASSERT_TRUE(QFile::copy(test::testDataPath("scripts/sample.lsc"), script));
    auto w = open({script});
    EXPECT_GT(w->workspace().script().count(), 0) << m_shown.join(u'\n').toStdString();
    EXPECT_EQ(w->rightPages()->currentWidget(), static_cast<QWidget*>(w->scriptTab()));

    // Without one the working script stays as it was and the page is not changed.
    auto plain = open({});
    EXPECT_EQ(plain->workspace().script().count(), 0);
    EXPECT_NE(plain->rightPages()->currentWidget(), static_cast<QWidget*>(plain->scriptTab()));
}

TEST_F(DocumentArgumentTest, AListReplacesTheStartingList)
{
    const QString list = m_documents.file(QStringLiteral("mine.lcv"));
    QProcess cli;
    // The command-line tool writes a real combination list into the documents folder for the
    // window to open.
    cli.start(QStringLiteral(ZIRCON_CLI_PATH),
              {QStringLiteral("--data-dir"), m_documents.path(), QStringLiteral("combs"), QStringLiteral("generate"),
               QStringLiteral("--mode"), QStringLiteral("2"), QStringLiteral("--param"),
               QStringLiteral("3;12;19;27;38;44"), QStringLiteral("--out"), list});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // The list is not the first argument, yet it is expected to replace the starting list with its
    // 6 combinations.
    auto w = open({QStringLiteral("no-language"), list});
    EXPECT_EQ(w->workspace().combs().list().count(), 6u) << m_shown.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zircon
