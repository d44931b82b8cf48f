#pragma once
// The card and layout views as tables: the view's header row is the grid's
// horizontal header, so table row i is view row i + 1, and each view paints
// its column 0 as a header column through its own backgrounds.
#include <QAbstractTableModel>
#include <QColor>

namespace zircon {

class ViewGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    // The view's size, its header row counted.
    virtual int viewRows() const = 0;
    virtual int viewColumns() const = 0;
    virtual QString cellText(int column, int row) const = 0;
    // The background of a cell below the header; an invalid colour leaves
    // the grid's own.
    virtual QColor cellBackground(int column, int row) const = 0;
    // Every cell repainted after a change of colours.
    void backgroundsChanged();
};

}  // namespace zircon
