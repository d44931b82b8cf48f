#pragma once
// The cells of the week grid `sgWeek`: a row per day of the week (Monday
// first) and a column per main number, each the count of that number's
// draws on that day in the window (empty for none), on its heat colour. The
// numbers head the columns and the short day names the rows, as headers:
// they are no cells, so a selection holds numbers only.
#include <QAbstractTableModel>

namespace zircon {

class WeekCounts;

class WeekGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WeekGridModel(const WeekCounts& counts, QObject* parent = nullptr);

    // The counts changed: every cell repaints, the selection stays.
    void refresh();

    // The number of a column and the day of a row.
    static int numberOf(int column) { return column + 1; }
    static int dayOf(int row) { return row + 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const WeekCounts& m_counts;
};

}  // namespace zircon
