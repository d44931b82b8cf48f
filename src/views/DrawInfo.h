#pragma once
// What the details dialog of one draw or one combination shows: the five
// numbers laid out as a number matrix, and a property list with the draw's
// number and date and the value of every listed graph statistic for the
// five numbers.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "core/Lottery.h"
#include "core/Types.h"

namespace zircon {

class TStatList;

// The number matrix: `columns` numbers a row, as many rows as 1..69 need.
class DrawInfoMatrix {
public:
    // Columns outside 1..69 are taken as the nearest limit.
    DrawInfoMatrix(const std::array<uint8_t, kMainCount>& numbers, int columns);

    int columns() const { return m_columns; }
    int rows() const { return (kMainMax + m_columns - 1) / m_columns; }
    // The number a cell stands for: row * columns + column + 1 (may pass 69
    // in the last row, where the cell has no number and no channel colour).
    int numberAt(int column, int row) const { return row * m_columns + column + 1; }
    // The cell's text: the number when the five numbers hold it, else "".
    QString cellText(int column, int row) const;

private:
    std::array<uint8_t, kMainCount> m_numbers;
    int m_columns;
};

struct DrawInfoProperty {
    QString name;   // column "Свойство"
    QString value;  // column "Значение"

    friend bool operator==(const DrawInfoProperty&, const DrawInfoProperty&) = default;
};

struct DrawInfoRequest {
    int drawNumber = -1;                        // -1 for a combination
    QString date;                               // "" for a combination
    std::array<uint8_t, kMainCount> numbers{};  // the five main numbers
    bool sorted = false;                        // the sorted-numbers option
    // The archive position the numbers stand at: a draw's own index, and for
    // a combination the position of the draw after the current one (archive
    // size minus the draws offset), so it is compared with the draws before it.
    int position = 0;
};

// "Номер тиража:" (for a draw number of 0 or more), "Дата тиража:" (for a
// date), then one row per registry item whose class is listed and has a
// graph, in registry order: the item's title and the value the five numbers
// give at the position, with the window ending at the draw before it.
std::vector<DrawInfoProperty> drawInfoProperties(const TStatList& registry, const DrawInfoRequest& request);

// The request of the draws list for the draw at this archive index.
DrawInfoRequest drawInfoForDraw(const TDrawsArray& draws, int index, bool sorted);
// The request of the combination list: the combination stands for the draw
// after the current one.
DrawInfoRequest drawInfoForComb(const TComb& comb, int archiveSize, int drawsOffset, bool sorted);

}  // namespace zircon
