#pragma once
// Paints a cell of the card and layout grids the way those views are read:
// the model's background, or the highlight on a selected or focused cell,
// and the text centred across the cell 2 pixels below its top edge, without
// the item margins that would cut a two-digit number in an 18-pixel cell.
#include <QStyledItemDelegate>

namespace zircon {

class ViewGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace zircon
