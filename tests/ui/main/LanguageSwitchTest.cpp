/*
 * Tests the interface language switch. switchLanguage loads a module file beside the program and
 * reports the language it got and any error; the main window then shows translated captions and a
 * language menu. Choosing another language from the menu stores it in the form settings and
 * restarts the program through a process starter. Helpers give module names and the start
 * language. The open helper builds TFormMain from a switch result and records messages, program
 * ends and process starts instead of acting on them. The language is application-wide, so TearDown
 * switches back to the base language after every test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include "core/IniFile.h"
#include "core/Languages.h"
#include "core/Tr.h"
#include "shell/LanguageModules.h"
#include "support/OfflineStart.h"
#include "support/TempDir.h"
#include "ui/main/ActionSet.h"
#include "ui/main/QtHost.h"
#include "ui/main/TFormMain.h"
#include "views/WeekCounts.h"

namespace zircon {
namespace {

// 1033 is the code that languageModulePath maps to the _ENU module, as the NamesAndStartLanguage
// test checks.
constexpr int kEnglish = 1033;

// A program folder of its own ("Zircon_5x69" plus whatever modules a test
// puts beside it) and a data folder; the application's language is back to
// the base one after every test.
class LanguageSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::keepStartOffline(m_data);
        m_data.copyArchive();
    }
    void TearDown() override { switchLanguage(programPath(), kBaseLanguage, true); }

    QString programPath() const { return m_program.file(QStringLiteral("Zircon_5x69")); }
    void installEnglishModule() const
    {
        // The module file is named after the program file with the _ENU.lng suffix, so
        // switchLanguage finds it beside programPath().
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZIRCON_ENU_MODULE), m_program.file(QStringLiteral("Zircon_5x69_ENU.lng"))));
    }

    std::unique_ptr<TFormMain> open(const LanguageSwitch& language, const QStringList& args = {})
    {
        TFormMain::StartOptions options;
        options.dataDir = m_data.path();
        options.arguments = args;
        options.language = language.language;
        options.languageError = language.error;
        options.programPath = programPath();
        auto w = std::make_unique<TFormMain>(options);
        w->host().setAnswerer([this](MessageKind k, const QString& t, bool) {
            m_shown.push_back({k, t});
            return false;
        });
        w->setProgramEnder([this] { ++m_ends; });
        // Starting a process only records its arguments and reports success, so a restart leaves a
        // trace without launching anything.
        w->setProcessStarter([this](const QString&, const QStringList& args, const QString&, QString*) {
            m_started.push_back(args);
            return true;
        });
        w->runStartupNow();
        QCoreApplication::processEvents();
        return w;
    }
    QString storedLanguage() const
    {
        // The stored language is the Language key of the TFormMain section in the data folder's
        // .frm file.
        return IniFile::parse(m_data.read(QStringLiteral("Zircon_5x69.frm"))).readString(u"TFormMain", u"Language");
    }
    static QStringList menuItems(TFormMain& w)
    {
        QStringList items;
        for (QAction* a : w.languageMenu()->actions())
            items << a->text().remove(u'&') + (a->isChecked() ? QStringLiteral("*") : QString());
        return items;
    }

    test::TempDir m_program;
    test::TempDir m_data;
    std::vector<std::pair<MessageKind, QString>> m_shown;
    std::vector<QStringList> m_started;
    int m_ends = 0;
};

TEST_F(LanguageSwitchTest, EnglishModuleTranslatesTheMainWindow)
{
    installEnglishModule();
    const LanguageSwitch english = switchLanguage(programPath(), kEnglish, true);
    ASSERT_EQ(english.language, kEnglish) << english.error.toStdString();
    EXPECT_TRUE(english.error.isEmpty());
    EXPECT_EQ(currentLanguage(), kEnglish);
    // The week view's day names follow the language.
    EXPECT_EQ(weekDayName(1), QLocale(QLocale::English).dayName(1, QLocale::ShortFormat));

    auto w = open(english);
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(w->language(), kEnglish);
    // Captions made by the window, and a message text of the core.
    EXPECT_EQ(w->actions().action(QStringLiteral("About"))->text().remove(u'&'), QStringLiteral("About"));
    EXPECT_EQ(w->languageMenu()->title().remove(u'&'), QStringLiteral("Interface Language"));
    // Core message texts are translated too, not only the window's captions.
    EXPECT_EQ(zircon::tr("Языковый модуль \"%s\" не найден!"), QStringLiteral("Language module \"%s\" not found!"));
    QStringList menus;
    for (QAction* a : w->menuBar()->actions())
        menus << a->text();
    EXPECT_FALSE(menus.join(u' ').contains(QStringLiteral("Программа"))) << menus.join(u' ').toStdString();
    // The English module's entry is listed before Русский and is the one checked.
    EXPECT_EQ(menuItems(*w), (QStringList{QStringLiteral("English*"), QStringLiteral("Русский")}));

    // And back: the base language needs no module.
    const LanguageSwitch russian = switchLanguage(programPath(), kBaseLanguage, true);
    EXPECT_EQ(russian.language, kBaseLanguage);
    EXPECT_EQ(zircon::tr("Язык интерфейса"), QStringLiteral("Язык интерфейса"));
    EXPECT_EQ(weekDayName(1), QLocale(QLocale::Russian).dayName(1, QLocale::ShortFormat));
}

TEST_F(LanguageSwitchTest, MissingModuleFallsBackSilentlyAtStartAndIsReportedFromTheMenu)
{
    // The stored default asks for English, whose module is not there.
    const LanguageSwitch start = switchLanguage(programPath(), kEnglish, false);
    EXPECT_EQ(start.language, kBaseLanguage);
    EXPECT_TRUE(start.error.isEmpty());

    auto w = open(start);
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(w->actions().action(QStringLiteral("About"))->text().remove(u'&'), QStringLiteral("О программе"));
    EXPECT_EQ(menuItems(*w), QStringList{QStringLiteral("Русский*")});

    // Choosing English from a running window reports the missing module as an error, neither
    // restarts nor ends the program, and does not store 1033.
    w->chooseLanguage(kEnglish);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].first, MessageKind::Error);
    EXPECT_EQ(m_shown[0].second, QStringLiteral("Языковый модуль \"Zircon_5x69_ENU.lng\" не найден!"));
    EXPECT_TRUE(m_started.empty());
    EXPECT_EQ(m_ends, 0);
    EXPECT_NE(storedLanguage(), QStringLiteral("1033"));
}

TEST_F(LanguageSwitchTest, ChoosingAnotherLanguageStoresItAndRestartsChoosingTheSameDoesNothing)
{
    installEnglishModule();
    auto w = open(switchLanguage(programPath(), kBaseLanguage, true));
    EXPECT_EQ(menuItems(*w), (QStringList{QStringLiteral("English"), QStringLiteral("Русский*")}));

    // Choosing the language already in use starts nothing and ends nothing.
    w->chooseLanguage(kBaseLanguage);
    EXPECT_TRUE(m_started.empty());
    EXPECT_EQ(m_ends, 0);

    // Through the menu item, as the user does.
    w->languageMenu()->actions().at(0)->trigger();
    EXPECT_TRUE(m_shown.empty());
    // The new language is stored before the restart, which passes a "restart" argument and then
    // ends the program once.
    EXPECT_EQ(storedLanguage(), QStringLiteral("1033"));
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_TRUE(m_started[0].contains(QStringLiteral("restart")));
    EXPECT_EQ(m_ends, 1);
}

TEST_F(LanguageSwitchTest, DamagedModuleIsReportedEvenWhenSilentAndTheBaseLanguageStays)
{
    m_program.write(QStringLiteral("Zircon_5x69_ENU.lng"), "not a catalogue at all");
    // Unlike a missing module, a module that cannot be read returns an error even when the third
    // argument is false, and translations stay in the base language.
    const LanguageSwitch result = switchLanguage(programPath(), kEnglish, false);
    EXPECT_EQ(result.language, kBaseLanguage);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Не удалось загрузить языковый модуль \"Zircon_5x69_ENU.lng\"!\r\r")))
        << result.error.toStdString();
    EXPECT_EQ(zircon::tr("Язык интерфейса"), QStringLiteral("Язык интерфейса"));

    // The window says it once it is up.
    auto w = open(result);
    // The window shows that error once, as its only message after startup.
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].second, result.error);
}

TEST(LanguageModules, NamesAndStartLanguage)
{
    // The module name replaces any extension of the program file with a language suffix and .lng;
    // a code with no module name gives an empty path.
    EXPECT_EQ(languageModulePath(QStringLiteral("/opt/z/Zircon_5x69"), 1033), QStringLiteral("/opt/z/Zircon_5x69_ENU.lng"));
    EXPECT_EQ(languageModulePath(QStringLiteral("/opt/z/Zircon_5x69.exe"), 1049), QStringLiteral("/opt/z/Zircon_5x69_RUS.lng"));
    EXPECT_TRUE(languageModulePath(QStringLiteral("/opt/z/Zircon_5x69"), 9999).isEmpty());
    struct Case {
        QStringList args;
        int expected;
    };
    // Without the switch the given language is kept; /NO-LANGUAGE and --no-language both select
    // the base language, while no-languages does not match.
    const Case cases[] = {
        {{}, kEnglish},
        {{QStringLiteral("/NO-LANGUAGE")}, kBaseLanguage},
        {{QStringLiteral("--no-language")}, kBaseLanguage},
        {{QStringLiteral("no-languages")}, kEnglish},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startLanguage(c.args, kEnglish), c.expected) << c.args.join(u' ').toStdString();
}

// A first start takes the desktop's language only when its module lies
// beside the program; every other desktop gets the program's Russian.
TEST(LanguageModules, FirstStartFollowsTheDesktopWhenItsModuleIsThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = QDir(dir.path()).filePath(QStringLiteral("Zircon_5x69"));
    struct Case {
        QLocale::Language desktop;
        bool englishModule;
        int expected;
    };
    const Case cases[] = {
        {QLocale::English, true, kEnglish},
        {QLocale::English, false, kBaseLanguage},
        {QLocale::Russian, true, kBaseLanguage},
        {QLocale::German, true, kBaseLanguage},
    };
    for (const Case& c : cases) {
        const QString module = languageModulePath(program, kEnglish);
        // The English module is removed before each case and, where needed, created as an empty
        // file, which is enough for the module to count as present.
        QFile::remove(module);
        if (c.englishModule) {
            QFile f(module);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(firstStartLanguage(program, QLocale(c.desktop)), c.expected)
            << QLocale::languageToString(c.desktop).toStdString() << " module " << c.englishModule;
    }
}

}  // namespace
}  // namespace zircon
