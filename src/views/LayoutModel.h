#pragma once
// The layout of number drops: the main numbers of the last N draws up to the
// current draw, arranged by how many of those draws hold them (rows) and by
// the newest draw that does (columns). Numbers of the draw that follows the
// current one are bracketed, so a look back with a draws offset shows which
// cells the next draw hit.
#include <QString>

#include <cstdint>
#include <vector>

#include "core/Grouping.h"
#include "core/Types.h"
#include "views/ViewFilterValues.h"

namespace zircon {

class DrawArchive;

struct LayoutEntry {
    uint8_t number = 0;    // the main number, 1..69
    int32_t count = 0;     // draws of the window that hold it
    int32_t lastDraw = 0;  // draw number of the newest such draw

    friend bool operator==(const LayoutEntry&, const LayoutEntry&) = default;
};

// Counts the main numbers of the draws from index `current` down to
// max(0, current - length + 1), in first-met order: newest draw first, and
// within a draw in the order the draw stores its numbers. Numbers outside
// 1..69 of a damaged record are skipped; a current index outside the archive
// counts nothing.
std::vector<LayoutEntry> countLayoutNumbers(const TDrawsArray& draws, int current, int length);

// The inputs a layout was built from; a rebuild without force is skipped
// while they stay the same.
struct LayoutBuildKey {
    int archiveSize = -1;
    int drawsOffset = -1;
    int length = -1;

    friend bool operator==(const LayoutBuildKey&, const LayoutBuildKey&) = default;
};

class LayoutModel {
public:
    LayoutModel();

    // Builds the layout of the `length` draws ending at the archive's current
    // draw, unless `force` is off and the archive size, the offset and the
    // length equal those of the last successful build. Returns whether it
    // built. A length below 1 throws Error and leaves the last build as it
    // was, to be tried again. The inputs are remembered only once the build
    // is complete, so a build that failed is retried by the next refresh.
    bool rebuild(const DrawArchive& archive, int length, bool force);
    // The same on the draws themselves (the following-draw set is the draw
    // after `current` when there is one and the offset is above 0).
    void build(const TDrawsArray& draws, int drawsOffset, int length);

    const std::vector<LayoutEntry>& entries() const { return m_entries; }
    const LayoutBuildKey& lastBuild() const { return m_lastBuild; }

    // Header row and column included: 2 x 2 when there are no entries.
    int rowCount() const { return static_cast<int>(m_counts.size()) + 1; }
    int columnCount() const { return static_cast<int>(m_lastDraws.size()) + 1; }
    // Row 0: the last-draw numbers, highest first; column 0: the counts,
    // highest first; other cells: the numbers of that count and last draw
    // joined by ", ", "[n]" for a number of the following draw.
    QString cellText(int column, int row) const;
    // A cell holding a number of the following draw.
    bool marked(int column, int row) const { return cellText(column, row).contains(u'['); }

    // The filter actions need a selection right of column 0 and left of
    // column 70.
    static bool filterableColumns(int left, int right) { return left >= 1 && right < 70; }
    // The values of the rectangle's cells, column by column and top to bottom
    // within a column; every piece of a cell's text between "," is read with
    // its brackets and blanks taken off (0 when it is not a number). Header
    // cells give nothing.
    ViewFilterValues filterValues(const CellRect& rect) const;

private:
    std::vector<LayoutEntry> m_entries;
    std::vector<int32_t> m_counts;     // row headers, descending
    std::vector<int32_t> m_lastDraws;  // column headers, descending
    std::vector<QString> m_cells;      // (row - 1) * columns + (column - 1)
    LayoutBuildKey m_lastBuild;
};

// The background of a layout data cell (the selection highlight is the
// widget's own): lime for a marked cell; with the gradient on a colour running
// with the row and the column across the grid of `rows` x `columns` cells;
// off, a chequer of 5 x 5 blocks in light pink and light green.
TRgb layoutCellColour(int column, int row, int columns, int rows, bool gradient, bool marked);

}  // namespace zircon
