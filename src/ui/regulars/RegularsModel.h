#pragma once
// The virtual model of the regulars list `lvTables`: one row per regular,
// five columns, each cell composed on demand from the regular.
#include <QAbstractTableModel>

namespace zircon {

class RegularCommands;

class RegularsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RegularsModel(const RegularCommands& commands, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // After every change, load and save: a new count resets the rows (and
    // the selection); the same count repaints, keeping the selection.
    void refresh();

private:
    const RegularCommands& m_regularCommands;
    int m_rows = 0;
};

}  // namespace zircon
