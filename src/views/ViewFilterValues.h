#pragma once
// The numbers a view's selected cells hand to a keep or delete filter: each
// value once, in the order the cells were walked, with the text the
// applied-filters list shows for the step.
#include <QString>
#include <QStringList>

#include <vector>

namespace zircon {

struct ViewFilterValues {
    std::vector<int> values;  // each number once, in walk order
    QStringList items;        // the cell text each value was first read from

    bool empty() const { return values.empty(); }
    // Adds the value unless it is already there; its text joins the description.
    void add(int value, const QString& text);
    // The items joined by "; ".
    QString description() const { return items.join(QStringLiteral("; ")); }
};

// A rectangle of selected grid cells, columns and rows counted from 0 with the
// header row and column included; an invalid rectangle (left > right or
// top > bottom) selects nothing.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool valid() const { return left <= right && top <= bottom; }
};

// The message of a view filter whose selection holds no value.
QString noFilterValuesText();

}  // namespace zircon
