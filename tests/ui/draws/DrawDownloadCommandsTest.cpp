/*
 * Runs the draw-download commands of the main window against a local HTTPS test server played by
 * FakeDrawService. The fixture writes a two-draw archive, an ini that points the window at the
 * server and the test CA, and a form file that holds the start-download mode. open() builds the
 * window, installs an answerer that records every message and answers questions from a queue,
 * counts program-end calls and runs startup. The tests cover the command captions and menus,
 * storing the start choice, a download with a wait window and a retry, stopping, the start
 * question in the strip, the load-only start and the proxy dialog.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <deque>

#include "core/DrawArchive.h"
#include "core/IniFile.h"
#include "shell/Workspace.h"
#include "support/DrawFixtures.h"
#include "support/FakeDrawService.h"
#include "support/TempDir.h"
#include "ui/draws/DrawDownloadCommands.h"
#include "ui/main/ActionSet.h"
#include "ui/main/Mnemonics.h"
#include "ui/main/QtHost.h"
#include "ui/main/TFormMain.h"
#include "ui/network/TFormProxy.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/QuestionBar.h"
#include "ui/widgets/WaitWindow.h"

namespace zircon {
namespace {

// One message passed to the host answerer, with its kind, so the tests can pick out the questions.
struct Shown {
    MessageKind kind;
    QString text;
};

// The start question as the program words it; the strip shows "\r\r" as one line break, which the
// start test recreates.
const QString kStartQuestion = QStringLiteral(
    "Обновить список тиражей?\r\rДля выполнения обновления необходимо действующее подключение к сети Интернет.");

// The main window on a small archive whose newest draw is 20 days old, with
// the operator's service played by the test over HTTPS.
class DrawDownloadWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server is started before its url is written into the ini below.
        server.start();
        today = QDate::currentDate();
        // Draws 70 and 71, 25 and 20 days old, so every draw the service serves is newer.
        m_dir.write(QStringLiteral("Zircon_5x69.ldr"),
                    encodeArchive({test::makeDraw(70, {1, 2, 3, 4, 5}, 1, dateText(-25).c_str()),
                                   test::makeDraw(71, {6, 7, 8, 9, 10}, 2, dateText(-20).c_str())}));
        // DrawsService and CAFile send the window to the test server and let it verify the test
        // certificate.
        m_dir.write(QStringLiteral("Zircon_5x69.ini"),
                    QStringLiteral("[NETWORK]\r\nDrawsService=%1\r\nCAFile=%2\r\n")
                        .arg(server.url(), test::testPki().caFile)
                        .toUtf8());
        // Mode 2 is the default here, so open() downloads nothing unless a test picks another
        // mode.
        setStartMode(2);
        // Two draws newer than the archive, so a full download makes 2 + 2 = 4.
        service.setDraws({{today.addDays(-15), {15, 25, 35, 45, 55, 15}}, {today.addDays(-5), {5, 6, 7, 8, 9, 5}}});
    }
    void TearDown() override { setDialogRunner({}); }

    void setStartMode(int mode)
    {
        // Rewrites the whole form file, so only this one key is set when the window starts.
        m_dir.write(QStringLiteral("Zircon_5x69.frm"), QStringLiteral("[TFormMain]\r\nDownloadDrawsOnStart=%1\r\n")
                                                           .arg(mode)
                                                           .toUtf8());
    }
    std::string dateText(int days) const
    {
        // The archive draws take their date in month/day/year form.
        return today.addDays(days).toString(QStringLiteral("MM/dd/yyyy")).toStdString();
    }
    std::unique_ptr<TFormMain> open(const QStringList& args = {})
    {
        TFormMain::StartOptions options;
        options.dataDir = m_dir.path();
        options.arguments = args;
        auto w = std::make_unique<TFormMain>(options);
        // Other messages are acknowledged with true; questions take the next queued answer, or No
        // once the queue is empty.
        w->host().setAnswerer([this](MessageKind k, const QString& t, bool) {
            m_shown.push_back({k, t});
            if (!isQuestion(k))
                return true;
            if (m_answers.empty())
                return false;
            const bool a = m_answers.front();
            m_answers.pop_front();
            return a;
        });
        // Counts requests to end the program instead of ending the test process.
        w->setProgramEnder([this] { ++m_ends; });
        w->runStartupNow();
        // Lets work queued during startup run before the test looks at the window.
        QCoreApplication::processEvents();
        return w;
    }
    int storedCount() const
    {
        // Reads the archive file from disk, so the count shows what was saved, not what the window
        // holds in memory.
        DrawArchive a;
        a.load(m_dir.file(QStringLiteral("Zircon_5x69.ldr")));
        return a.count();
    }
    // Runs `step` from the event loop once the service has a request waiting.
    void onceRequestArrives(QObject* context, std::function<void()> step)
    {
        // The timer is parented to `context`, so it goes away with the window even if no request
        // ever arrives; it polls every 10 ms.
        auto* timer = new QTimer(context);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, context, [this, timer, step] {
            if (service.targets().empty())
                return;
            timer->stop();
            // deleteLater rather than delete, because the timer is still emitting the signal that
            // runs this lambda.
            timer->deleteLater();
            step();
        });
        timer->start();
    }
    std::vector<QString> questions() const
    {
        std::vector<QString> q;
        for (const Shown& s : m_shown)
            if (isQuestion(s.kind))
                q.push_back(s.text);
        return q;
    }

    test::TempDir m_dir;
    test::TestHttpServer server{test::TestHttpServer::Tls::On};
    test::FakeDrawService service{server};
    QDate today;
    std::vector<Shown> m_shown;
    std::deque<bool> m_answers;
    int m_ends = 0;
};

}  // namespace

TEST_F(DrawDownloadWindowTest, TheCommandsHaveTheirCaptionsHintsAndPlaces)
{
    auto w = open();
    struct Case {
        const char* name;
        const char* caption;
        const char* hint;
    };
    for (const Case& c :
         {Case{"DrawsDownload", "Загрузка", "Загрузка архива тиражей с сайта лотереи"},
          Case{"AutoDownload0", "По запросу (по умолчанию)", "Спросить пользователя"},
          Case{"AutoDownload1", "Автоматически", "Автоматическая загрузка тиражей при запуске программы"},
          Case{"AutoDownload2", "Отключено", "Без автоматической загрузки при запуске программы"},
          Case{"EditProxy", "Параметры proxy-сервера...", "Параметры proxy-сервера для загрузки тиражей"}}) {
        // Commands are found by object name; withoutMnemonic drops the accelerator marker before
        // the caption is compared.
        QAction* a = w->actions().action(QString::fromLatin1(c.name));
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(withoutMnemonic(a->text()), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(c.hint)) << c.name;
        EXPECT_TRUE(a->isEnabled()) << c.name;
    }
    EXPECT_EQ(w->actions().action(QStringLiteral("DrawsDownload"))->shortcut(), QKeySequence(Qt::Key_F3));
    // The three start choices form one exclusive group, so exactly one can be checked.
    QActionGroup* group = w->actions().action(QStringLiteral("AutoDownload0"))->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    EXPECT_EQ(group->actions().size(), 3);
    EXPECT_EQ(w->actions().action(QStringLiteral("AutoDownload2"))->actionGroup(), group);

    // The download command sits in the draws menu, the start choices in its submenu, and the proxy
    // command in the program menu.
    auto* draws = w->menuBar()->findChild<QMenu*>(QStringLiteral("mnDraws"));
    ASSERT_NE(draws, nullptr);
    EXPECT_TRUE(draws->actions().contains(w->actions().action(QStringLiteral("DrawsDownload"))));
    auto* start = draws->findChild<QMenu*>(QStringLiteral("mnAutoDownload"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->actions(), group->actions());
    auto* program = w->menuBar()->findChild<QMenu*>(QStringLiteral("mnProgram"));
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->actions().contains(w->actions().action(QStringLiteral("EditProxy"))));
}

TEST_F(DrawDownloadWindowTest, TheStartChoiceIsMarkedAndStoredAtOnce)
{
    auto w = open();
    auto checked = [&] {
        QStringList names;
        for (const char* n : {"AutoDownload0", "AutoDownload1", "AutoDownload2"})
            if (w->actions().action(QString::fromLatin1(n))->isChecked())
                names << QString::fromLatin1(n);
        return names;
    };
    // Matches mode 2 written by SetUp.
    EXPECT_EQ(checked(), QStringList{QStringLiteral("AutoDownload2")});
    // After each trigger the form file and the window's keys already hold the new mode, without
    // closing the window.
    for (int mode : {1, 0, 2}) {
        ASSERT_TRUE(w->actions().trigger(QStringLiteral("AutoDownload%1").arg(mode)));
        EXPECT_EQ(checked(), QStringList{QStringLiteral("AutoDownload%1").arg(mode)});
        EXPECT_EQ(IniFile::parse(m_dir.read(QStringLiteral("Zircon_5x69.frm"))).readString(u"TFormMain",
                                                                                         u"DownloadDrawsOnStart"),
                  QString::number(mode));
        EXPECT_EQ(w->keys().downloadDrawsOnStart, mode);
    }
    // Choosing a start mode never contacts the service.
    EXPECT_TRUE(service.targets().empty());
}

TEST_F(DrawDownloadWindowTest, DownloadShowsTheWaitWindowAndRefreshesTheList)
{
    auto w = open();
    EXPECT_TRUE(m_shown.empty());
    QString waitText;
    bool hadStop = false;
    bool busyMeanwhile = false;
    // The first request waits until the step has looked at the window; it is
    // then answered 503 and the retry brings the draws.
    service.pushFault(test::FakeDrawService::Fault::Hang);
    onceRequestArrives(w.get(), [&] {
        if (WaitWindow* wait = w->host().waitWindow()) {
            waitText = wait->text();
            hadStop = wait->stopButton() != nullptr && wait->stopButton()->isVisible();
        }
        busyMeanwhile = !w->actions().action(QStringLiteral("DrawsDownload"))->isEnabled();
        service.gate().open();
    });
    // The single true answers the question raised by the 503, and the download then fetches the
    // draws again.
    m_answers = {true};
    // trigger returns only after the download has ended; the timer step runs from the event loop
    // while it waits.
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsDownload")));
    EXPECT_EQ(waitText, QStringLiteral("Загрузка архива тиражей..."));
    EXPECT_TRUE(hadStop);
    EXPECT_TRUE(busyMeanwhile) << "every command is disabled while the download runs";
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_TRUE(questions()[0].startsWith(
        QStringLiteral("Ошибка загрузки архива тиражей с сайта: \"Сервер ответил ошибкой HTTP 503")));
    // The two served draws are added to the two stored ones, both on disk and in the workspace.
    EXPECT_EQ(storedCount(), 4);
    EXPECT_EQ(w->workspace().archive().count(), 4);
    // Status panel 0 shows the new count, and panel 6 is left empty.
    EXPECT_EQ(w->host().statusText(0), QStringLiteral("Архив тиражей: 4"));
    EXPECT_EQ(w->host().statusText(6), QString());
    EXPECT_EQ(w->host().waitWindow(), nullptr) << "closed afterwards";
    EXPECT_TRUE(w->actions().action(QStringLiteral("DrawsDownload"))->isEnabled());
}

TEST_F(DrawDownloadWindowTest, TheStopButtonAndACloseRequestEndTheDownload)
{
    struct Case {
        const char* name;
        bool close;
    };
    // Each case opens a fresh window over the same directory and starts with no recorded messages.
    for (const Case c : {Case{"stop button", false}, Case{"close request", true}}) {
        m_shown.clear();
        auto w = open();
        TFormMain* window = w.get();
        // The step waits for one request beyond those already made, so it acts on this download's
        // request.
        const size_t before = service.targets().size();
        service.pushFault(test::FakeDrawService::Fault::Hang);
        auto* timer = new QTimer(window);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, window, [&, timer, window, before] {
            if (service.targets().size() <= before)
                return;
            timer->stop();
            if (c.close)
                window->close();
            else if (WaitWindow* wait = window->host().waitWindow())
                wait->stopButton()->click();
        });
        timer->start();
        ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsDownload"))) << c.name;
        // A stop raises no question, leaves the archive at 2 draws and makes exactly one request,
        // with no retry.
        EXPECT_TRUE(w->downloadCommands()->download().lastReport().stopped) << c.name;
        EXPECT_TRUE(questions().empty()) << c.name;
        EXPECT_EQ(storedCount(), 2) << c.name;
        EXPECT_EQ(service.targets().size(), before + 1) << c.name;
        if (c.close) {
            // The window finishes the close once the work has ended.
            for (int i = 0; i < 50 && w->workspace().stakesFile().isOpen(); ++i)
                QCoreApplication::processEvents();
            EXPECT_FALSE(w->workspace().stakesFile().isOpen()) << c.name;
        }
    }
}

// The start asks in the window's strip, never in a box: the window is ready
// while the question waits, and the answer decides the download.
TEST_F(DrawDownloadWindowTest, TheStartAsksDownloadsOrLeavesItAsTheSettingSays)
{
    enum class Answer { None, No, Yes };
    struct Case {
        int mode;
        Answer answer;    // given in the strip
        bool moreServed;  // two more draws appear before this start
        int draws;        // in the archive afterwards
    };
    // The order matters because all starts share one directory: after No the archive keeps 2,
    // after Yes it holds 4, mode 1 downloads the two newer served draws for 6, and mode 2
    // downloads nothing, so its 6 are those the mode 1 start stored.
    for (const Case& c : {Case{0, Answer::No, false, 2}, Case{0, Answer::Yes, false, 4},
                          Case{1, Answer::None, true, 6}, Case{2, Answer::None, true, 6}}) {
        setStartMode(c.mode);
        m_shown.clear();
        // Two more draws, 3 days and 1 day old, are served from this start on.
        if (c.moreServed)
            service.setDraws({{today.addDays(-15), {15, 25, 35, 45, 55, 15}},
                              {today.addDays(-5), {5, 6, 7, 8, 9, 5}},
                              {today.addDays(-3), {3, 13, 23, 33, 43, 3}},
                              {today.addDays(-1), {1, 11, 21, 31, 41, 1}}});
        auto w = open();
        // The question goes to the strip, not to a message box.
        EXPECT_TRUE(m_shown.empty()) << c.mode << ": no box at start";
        EXPECT_TRUE(w->startupDone()) << c.mode << ": ready while the question waits";
        QuestionBar* bar = w->questionBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->waiting(), c.answer != Answer::None) << c.mode;
        if (c.answer != Answer::None) {
            EXPECT_EQ(bar->textLabel()->text(),
                      QString(kStartQuestion).replace(QStringLiteral("\r\r"), QStringLiteral("\n")));
            EXPECT_EQ(storedCount(), 2) << "nothing is downloaded before the answer";
            (c.answer == Answer::Yes ? bar->yesButton() : bar->noButton())->click();
            EXPECT_FALSE(bar->waiting());
        }
        EXPECT_EQ(storedCount(), c.draws) << c.mode;
        EXPECT_TRUE(questions().empty()) << c.mode;
        // An ordinary start never ends the program.
        EXPECT_EQ(m_ends, 0);
        EXPECT_TRUE(w->startupDone());
    }
}

TEST_F(DrawDownloadWindowTest, LoadOnlyDownloadsThenEndsTheProgram)
{
    // The load-only argument downloads without asking, saves the two new draws, makes one request
    // and then ends the program.
    auto w = open({QStringLiteral("/LOADONLY")});
    EXPECT_EQ(storedCount(), 4);
    EXPECT_EQ(m_ends, 1);
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(service.targets().size(), 1u);

    // Nothing new: one empty request and the end.
    w.reset();
    auto again = open({QStringLiteral("loadonly")});
    EXPECT_EQ(storedCount(), 4);
    EXPECT_EQ(m_ends, 2);
    EXPECT_EQ(service.targets().size(), 2u);
}

TEST_F(DrawDownloadWindowTest, TheProxyDialogStoresItsChoice)
{
    auto w = open();
    // The runner stands in for exec(): it checks that the dialog opens on no proxy, fills in
    // manual settings and accepts.
    setDialogRunner([](QDialog& d) {
        auto& dialog = static_cast<TFormProxy&>(d);
        EXPECT_TRUE(dialog.noneButton()->isChecked());
        dialog.manualButton()->setChecked(true);
        dialog.serverEdit()->setText(QStringLiteral("proxy.example.net"));
        dialog.portEdit()->setValue(3128);
        dialog.userEdit()->setText(QStringLiteral("ivan"));
        dialog.passwordEdit()->setText(QStringLiteral("s3cret"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("EditProxy")));
    const IniFile ini = IniFile::parse(m_dir.read(QStringLiteral("Zircon_5x69.ini")));
    // The manual choice is stored as mode 2, together with server, port, user name and password in
    // the PROXY section.
    EXPECT_EQ(ini.readString(u"PROXY", u"ProxyMode"), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(u"PROXY", u"ProxyServer"), QStringLiteral("proxy.example.net"));
    EXPECT_EQ(ini.readString(u"PROXY", u"ProxyPort"), QStringLiteral("3128"));
    EXPECT_EQ(ini.readString(u"PROXY", u"ProxyUsername"), QStringLiteral("ivan"));
    EXPECT_EQ(ini.readString(u"PROXY", u"ProxyPassword"), QStringLiteral("s3cret"));
    EXPECT_TRUE(w->downloadCommands()->download().proxy().saved);

    // Cancelled: nothing changes.
    setDialogRunner([](QDialog& d) {
        static_cast<TFormProxy&>(d).noneButton()->setChecked(true);
        return int(QDialog::Rejected);
    });
    w->actions().trigger(QStringLiteral("EditProxy"));
    EXPECT_EQ(w->downloadCommands()->download().proxy().mode, TProxy::Manual);

    // The next start reads the section back.
    w.reset();
    auto next = open();
    EXPECT_EQ(next->downloadCommands()->download().proxy().server, QStringLiteral("proxy.example.net"));
}

}  // namespace zircon
