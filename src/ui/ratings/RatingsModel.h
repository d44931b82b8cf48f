#pragma once
// The rows of the rating as the list `lvRatings` shows them, in the rating's
// own order: the eighteen columns, the two that say whether a row beats
// chance and the two that say it for a choice among all rows, the efficiency
// columns in the chosen display mode; each header's tooltip says how to read it.
#include <QAbstractTableModel>

#include <vector>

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
    // The adjusted p(3+) depend on every row: worked out once per change.
    void refreshAdjusted();

    Workspace& m_ws;
    int m_rows = 0;
    std::vector<double> m_adjusted;
};

}  // namespace zircon
