#pragma once
// The grid of the card and layout pages: cells chosen in rectangles (a
// selection becomes a filter), read-only, rows of one fixed height without a
// row header, cells painted by ViewGridDelegate, and the page's commands in
// its pop-up menu.
#include <QTableView>

namespace zircon {

class ViewGrid : public QTableView {
    Q_OBJECT
public:
    // A grid named `name` over `model` with rows `rowHeight` pixels high.
    ViewGrid(const QString& name, QAbstractItemModel* model, int rowHeight, QWidget* parent = nullptr);
};

}  // namespace zircon
