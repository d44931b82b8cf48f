/*
 * Reads and writes one draw's numbers as typed text. parseDrawNumbersText accepts the main numbers
 * followed by the extra, drawNumbersRule states the rule for the user, and drawNumbersText writes
 * a draw back in a form the parser accepts, with semicolons between the numbers.
 */
#include "core/DrawEntry.h"

#include "core/Tr.h"

#include <QRegularExpression>
#include <QStringList>

namespace zircon {

std::optional<DrawNumbers> parseDrawNumbersText(const QString& text)
{
    // Blanks separate too, as in a pasted line; a run of separators counts once.
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    // SkipEmptyParts drops leading and trailing separators, so " ;1;2" reads like "1;2".
    const QStringList trimmed = text.split(separators, Qt::SkipEmptyParts);
    if (trimmed.size() != kMainCount + 1)
        return std::nullopt;
    DrawNumbers result;
    for (int i = 0; i <= kMainCount; ++i) {
        bool ok = false;
        int v = trimmed[i].toInt(&ok);
        const int max = i < kMainCount ? kMainMax : kExtraMax;
        if (!ok || v < 1 || v > max)
            return std::nullopt;
        if (i < kMainCount) {
            // A main number equal to an earlier one refuses the whole text; the extra number may
            // repeat a main number.
            for (int j = 0; j < i; ++j)
                if (result.nums[static_cast<size_t>(j)] == v)
                    return std::nullopt;
            result.nums[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
        } else {
            result.extra = static_cast<uint8_t>(v);
        }
    }
    return result;
}

QString drawNumbersRule()
{
    return tr("Нужно шесть чисел: пять разных основных чисел от 1 до 69 и дополнительное число от 1 до 26, "
              "через точку с запятой, запятую или пробел.");
}

QString drawNumbersText(const TDraw& draw)
{
    QString text;
    for (uint8_t n : draw.nums)
        text += QString::number(n) + u';';
    text += QString::number(draw.extra);
    return text;
}

}  // namespace zircon
