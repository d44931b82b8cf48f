/*
 * Checks that the applied-filters table model mirrors an AppliedFilters journal. The model has
 * three fixed headers and one row per recorded step, giving the step's source, its values and the
 * number of combinations left. A mark colour appears in the first column only, and every cell is
 * read-only. The model takes a snapshot of the journal only when refresh() is called, so every
 * change to the filters is followed by refresh() before the row count is read.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "ui/combs/AppliedFiltersModel.h"
#include "workbench/AppliedFilters.h"

namespace zircon {
namespace {

TEST(AppliedFiltersModelTest, ShowsTheStepsWithTheirMarks)
{
    AppliedFilters filters;
    // The model is built over an empty journal, so it starts with its headers and no rows.
    AppliedFiltersModel m(filters);
    ASSERT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Примененные фильтры"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Значения"));
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Комбинаций"));
    EXPECT_EQ(m.rowCount(), 0);

    filters.add(QStringLiteral("Числа"), QStringLiteral("1; 2"), 814385, FilterMark::Keep);
    filters.add(QStringLiteral("Последние тиражи"), QStringLiteral("10"), 814380, FilterMark::Delete);
    // An undo step records the count the list is back at, 814385 here. It shows as its own row
    // with empty values and the Undo mark.
    filters.addUndo(814385);
    EXPECT_EQ(m.rowCount(), 0) << "the model takes the rows when told";
    m.refresh();
    ASSERT_EQ(m.rowCount(), 3);

    struct Case {
        int row;
        const char* source;
        const char* values;
        const char* count;
        FilterMark mark;
    };
    // Rows follow the order in which the steps were added. The count column shows each step's
    // number as plain decimal text.
    const Case cases[] = {
        {0, "Числа", "1; 2", "814385", FilterMark::Keep},
        {1, "Последние тиражи", "10", "814380", FilterMark::Delete},
        {2, "Отмена последней операции", "", "814385", FilterMark::Undo},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.index(c.row, 0).data().toString(), QString::fromUtf8(c.source)) << c.row;
        EXPECT_EQ(m.index(c.row, 1).data().toString(), QString::fromUtf8(c.values)) << c.row;
        EXPECT_EQ(m.index(c.row, 2).data().toString(), QString::fromUtf8(c.count)) << c.row;
        EXPECT_EQ(m.index(c.row, 0).data(AppliedFiltersModel::MarkRole).toInt(), static_cast<int>(c.mark)) << c.row;
        // The colour returned for DecorationRole in column 0 must equal the model's static
        // markColour for that mark, so views and tests share one colour table.
        EXPECT_EQ(m.index(c.row, 0).data(Qt::DecorationRole).value<QColor>(), AppliedFiltersModel::markColour(c.mark));
        EXPECT_FALSE(m.index(c.row, 1).data(Qt::DecorationRole).isValid()) << "the sign stands before the source only";
        EXPECT_FALSE(m.flags(m.index(c.row, 0)) & Qt::ItemIsEditable) << "read-only";
    }
    // The three marks look different.
    EXPECT_NE(AppliedFiltersModel::markColour(FilterMark::Keep), AppliedFiltersModel::markColour(FilterMark::Delete));
    EXPECT_NE(AppliedFiltersModel::markColour(FilterMark::Delete), AppliedFiltersModel::markColour(FilterMark::Undo));
    EXPECT_NE(AppliedFiltersModel::markColour(FilterMark::Keep), AppliedFiltersModel::markColour(FilterMark::Undo));

    // Removing the last step and refreshing drops the undo row. Clearing then leaves no rows, and
    // an index past the end returns no data.
    filters.removeLast();
    m.refresh();
    EXPECT_EQ(m.rowCount(), 2);
    filters.clear();
    m.refresh();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(m.index(0, 0).data().isValid());
}

}  // namespace
}  // namespace zircon
