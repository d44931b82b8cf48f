/*
 * Checks that each save dialog, opened from the main window or from separate dialogs, is offered
 * the table's or dialog's caption as the file name and starts in the last folder used. SetUp
 * replaces the file dialog with a function that records each request and answers with a file in a
 * temporary folder. It also replaces dialog running with a function that clicks btSaveAs when the
 * dialog has that button. expectOffered runs one action and checks the single request, and that
 * the answer's folder becomes the next dialog's start.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

#include "core/IniStore.h"
#include "core/TextCodec.h"
#include "shell/TableExport.h"
#include "shell/Workspace.h"
#include "stakes/Ratings.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "ui/SampleWindow.h"
#include "ui/export/TFormExpExcel.h"
#include "ui/main/ActionSet.h"
#include "ui/statistics/TFormManager.h"
#include "ui/systems/TFormSystem.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/FileDialogs.h"

namespace zircon {
namespace {

// Records what each file dialog is asked and answers with a file in a
// folder of the test's own, so the next dialog starts there.
class SaveDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Records each request and returns the same path every time, so every dialog chooses the
        // target folder.
        setFileDialogAnswerer([this](const FileDialogRequest& r) {
            asked.push_back(r);
            return answer;
        });
        // The export's dialog answers "Сохранить как...".
        setDialogRunner([](QDialog& d) {
            if (auto* button = d.findChild<QPushButton*>(QStringLiteral("btSaveAs")))
                button->click();
            // A dialog without the button returns its current result unchanged.
            return d.result();
        });
    }
    void TearDown() override
    {
        // Empty functions replace the lambdas, which capture this and must not outlive the
        // fixture.
        setFileDialogAnswerer({});
        setDialogRunner({});
    }

    // Runs `open` (which opens one save dialog) and checks what the dialog
    // was offered: the caption as the name, the last folder used as its start.
    void expectOffered(const char* what, const QString& caption, const std::function<void()>& open)
    {
        SCOPED_TRACE(what);
        // Read before the action runs, because the action itself moves the last folder to the
        // target.
        const QString before = lastFileFolder();
        asked.clear();
        open();
        // An ASSERT here returns only from this helper; the caller's loop goes on to the next
        // case.
        ASSERT_EQ(asked.size(), 1u) << "one dialog";
        EXPECT_TRUE(asked[0].save);
        EXPECT_EQ(asked[0].fileName.toStdString(), caption.toStdString());
        EXPECT_EQ(asked[0].directory, before);
        // Compared as QDir so that differences in how the same path is written do not fail the
        // check.
        EXPECT_EQ(QDir(lastFileFolder()), QDir(target.path())) << "the folder chosen is the next one's start";
    }

    test::TempDir target;
    // Relies on target being declared before answer, so the folder exists when the path is built
    // from it.
    QString answer = target.file(QStringLiteral("saved"));
    std::vector<FileDialogRequest> asked;
};

}  // namespace

TEST_F(SaveDialogsTest, TheMainWindowsSaveDialogsOfferTheTablesCaption)
{
    test::SampleWindow w;
    Workspace& ws = w->workspace();
    // Gives each command something to save: combinations, one script line at index 0 and one
    // rating row.
    ASSERT_FALSE(ws.combs().list().empty());
    ASSERT_EQ(ws.script().append(QStringLiteral("FULL:0#RAND| | | | | | | |")), 0);
    RatingRow rating;
    // The rating key is stored in the cp1251 encoding.
    rating.key = toCp1251(QStringLiteral("Вручную"));
    rating.hits = {2, 1, 0, 0, 0, 0};
    rating.stakes = 3;
    rating.matched = 1;
    ws.ratings().setRows({rating});
    w->updateCommandStates();
    struct Case {
        const char* command;
        const char* caption;
    };
    for (const Case& c : {Case{"CombsSave", "Комбинации"}, Case{"ScriptSave", "Сценарий"},
                          Case{"DrawsExport", "Архив тиражей"}, Case{"RatingsExport", "Рейтинг"},
                          Case{"CombsXlsExport", "Комбинации"}}) {
        expectOffered(c.command, QString::fromUtf8(c.caption), [&] {
            ASSERT_TRUE(w->actions().action(QString::fromLatin1(c.command))->isEnabled());
            ASSERT_TRUE(w->actions().trigger(QString::fromLatin1(c.command)));
        });
    }
}

TEST_F(SaveDialogsTest, TheDialogsSaveDialogsOfferTheirCaption)
{
    test::SampleWindow w;
    {
        // Each dialog sits in its own scope, so it is destroyed before the next one is built.
        TFormManager dialog(w->workspace());
        expectOffered("names", dialog.windowTitle(),
                      [&] { ASSERT_TRUE(dialog.actions().trigger(QStringLiteral("ManagerExport"))); });
    }
    test::FakeHost host;
    test::TempDir dir;
    IniStore settings{dir.file(QStringLiteral("Zircon_5x69.ini"))};
    ExportTable table;
    table.name = QStringLiteral("lvDraws");
    table.caption = QStringLiteral("Архив тиражей");
    table.headings = {QStringLiteral("Тираж")};
    table.pixelWidths = {60};
    table.alignments = {AlignLeft};
    {
        TFormExpExcel dialog(table, 1, false, settings, true, host);
        expectOffered("export parameters", table.caption, [&] { EXPECT_TRUE(dialog.saveToFile()); });
    }
    // A system is saved under its title, or the dialog's caption without one;
    // characters a file name cannot hold become spaces.
    for (const char* title : {"Моя: система", ""}) {
        SystemRecord record;
        record.title = QString::fromUtf8(title);
        TFormSystem dialog(host, record, false);
        QAction* save = nullptr;
        // Finds the save action by its text; if two actions match, the last one wins.
        for (QAction* a : dialog.listEdit()->actions())
            if (a->text() == QStringLiteral("Сохранить в файле"))
                save = a;
        ASSERT_NE(save, nullptr);
        expectOffered(title, *title ? QStringLiteral("Моя система") : dialog.windowTitle(), [&] { save->trigger(); });
    }
}

}  // namespace zircon
