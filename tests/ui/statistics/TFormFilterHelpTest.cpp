#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QTextDocument>

#include <set>

#include "shell/MethodHelp.h"
#include "shell/StatisticsView.h"
#include "shell/Workspace.h"
#include "stats/TStatList.h"
#include "support/DefaultRegistry.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/SampleWindow.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/statistics/TFormFilterHelp.h"
#include "ui/scripts/ScriptTab.h"
#include "shell/WorkingScript.h"
#include "ui/main/TFormMain.h"
#include <QPushButton>
#include <QMessageBox>

namespace zircon {
namespace {

QString shippedHelpDir()
{
    return QDir::cleanPath(QStringLiteral(ZIRCON_TEST_DATA_DIR "/../../data/help"));
}

// The shipped pages are the pages the registry writes: a method added or
// renamed without writing the pages again shows here.
TEST(MethodHelp, TheShippedPagesAreTheRegistrysPages)
{
    const TStatList& list = test::defaultRegistry();
    const std::vector<MethodHelpPage> pages = methodHelpPages(list);
    ASSERT_FALSE(pages.empty());
    std::set<QString> names;
    for (const MethodHelpPage& p : pages) {
        names.insert(p.fileName);
        QFile file(QDir(shippedHelpDir()).filePath(p.fileName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << p.fileName.toStdString();
        EXPECT_EQ(QString::fromUtf8(file.readAll()), p.html) << p.fileName.toStdString();
    }
    EXPECT_EQ(names.size(), pages.size()) << "one page per help code";
    EXPECT_EQ(QDir(shippedHelpDir()).entryList({QStringLiteral("Filters_*.htm")}, QDir::Files).size(),
              static_cast<qsizetype>(pages.size()))
        << "no page left over from a method that is gone";
    // Every available method finds its page; the parametrised ones share one.
    for (int i = 0; i < list.Count(); ++i) {
        if (!list.IsAvailable(i))
            continue;
        const QString page = methodHelpPagePath(list, i, shippedHelpDir());
        EXPECT_TRUE(page.endsWith(u'/' + list.ItemHelpPage(i))) << list.ItemCode(i).toStdString();
    }
}

// HCO3 never reads the draw after its window; its page says so, and the
// pages of the other Ognev members do not carry that note.
TEST(MethodHelp, TheFilterOnlyOgnevMemberSaysWhatItCannotRead)
{
    const TStatList& list = test::defaultRegistry();
    int pagesWithNote = 0;
    for (const MethodHelpPage& p : methodHelpPages(list)) {
        QTextDocument doc;
        doc.setHtml(p.html);
        const bool note = doc.toPlainText().contains(QStringLiteral("для него всегда неизвестен"));
        if (note) {
            ++pagesWithNote;
            EXPECT_EQ(p.fileName, list.ItemHelpPage(list.FindCode(QStringLiteral("HCO3"))));
        }
    }
    EXPECT_EQ(pagesWithNote, 1);
}

TEST(MethodHelp, APageNamesItsMethodGroupAndFlags)
{
    const TStatList& list = test::defaultRegistry();
    for (const MethodHelpPage& p : methodHelpPages(list)) {
        QTextDocument doc;
        doc.setHtml(p.html);
        EXPECT_FALSE(doc.metaInformation(QTextDocument::DocumentTitle).isEmpty()) << p.fileName.toStdString();
        EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("Значения метода"))) << p.fileName.toStdString();
    }
    const int nums = list.FindCode(QStringLiteral("NUMS"));
    ASSERT_GE(nums, 0);
    for (const MethodHelpPage& p : methodHelpPages(list)) {
        if (p.fileName != list.ItemHelpPage(nums))
            continue;
        QTextDocument doc;
        doc.setHtml(p.html);
        EXPECT_EQ(doc.metaInformation(QTextDocument::DocumentTitle), list.DisplayTitle(nums));
        EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("NUMS")));
    }
}

