/*
 * Turns stake records into the stakes grid's text: the column captions and widths, each cell's
 * text, a background colour for each stake kind and the status bar's stake count. A separator
 * record gives empty text in every column, and the draw-result columns stay blank until the stake
 * is checked.
 */
#include "shell/StakesColumns.h"

#include "core/Format.h"
#include "core/NumberText.h"
#include "core/Shema.h"
#include "core/Tr.h"

namespace zircon {

QStringList stakesColumnCaptions()
{
    return {tr("№ тиража"),   tr("Вид ставки"), tr("Моя ставка"), tr("Выборка"),    tr("Результаты тиража"),
            tr("Совпадений"), tr("Совпадения"), tr("Профит"),     tr("Комментарий")};
}

int stakesColumnWidth(int column)
{
    static constexpr int kWidths[StakesColumnCount] = {60, 60, 120, 60, 120, 60, 60, 60, 1000};
    // A column outside the table gets the width 60.
    return column >= 0 && column < StakesColumnCount ? kWidths[column] : 60;
}

QString stakeProfitText(TCurrency profit)
{
    // Profit is stored scaled by kCurrencyScale and shown in whole units with two decimals.
    return fmt(QStringLiteral("%.2f"), static_cast<double>(profit) / static_cast<double>(kCurrencyScale));
}

QString stakesCellText(const StakeRecord& r, int column)
{
    if (r.isSeparator())
        return {};
    switch (column) {
    case StakeColDraw:
        return QString::number(r.drawNumber);
    case StakeColKind:
        return StakeTypeName(static_cast<int>(r.kind));
    case StakeColNumbers:
        return ShemaText(r.numbers, QStringLiteral(";"));
    case StakeColListSize:
        return QString::number(r.listSize);
    case StakeColResult:
        // Result, match count and matched numbers appear only once checked; profit is shown even
        // for unchecked stakes.
        return r.checked ? CombText(r.drawNumbers) : QString();
    case StakeColMatches:
        return r.checked ? QString::number(r.matches()) : QString();
    case StakeColMatched:
        return r.checked ? ShemaText(r.matched, QStringLiteral(" ")) : QString();
    case StakeColProfit:
        return stakeProfitText(r.profit);
    case StakeColComment:
        return r.comment();
    default:
        return {};
    }
}

uint32_t stakeKindColour(StakeKind kind)
{
    switch (kind) {
    case StakeKind::Manual:
        return 0xEAFFEA;
    case StakeKind::Regular:
        return 0xFFEAEA;
    case StakeKind::Script:
        return 0xEAFFFF;
    case StakeKind::System:
        return 0xFCFDD9;
    case StakeKind::None:
        break;
    }
    // StakeKind::None and any value outside the listed kinds take the window colour.
    return kWindowColour;
}

QString stakesCountText(int stakes)
{
    return fmt(tr("Ставок: %d"), stakes);
}

}  // namespace zircon
