#pragma once
// One table of the window (or of the command-line program) exported to an
// .xlsx workbook: what the table offers (its headings, alignments, widths
// and cells), the parameters remembered for it, and the export itself.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/ExportParams.h"

namespace zircon {

class IniStore;
class Workspace;

struct ExportTable {
    QString form = QStringLiteral("FormMain");  // the owner's name, for the stored parameters
    QString name;                               // the table's name: "lvDraws", "sgStakes", ...
    QString caption;                            // the tab caption: title and sheet name
    QStringList headings;
    std::vector<int> pixelWidths;               // may be empty: 80 pixels each
    std::vector<int> alignments;                // may be empty: left
    size_t rows = 0;
    std::function<QString(size_t row, int column)> cell;
};

// The parameters an export starts from: the caption as title and sheet name,
// a field per heading, then what the settings file remembers for the table.
ExportParams initialExportParams(const ExportTable& table, IniStore& settings);

// Loads the parameters of an ".exp" file over `params` (file mode). Throws
// Error "Ошибка загрузки параметров экспорта из файла \"%s\"!" with the
// reason when the file cannot be read.
void loadExportParamsFile(const QString& path, const ExportTable& table, ExportParams& params);
// Writes them to an ".exp" file (atomically). Throws Error "Ошибка
// сохранения параметров экспорта в файле \"%s\"!" with the reason.
void saveExportParamsFile(const QString& path, const ExportTable& table, const ExportParams& params);

// Writes the rows (all, or the given ones in order) to the workbook at
// `path`. Throws Error "Ошибка экспорта данных в Microsoft Excel!\r%s" with
// the reason; nothing selected is refused with its own message.
void exportTableToXlsx(const ExportTable& table, const ExportParams& params, const QString& path,
                       const std::optional<std::vector<size_t>>& selectedRows = std::nullopt,
                       const std::function<bool(size_t, size_t)>& progress = {});

// The export's failure as the user sees it.
QString exportFailureText(const QString& reason);

}  // namespace zircon
