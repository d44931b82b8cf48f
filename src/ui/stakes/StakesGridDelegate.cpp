/*
 * Paints the stakes grid. For real records, cells of the two number columns are drawn by hand;
 * every other cell goes to the base delegate, with the profit and comment cells inset by a margin.
 * A hand-drawn cell first gets the style's usual background and selection with the text removed.
 * The stake's or the draw's numbers are then drawn as a centred row, with matched ones bold in a
 * colour chosen by contrast against the cell's actual background. Records are read from the stake
 * store by row, not through the model's data.
 */
#include "ui/stakes/StakesGridDelegate.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/Shema.h"
#include "shell/StakeCommands.h"
#include "shell/StakesColumns.h"
#include "ui/stakes/StakesModel.h"

namespace zircon {
namespace {

constexpr int kNumberGap = 3;
constexpr int kMargin = 2;
constexpr double kReadableContrast = 3.0;

double luminance(const QColor& c)
{
    // Linearises each sRGB channel and weights it into relative luminance; white gives 1 and black
    // gives 0.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

StakesGridDelegate::StakesGridDelegate(StakeCommands& stakes, QObject* parent)
    : QStyledItemDelegate(parent), m_stakes(stakes)
{
}

double StakesGridDelegate::contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21; two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor StakesGridDelegate::matchedNumberColour(const QColor& background)
{
    // Order is preference: the first candidate reaching 3:1 is returned at once; if none does, the
    // one with the highest contrast wins, and a tie keeps the earlier one. On white, blue has
    // luminance 0.0722 and contrast 1.05 / 0.1222, about 8.6, so blue is chosen.
    const QColor candidates[] = {QColor(Qt::blue), QColor(255, 255, 128), QColor(0, 0, 128)};
    QColor best = candidates[0];
    for (const QColor& c : candidates) {
        if (contrastRatio(c, background) >= kReadableContrast)
            return c;
        if (contrastRatio(c, background) > contrastRatio(best, background))
            best = c;
    }
    return best;
}

void StakesGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int column = index.column();
    const auto* model = qobject_cast<const StakesModel*>(index.model());
    const bool numbers = column == StakeColNumbers || column == StakeColResult;
    // The model must itself be a StakesModel; any other model, and the blank row that stands for
    // an empty file, falls back to plain painting.
    if (!numbers || !model || index.row() >= model->records()) {
        QStyleOptionViewItem opt = option;
        if (column == StakeColProfit || column == StakeColComment)
            opt.rect.adjust(kMargin, 0, -kMargin, 0);
        QStyledItemDelegate::paint(painter, opt, index);
        return;
    }
    const StakeRecord r = m_stakes.record(index.row());
    // The background and selection as for any cell, without the text.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    // Separator rows, and the result cell of a stake not yet checked, keep only the background.
    if (r.isSeparator() || (column == StakeColResult && !r.checked))
        return;

    std::vector<int> values;
    // Stake numbers are read up to the scheme's size; for the draw, every entry of n is taken.
    if (column == StakeColNumbers)
        for (int i = 0; i < shemaSize(r.numbers); ++i)
            values.push_back(r.numbers.nums[static_cast<size_t>(i)]);
    else
        for (uint8_t v : r.drawNumbers.n)
            values.push_back(v);
    auto matched = [&](int v) {
        for (int i = 0; i < shemaSize(r.matched); ++i)
            if (r.matched.nums[static_cast<size_t>(i)] == v)
                return true;
        return false;
    };
    QFont normal = option.font;
    QFont bold = option.font;
    bold.setBold(true);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // The background to contrast with is the highlight on a selected row, otherwise the model's
    // background brush if one is set, otherwise the base colour.
    const QColor hitColour = matchedNumberColour(
        selected ? option.palette.color(QPalette::Highlight) : opt.backgroundBrush.style() != Qt::NoBrush
                                                                  ? opt.backgroundBrush.color()
                                                                  : option.palette.color(QPalette::Base));
    // The total width, gaps included, is measured first so the row can be centred: for example, 60
    // pixels of numbers in a 100-pixel cell start 20 pixels in. A row wider than the cell starts
    // at its left edge.
    int width = 0;
    for (size_t i = 0; i < values.size(); ++i)
        width += QFontMetrics(matched(values[i]) ? bold : normal).horizontalAdvance(QString::number(values[i]))
                 + (i > 0 ? kNumberGap : 0);
    int x = option.rect.left() + std::max(0, (option.rect.width() - width) / 2);
    // The painter is saved and restored so the font and pen set here do not carry over to other
    // cells.
    painter->save();
    for (int v : values) {
        const bool hit = matched(v);
        painter->setFont(hit ? bold : normal);
        painter->setPen(hit ? hitColour : text);
        const QString s = QString::number(v);
        const int w = QFontMetrics(painter->font()).horizontalAdvance(s);
        painter->drawText(QRect(x, option.rect.top(), w, option.rect.height()), Qt::AlignVCenter | Qt::AlignLeft, s);
        x += w + kNumberGap;
    }
    painter->restore();
}

}  // namespace zircon
