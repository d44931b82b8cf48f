#pragma once
// Writes one exported table as an .xlsx workbook: the optional top line, the
// title, the notes and the creation-time line above the heading row, then
// the rows, one sheet, as the export parameters say. The workbook is written
// in constant memory (row by row through the library's temporary file), so
// a long list costs no more memory than a short one.
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <functional>

#include "core/ExportParams.h"

namespace zircon {

// The rows a sheet holds.
inline constexpr size_t kSheetMaxRows = 1048576;

// "Отчет построен: %s." with the time in the locale's short form.
QString exportCreatedText(const QDateTime& time);

// How a cell text goes to the sheet: a plain decimal ("12", "-3", "0.25";
// no "+", no leading zero, no exponent) as a number, everything else as a
// string, never as a formula.
bool exportCellIsNumber(const QString& text, double* value = nullptr);

struct XlsxExport {
    ExportParams params;   // the exported fields are the exported columns, in order
    QString topLine;       // "" for none
    QDateTime created;     // the creation-time line's time
    size_t rows = 0;
    // The text of source column `column` (a field's id) of data row `row`.
    std::function<QString(size_t row, int column)> cell;
    // After every 1024 rows; false stops (the file is then not written).
    std::function<bool(size_t done, size_t total)> progress;
};

// The library's error code as a text for the user (its own texts are
// English): what went wrong, without the cell.
QString xlsxErrorText(int code);

// The first row of the data (0-based): the heading row's index + 1.
size_t xlsxFirstDataRow(const XlsxExport& e);

// Writes the workbook to `path` (replacing it). Throws Error with the reason
// when the rows do not fit a sheet (the limit and the way out named), when
// no field is exported, when a cell's text does not fit a cell (the cell
// named, "B12"), when the workbook cannot be written, or when the progress
// callback stopped it; a file is then not left half written.
void writeXlsxWorkbook(const QString& path, const XlsxExport& e);

}  // namespace zircon
