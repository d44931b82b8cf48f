#pragma once
// The rows of the repeats list `lvRepeats`: "Тираж", "Совпадений", "Кол-во
// повторов" and "Список тиражей", read from the analysis on demand, so a
// deep analysis of thousands of rows is no thousands of widget items.
#include <QAbstractTableModel>

#include <vector>

#include "views/RepeatsAnalysis.h"

namespace zircon {

class RepeatsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColDraw, ColMatches, ColCount, ColDraws, ColumnCount };

    explicit RepeatsModel(QObject* parent = nullptr);

    void setRows(std::vector<RepeatsRow> rows);
    const std::vector<RepeatsRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<RepeatsRow> m_rows;
};

}  // namespace zircon
