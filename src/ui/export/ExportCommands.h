#pragma once
// The spreadsheet exports of the window's tables: the draws list, the
// combination list, the statistics table, the stakes grid and the rating
// list (the card and layout join as they arrive). Each runs the export dialog on what
// the table shows, in the order it shows it, and writes the workbook: opened
// at once from a private temporary folder, or saved where the user chooses.
#include <QString>

#include <functional>

class QAbstractItemView;
class QWidget;

namespace zircon {

class ActionSet;
class Host;
class Workspace;
struct ExportTable;

// What a list or grid of the window offers to the export: headings, widths
// and alignments of its columns and the texts of its cells, as shown.
// A grid's columns are left-aligned.
ExportTable exportTableOfView(QAbstractItemView* view, const QString& name, const QString& caption, bool grid);

class ExportCommands {
public:
    struct Views {
        QAbstractItemView* draws = nullptr;
        QAbstractItemView* combs = nullptr;
        QAbstractItemView* stats = nullptr;
        QAbstractItemView* stakes = nullptr;
        QAbstractItemView* ratings = nullptr;
    };

    ExportCommands(Workspace& ws, Host& host, QWidget* window, Views views);

    // DrawsXlsExport, CombsXlsExport, DrawsStatExportToExcel, StakesXlsExport,
    // RatingsXlsExport.
    void addTo(ActionSet& actions);
    static QStringList commandNames();

    // The export of one view; false when cancelled or failed (the failure
    // shown).
    bool exportView(QAbstractItemView* view, const QString& name, const QString& caption, bool grid);

    // How a finished book is opened (the desktop's handler); tests look
    // instead. The opener says whether a program took the book.
    static void setWorkbookOpener(std::function<bool(const QString& path)> opener);

    // What the user reads when no program opens the book just made at
    // `path`: where it lies, and the question whether to keep it elsewhere.
    static QString noSpreadsheetProgramText(const QString& path);
    static QString savedBookText(const QString& path);

private:
    // The book at `path` stays where it is, or is moved where the user says.
    void offerToKeep(const QString& path, const QString& caption);

    Workspace& m_ws;
    Host& m_host;
    QWidget* m_window;
    Views m_views;
};

}  // namespace zircon
