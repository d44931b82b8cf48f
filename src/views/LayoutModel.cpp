/*
 * Counts how often each main number fell in a window of draws and lays the counts out as a grid.
 * Rows are keyed by count and columns by the newest draw holding the number, both highest first,
 * and each cell lists its numbers. rebuild skips the work when its key matches the last build;
 * otherwise build makes the grid from the draws. cellText, marked and filterValues read the stored
 * grid, and layoutCellColour gives a data cell's background.
 */
#include "views/LayoutModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/DrawArchive.h"
#include "core/Error.h"
#include "core/Lottery.h"
#include "core/Tr.h"

namespace zircon {

std::vector<LayoutEntry> countLayoutNumbers(const TDrawsArray& draws, int current, int length)
{
    std::vector<LayoutEntry> entries;
    if (current < 0 || current >= static_cast<int>(draws.size()) || length < 1)
        return entries;
    const int first = std::max(0, current - length + 1);
    // Storing position + 1 lets 0 mean unseen: number 12 met as the third entry sets at[12] = 3.
    std::array<int, kMainMax + 1> at{};  // entry position + 1 of each number; 0 for none
    // Walking from newest to oldest sets each entry's lastDraw, on first meeting only, to the
    // newest draw holding the number.
    for (int i = current; i >= first; --i) {
        const TDraw& d = draws[static_cast<size_t>(i)];
        for (uint8_t n : d.nums) {
            if (n < 1 || n > kMainMax)
                continue;
            if (at[n] != 0) {
                ++entries[static_cast<size_t>(at[n] - 1)].count;
            } else {
                entries.push_back({n, 1, d.number});
                at[n] = static_cast<int>(entries.size());
            }
        }
    }
    return entries;
}

LayoutModel::LayoutModel()
{
    // Before any rebuild the model shows the empty 2 x 2 grid, and m_lastBuild keeps its -1
    // defaults.
    build({}, 0, 1);
}

bool LayoutModel::rebuild(const DrawArchive& archive, int length, bool force)
{
    const LayoutBuildKey key{archive.count(), archive.drawsOffset(), length};
    if (!force && key == m_lastBuild)
        return false;
    if (length < 1)
        throw Error(tr("Некорректная длина окна схемы: %1").arg(length));
    build(archive.draws(), archive.drawsOffset(), length);
    m_lastBuild = key;
    return true;
}

void LayoutModel::build(const TDrawsArray& draws, int drawsOffset, int length)
{
    // Example: 100 draws with offset 2 gives current index 97; an offset of 100 or more gives a
    // negative index, and nothing is counted.
    const int current = static_cast<int>(draws.size()) - 1 - drawsOffset;
    std::vector<LayoutEntry> entries = countLayoutNumbers(draws, current, length);

    std::array<bool, kMainMax + 1> following{};
    // With offset 0 the current draw is the last one, so no number is bracketed.
    if (drawsOffset > 0 && current >= 0 && current + 1 < static_cast<int>(draws.size()))
        for (uint8_t n : draws[static_cast<size_t>(current + 1)].nums)
            if (n >= 1 && n <= kMainMax)
                following[n] = true;

    std::vector<int32_t> counts;
    std::vector<int32_t> lastDraws;
    for (const LayoutEntry& e : entries) {
        counts.push_back(e.count);
        lastDraws.push_back(e.lastDraw);
    }
    for (std::vector<int32_t>* v : {&counts, &lastDraws}) {
        // Sorting descending and then removing duplicates gives distinct headers, highest first:
        // counts 3, 1, 3, 2 become 3, 2, 1.
        std::sort(v->begin(), v->end(), std::greater<>());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    // An empty layout still shows one empty data cell.
    if (counts.empty())
        counts.push_back(0);
    if (lastDraws.empty())
        lastDraws.push_back(0);

    std::vector<QString> cells(counts.size() * lastDraws.size());
    for (const LayoutEntry& e : entries) {
        // Each header value came from these entries, so find lands on a real row and column.
        const size_t row = static_cast<size_t>(std::find(counts.begin(), counts.end(), e.count) - counts.begin());
        const size_t col =
            static_cast<size_t>(std::find(lastDraws.begin(), lastDraws.end(), e.lastDraw) - lastDraws.begin());
        QString& cell = cells[row * lastDraws.size() + col];
        if (!cell.isEmpty())
            cell += QStringLiteral(", ");
        const QString text = QString::number(e.number);
        cell += following[e.number] ? QStringLiteral("[%1]").arg(text) : text;
    }
    m_entries = std::move(entries);
    m_counts = std::move(counts);
    m_lastDraws = std::move(lastDraws);
    m_cells = std::move(cells);
}

QString LayoutModel::cellText(int column, int row) const
{
    if (column < 0 || row < 0 || column >= columnCount() || row >= rowCount() || (column == 0 && row == 0))
        return {};
    // With no entries, the placeholder 0 headers show as blank.
    if (m_entries.empty())
        return {};
    if (row == 0)
        return QString::number(m_lastDraws[static_cast<size_t>(column - 1)]);
    if (column == 0)
        return QString::number(m_counts[static_cast<size_t>(row - 1)]);
    return m_cells[static_cast<size_t>(row - 1) * m_lastDraws.size() + static_cast<size_t>(column - 1)];
}

ViewFilterValues LayoutModel::filterValues(const CellRect& rect) const
{
    ViewFilterValues result;
    if (!rect.valid())
        return result;
    for (int c = std::max(1, rect.left); c <= rect.right && c < columnCount(); ++c)
        for (int r = std::max(1, rect.top); r <= rect.bottom && r < rowCount(); ++r) {
            const QString text = cellText(c, r);
            if (text.isEmpty())
                continue;
            // Example: "4, [17]" splits into "4" and " [17]", giving 4 and 17.
            for (QString piece : text.split(u',')) {
                piece.remove(u'[').remove(u']');
                piece = piece.trimmed();
                bool ok = false;
                const int v = piece.toInt(&ok);
                result.add(ok ? v : 0, piece);
            }
        }
    return result;
}

TRgb layoutCellColour(int column, int row, int columns, int rows, bool gradient, bool marked)
{
    if (marked)
        return {0x00, 0xFF, 0x00};
    if (gradient) {
        // Row and column are taken as fractions of the grid: with 10 rows, row 0 gives red 255 and
        // blue 100, and row 10 gives red 100 and blue 255.
        const double r = static_cast<double>(row) / std::max(1, rows);
        const double c = static_cast<double>(column) / std::max(1, columns);
        // nearbyint rounds a half to the even neighbour in the default mode.
        auto channel = [](double v) { return static_cast<uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0)); };
        return {channel(255.0 - 155.0 * r), channel(255.0 - 155.0 * c), channel(100.0 + 155.0 * r)};
    }
    // Bands of five: 1..5 is true, 6..10 false, 11..15 true, and so on up to 95; 0 and anything
    // above 95 are false. Example: column 3 with row 7 differ in band, so the cell is pink.
    auto band = [](int i) { return i >= 1 && i <= 95 && ((i - 1) / 5) % 2 == 0; };
    if (band(column) != band(row))
        return {0xFF, 0xEA, 0xEA};
    return {0xEA, 0xFF, 0xEA};
}

}  // namespace zircon
