/*
 * Builds the captions and cell texts of the combination list: a position column counted from one,
 * the five numbers and their sum. Any other column gives empty text.
 */
#include "shell/CombsColumns.h"

#include "core/Tr.h"

namespace zircon {

QStringList combsColumnCaptions()
{
    QStringList captions{tr("№ п.п.")};
    for (int i = 1; i <= 5; ++i)
        captions.append(QString::number(i));
    captions.append(QStringLiteral("S"));
    return captions;
}

QString combsCellText(const TComb& comb, size_t row, int column)
{
    if (column == CombColIndex)
        return QString::number(row + 1);
    if (column >= CombColN1 && column <= CombColN5)
        return QString::number(comb.n[static_cast<size_t>(column - CombColN1)]);
    // Numbers 3, 7, 12, 20 and 33 give the text "75".
    if (column == CombColSum) {
        int sum = 0;
        for (uint8_t n : comb.n)
            sum += n;
        return QString::number(sum);
    }
    return {};
}

}  // namespace zircon
