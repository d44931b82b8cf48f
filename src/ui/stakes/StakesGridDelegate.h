#pragma once
// Draws the stakes grid's number columns ("Моя ставка", "Результаты тиража")
// number by number, 3 pixels apart, the matched numbers bold in blue (in a
// colour that stands out from the selection on a selected row); the other
// columns keep the margins of their alignment.
#include <QStyledItemDelegate>

namespace zircon {

class StakeCommands;

class StakesGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit StakesGridDelegate(StakeCommands& stakes, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The colour of a matched number on this background: blue where blue
    // reads (at least 3:1 contrast, enough for bold digits), else light
    // yellow or navy, whichever reads best.
    static QColor matchedNumberColour(const QColor& background);
    // The contrast of two colours by relative luminance, 1 .. 21.
    static double contrastRatio(const QColor& a, const QColor& b);

private:
    StakeCommands& m_stakes;
};

}  // namespace zircon
