#pragma once
// The card of all draws: one row per draw of the whole archive (newest first,
// the draws offset ignored), one column per main number, the cell filled
// where the draw holds that number, and the colour class of every cell. The
// grid widget only paints what this model answers, row by row on demand, so
// an archive of any size builds in one pass over the draws.
#include <QString>

#include <algorithm>
#include <bitset>
#include <vector>

#include "core/Lottery.h"
#include "core/Types.h"
#include "views/ViewFilterValues.h"

namespace zircon {

// How a cell is painted (the selection highlight is the widget's own).
enum class CardCellColour {
    Header,   // row 0 and column 0
    Plain,    // the grid's default background
    Channel,  // the channel colour of the column's number
    Lime,     // the number also fell in the draw just before or just after
    Aqua,     // a neighbouring number fell in the same draw
    Yellow,   // both of the above
};

struct CardColourOptions {
    bool channels = true;   // "ColorCard"
    bool sequences = true;  // "ColorCardSequences"
};

class CardModel {
public:
    static constexpr int kColumns = kMainMax + 2;  // draw number, 1..69, extra number
    static constexpr int kExtraColumn = kMainMax + 1;

    // Builds the rows from the archive (oldest first): row 1 is the newest draw.
    void rebuild(const TDrawsArray& draws);

    // Data rows plus the header row; at least 2 even for an empty archive.
    int rowCount() const { return std::max(2, drawCount() + 1); }
    // Draws shown; 0 for an empty archive (whose one data row is empty).
    int drawCount() const { return static_cast<int>(m_rows.size()); }

    // The cell's text: headers "", "1".."69", "E"; data cells the draw number,
    // the column's number when the draw holds it, the extra number.
    QString cellText(int column, int row) const;
    // Whether a main-number cell holds its number.
    bool filled(int column, int row) const;
    CardCellColour cellColour(int column, int row, const CardColourOptions& options) const;

    // The filter actions need a selection wholly inside the main-number columns.
    static bool filterableColumns(int left, int right) { return left >= 1 && right < kExtraColumn; }
    // The values of the filled cells of the rectangle, column by column left
    // to right and top to bottom within a column. Cells outside the
    // main-number columns give nothing.
    ViewFilterValues filterValues(const CellRect& rect) const;

private:
    struct Row {
        int32_t number = 0;
        uint8_t extra = 0;
        std::bitset<kMainMax + 2> hits;  // bit n: main number n was drawn
    };
    const Row* row(int r) const;

    std::vector<Row> m_rows;  // m_rows[r - 1] is data row r
};

}  // namespace zircon
