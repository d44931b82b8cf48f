// The self-update in the main window: the silent check at start-up, the
// command with its offer dialog, the restart after an installation, and the
// automatic-update toggle stored at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/IniFile.h"
#include "online/SelfUpdate.h"
#include "online/UpdateDescription.h"
#include "online/UpdatePublisher.h"
#include "server/CatalogueServerFixture.h"
#include "support/OfflineStart.h"
#include "support/TestProxy.h"
#include "support/TempDir.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/main/QtHost.h"
#include "ui/main/TFormMain.h"
#include "ui/network/TFormUpdateOffer.h"
#include "ui/network/UpdateCommands.h"

using namespace zircon;
using namespace zircon::test;

namespace {

// Fixture that runs the main window's self-update against the catalogue test server. SetUp
// prepares a data folder and a program folder whose program file reads "old program". It also
// prepares a publisher that can package an update one build newer. The fixture records offers,
// messages, restarts and program ends instead of showing or doing them.
class UpdateCommandsTest : public CatalogueServerBase {
protected:
    void SetUp() override
    {
        CatalogueServerBase::SetUp();
        keepStartOffline(m_data);
        m_data.copyArchive();
        publisher.folder = updatesDir();
        // Tests read this file back: "old program" means nothing was installed, "new program"
        // means the package's script ran.
        writeBytes(m_program.file(QStringLiteral("Zircon_5x69")), "old program");
        const QStringList parts = programFileVersion().split(u'.');
        // Keeps the first three parts of the current version and puts the build number plus one
        // fourth. For example, if the first three parts are 5.0.1 and the build number is 41, the
        // result is 5.0.1.42.
        newVersion = QStringList(parts.mid(0, 3) + QStringList{QString::number(buildNumber(programFileVersion()) + 1)})
                         .join(u'.');
        // Replaces modal runs. A dialog that is not the update offer is rejected. An offer is
        // recorded as title, current version, new version, description and install caption without
        // '&', joined by '|', and is then answered by accept.
        setDialogRunner([this](QDialog& d) {
            auto* offer = qobject_cast<TFormUpdateOffer*>(&d);
            if (!offer)
                return int(QDialog::Rejected);
            offered << offer->windowTitle() + u'|' + offer->currentVersionLabel()->text() + u'|'
                           + offer->newVersionLabel()->text() + u'|' + offer->descriptionView()->toPlainText() + u'|'
                           + offer->installButton()->text().remove(u'&');
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // The runner captures this, so it is cleared before the fixture goes away.
        setDialogRunner({});
        CatalogueServerBase::TearDown();
    }

    void setUpdateService()
    {
        // The NETWORK section aims the update service at the test server and names the test CA
        // file; the draws service gets closedLoopbackPort().
        m_data.write(QStringLiteral("Zircon_5x69.ini"),
                     QStringLiteral("[NETWORK]\r\nDrawsService=https://127.0.0.1:%1\r\nUpdateService=https://127.0.0.1:%2/\r\n"
                                    "CAFile=%3\r\n")
                         .arg(closedLoopbackPort())
                         .arg(server->port())
                         .arg(testPki().caFile)
                         .toUtf8());
    }
    void publishUpdate()
    {
        QDir(updatesDir()).mkpath(QStringLiteral("UpdDescr"));
        // The description file is named by the new version. Its CRLF lines reach the offer as
        // "Line one\nLine two".
        writeBytes(updatesDir() + QStringLiteral("/UpdDescr/UpdDescr_%1.txt").arg(newVersion), "Line one\r\nLine two");
        // The package's script overwrites the program file with "new program". The description
        // names the new version, the title "Fixes" and a download address on the test server.
        publisher.package(QStringLiteral("p.upd"), "printf 'new program' > Zircon_5x69\n");
        publisher.describe(QStringLiteral("VerId=%1\r\nDescription=Fixes\r\nDownloadUrl=https://127.0.0.1:%2/files/"
                                          "autoupdates/p.upd\r\nOriginalFileName=setup.sh\r\n")
                               .arg(newVersion)
                               .arg(server->port()));
    }

    // The window on the test's data, its updates aimed at the test's program
    // folder and key; the start-up runs only when asked.
    std::unique_ptr<TFormMain> window(bool start = true)
    {
        TFormMain::StartOptions options;
        options.dataDir = m_data.path();
        auto w = std::make_unique<TFormMain>(options);
        // Records every message and answers false to questions and true to everything else.
        w->host().setAnswerer([this](MessageKind k, const QString& t, bool) {
            shown.push_back({k, t});
            return !isQuestion(k);
        });
        // Counting ends and recording restart arguments replace quitting and launching. The
        // process starter always reports success.
        w->setProgramEnder([this] { ++ends; });
        w->setProcessStarter([this](const QString&, const QStringList& args, const QString&, QString*) {
            restarts << args.join(u' ');
            return true;
        });
        w->updateCommands()->setProgramDir(m_program.path());
        w->updateCommands()->setPublicKey(publisher.key.publicKey);
        if (start) {
            // The start-up runs at once and queued events are processed, so its work is done
            // before the window is returned.
            w->runStartupNow();
            QCoreApplication::processEvents();
        }
        return w;
    }

    struct Shown {
        MessageKind kind;
        QString text;
    };
    TempDir m_data;
    TempDir m_program;
    UpdatePublisher publisher;
    QString newVersion;
    QStringList offered;
    std::vector<Shown> shown;
    QStringList restarts;
    int ends = 0;
    // Offers are accepted unless a test sets this to false.
    bool accept = true;
};

}  // namespace

TEST_F(UpdateCommandsTest, WithoutAnUpdateHostNothingHappensAtStartAndTheCommandSaysWhy)
{
    // An update is published but no update service is configured, so the start-up stays silent.
    publishUpdate();
    auto w = window();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_TRUE(restarts.isEmpty());

    ASSERT_TRUE(w->actions().trigger(QStringLiteral("CheckUpdate")));
    // Only the explicit command speaks: one Information message that names the UpdateService key.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(int(shown[0].kind), int(MessageKind::Information));
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("UpdateService")));
    EXPECT_EQ(readBytes(m_program.file(QStringLiteral("Zircon_5x69"))), "old program");
}

