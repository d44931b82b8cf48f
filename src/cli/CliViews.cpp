/*
 * Prints the archive's views on standard output: the card row by row, the layout with its
 * comparison lists, and the properties of one draw or of a typed combination. viewCommand picks
 * printCard or printLayout by the second word, and infoCommand reads either a draw number or a
 * --comb list. Options are read straight from the raw words with numberOption and textAfter.
 * setOffset moves the archive's draws offset before the layout, and before a combination's details
 * are computed. Errors in the words give exit code 2, and an offset or draw the archive rejects
 * gives 1.
 */
#include "cli/CliViews.h"

#include <algorithm>
#include <optional>

#include "cli/CliHost.h"
#include "core/Error.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "views/CardModel.h"
#include "views/DrawInfo.h"
#include "views/LayoutComparison.h"
#include "views/LayoutModel.h"

namespace zircon {
namespace {

// "--name VALUE" as a whole number; absent gives `def`, unreadable nullopt.
std::optional<int> numberOption(const QStringList& words, const QString& name, int def)
{
    const qsizetype at = words.indexOf(name);
    if (at < 0)
        return def;
    bool ok = false;
    const int v = at + 1 < words.size() ? words[at + 1].toInt(&ok) : 0;
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The word after `name`. It is empty when `name` is absent or is the last word.
QString textAfter(const QStringList& words, const QString& name)
{
    const qsizetype at = words.indexOf(name);
    return at >= 0 && at + 1 < words.size() ? words[at + 1] : QString();
}

bool setOffset(Workspace& ws, int offset)
{
    ws.archive().setDrawsOffset(offset);
    // The offset must be non-negative and must read back unchanged from the archive.
    if (offset >= 0 && ws.archive().drawsOffset() == offset)
        return true;
    printErr(tr("Смещение %1 выходит за пределы архива тиражей").arg(offset));
    return false;
}

const char* colourName(CardCellColour c)
{
    switch (c) {
    case CardCellColour::Channel:
        return "channel";
    case CardCellColour::Lime:
        return "lime";
    case CardCellColour::Yellow:
        return "yellow";
    case CardCellColour::Aqua:
        return "aqua";
    default:
        // Any colour not listed above prints as "plain".
        return "plain";
    }
}

// One line per card row: the draw number, the 69 cells ("." when empty, else
// the number and its colour class after ":") and the extra number.
int printCard(Workspace& ws, const QStringList& words)
{
    // The default -1 means no limit. A given --rows below 1 is refused, so -1 only ever comes from
    // an absent option.
    const std::optional<int> rows = numberOption(words, QStringLiteral("--rows"), -1);
    if (!rows || (words.contains(QStringLiteral("--rows")) && *rows < 1)) {
        printErr(tr("Некорректное число строк"));
        return 2;
    }
    CardModel card;
    card.rebuild(ws.archive().draws());
    // Both colourings stay on unless their --no- switch is present.
    const CardColourOptions options{!words.contains(QStringLiteral("--no-channels")),
                                    !words.contains(QStringLiteral("--no-sequences"))};
    // For example, with 120 draws, "--rows 10" prints 10 rows and "--rows 500" prints 120.
    const int last = *rows < 0 ? card.drawCount() : std::min(card.drawCount(), *rows);
    for (int r = 1; r <= last; ++r) {
        // Column 0 holds the draw number; columns 1..kMainMax hold the cells.
        QStringList cells{card.cellText(0, r)};
        for (int c = 1; c <= kMainMax; ++c)
            cells.append(card.filled(c, r)
                             ? card.cellText(c, r) + u':' + QString::fromLatin1(colourName(card.cellColour(c, r, options)))
                             : QStringLiteral("."));
        cells.append(card.cellText(CardModel::kExtraColumn, r));
        printOut(cells.join(u'\t'));
    }
    return 0;
}

// The layout grid, tab-separated row by row, then each comparison list after
// an empty line: its caption line and its rows, highest count first.
int printLayout(Workspace& ws, const QStringList& words)
{
    const std::optional<int> window = numberOption(words, QStringLiteral("--window"), 0);
    const std::optional<int> offset = numberOption(words, QStringLiteral("--offset"), 0);
    // The comparison lengths used when --compare is absent.
    LayoutComparisons::Lengths lengths{50, 100, 200, 300, 400};
    bool lengthsOk = true;
    if (words.contains(QStringLiteral("--compare"))) {
        // --compare must split into exactly kLists parts, each a whole number of at least 1. A
        // list with fewer parts, such as "50;100", is refused.
        const QStringList parts = textAfter(words, QStringLiteral("--compare")).split(u';');
        lengthsOk = parts.size() == LayoutComparisons::kLists;
        // lengthsOk is part of the loop condition, so the loop stops at the first bad part.
        for (int k = 0; lengthsOk && k < LayoutComparisons::kLists; ++k) {
            lengths[static_cast<size_t>(k)] = parts[k].trimmed().toInt(&lengthsOk);
            lengthsOk = lengthsOk && lengths[static_cast<size_t>(k)] >= 1;
        }
    }
    // --window defaults to 0, which fails the test below 1, so the option is in effect required.
    if (!window || *window < 1 || !offset || !lengthsOk) {
        printErr(tr("Использование: view layout --window N [--offset O] [--compare \"L1;L2;L3;L4;L5\"]"));
        return 2;
    }
    // setOffset has already printed the reason, so only the exit code is returned here.
    if (!setOffset(ws, *offset))
        return 1;
    LayoutModel layout;
    // The layout is built from the archive at the offset set just above.
    layout.rebuild(ws.archive(), *window, true);
    for (int r = 0; r < layout.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < layout.columnCount(); ++c)
            cells.append(layout.cellText(c, r));
        printOut(cells.join(u'\t'));
    }
    LayoutComparisons lists;
    lists.rebuild(ws.archive(), lengths, true);
    for (int k = 0; k < LayoutComparisons::kLists; ++k) {
        const LayoutComparison& list = lists.list(k);
        printOut(QString());
        printOut(tr("Кол-во") + u'\t' + list.caption);
        std::vector<LayoutComparisonRow> rows = list.rows;
        // stable_sort keeps the list's own order among rows with equal counts.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
        for (const LayoutComparisonRow& row : rows)
            printOut(QString::number(row.count) + u'\t' + row.numbers);
    }
    return 0;
}

}  // namespace

int viewCommand(Workspace& ws, const QStringList& words)
{
    if (words.size() >= 2 && words[1] == QStringLiteral("card"))
        return printCard(ws, words);
    if (words.size() >= 2 && words[1] == QStringLiteral("layout"))
        return printLayout(ws, words);
    printErr(tr("Использование: view card [--rows N] | view layout --window N [--offset O]"));
    return 2;
}

int infoCommand(Workspace& ws, const QStringList& words)
{
    const bool sorted = words.contains(QStringLiteral("--sorted"));
    DrawInfoRequest request;
    if (words.contains(QStringLiteral("--comb"))) {
        const std::optional<int> offset = numberOption(words, QStringLiteral("--offset"), 0);
        const QStringList parts = textAfter(words, QStringLiteral("--comb")).split(u';');
        TComb comb;
        // The list must have exactly kMainCount parts and a readable --offset before any number is
        // checked.
        bool ok = parts.size() == kMainCount && offset.has_value();
        for (int k = 0; ok && k < kMainCount; ++k) {
            const int n = parts[k].trimmed().toInt(&ok);
            ok = ok && n >= 1 && n <= kMainMax;
            comb.n[static_cast<size_t>(k)] = static_cast<uint8_t>(n);
        }
        // Every pair is compared, so "1;2;2;3;4" is refused as a repeated number.
        for (int a = 0; ok && a < kMainCount; ++a)
            for (int b = a + 1; b < kMainCount; ++b)
                ok = ok && comb.n[static_cast<size_t>(a)] != comb.n[static_cast<size_t>(b)];
        if (!ok) {
            printErr(tr("Некорректная комбинация: \"%1\"!").arg(textAfter(words, QStringLiteral("--comb"))));
            return 2;
        }
        if (!setOffset(ws, *offset))
            return 1;
        request = drawInfoForComb(comb, ws.archive().count(), ws.archive().drawsOffset(), sorted);
    } else {
        // The draw number is the second word.
        bool ok = words.size() >= 2;
        const int number = ok ? words[1].toInt(&ok) : 0;
        const int index = ok ? ws.archive().FindDraw(number) : -1;
        if (index < 0) {
            printErr(tr("Тираж \"%1\" не найден").arg(words.size() >= 2 ? words[1] : QString()));
            // Exit code 2 when the word is missing or not a number, 1 when it reads but the
            // archive has no such draw. For example, "info abc" gives 2 and a number absent from
            // the archive gives 1.
            return ok ? 1 : 2;
        }
        request = drawInfoForDraw(ws.archive().draws(), index, sorted);
    }
    // One "name TAB value" line per property of the draw or combination.
    for (const DrawInfoProperty& p : drawInfoProperties(ws.statList(), request))
        printOut(p.name + u'\t' + p.value);
    return 0;
}

}  // namespace zircon
