/*
 * Registers the manual draw actions and carries them out through the workspace: add, edit and
 * delete of draws, the sorted and colour toggles, and CSV import and export. Each dialog command
 * returns without change when its dialog or file chooser is cancelled. The two toggles store the
 * new value in the form state before applying it to the draws model.
 */
#include "ui/draws/DrawsCommands.h"

#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "ui/draws/DrawsModel.h"
#include "ui/draws/DrawsTab.h"
#include "ui/draws/TFormDraw.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/FileDialogs.h"

namespace zircon {

namespace {

const char* const kDrawsFilter = ZT("Файлы тиражей (*.csv)");

}  // namespace

DrawsCommands::DrawsCommands(Workspace& workspace, DrawsTab& tab, QWidget* dialogParent)
    : m_ws(workspace), m_tab(tab), m_parent(dialogParent)
{
}

// Action names in the order of the draws menu.
QStringList DrawsCommands::menuOrder()
{
    return {QStringLiteral("DrawsAdd"),      QStringLiteral("DrawsEdit"),      QStringLiteral("DrawsDel"),
            QStringLiteral("DrawsInfo"),     QStringLiteral("-"),
            QStringLiteral("DrawsSorted"),   QStringLiteral("ViewColorDraws"),
            QStringLiteral("-"),             QStringLiteral("DrawsImport"),    QStringLiteral("DrawsExport"),
            QStringLiteral("DrawsXlsExport")};
}

void DrawsCommands::addTo(ActionSet& actions)
{
    actions.add({"DrawsAdd", ZT("Добавить"), ZT("Добавить данные тиража вручную"), QKeySequence(), {},
                 [this] { addDraw(); }, {}, kOpensDialog});
    // Edit needs a selection and works on its first row only; delete needs at least one selected
    // row.
    actions.add({"DrawsEdit", ZT("Изменить"), ZT("Изменить данные тиража вручную"), QKeySequence(),
                 [this] { return m_tab.firstSelectedRow() >= 0; }, [this] { editDraw(); }, {}, kOpensDialog});
    actions.add({"DrawsDel", ZT("Удалить"), ZT("Удалить выделенные тиражи из списка"), QKeySequence(),
                 [this] { return !m_tab.selectedRows().empty(); }, [this] { deleteDraws(); }, {}});
    actions.add({"DrawsSorted", ZT("Упорядочить MIN->MAX"), ZT("Упорядочить числа внутри тиража от меньшего к большему"),
                 QKeySequence(), {}, [this] { toggleSorted(); }, [this] { return m_tab.model()->sortedDraws(); }});
    actions.add({"ViewColorDraws", ZT("Выделять каналы в списке тиражей"), ZT("Выделять цветами каналы в списке тиражей"),
                 QKeySequence(), {}, [this] { toggleColor(); }, [this] { return m_tab.model()->colorDraws(); }});
    actions.add({"DrawsImport", ZT("Импорт из CSV-файла"), ZT("Импорт списка тиражей из CSV-файла"), QKeySequence(), {},
                 [this] { importCsv(); }, {}, kOpensDialog});
    // Export is disabled while the archive has no draws.
    actions.add({"DrawsExport", ZT("Экспорт в CSV-файл"), ZT("Экспорт списка тиражей в CSV-файл"), QKeySequence(),
                 [this] { return !m_ws.archive().empty(); }, [this] { exportCsv(); }, {}, kOpensDialog});
}

void DrawsCommands::addDraw()
{
    TDraw draw;
    // The dialog opens with the next draw number filled in; Cancel leaves the archive unchanged.
    draw.number = m_ws.archive().NextDrawNumber(0);
    TFormDraw dialog(m_ws.host(), m_parent);
    dialog.setWindowTitle(tr("Введите данные следующего тиража"));
    dialog.setDraw(draw);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    m_ws.addDraw(dialog.draw());
}

void DrawsCommands::editDraw()
{
    const int row = m_tab.firstSelectedRow();
    if (!m_ws.archive().rowValid(row))
        return;
    // The selected view row is mapped to the archive index, and that index is what replaceDraw
    // overwrites.
    const int index = m_ws.archive().rowToIndex(row);
    TFormDraw dialog(m_ws.host(), m_parent);
    dialog.setWindowTitle(tr("Введите данные следующего тиража"));
    dialog.setDraw(m_ws.archive().draws()[static_cast<size_t>(index)]);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    m_ws.replaceDraw(index, dialog.draw());
}

void DrawsCommands::deleteDraws()
{
    const auto rows = m_tab.selectedRows();
    if (rows.empty())
        return;
    // The selection is cleared only when the workspace reports that rows were deleted.
    if (m_ws.deleteDrawRows(rows))
        m_tab.clearSelection();
}

void DrawsCommands::toggleSorted()
{
    const bool on = !m_tab.model()->sortedDraws();
    // Stored first: when the file cannot be written the option stays as it was.
    storeMainFormToggle(m_ws.formState(), mainform::kSortedDraws, on);
    m_tab.model()->setSortedDraws(on);
    // Forced because the order of numbers inside a draw changes what every view shows.
    m_ws.refreshAllViews(true);
}

void DrawsCommands::toggleColor()
{
    const bool on = !m_tab.model()->colorDraws();
    // Only the draws list's colouring changes, so no views are refreshed.
    storeMainFormToggle(m_ws.formState(), mainform::kColorDraws, on);
    m_tab.model()->setColorDraws(on);
}

void DrawsCommands::importCsv()
{
    const QString file = chooseFile(m_parent, {false, tr("Импорт из CSV-файла"), tr(kDrawsFilter), QStringLiteral("csv")});
    // An empty name means the chooser was cancelled.
    if (file.isEmpty())
        return;
    m_ws.importDrawsCsv(file);
}

void DrawsCommands::exportCsv()
{
    const QString file = chooseFile(
        m_parent, saveFileRequest(tr("Экспорт в CSV-файл"), tr(kDrawsFilter), QStringLiteral("csv"), tr("Архив тиражей")));
    if (file.isEmpty())
        return;
    m_ws.exportDrawsCsv(file);
}

}  // namespace zircon