TEST_F(UpdateCommandsTest, TheStartUpCheckInstallsAnOfferedUpdateAndRestarts)
{
    setUpdateService();
    publishUpdate();
    auto w = window();

    // One offer, showing the current and the new version, the description and the install caption;
    // accepting it installs, restarts once and ends the program once.
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0], QStringLiteral("Найдена новая версия программы|%1|%2|Line one\nLine two|Установить")
                              .arg(programFileVersion(), newVersion));
    EXPECT_EQ(readBytes(m_program.file(QStringLiteral("Zircon_5x69"))), "new program");
    ASSERT_EQ(restarts.size(), 1);
    // The restart arguments begin with "restart --restart-pid=".
    EXPECT_TRUE(restarts[0].startsWith(QStringLiteral("restart --restart-pid=")));
    EXPECT_EQ(ends, 1);
}

TEST_F(UpdateCommandsTest, TheCommandOffersDeclinesAndInstalls)
{
    setUpdateService();
    publishUpdate();
    // Automatic updates off: the start checks nothing.
    m_data.write(QStringLiteral("Zircon_5x69.frm"), "[TFormMain]\r\nDownloadDrawsOnStart=2\r\nAutoUpdates=0\r\n");
    auto w = window();
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_FALSE(w->actions().action(QStringLiteral("AutoSelfUpdate"))->isChecked());

    // A declined offer leaves the program file as it was and starts nothing.
    accept = false;
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("CheckUpdate")));
    EXPECT_EQ(offered.size(), 1);
    EXPECT_TRUE(restarts.isEmpty());
    EXPECT_EQ(readBytes(m_program.file(QStringLiteral("Zircon_5x69"))), "old program");

    accept = true;
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("CheckUpdate")));
    EXPECT_EQ(readBytes(m_program.file(QStringLiteral("Zircon_5x69"))), "new program");
    EXPECT_EQ(restarts.size(), 1);
    ASSERT_FALSE(shown.empty());
    // The last message reports success and names the update by its description, "Fixes".
    EXPECT_TRUE(shown.back().text.startsWith(QStringLiteral("Установка обновления \"Fixes\" успешно выполнена.")));
}

TEST_F(UpdateCommandsTest, AutomaticUpdateIsStoredAtOnce)
{
    auto w = window();
    QAction* toggle = w->actions().action(QStringLiteral("AutoSelfUpdate"));
    ASSERT_TRUE(toggle);
    // Captions as the menu shows them, mnemonics aside.
    EXPECT_EQ(toggle->text().remove(u'&'), QStringLiteral("Автоматическое обновление"));
    EXPECT_EQ(w->actions().action(QStringLiteral("CheckUpdate"))->text().remove(u'&'),
              QStringLiteral("Поиск обновлений"));
    // updateStates brings the toggle's check mark in line with the stored setting, which starts as
    // on.
    w->actions().updateStates();
    EXPECT_TRUE(toggle->isChecked());
    for (const bool expected : {false, true}) {
        // Each trigger flips the setting and writes the .frm file at once. Reading with the
        // opposite default makes a missing key fail too.
        ASSERT_TRUE(w->actions().trigger(QStringLiteral("AutoSelfUpdate")));
        w->actions().updateStates();
        EXPECT_EQ(toggle->isChecked(), expected);
        const IniFile frm = IniFile::parse(m_data.read(QStringLiteral("Zircon_5x69.frm")));
        EXPECT_EQ(frm.readBool(u"TFormMain", u"AutoUpdates", !expected), expected);
    }
}
