/*
 * Paints one grid cell itself instead of using the style's item drawing: the fill first, then the
 * text, with colours from the palette or from the model's background that initStyleOption copied
 * into the option.
 */
#include "ui/views/ViewGridDelegate.h"

#include <QPainter>

namespace zircon {

void ViewGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // A focused cell takes the highlight even when it is not selected, so the current cell stays
    // visible.
    const bool highlighted = (opt.state & QStyle::State_Selected) || (opt.state & QStyle::State_HasFocus);
    painter->save();
    if (highlighted)
        painter->fillRect(opt.rect, opt.palette.highlight());
    else if (opt.backgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(opt.rect, opt.backgroundBrush);
    painter->setPen(highlighted ? opt.palette.highlightedText().color() : opt.palette.text().color());
    painter->setFont(opt.font);
    painter->drawText(opt.rect.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, opt.text);
    // Restoring leaves the painter's pen and font unchanged for the next cell.
    painter->restore();
}

}  // namespace zircon
