/*
 * Writes an export as an .xlsx sheet through libxlsxwriter, and turns the library's error codes
 * into texts for the user. writeXlsxWorkbook picks the exported fields, checks the row limit, then
 * opens the workbook in constant-memory mode inside a temporary folder next to the target. It
 * writes rows in rising order: the top line, the title, the notes, the time line, the heading, and
 * the data with progress calls. It then closes the book and renames it over the target.
 * xlsxFirstDataRow and the row arithmetic in writeXlsxWorkbook must agree on the layout, and
 * exportCellIsNumber decides for each cell whether it goes in as a number or as a string.
 */
#include "core/XlsxWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Languages.h"
#include "core/Tr.h"

namespace zircon {

namespace {

// The most characters a cell of a sheet holds.
constexpr int kCellMaxChars = 32767;

// writeXlsxWorkbook releases the pointer before its own close, so this deleter runs only when an
// exception leaves the workbook open.
struct WorkbookClose {
    void operator()(lxw_workbook* wb) const
    {
        // Closing writes the file; here it only frees a workbook given up.
        if (wb)
            workbook_close(wb);
    }
};

// The library takes UTF-8 C strings; the array returned here lives until the end of the full
// expression that contains the library call.
QByteArray utf8(const QString& text) { return text.toUtf8(); }

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw Error(xlsxErrorText(error));
}

// "A1", "AB12": how the spreadsheet names a cell, so the user finds it.
QString cellName(lxw_row_t row, lxw_col_t col)
{
    // For column 27 (0-based) the loop gives 'B' from c = 28, then 'A' from c = 1, so the name is
    // "AB", and row 11 makes it "AB12".
    QString letters;
    for (uint32_t c = static_cast<uint32_t>(col) + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + static_cast<char16_t>((c - 1) % 26)));
    return letters + QString::number(static_cast<qulonglong>(row) + 1);
}

// A text written to one cell; a refusal names the cell, since the text that
// does not fit is one the user wrote (a title, a note, a comment).
void checkCell(lxw_error error, lxw_row_t row, lxw_col_t col)
{
    if (error != LXW_NO_ERROR)
        throw Error(fmt(tr("Ячейка %s: %s"), cellName(row, col), xlsxErrorText(error)));
}

// Each call adds a new format to the workbook.
lxw_format* textFormat(lxw_workbook* wb, double size)
{
    lxw_format* f = workbook_add_format(wb);
    format_set_font_size(f, size);
    format_set_align(f, LXW_ALIGN_LEFT);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    return f;
}

// Any alignment other than right or centre is written as left.
uint8_t horizontal(int alignment)
{
    switch (alignment) {
    case AlignRight:
        return LXW_ALIGN_RIGHT;
    case AlignCentre:
        return LXW_ALIGN_CENTER;
    default:
        return LXW_ALIGN_LEFT;
    }
}

}  // namespace

QString xlsxErrorText(int code)
{
    // The library's own texts are English; none of them reaches the user.
    switch (code) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return tr("Недостаточно памяти для записи книги.");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return tr("Не удалось создать файл книги.");
    case LXW_ERROR_CREATING_TMPFILE:
        return tr("Не удалось создать временный файл книги.");
    case LXW_ERROR_READING_TMPFILE:
        return tr("Ошибка чтения временного файла книги.");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return tr("Ошибка упаковки файла книги.");
    case LXW_ERROR_FEATURE_NOT_SUPPORTED:
        return tr("Возможность не поддерживается библиотекой записи книг.");
    case LXW_ERROR_NULL_PARAMETER_IGNORED:
    case LXW_ERROR_PARAMETER_VALIDATION:
        return tr("Недопустимый параметр записи книги.");
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
        return tr("Наименование листа длиннее 31 символа.");
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        return tr("Наименование листа содержит недопустимые символы.");
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
        return tr("Наименование листа не может начинаться или заканчиваться апострофом.");
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return tr("Лист с таким наименованием в книге уже есть.");
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
        return fmt(tr("Текст длиннее %d символов."), 32);
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
        return fmt(tr("Текст длиннее %d символов."), 128);
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
        return fmt(tr("Текст длиннее %d символов."), 255);
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return fmt(tr("Текст длиннее %d символов: ячейка книги не вмещает больше."), kCellMaxChars);
    case LXW_ERROR_SHARED_STRING_INDEX_NOT_FOUND:
        return tr("Внутренняя ошибка библиотеки записи книг.");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return tr("Строка или столбец вне пределов листа.");
    case LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED:
        return tr("Слишком длинная ссылка.");
    case LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED:
        return tr("Слишком много ссылок на листе.");
    case LXW_ERROR_IMAGE_DIMENSIONS:
        return tr("Не удалось определить размеры изображения.");
    default:
        // Codes without a text of their own still reach the user, with the number.
        return fmt(tr("Ошибка библиотеки записи книг (код %d)."), code);
    }
}

