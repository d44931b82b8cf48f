// The catalogue pane against the real server: publish the working script,
// see it listed, download it back, delete it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>

#include "core/MainFormKeys.h"
#include "core/NetworkSettings.h"
#include "server/CatalogueServer.h"
#include "shell/CatalogueAccess.h"
#include "shell/Workspace.h"
#include "support/TestCertificates.h"
#include "support/TestProxy.h"
#include "ui/SampleWindow.h"
#include "ui/main/ActionSet.h"
#include "ui/main/TFormMain.h"
#include "ui/scripts/OnlineScriptsCommands.h"
#include "ui/scripts/OnlineScriptsModel.h"
#include "ui/scripts/OnlineScriptsPane.h"
#include "ui/scripts/TFormScriptProps.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/QuestionBar.h"
#include "ui/widgets/TRSortListView.h"

using namespace zircon;

namespace {

// Runs each test against a live catalogue server kept in the window's temporary directory and
// reached over HTTPS with test certificates.
class OnlineScriptsPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server gets its own database file and the test key pair; start() comes before port()
        // is read below.
        server::ServerOptions o;
        o.databasePath = w.dir.file(QStringLiteral("catalogue.db")).toStdString();
        o.certFile = test::testPki().certFile.toStdString();
        o.keyFile = test::testPki().keyFile.toStdString();
        server = std::make_unique<server::CatalogueServer>(o);
        server->start();
        // The window's settings point the catalogue service at the server's port and trust the
        // test CA, so the panes' requests reach this server.
        IniStore& settings = w->workspace().settings();
        settings.writeString(kNetworkSection, networkkeys::kCatalogueService,
                             QStringLiteral("https://127.0.0.1:%1").arg(server->port()));
        settings.writeString(kNetworkSection, networkkeys::kCaFile, test::testPki().caFile);
    }
    // Clears the dialog runner the test installs, whose lambda refers to the test's locals.
    void TearDown() override { setDialogRunner({}); }

    OnlineScriptsPane& pane() { return *w->onlineScriptsPane(); }
    bool trigger(const char* name) { return w->actions().trigger(QString::fromLatin1(name)); }

    test::SampleWindow w;
    std::unique_ptr<server::CatalogueServer> server;
};

}  // namespace

TEST_F(OnlineScriptsPaneTest, PublishListDownloadAndDelete)
{
    EXPECT_EQ(pane().list()->objectName(), QStringLiteral("lvOnlineScripts"));
    EXPECT_EQ(pane().list()->model()->columnCount(), 13);
    EXPECT_EQ(pane().filterPosition(), 2);
    // The user is stored before publishing, and storing must succeed.
    ASSERT_TRUE(w->onlineScriptsCommands()->access().storeUser(QStringLiteral("Иван"), QStringLiteral("ivan@example.com")));
    const QString line = QStringLiteral("FULL:0#RAND|TSF#NUMS:100#WMV:10#SV:2| | | | | | |шаг");
    ASSERT_EQ(w->workspace().script().append(line), 0);
    w->updateCommandStates();

    int dialogs = 0;
    // Stands in for every dialog: only the properties dialog is expected. It is given a title and
    // accepted, and its own result is returned, so a refused accept would reach the command.
    setDialogRunner([&](QDialog& dialog) {
        ++dialogs;
        auto* props = qobject_cast<TFormScriptProps*>(&dialog);
        EXPECT_NE(props, nullptr);
        if (!props)
            return int(QDialog::Rejected);
        props->titleEdit()->setText(QStringLiteral("Мой сценарий"));
        props->accept();
        return props->result();
    });
    ASSERT_TRUE(trigger("ScriptLibraryUpload"));
    // Upload shows one dialog, adds the new entry to the pane and selects it, with no message.
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(pane().model()->entries().size(), 1u);
    ASSERT_NE(pane().selectedEntry(), nullptr);
    // The streamed text reads front() only when shown is not empty.
    EXPECT_TRUE(w.shown.empty()) << (w.shown.empty() ? std::string() : w.shown.front().toStdString());

    // What the server lists.
    ASSERT_TRUE(trigger("ScriptLibraryRefresh"));
    ASSERT_EQ(pane().model()->entries().size(), 1u);
    const CatalogueEntry listed = pane().model()->entries().front();
    EXPECT_EQ(listed.title, QStringLiteral("Мой сценарий"));
    EXPECT_TRUE(listed.editable());
    EXPECT_EQ(pane().list()->model()->index(0, 0).data().toString(), QStringLiteral("Мой"));
    // Selecting it by id and refreshing states enables download and delete for it.
    pane().selectId(listed.id);
    w->updateCommandStates();

    // Downloaded back into an emptied script.
    ASSERT_TRUE(w->workspace().script().clear());
    ASSERT_TRUE(trigger("ScriptLibraryDownload"));
    ASSERT_EQ(w->workspace().script().count(), 1);
    EXPECT_EQ(w->workspace().script().script().lines().front(), line);

    // Deleting asks first; yes removes the row.
    w->host().setAnswerer([](MessageKind, const QString&, bool) { return true; });
    w->updateCommandStates();
    ASSERT_TRUE(trigger("ScriptLibraryDelete"));
    EXPECT_TRUE(pane().model()->entries().empty());
    ASSERT_TRUE(trigger("ScriptLibraryRefresh"));
    EXPECT_TRUE(pane().model()->entries().empty());
}

