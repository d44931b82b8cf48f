/*
 * Tests the export to a workbook. TFormExpExcel is the dialog that picks the fields, row mode,
 * sheet name and per-field parameters for an ExportTable, and it remembers accepted parameters in
 * an IniStore. ExportCommands builds a table from a view, runs that dialog, writes an .xlsx, then
 * opens it or tells the user where it lies. No dialog blocks: setDialogRunner runs a lambda that
 * edits the dialog and returns its result, setFileDialogAnswerer answers file dialogs, and
 * ExportCommands::setWorkbookOpener replaces the call that opens the book. These hooks are global,
 * so tests clear them again, and workbooks are checked by reading their zip parts.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>

#include "core/IniStore.h"
#include "shell/Workspace.h"
#include "shell/TableExport.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "support/ZipReader.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/draws/DrawsTab.h"
#include "ui/export/ExportCommands.h"
#include "ui/widgets/FileDialogs.h"
#include "ui/SampleWindow.h"
#include "ui/export/TFormExpExcel.h"
#include "ui/export/TFormExpExcelParam.h"

namespace zircon {
namespace {

// Ten rows of three columns, where cell (r, c) reads r*10+c; for example, row 5, column 2 reads
// "52".
ExportTable threeColumns()
{
    ExportTable t;
    t.name = QStringLiteral("lvDraws");
    t.caption = QStringLiteral("Архив тиражей");
    t.headings = {QStringLiteral("Тираж"), QStringLiteral("Числа"), QStringLiteral("Дата")};
    t.pixelWidths = {80, 160, 96};
    t.rows = 10;
    t.cell = [](size_t r, int c) { return QString::number(r * 10 + static_cast<size_t>(c)); };
    return t;
}

// Lists the fields in display order, each caption followed by + when ticked for export and - when
// not, e.g. "Тираж-".
QStringList shownCaptions(QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0)
                   + (list->topLevelItem(i)->checkState(0) == Qt::Checked ? QStringLiteral("+") : QStringLiteral("-"));
    return out;
}

struct ExportDialogTest : ::testing::Test {
    // Clearing the global hooks here also covers tests whose assertions return early, so no runner
    // or answerer leaks into the next test.
    ~ExportDialogTest() override
    {
        setDialogRunner({});
        setFileDialogAnswerer({});
    }
    test::TempDir dir;
    test::FakeHost host;
    IniStore settings{dir.file(QStringLiteral("Zircon_5x69.ini"))};
};

TEST_F(ExportDialogTest, TheFieldListStaysPartitionedAndTheRowCountFollowsTheMode)
{
    TFormExpExcel d(threeColumns(), 4, true, settings, true, host);
    EXPECT_EQ(d.titleEdit()->text(), QStringLiteral("Архив тиражей"));
    // With 4 selected rows the dialog opens in the selected-rows mode and shows 4; index 0 of the
    // mode box shows all 10 rows of the table.
    EXPECT_EQ(d.rowCountLabel()->text(), QStringLiteral("4")) << "several selected rows: the selected mode";
    d.rowModeBox()->setCurrentIndex(0);
    EXPECT_EQ(d.rowCountLabel()->text(), QStringLiteral("10"));
    // Unticking the first field sends it after the exported ones.
    d.fieldList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownCaptions(d.fieldList()), (QStringList{"Числа+", "Дата+", "Тираж-"}));
    d.fieldList()->setCurrentItem(d.fieldList()->topLevelItem(1));
    d.moveField(-1);
    EXPECT_EQ(shownCaptions(d.fieldList()), (QStringList{"Дата+", "Числа+", "Тираж-"}));
    EXPECT_EQ(d.fieldList()->currentItem()->text(0), QStringLiteral("Дата")) << "the selection follows the field";
    // The first move puts Дата back below Числа; the second would pass the unticked Тираж, so Дата
    // stays last among the exported fields.
    d.moveField(+1);
    d.moveField(+1);  // into the unexported part: the partition keeps it last of the exported
    EXPECT_EQ(shownCaptions(d.fieldList()), (QStringList{"Числа+", "Дата+", "Тираж-"}));
}

TEST_F(ExportDialogTest, AcceptedParametersAreRememberedForTheTable)
{
    {
        // This dialog is destroyed at the end of the block, before the next one is built over the
        // same settings file.
        TFormExpExcel d(threeColumns(), 1, false, settings, true, host);
        d.fieldList()->setCurrentItem(d.fieldList()->topLevelItem(2));
        setDialogRunner([](QDialog& dialog) {
            auto& p = dynamic_cast<TFormExpExcelParam&>(dialog);
            // The caption contains a semicolon and a blank, and it must be read back unchanged
            // below.
            p.captionEdit()->setText(QStringLiteral("Когда; где"));
            p.alignmentBox()->setCurrentIndex(AlignCentre);
            return int(QDialog::Accepted);
        });
        // editField opens the parameter dialog for the current field, here the third, and reports
        // true because the runner accepts it.
        ASSERT_TRUE(d.editField());
        d.sheetEdit()->setText(QStringLiteral("Мой лист"));
        d.accept();
    }
    TFormExpExcel again(threeColumns(), 1, false, settings, true, host);
    const ExportParams p = again.params();
    EXPECT_EQ(p.sheet.sheetName, QStringLiteral("Мой лист"));
    EXPECT_EQ(p.fields[2].caption, QStringLiteral("Когда; где"));
    EXPECT_EQ(p.fields[2].alignment, AlignCentre);
    // Not remembering: the next dialog starts from the table again.
    again.rememberBox()->setChecked(false);
    again.accept();
    TFormExpExcel fresh(threeColumns(), 1, false, settings, true, host);
    EXPECT_FALSE(fresh.rememberBox()->isChecked());
    EXPECT_EQ(fresh.params().sheet.sheetName, QStringLiteral("Архив тиражей"));
    EXPECT_TRUE(host.messages.empty());
}

// The draws list exported from the window: the workbook holds its heading
// and the draws as the list shows them, and is opened.
TEST(ExportCommandsTest, TheDrawsListBecomesAWorkbookThatOpens)
{
    test::SampleWindow w;
    QString opened;
    // Recording the path and returning true counts as the workbook having been opened.
    ExportCommands::setWorkbookOpener([&](const QString& path) {
        opened = path;
        return true;
    });
    setDialogRunner([](QDialog& d) {
        EXPECT_NE(dynamic_cast<TFormExpExcel*>(&d), nullptr);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsXlsExport")));
    setDialogRunner({});
    ExportCommands::setWorkbookOpener({});
    // On failure, the last message the window showed is printed to explain why nothing was opened.
    ASSERT_FALSE(opened.isEmpty()) << (w.shown.empty() ? std::string() : w.shown.back().toStdString());
    const auto zip = test::readZip(opened);
    const QString sheet = QString::fromUtf8(zip.at(QStringLiteral("xl/worksheets/sheet1.xml")));
    // The sheet must contain exactly what row 0, column 0 of the draws list shows, stored as a
    // number value (<v>); the heading is stored as a text (<t>).
    const QString firstShown = w->drawsTab()->list()->model()->index(0, 0).data().toString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<t>Тираж</t>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>%1</v>").arg(firstShown)));
    EXPECT_TRUE(QString::fromUtf8(zip.at(QStringLiteral("xl/workbook.xml"))).contains(QStringLiteral("Архив тиражей")));
    // The workbook and its folder are removed.
    QFile::remove(opened);
    QDir().rmdir(QFileInfo(opened).absolutePath());
}

// Where no program opens .xlsx files the book is not lost in a temporary
// folder: the user reads where it is and may move it where the save dialog
// says (which offers the table's caption as the name).
TEST(ExportCommandsTest, WithoutASpreadsheetProgramTheUserLearnsWhereTheBookIs)
{
    test::SampleWindow w;
    test::TempDir keep;
    QString made;
    ExportCommands::setWorkbookOpener([&](const QString& path) {
        made = path;
        // Returning false means no program could open the book, which leads to the question naming
        // its path.
        return false;
    });
    setDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
    for (bool move : {false, true}) {
        SCOPED_TRACE(move ? "moved" : "left");
        std::vector<std::pair<MessageKind, QString>> boxes;
        w->host().setAnswerer([&](MessageKind kind, const QString& text, bool) {
            boxes.emplace_back(kind, text);
            // The answer to every question decides the case: false leaves the book where it is,
            // true moves it through a save dialog.
            return move;
        });
        FileDialogRequest asked;
        const QString target = keep.file(QStringLiteral("draws.xlsx"));
        setFileDialogAnswerer([&](const FileDialogRequest& r) {
            asked = r;
            return target;
        });
        made.clear();
        ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsXlsExport")));
        ASSERT_FALSE(made.isEmpty());
        ASSERT_GE(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].first, MessageKind::Question);
        EXPECT_EQ(boxes[0].second, ExportCommands::noSpreadsheetProgramText(made));
        EXPECT_TRUE(boxes[0].second.contains(QDir::toNativeSeparators(made)));
        if (move) {
            EXPECT_TRUE(asked.save);
            EXPECT_EQ(asked.fileName, QStringLiteral("Архив тиражей"));
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[1].second, ExportCommands::savedBookText(target));
            // After a move the save dialog has offered the table caption as the name, the book is
            // at the chosen target, and the first file is gone.
            EXPECT_FALSE(QFile::exists(made)) << "the temporary copy goes";
            const auto zip = test::readZip(target);
            EXPECT_TRUE(QString::fromUtf8(zip.at(QStringLiteral("xl/workbook.xml"))).contains(QStringLiteral("Архив тиражей")));
        } else {
            EXPECT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(QFile::exists(made)) << "the book stays where the message says";
            // The book stays where it was made, so the test removes it and its folder.
            QFile::remove(made);
            QDir().rmdir(QFileInfo(made).absolutePath());
        }
    }
    setDialogRunner({});
    setFileDialogAnswerer({});
    ExportCommands::setWorkbookOpener({});
}

// A grid sends the rows from its first selected row to its last; a list
// only its selected rows.
TEST(ExportCommandsTest, GridsSendTheSpanOfTheSelectionListsTheSelectedRows)
{
    QStandardItemModel model(6, 2);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("%1.%2").arg(r).arg(c)));
    model.setHorizontalHeaderLabels({QStringLiteral("a"), QStringLiteral("b")});
    QTableView view;
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::MultiSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    // With MultiSelection, rows 1 and 4 are both selected; a grid exports the span 1..4, which is
    // 4 rows, and a list exports only the 2 selected rows.
    view.selectRow(1);
    view.selectRow(4);
    test::TempDir dir;
    test::FakeHost host;
    IniStore settings(dir.file(QStringLiteral("Zircon_5x69.ini")));
    for (bool grid : {true, false}) {
        size_t rows = 0;
        setDialogRunner([&](QDialog& d) {
            auto& e = dynamic_cast<TFormExpExcel&>(d);
            rows = e.rowCount();
            EXPECT_TRUE(e.selectedMode());
            // Rejecting the dialog ends the export after the row count has been read, so nothing
            // is written.
            return int(QDialog::Rejected);
        });
        Workspace ws(dir.path(), host);
        ExportCommands commands(ws, host, nullptr, {});
        commands.exportView(&view, QStringLiteral("sgTest"), QStringLiteral("Тест"), grid);
        EXPECT_EQ(rows, grid ? 4u : 2u) << (grid ? "grid" : "list");
    }
    setDialogRunner({});
    // The cell reader reaches any row of the model, here row 5, and every column is left-aligned.
    const ExportTable t = exportTableOfView(&view, QStringLiteral("sgTest"), QStringLiteral("Тест"), true);
    EXPECT_EQ(t.headings, (QStringList{"a", "b"}));
    EXPECT_EQ(t.cell(5, 1), QStringLiteral("5.1"));
    EXPECT_EQ(t.alignments, (std::vector<int>{AlignLeft, AlignLeft}));
}

// The selected-rows mode with no row selected sends nothing and says so.
TEST(ExportCommandsTest, NothingSelectedIsNothingToSend)
{
    test::SampleWindow w;
    w->drawsTab()->list()->clearSelection();
    bool opened = false;
    ExportCommands::setWorkbookOpener([&](const QString&) { return opened = true; });
    setDialogRunner([](QDialog& d) {
        // Index 1 picks the selected-rows mode, and the selection was cleared above, so there is
        // nothing to send: the book is never opened and the window shows the message.
        dynamic_cast<TFormExpExcel&>(d).rowModeBox()->setCurrentIndex(1);
        return int(QDialog::Accepted);
    });
    w->actions().trigger(QStringLiteral("DrawsXlsExport"));
    setDialogRunner({});
    ExportCommands::setWorkbookOpener({});
    EXPECT_FALSE(opened);
    ASSERT_FALSE(w.shown.empty());
    EXPECT_TRUE(w.shown.back().contains(QStringLiteral("Не выделено ни одной строки для экспорта!")));
}

}  // namespace
}  // namespace zircon
