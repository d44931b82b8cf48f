/*
 * Registers five spreadsheet-export actions with an ActionSet and runs each of them through
 * exportView. The view's columns and cells become an ExportTable, its selection becomes a row
 * list, TFormExpExcel collects the parameters, and exportTableToXlsx writes the workbook inside
 * busy and progress scopes. Without "Save as" the book goes into a temporary folder that is kept,
 * and is opened by the function set through setWorkbookOpener or else by the desktop handler. If
 * nothing opens it, offerToKeep asks whether to move it elsewhere. The opener is static state
 * shared by every ExportCommands.
 */
#include "ui/export/ExportCommands.h"

#include <QAbstractItemView>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <optional>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/TableExport.h"
#include "shell/Workspace.h"
#include "ui/export/TFormExpExcel.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/FileDialogs.h"

namespace zircon {

namespace {

// A function-local static shared process-wide; while it stays empty, exportView falls back to
// QDesktopServices.
std::function<bool(const QString&)>& opener()
{
    static std::function<bool(const QString&)> o;
    return o;
}

// Tree views and table views reach their column header differently. Any other view gets nullptr,
// and exportTableOfView then uses 80 px for every column.
QHeaderView* headerOf(QAbstractItemView* view)
{
    if (auto* tree = qobject_cast<QTreeView*>(view))
        return tree->header();
    if (auto* table = qobject_cast<QTableView*>(view))
        return table->horizontalHeader();
    return nullptr;
}

// Right wins over centre. For example, AlignRight|AlignVCenter gives AlignRight, and an invalid
// variant (no alignment set) gives AlignLeft.
int alignmentOf(const QVariant& v)
{
    if (!v.isValid())
        return AlignLeft;
    const Qt::Alignment a = Qt::Alignment(v.toInt());
    if (a & Qt::AlignRight)
        return AlignRight;
    if (a & Qt::AlignHCenter)
        return AlignCentre;
    return AlignLeft;
}

// The selected rows the export may send, in the order shown: a list's
// selected rows, or a grid's rows from the first selected to the last.
std::vector<size_t> selectedRowsOf(QAbstractItemView* view, bool grid)
{
    std::vector<size_t> rows;
    if (!view->selectionModel())
        return rows;
    // selectedRows only reports rows whose every column is selected; when there are none (cells
    // picked in a grid), the rows of the selected cells are used.
    for (const QModelIndex& i : view->selectionModel()->selectedRows())
        rows.push_back(static_cast<size_t>(i.row()));
    if (rows.empty())
        for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
            rows.push_back(static_cast<size_t>(i.row()));
    // Several cells of one row would repeat the row, and sorting puts the rows in model order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // A grid's selection spans the gap: rows 3 and 7 selected give 3, 4, 5, 6, 7. A single row is
    // left as it is.
    if (grid && rows.size() > 1) {
        const size_t first = rows.front();
        const size_t last = rows.back();
        rows.clear();
        for (size_t r = first; r <= last; ++r)
            rows.push_back(r);
    }
    return rows;
}

// The same request serves the "Save as" path and offerToKeep.
FileDialogRequest bookRequest(const QString& caption)
{
    return saveFileRequest(zircon::tr("Сохранить как..."), zircon::tr("Книги Excel (*.xlsx)"), QStringLiteral("xlsx"),
                           caption);
}

}  // namespace

ExportTable exportTableOfView(QAbstractItemView* view, const QString& name, const QString& caption, bool grid)
{
    ExportTable t;
    t.name = name;
    t.caption = caption;
    QAbstractItemModel* model = view->model();
    QHeaderView* header = headerOf(view);
    const int columns = model->columnCount();
    for (int c = 0; c < columns; ++c) {
        t.headings.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        t.pixelWidths.push_back(header ? header->sectionSize(c) : 80);
        // Alignment is read from the first row only and applies to the whole column; a grid, or an
        // empty model, uses AlignLeft throughout.
        t.alignments.push_back(grid || model->rowCount() == 0
                                   ? AlignLeft
                                   : alignmentOf(model->data(model->index(0, c), Qt::TextAlignmentRole)));
    }
    t.rows = static_cast<size_t>(model->rowCount());
    // The cell reader keeps the raw model pointer and reads at export time, so the table is only
    // usable while the view's model lives.
    t.cell = [model](size_t row, int column) {
        return model->data(model->index(static_cast<int>(row), column), Qt::DisplayRole).toString();
    };
    return t;
}

ExportCommands::ExportCommands(Workspace& ws, Host& host, QWidget* window, Views views)
    : m_ws(ws), m_host(host), m_window(window), m_views(views)
{
}

QStringList ExportCommands::commandNames()
{
    return {QStringLiteral("DrawsXlsExport"), QStringLiteral("CombsXlsExport"), QStringLiteral("DrawsStatExportToExcel"),
            QStringLiteral("StakesXlsExport"), QStringLiteral("RatingsXlsExport")};
}

void ExportCommands::setWorkbookOpener(std::function<bool(const QString& path)> o)
{
    opener() = std::move(o);
}

void ExportCommands::addTo(ActionSet& actions)
{
    // Used only by the statistics action, whose enable test depends on the view rather than
    // workspace data.
    auto rowsOf = [](QAbstractItemView* v) { return v && v->model() && v->model()->rowCount() > 0; };
    // Each entry gives name, menu text, hint, no shortcut, an enable test and the trigger. Only
    // the stakes grid is exported with grid = true.
    actions.add({"DrawsXlsExport", ZT("Экспорт в Microsoft Excel"), ZT("Экспорт списка тиражей в Microsoft Excel"),
                 QKeySequence(), [this] { return m_ws.archive().count() > 0; },
                 [this] { exportView(m_views.draws, QStringLiteral("lvDraws"), zircon::tr("Архив тиражей"), false); },
                 {}, kOpensDialog});
    actions.add({"CombsXlsExport", ZT("Экспорт в Microsoft Excel"), ZT("Экспорт списка комбинаций в Microsoft Excel"),
                 QKeySequence(), [this] { return !m_ws.combs().list().empty(); },
                 [this] { exportView(m_views.combs, QStringLiteral("lvCombs"), zircon::tr("Комбинации"), false); },
                 {}, kOpensDialog});
    actions.add({"DrawsStatExportToExcel", ZT("Экспорт статистики в Microsoft Excel"),
                 ZT("Экспорт таблицы статистики в Microsoft Excel"), QKeySequence(),
                 [this, rowsOf] { return rowsOf(m_views.stats); },
                 [this] { exportView(m_views.stats, QStringLiteral("lvDrawsStat"), zircon::tr("Статистика"), false); },
                 {}, kOpensDialog});
    actions.add({"StakesXlsExport", ZT("Экспорт ставок в Microsoft Excel"), ZT("Экспорт списка ставок в Microsoft Excel"),
                 QKeySequence(), [this] { return m_ws.stakes().isOpen() && m_ws.stakes().count() > 0; },
                 [this] { exportView(m_views.stakes, QStringLiteral("sgStakes"), zircon::tr("Ставки"), true); }, {},
                 kOpensDialog});
    // The ratings view may be absent, so the enable test checks it first.
    actions.add({"RatingsXlsExport", ZT("Экспорт рейтинга в Microsoft Excel"),
                 ZT("Экспорт списка рейтинга в Microsoft Excel"), QKeySequence(),
                 [this] { return m_views.ratings && !m_ws.ratings().isEmpty(); },
                 [this] { exportView(m_views.ratings, QStringLiteral("lvRatings"), zircon::tr("Рейтинг"), false); }, {},
                 kOpensDialog});
}

bool ExportCommands::exportView(QAbstractItemView* view, const QString& name, const QString& caption, bool grid)
{
    // A missing view or model ends the export with false and no message.
    if (!view || !view->model())
        return false;
    const ExportTable table = exportTableOfView(view, name, caption, grid);
    const std::vector<size_t> selected = selectedRowsOf(view, grid);
    // Several selected rows start in the selected-rows mode; one row (or
    // none) in the all-rows mode, with 1 as the selected count.
    const bool severalSelected = selected.size() > 1;
    TFormExpExcel dialog(table, severalSelected ? selected.size() : 1, severalSelected, m_ws.settings(), true, m_host,
                         m_window);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    // Stays empty in all-rows mode.
    std::optional<std::vector<size_t>> rows;
    if (dialog.selectedMode())
        rows = severalSelected ? selected : std::vector<size_t>(selected.begin(), selected.begin() + std::min<size_t>(1, selected.size()));
    const ExportParams params = dialog.params();
    QString path;
    if (dialog.saveAs()) {
        path = chooseFile(m_window, bookRequest(caption));
        // Cancelling the file dialog ends the export with false and no message.
        if (path.isEmpty())
            return false;
    } else {
        // A book only to look at lives in a folder of its own in the
        // temporary folder, under the sheet's name.
        QTemporaryDir folder(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                 .filePath(QStringLiteral("zircon-export-XXXXXX")));
        if (!folder.isValid()) {
            m_host.showMessage(MessageKind::Error, exportFailureText(folder.errorString()));
            return false;
        }
        // The folder must outlive this block, because the program that opens the book reads the
        // file afterwards.
        folder.setAutoRemove(false);
        const QString base = cleanSheetName(params.sheet.sheetName);
        // An empty cleaned sheet name yields "export.xlsx".
        path = folder.filePath((base.isEmpty() ? QStringLiteral("export") : base) + QStringLiteral(".xlsx"));
    }
    try {
        // Both scopes end with the try block, before the book is opened.
        BusyScope busy(m_ws.busyState(), m_host, zircon::tr("Передача данных в Microsoft Excel..."));
        ProgressScope progress(m_ws.progress(), zircon::tr("Передача данных в Microsoft Excel..."), 100);
        exportTableToXlsx(table, params, path, rows, [this](size_t done, size_t total) {
            // Example: 250 of 1000 rows gives 25; a total of 0 gives 100. Returning false asks the
            // writer to stop.
            m_ws.progress().setPosition(total ? static_cast<int>(done * 100 / total) : 100);
            return !m_ws.progress().stopRequested();
        });
    } catch (const std::exception& e) {
        m_host.showMessage(MessageKind::Error, errorText(e));
        return false;
    }
    if (!dialog.saveAs()) {
        // The opener set through setWorkbookOpener takes precedence over the desktop handler.
        const bool opened = opener() ? opener()(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        if (!opened)
            offerToKeep(path, caption);
    }
    // Reached also when the book was written but no program opened it.
    return true;
}

QString ExportCommands::noSpreadsheetProgramText(const QString& path)
{
    // Lines are broken with \r; fmt fills %s with the path in native separators.
    return fmt(zircon::tr("Не найдена программа, которая открывает книги Excel (*.xlsx).\r\r"
                          "Книга сохранена во временной папке:\r%s\r\rСохранить ее в другом месте?"),
               QDir::toNativeSeparators(path));
}

QString ExportCommands::savedBookText(const QString& path)
{
    return fmt(zircon::tr("Книга сохранена в файле:\r%s"), QDir::toNativeSeparators(path));
}

void ExportCommands::offerToKeep(const QString& path, const QString& caption)
{
    // The move is offered only when showMessage returns true for the question.
    if (!m_host.showMessage(MessageKind::Question, noSpreadsheetProgramText(path)))
        return;
    const QString to = chooseFile(m_window, bookRequest(caption));
    // Choosing the temporary file itself leaves it where it is.
    if (to.isEmpty() || QFileInfo(to) == QFileInfo(path))
        return;
    // QFile::rename and QFile::copy do not overwrite an existing file, so the target is removed
    // first.
    QFile::remove(to);
    // Rename is tried first, and copy covers the case where it fails, for example across drives.
    if (!QFile::rename(path, to) && !QFile::copy(path, to)) {
        m_host.showMessage(MessageKind::Error, exportFailureText(fmt(zircon::tr("Не удалось записать файл \"%s\"."),
                                                                     QDir::toNativeSeparators(to))));
        return;
    }
    // The temporary copy and its folder go once the book is elsewhere.
    QFile::remove(path);
    // rmdir removes the folder only if it is empty.
    QDir().rmdir(QFileInfo(path).absolutePath());
    m_host.showMessage(MessageKind::Information, savedBookText(to));
}

}  // namespace zircon
