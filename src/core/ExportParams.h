#pragma once
// What a table export sends to the workbook besides the cells: the report's
// title, notes and sheet settings, and one field per column of the table
// (its heading, whether it is sent, its alignment and width). The
// parameters are remembered per table in the settings file (section
// "EXPORT_EXCEL_<FORM>.<TABLE>") and can be saved to and loaded from ".exp"
// parameter files of the same form.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zircon {

class IniFile;

enum ExportAlignment : int { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };
inline constexpr int kExportAlignmentCount = 3;
// "по левому краю", "по правому краю", "по центру"; "" outside them.
QString exportAlignmentName(int alignment);

struct ExportField {
    int32_t id = 0;        // the column of the source table, from 0
    QString caption;       // the heading written to the sheet
    bool exported = true;
    int alignment = AlignLeft;
    QString width;         // a decimal with two fraction digits
    QString physical;      // the column's heading as the table shows it: names the field in stored parameters

    friend bool operator==(const ExportField&, const ExportField&) = default;
};

struct ExportSheet {
    QString title;
    QString notes;
    bool showCreateTime = true;
    QString sheetName;
    int orientation = 0;   // 0 not set, 1 portrait, 2 landscape
    int baseFontSize = 8;  // 1..100
    bool remember = true;  // "Сохранить параметры экспорта в файле конфигурации"

    friend bool operator==(const ExportSheet&, const ExportSheet&) = default;
};

struct ExportParams {
    ExportSheet sheet;
    std::vector<ExportField> fields;

    friend bool operator==(const ExportParams&, const ExportParams&) = default;
};

// "EXPORT_EXCEL_%s.%s" with both names upper-cased.
QString exportSection(const QString& form, const QString& table);

// The fields of a table's columns: headings as captions and physical names,
// widths from the columns' pixel widths divided by 8; every column exported
// but those the table hides (a width of 0).
std::vector<ExportField> exportFieldsOf(const QStringList& headings, const std::vector<int>& pixelWidths,
                                        const std::vector<int>& alignments);

// Exported fields first, each group in its order (a stable partition).
void partitionExportFields(std::vector<ExportField>& fields);
// Swaps field `index` with its neighbour `delta` (-1 up, +1 down) and
// partitions again. Returns where the field stands afterwards (its old
// place when it cannot move).
int moveExportField(std::vector<ExportField>& fields, int index, int delta);

// A width as the field list keeps it: two fraction digits.
QString exportWidthText(double width);
// A width read tolerantly: digits and "-" kept, "." and "," both the
// decimal point, any other character ignored; 10 when that gives no number.
// Kept within 0..255, the widths a sheet column takes.
double readExportWidth(const QString& text);

// The sheet name as a sheet takes it: without " ' * ? :, with / and \ as
// "-", [ and ] as ( and ), at most 31 characters, trimmed.
QString cleanSheetName(const QString& name);

// The stored form of a field: "%d;%s;%s;%s;%d;%s" (id, physical name,
// caption, "-1" or "0", alignment, width). A ";" or "\" inside a text is
// written as "\;" or "\\", so captions holding them, and empty captions,
// read back whole.
QString exportItemText(const ExportField& field);

enum class ExportStore { Settings, File };

// Erases the section and writes the parameters into it (the settings file
// also gets "RestoreParameters").
void storeExportParams(IniFile& ini, const QString& section, const ExportParams& params, ExportStore store);

// Applies the stored parameters of the section to `params` (the table's
// current fields), as the export dialog loads them: nothing when the section
// is missing; in settings mode only when "RestoreParameters" (default: the
// current remember flag) is on. The title and notes replace only blank ones
// in settings mode. Each "Item_%d" names a field by id and physical name and
// moves it to that place with its caption, flag, alignment and width; items
// that do not read, or name no field of the table, are passed over (older
// values, written without escapes, read as before). The fields are
// partitioned afterwards. Returns whether the section was applied.
bool loadExportParams(const IniFile& ini, const QString& section, ExportParams& params, ExportStore store);

}  // namespace zircon
