/*
 * Puts an event filter on each list that answers tooltip events itself. Over a cell it asks
 * cellTip, over a column caption headerTip, and it shows the result tied to that cell's or
 * section's rectangle. An empty answer hides any tip already shown. installItemTips reaches only
 * the lists that exist when it is called.
 */
#include "ui/widgets/ItemTips.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include "ui/widgets/ListCopy.h"

namespace zircon {
namespace {

// Shows the tips of one list: its cells and its column captions.
class TipFilter : public QObject {
public:
    // Parented to the list, the filter is deleted with it; one filter serves both the list's
    // viewport and its header's viewport.
    TipFilter(QAbstractItemView* list, QHeaderView* header) : QObject(list), m_list(list), m_header(header) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        QString tip;
        QRect area;
        if (watched == m_list->viewport()) {
            const QModelIndex index = m_list->indexAt(help->pos());
            tip = cellTip(*m_list, index);
            area = m_list->visualRect(index);
        } else if (m_header && watched == m_header->viewport()) {
            const int section = m_header->logicalIndexAt(help->pos());
            tip = headerTip(*m_header, section);
            area = QRect(m_header->sectionViewportPosition(section), 0, m_header->sectionSize(section),
                         m_header->height());
        } else {
            // A tooltip event on any other object is passed on unchanged.
            return false;
        }
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, static_cast<QWidget*>(watched), area);
        // The event is consumed, so the view's own tooltip handling does not also run.
        return true;
    }

private:
    QAbstractItemView* m_list;
    QHeaderView* m_header;
};

}  // namespace

QString cellTip(const QAbstractItemView& list, const QModelIndex& index)
{
    if (!index.isValid())
        return {};
    const QString own = index.data(Qt::ToolTipRole).toString();
    if (!own.isEmpty())
        return own;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return {};
    const QRect cell = list.visualRect(index);
    int needed = 0;
    if (QAbstractItemDelegate* delegate = list.itemDelegateForIndex(index)) {
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.widget = &list;
        option.rect = cell;
        // The delegate's size hint counts what it draws around the text; for example, a text
        // needing 60 pixels in a 40-pixel cell gets its whole text as the tip.
        needed = delegate->sizeHint(option, index).width();
    } else {
        needed = list.fontMetrics().horizontalAdvance(text);
    }
    return needed > cell.width() ? text : QString();
}

QString headerTip(const QHeaderView& header, int section)
{
    const QAbstractItemModel* model = header.model();
    if (!model || section < 0 || section >= header.count())
        return {};
    const QString caption = model->headerData(section, header.orientation(), Qt::DisplayRole).toString();
    const QString explanation = model->headerData(section, header.orientation(), Qt::ToolTipRole).toString();
    if (!explanation.isEmpty())
        return caption.isEmpty() ? explanation : caption + u'\n' + explanation;
    if (caption.isEmpty())
        return {};
    const QStyle* style = header.style();
    int needed = header.fontMetrics().horizontalAdvance(caption)
                 + 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    // A sort indicator on this section takes its own width plus one more margin from the caption's
    // room.
    if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
        needed += style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header)
                  + style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    return needed > header.sectionSize(section) ? caption : QString();
}

void installItemTips(QWidget* window)
{
    for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>()) {
        // Skips lists in other windows, and header views, which are lists themselves and get the
        // filter through their list.
        if (list->window() != window || qobject_cast<QHeaderView*>(list))
            continue;
        QHeaderView* header = columnHeader(*list);
        auto* filter = new TipFilter(list, header);
        list->viewport()->installEventFilter(filter);
        if (header)
            header->viewport()->installEventFilter(filter);
    }
}

}  // namespace zircon