// A method's page says what its own values are, beyond its group's text:
// the fixed set its table always lists, or the form of its value.
TEST(MethodHelp, APageSaysWhatItsMethodsOwnValuesAre)
{
    const TStatList& list = test::defaultRegistry();
    auto pageText = [&list](const char* code) {
        const int i = list.FindCode(QString::fromLatin1(code));
        EXPECT_GE(i, 0) << code;
        for (const MethodHelpPage& p : methodHelpPages(list))
            if (i >= 0 && p.fileName == list.ItemHelpPage(i)) {
                QTextDocument doc;
                doc.setHtml(p.html);
                return doc.toPlainText();
            }
        return QString();
    };
    struct Case {
        const char* code;
        const char* says;  // what the page must say of the values
    };
    // The numbers of a draw are 1..69; a difference of two of them 1..68; a
    // ratio of five numbers c:5-c; the even/odd mask five letters.
    for (const Case& c : {Case{"NUMS", "значения от 1 до 69 (всего 69)"}, Case{"DIFM", "значения от 1 до 68 (всего 68)"},
                          Case{"EVEN", "\"c:5-c\": c чисел тиража (от 0 до 5)"},
                          Case{"EVNV", "Значение - пять знаков"}}) {
        EXPECT_TRUE(pageText(c.code).contains(QString::fromUtf8(c.says))) << c.code << ": "
                                                                          << pageText(c.code).toStdString();
    }
    const QString even = pageText("EVEN");
    // A ratio names its six values in its form, not as the five its table seeds.
    EXPECT_FALSE(even.contains(QStringLiteral("всегда содержит")));
}

// F8 on the statistics tab shows the chosen method's page.
TEST(MethodHelp, FiltersInfoShowsTheChosenMethodsPage)
{
    test::SampleWindow w;
    StatisticsTab* tab = w->statisticsTab();
    const auto& entries = tab->view().statEntries();
    ASSERT_GT(entries.size(), 3u);
    ASSERT_TRUE(tab->chooseMethod(entries[3].code));
    QString shown;
    QString title;
    setDialogRunner([&](QDialog& d) {
        auto& help = dynamic_cast<TFormFilterHelp&>(d);
        title = help.windowTitle();
        shown = help.view()->source().toLocalFile();
        return int(QDialog::Rejected);
    });
    QAction* info = w->actions().action(QStringLiteral("FiltersInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->shortcut(), QKeySequence(Qt::Key_F8));
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("FiltersInfo")));
    setDialogRunner({});
    EXPECT_EQ(title, QStringLiteral("Описание методики расчета"));
    EXPECT_TRUE(shown.endsWith(u'/' + w->workspace().statList().ItemHelpPage(entries[3].methodIndex)))
        << shown.toStdString();
}

// The help (F1) and a script's log open in the program's own document
// window, not through a desktop handler that may not exist; the button
// hands the file over to one, and says so when none takes it.
TEST(DocumentWindow, HelpAndTheScriptLogOpenInsideTheProgram)
{
    test::SampleWindow w;
    struct Seen {
        QString title;
        QString text;
        bool external = false;
    };
    std::vector<Seen> seen;
    int warnings = 0;
    QString handed;
    bool handlerTakes = true;
    TFormFilterHelp::setExternalOpener([&](const QString& path) {
        handed = path;
        return handlerTakes;
    });
    setDialogRunner([&](QDialog& d) {
        if (qobject_cast<QMessageBox*>(&d)) {
            ++warnings;
            return int(QDialog::Accepted);
        }
        auto* doc = dynamic_cast<TFormFilterHelp*>(&d);
        EXPECT_NE(doc, nullptr);
        if (!doc)
            return int(QDialog::Rejected);
        seen.push_back({doc->windowTitle(), doc->view()->document()->toPlainText(), doc->externalButton() != nullptr});
        if (doc->externalButton()) {
            handlerTakes = seen.size() == 1;
            doc->externalButton()->click();
        }
        return int(QDialog::Rejected);
    });
    w->updateCommandStates();
    ASSERT_TRUE(w->actions().enabledNow(QStringLiteral("GetHelp"))) << w->helpFile().toStdString();
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("GetHelp")));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, QStringLiteral("Справка"));
    EXPECT_FALSE(seen[0].text.trimmed().isEmpty());
    EXPECT_TRUE(seen[0].external);
    EXPECT_EQ(handed, w->helpFile());
    EXPECT_EQ(warnings, 0) << "the handler took the file";

    // A forecast with its log on: the log shows once the run ends.
    ASSERT_GE(w->workspace().script().append(QStringLiteral("CURR:0#NONE| | | | | | | |")), 0);
    w->rightPages()->setCurrentWidget(w->scriptTab());
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("LogToggle")));
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptRun")));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, QStringLiteral("Журнал выполнения сценария"));
    EXPECT_TRUE(seen[1].text.contains(QStringLiteral("Выполнение строки 001"))) << seen[1].text.toStdString();
    EXPECT_TRUE(handed.contains(QStringLiteral("ScriptLog_"))) << handed.toStdString();
    EXPECT_EQ(warnings, 1) << "no program took the log: the user is told";
    setDialogRunner({});
    TFormFilterHelp::setExternalOpener({});
}

}  // namespace
}  // namespace zircon
