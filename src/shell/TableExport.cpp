/*
 * Builds the export parameters for one table and moves them between the settings store, ".exp"
 * files and an .xlsx workbook. Parameters start from the table's caption and headings, and stored
 * values are then laid over them under a section made from the owner's form and the table's name.
 * Loading and saving an ".exp" file turn any failure into one Error that names the file, with the
 * cause after a blank line. The export copies the parameters into an XlsxExport, maps workbook
 * rows to the selected table rows when a selection is given, and rewraps writer failures with
 * exportFailureText.
 */
#include "shell/TableExport.h"

#include <QDateTime>
#include <QDir>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/IniStore.h"
#include "core/Tr.h"
#include "core/XlsxWorkbook.h"

namespace zircon {

namespace {

// The same section serves the settings store and ".exp" files, so parameters stored for a form and
// table load back under the same form and name.
QString sectionOf(const ExportTable& table)
{
    return exportSection(table.form, table.name);
}

}  // namespace

ExportParams initialExportParams(const ExportTable& table, IniStore& settings)
{
    ExportParams p;
    p.sheet.title = table.caption;
    p.sheet.sheetName = table.caption;
    // The defaults from the headings come first, so the stored values below have fields to land
    // on; partitioning runs only after the load, so it sees the loaded field settings.
    p.fields = exportFieldsOf(table.headings, table.pixelWidths, table.alignments);
    // Settings mode, unlike the File mode of ".exp" files, reads the program's own settings file.
    loadExportParams(settings.loadOrEmpty(), sectionOf(table), p, ExportStore::Settings);
    partitionExportFields(p.fields);
    return p;
}

void loadExportParamsFile(const QString& path, const ExportTable& table, ExportParams& params)
{
    try {
        // The whole file is read and parsed before loading starts, so a read or parse failure
        // throws before `params` is touched.
        const IniFile ini = IniFile::parse(readWholeFile(path));
        loadExportParams(ini, sectionOf(table), params, ExportStore::File);
    } catch (const std::exception& e) {
        throw Error(fmt(tr("Ошибка загрузки параметров экспорта из файла \"%s\"!"), QDir::toNativeSeparators(path))
                    + QStringLiteral("\r\r") + errorText(e));
    }
}

void saveExportParamsFile(const QString& path, const ExportTable& table, const ExportParams& params)
{
    try {
        // A fresh IniFile is used, so the ".exp" file holds only this table's section and nothing
        // from the settings store.
        IniFile ini;
        storeExportParams(ini, sectionOf(table), params, ExportStore::File);
        writeFileAtomically(path, ini.serialize());
    } catch (const std::exception& e) {
        throw Error(fmt(tr("Ошибка сохранения параметров экспорта в файле \"%s\"!"), QDir::toNativeSeparators(path))
                    + QStringLiteral("\r\r") + errorText(e));
    }
}

QString exportFailureText(const QString& reason)
{
    return fmt(tr("Ошибка экспорта данных в Microsoft Excel!\r%s"), reason);
}

void exportTableToXlsx(const ExportTable& table, const ExportParams& params, const QString& path,
                       const std::optional<std::vector<size_t>>& selectedRows,
                       const std::function<bool(size_t, size_t)>& progress)
{
    // Nothing selected is nothing to send, not one blank row.
    if (selectedRows && selectedRows->empty())
        throw Error(tr("Не выделено ни одной строки для экспорта!"));
    XlsxExport e;
    e.params = params;
    e.created = QDateTime::currentDateTime();
    // With a selection, workbook row r shows table row rows[r]: a selection {4, 9} gives two rows,
    // the second reading table row 9.
    e.rows = selectedRows ? selectedRows->size() : table.rows;
    e.progress = progress;
    if (selectedRows) {
        // The row list and the table's cell function are captured by value, so the cell function
        // holds its own copies for the length of the write.
        const std::vector<size_t> rows = *selectedRows;
        e.cell = [rows, cell = table.cell](size_t r, int c) { return cell(rows[r], c); };
    } else {
        e.cell = table.cell;
    }
    try {
        // Any failure of the writer reaches the caller as the user-facing export failure text,
        // with the writer's reason after it.
        writeXlsxWorkbook(path, e);
    } catch (const std::exception& err) {
        throw Error(exportFailureText(errorText(err)));
    }
}

}  // namespace zircon
