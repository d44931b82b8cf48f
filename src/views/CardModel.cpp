/*
 * Turns the draw archive into card rows, newest draw first, and answers the grid's per-cell
 * questions from them. Each row keeps its draw number, its extra number and a bitset of its main
 * numbers. Row 0 and column 0 are headers, so data row r reads m_rows[r - 1]. cellText, filled and
 * cellColour reach the rows through row(), which gives null outside the data rows, and
 * filterValues walks the filled cells of a selection.
 */
#include "views/CardModel.h"

namespace zircon {

void CardModel::rebuild(const TDrawsArray& draws)
{
    // assign resets every row, so bits from an earlier build do not survive.
    m_rows.assign(draws.size(), Row{});
    const size_t d = draws.size();
    for (size_t i = 0; i < d; ++i) {
        // The index is reversed: with 3 draws, i = 0 reads draws[2], the newest, so row 1 is the
        // newest draw.
        const TDraw& draw = draws[d - 1 - i];
        Row& r = m_rows[i];
        r.number = draw.number;
        r.extra = draw.extra;
        // Numbers outside 1..kMainMax are skipped and leave their bit clear.
        for (uint8_t n : draw.nums)
            if (n >= 1 && n <= kMainMax)
                r.hits.set(n);
    }
}

const CardModel::Row* CardModel::row(int r) const
{
    if (r < 1 || r > static_cast<int>(m_rows.size()))
        return nullptr;
    return &m_rows[static_cast<size_t>(r - 1)];
}

QString CardModel::cellText(int column, int r) const
{
    if (column < 0 || column >= kColumns)
        return {};
    if (r == 0) {
        if (column == 0)
            return {};
        return column == kExtraColumn ? QStringLiteral("E") : QString::number(column);
    }
    const Row* data = row(r);
    if (!data)
        return {};
    if (column == 0)
        return QString::number(data->number);
    if (column == kExtraColumn)
        return QString::number(data->extra);
    // Bit `column` is the number itself, so column 5 shows "5" only when the draw holds 5.
    return data->hits.test(static_cast<size_t>(column)) ? QString::number(column) : QString();
}

bool CardModel::filled(int column, int r) const
{
    // Column 0 and the extra column are never filled, which keeps them out of the neighbour checks
    // and the filter values.
    if (column < 1 || column > kMainMax)
        return false;
    const Row* data = row(r);
    // row() is null for row 0 and past the last draw, so neighbours beyond the data rows count as
    // empty.
    return data && data->hits.test(static_cast<size_t>(column));
}

CardCellColour CardModel::cellColour(int column, int r, const CardColourOptions& options) const
{
    if (r <= 0 || column <= 0)
        return CardCellColour::Header;
    // The extra column stays plain whatever the options say.
    if (column >= kExtraColumn)
        return CardCellColour::Plain;
    const CardCellColour base = options.channels ? CardCellColour::Channel : CardCellColour::Plain;
    if (!options.sequences || !filled(column, r))
        return base;
    // The neighbour rows hold the draws just after (r - 1) and just before (r + 1).
    const bool vertical = filled(column, r - 1) || filled(column, r + 1);
    // Column 70 holds the extra number and never counts as a neighbour.
    const bool horizontal = filled(column - 1, r) || filled(column + 1, r);
    // Example: 12 in row 3, with 12 also in row 2 and 13 in row 3, gives Yellow.
    if (vertical && horizontal)
        return CardCellColour::Yellow;
    if (vertical)
        return CardCellColour::Lime;
    if (horizontal)
        return CardCellColour::Aqua;
    return base;
}

ViewFilterValues CardModel::filterValues(const CellRect& rect) const
{
    ViewFilterValues result;
    if (!rect.valid())
        return result;
    // Starting at 1 and stopping at kMainMax skips column 0 and the extra column; a top of 0 adds
    // nothing, since filled is false there.
    for (int c = rect.left < 1 ? 1 : rect.left; c <= rect.right && c <= kMainMax; ++c)
        for (int r = rect.top; r <= rect.bottom; ++r)
            if (filled(c, r))
                result.add(c, QString::number(c));
    return result;
}

}  // namespace zircon
