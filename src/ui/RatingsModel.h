#pragma once
// The rows of the rating as the list `lvRatings` shows them, in the rating's
// own order: the eighteen columns and the two that say whether a row beats
// chance, the efficiency columns in the chosen display mode.
#include <QAbstractTableModel>

namespace zircon {

class Workspace;

class RatingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RatingsModel(Workspace& workspace, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // After every sort, save, recompute and change of display mode.
    void refresh();

private:
    Workspace& m_ws;
    int m_rows = 0;
};

}  // namespace zircon