QString exportCreatedText(const QDateTime& time)
{
    // In the interface language, whatever locale the desktop runs under.
    return fmt(tr("Отчет построен: %s."), currentLocale().toString(time, QLocale::ShortFormat));
}

bool exportCellIsNumber(const QString& text, double* value)
{
    // -?(0|[1-9][0-9]{0,14})(\.[0-9]{1,15})?, checked by hand: a regular
    // expression per cell would be a good part of a long export's time.
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && text[i] == u'-')
        ++i;
    const qsizetype intStart = i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    const qsizetype intDigits = i - intStart;
    // Rejects "", "-", "007" and a whole part of 16 or more digits; "0" alone is accepted.
    if (intDigits == 0 || intDigits > 15 || (intDigits > 1 && text[intStart] == u'0'))
        return false;
    if (i < n) {
        if (text[i] != u'.')
            return false;
        const qsizetype fracStart = ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        // Rejects "1." (no fraction digits), "1.5x" (trailing text) and a fraction of more than 15
        // digits.
        if (i != n || i == fracStart || i - fracStart > 15)
            return false;
    }
    bool ok = false;
    // The C locale reads '.' as the decimal point, whatever locale the desktop uses.
    const double v = QLocale::c().toDouble(text, &ok);
    if (ok && value)
        *value = v;
    return ok;
}

size_t xlsxFirstDataRow(const XlsxExport& e)
{
    // Two rows for a top line (the line and an empty row), the title row and the info rows, then
    // an empty row and the heading. With a top line, notes and the time line this is 2 + 2 + 3 =
    // 7, so the heading is row 6.
    const size_t top = e.topLine.isEmpty() ? 0 : 2;
    const size_t info = (e.params.sheet.notes.trimmed().isEmpty() ? 0 : 1) + (e.params.sheet.showCreateTime ? 1 : 0);
    return top + info + 3;  // the heading row is the one before
}