// Without a catalogue the pane says why it is empty; with one that does not
// answer, the start shows no box (nor the draw-update question as one) but
// one notice that does not hold the window, and the pane keeps its reason
// after a refresh's error.
TEST(OnlineScriptsPaneReasons, TheEmptyPaneSaysWhyAndTheStartGathersTheFailures)
{
    {
        // A window with no catalogue address, scoped so it is gone before the second window
        // starts.
        test::SampleWindow w;
        OnlineScriptsPane& pane = *w->onlineScriptsPane();
        EXPECT_EQ(pane.model()->rowCount(), 0);
        EXPECT_FALSE(pane.emptyReasonLabel()->isHidden());
        EXPECT_EQ(pane.emptyReasonLabel()->text(), OnlineScriptsCommands::noAddressText());
    }
    test::TempDir dir;
    test::keepStartOffline(dir);
    dir.copyArchive();
    // The draws and catalogue services both point at a closed loopback port, so each request made
    // at startup fails.
    const QString unreachable = QStringLiteral("https://127.0.0.1:%1").arg(test::closedLoopbackPort());
    dir.write(QStringLiteral("Zircon_5x69.ini"),
              QStringLiteral("[NETWORK]\r\nDrawsService=%1\r\nCatalogueService=%1\r\n").arg(unreachable).toUtf8());
    // The form file turns off downloading draws at start.
    dir.write(QStringLiteral("Zircon_5x69.frm"), "[TFormMain]\r\nDownloadDrawsOnStart=0\r\n");
    TFormMain::StartOptions options;
    options.dataDir = dir.path();
    TFormMain w(options);
    std::vector<QString> boxes;
    // Collects every message box the host would show and answers no.
    w.host().setAnswerer([&](MessageKind, const QString& text, bool) {
        boxes.push_back(text);
        return false;
    });
    w.setProgramEnder([] {});
    w.runStartupNow();
    QCoreApplication::processEvents();
    // The streamed front() is evaluated only on failure, when boxes is not empty.
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    EXPECT_TRUE(w.startupDone());
    EXPECT_TRUE(w.questionBar()->waiting()) << "the draw-update question waits in the window";
    // The startup failures are gathered into one modeless notice, found by its object name, that
    // lists both the catalogue error and the systems list error.
    QMessageBox* notice = w.findChild<QMessageBox*>(QStringLiteral("startNetworkNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isModal());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("Ошибка загрузки каталога online-сценариев!")))
        << notice->text().toStdString();
    EXPECT_TRUE(notice->text().contains(QStringLiteral("Ошибка загрузки списка систем!"))) << notice->text().toStdString();
    OnlineScriptsPane& pane = *w.onlineScriptsPane();
    EXPECT_FALSE(pane.emptyReasonLabel()->isHidden());
    // Only the trimmed start of the text is compared, as noAnswerText is built here with an empty
    // argument.
    EXPECT_TRUE(pane.emptyReasonLabel()->text().startsWith(OnlineScriptsCommands::noAnswerText(QString()).trimmed()))
        << pane.emptyReasonLabel()->text().toStdString();

    // A refresh by hand reports its error at once, and the pane still says why.
    ASSERT_TRUE(w.actions().trigger(QStringLiteral("ScriptLibraryRefresh")));
    // Unlike startup, a manual refresh shows its error in exactly one box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Ошибка загрузки каталога online-сценариев!")));
    EXPECT_FALSE(pane.emptyReasonLabel()->isHidden());
    EXPECT_TRUE(pane.emptyReasonLabel()->text().startsWith(OnlineScriptsCommands::noAnswerText(QString()).trimmed()));
}