void writeXlsxWorkbook(const QString& path, const XlsxExport& e)
{
    // Pointers into e.params.fields, which does not change during the call.
    std::vector<const ExportField*> fields;
    for (const ExportField& f : e.params.fields)
        if (f.exported)
            fields.push_back(&f);
    if (fields.empty())
        throw Error(tr("Не выбрано ни одного столбца для экспорта!"));
    const size_t firstData = xlsxFirstDataRow(e);
    // Checked before anything is created. With no top line and no info rows the first data row is
    // 3, leaving room for 1048573 data rows.
    if (firstData + e.rows > kSheetMaxRows)
        throw Error(fmt(tr("Лист книги вмещает не более %d строк, а для экспорта нужно %d. Экспортируйте "
                           "выделенные строки или сохраните список в файле CSV."),
                        static_cast<int64_t>(kSheetMaxRows), static_cast<int64_t>(firstData + e.rows)));

    const QFileInfo target(path);
    // The library keeps its row data in temporary files; they go to a
    // private folder that is removed with everything in it afterwards.
    QTemporaryDir work(target.absolutePath() + QStringLiteral("/.zircon-export-XXXXXX"));
    if (!work.isValid())
        throw Error(fmt(tr("Не удалось создать временную папку рядом с \"%s\"!"), target.absoluteFilePath()));
    const QByteArray tmpDir = QFile::encodeName(work.path());
    const QByteArray partial = QFile::encodeName(work.filePath(QStringLiteral("book.xlsx")));
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // tmpDir and work are declared before wb, so the workbook is freed before its temporary folder
    // and path bytes go away.
    options.tmpdir = const_cast<char*>(tmpDir.constData());
    std::unique_ptr<lxw_workbook, WorkbookClose> wb(workbook_new_opt(partial.constData(), &options));
    if (!wb)
        throw Error(fmt(tr("Не удалось создать книгу \"%s\"!"), target.absoluteFilePath()));

    const ExportSheet& s = e.params.sheet;
    const QString sheetName = cleanSheetName(s.sheetName);
    const QByteArray sheetBytes = utf8(sheetName);
    // An empty cleaned name passes null, and the library gives the sheet its default name.
    lxw_worksheet* ws = workbook_add_worksheet(wb.get(), sheetName.isEmpty() ? nullptr : sheetBytes.constData());
    if (!ws)
        throw Error(fmt(tr("Не удалось создать лист \"%s\"!"), sheetName));
    // Any other orientation leaves the library's default.
    if (s.orientation == 1)
        worksheet_set_portrait(ws);
    else if (s.orientation == 2)
        worksheet_set_landscape(ws);

    // For example a base size of 0 becomes 1, and 150 becomes 100.
    const double base = std::clamp(s.baseFontSize, 1, 100);
    std::vector<lxw_format*> columnFormats;
    for (size_t j = 0; j < fields.size(); ++j) {
        lxw_format* f = workbook_add_format(wb.get());
        format_set_font_size(f, base);
        format_set_align(f, horizontal(fields[j]->alignment));
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        columnFormats.push_back(f);
        // Each column gets its own format, also passed to every data cell of that column.
        check(worksheet_set_column(ws, static_cast<lxw_col_t>(j), static_cast<lxw_col_t>(j),
                                   readExportWidth(fields[j]->width), f));
    }

    // The lines above the heading, each in its row, in column A.
    const lxw_row_t top = e.topLine.isEmpty() ? 0 : 2;
    // Counts the notes row and the time line, 0 to 2 rows.
    const lxw_row_t info = static_cast<lxw_row_t>((s.notes.trimmed().isEmpty() ? 0 : 1) + (s.showCreateTime ? 1 : 0));
    if (!e.topLine.isEmpty()) {
        // Two points below the base, yet never below one.
        lxw_format* f = textFormat(wb.get(), std::max(1.0, base - 2));
        format_set_italic(f);
        checkCell(worksheet_write_string(ws, 0, 0, utf8(e.topLine).constData(), f), 0, 0);
    }
    {
        lxw_format* f = textFormat(wb.get(), base + 4);
        format_set_bold(f);
        // The title always takes the row after the top line's two rows, or row 0.
        checkCell(worksheet_write_string(ws, top, 0, utf8(s.title).constData(), f), top, 0);
    }
    if (!s.notes.trimmed().isEmpty()) {
        lxw_format* f = textFormat(wb.get(), base);
        format_set_bold(f);
        checkCell(worksheet_write_string(ws, top + 1, 0, utf8(s.notes).constData(), f), top + 1, 0);
    }
    if (s.showCreateTime) {
        lxw_format* f = textFormat(wb.get(), base);
        format_set_italic(f);
        // The time line is the last info row: top + 1 alone, or top + 2 after the notes.
        checkCell(worksheet_write_string(ws, top + info, 0, utf8(exportCreatedText(e.created)).constData(), f), top + info,
                  0);
    }
    // One empty row lies between the info rows and the heading, matching the + 3 of
    // xlsxFirstDataRow.
    const lxw_row_t heading = top + info + 2;
    {
        lxw_format* f = workbook_add_format(wb.get());
        format_set_font_size(f, base);
        format_set_border(f, LXW_BORDER_MEDIUM);
        format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        format_set_text_wrap(f);
        for (size_t j = 0; j < fields.size(); ++j) {
            const lxw_col_t col = static_cast<lxw_col_t>(j);
            checkCell(worksheet_write_string(ws, heading, col, utf8(fields[j]->caption).constData(), f), heading, col);
        }
    }

    // Data rows follow the heading; in constant-memory mode the library needs rows written in
    // rising order, which this layout keeps.
    for (size_t r = 0; r < e.rows; ++r) {
        const lxw_row_t row = static_cast<lxw_row_t>(firstData + r);
        for (size_t j = 0; j < fields.size(); ++j) {
            const QString text = e.cell(r, fields[j]->id);
            // An empty text writes no cell at all, so the cell carries no format either.
            if (text.isEmpty())
                continue;
            const lxw_col_t col = static_cast<lxw_col_t>(j);
            double number = 0;
            if (exportCellIsNumber(text, &number))
                checkCell(worksheet_write_number(ws, row, col, number, columnFormats[j]), row, col);
            else
                checkCell(worksheet_write_string(ws, row, col, utf8(text).constData(), columnFormats[j]), row, col);
        }
        // With 2500 rows the callback is called at 1024, 2048 and 2500. A false result throws with
        // the book still open, so the deleter frees it and the temporary folder goes, leaving the
        // target untouched.
        if (e.progress && ((r + 1) % 1024 == 0 || r + 1 == e.rows) && !e.progress(r + 1, e.rows))
            throw Error(tr("Экспорт прерван."));
    }

    // workbook_close both writes and frees the book, so the pointer is released first and the
    // deleter cannot close it a second time; an error is still thrown through check.
    check(workbook_close(wb.release()));
    // The finished book takes the name in one step, over an older one.
    const QByteArray final = QFile::encodeName(target.absoluteFilePath());
    // The target is touched only here, once the whole book exists in the temporary folder.
    if (std::rename(partial.constData(), final.constData()) != 0)
        throw Error(fmt(tr("Не удалось записать файл \"%s\"!"), target.absoluteFilePath()));
}

}  // namespace zircon
