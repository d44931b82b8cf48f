/*
 * Turns the text the draws service returns into draws by plain text matching, without a JSON
 * parser. parseDrawsAnswer cuts out the first "[...]" list, splits it into pieces at each "{", and
 * hands each piece to readPiece. readPiece finds the date and winning-numbers fields with
 * answerField. A piece missing a field, or holding numbers outside the lottery's ranges, is
 * counted as skipped instead of failing the answer; only a missing list or bracket throws.
 * drawsRangeQuery builds the request path that asks for a range of days.
 */
#include "core/DrawsAnswer.h"

#include <QDate>
#include <QStringList>

#include <bitset>

#include "core/DrawDate.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/HttpClient.h"
#include "core/Lottery.h"
#include "core/Tr.h"

namespace zircon {

namespace {

// Trims, then strips one pair of enclosing quotes and turns each doubled quote inside into one, so
// "\"a\"\"b\"" becomes a"b; text without both end quotes is only trimmed.
QString unquoted(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"')) {
        text = text.mid(1, text.size() - 2);
        text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return text;
}

// Returns the first non-space index at or after `at`, or text.size() when only spaces remain.
qsizetype skipSpaces(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at;
}

std::optional<TDraw> readPiece(QStringView piece)
{
    const std::optional<QString> dateText = answerField(piece, u"field_draw_date");
    const std::optional<QString> numbersText = answerField(piece, u"field_winning_numbers");
    if (!dateText || !numbersText)
        return std::nullopt;
    // Only the first ten characters are parsed, so a time part after the day is ignored; a
    // malformed date drops the whole piece.
    const QDate date = QDate::fromString(dateText->left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    const QStringList words = numbersText->split(u',');
    // At least five main numbers and the extra are needed; words after the sixth are ignored.
    if (words.size() < kMainCount + 1)
        return std::nullopt;
    TDraw draw;
    // Indexed by the number itself (1..kMainMax), so a repeated main number refuses the piece.
    std::bitset<kMainMax + 1> seen;
    for (int i = 0; i < kMainCount; ++i) {
        bool ok = false;
        const int n = words[i].trimmed().toInt(&ok);
        if (!ok || n < 1 || n > kMainMax || seen.test(static_cast<size_t>(n)))
            return std::nullopt;
        seen.set(static_cast<size_t>(n));
        draw.nums[static_cast<size_t>(i)] = static_cast<uint8_t>(n);
    }
    bool ok = false;
    const int extra = words[kMainCount].trimmed().toInt(&ok);
    if (!ok || extra < 1 || extra > kExtraMax)
        return std::nullopt;
    draw.extra = static_cast<uint8_t>(extra);
    draw.setDate(DrawDateText(date).toStdString());
    return draw;
}

}  // namespace

// `from` and `to` are days packed as yyyymmdd integers: /10000 gives the year, /100 % 100 the
// month and % 100 the day. With printf-style formatting, "%%20" becomes "%20", the URL-encoded
// space between the day and the time, so the range covers whole days.
QString drawsRangeQuery(int from, int to)
{
    return fmt(QString::fromLatin1(kDrawsServicePath)
                   + QStringLiteral("?_format=json&min=%.4d-%.2d-%.2d%%2000:00:00&max=%.4d-%.2d-%.2d%%2023:59:59"),
               from / 10000, from / 100 % 100, from % 100, to / 10000, to / 100 % 100, to % 100);
}

// Looks for the quoted name in any letter case and takes the first occurrence that is followed by
// a colon and a string value. An occurrence followed by a number or anything else is passed over,
// and the search goes on. The value ends at the next quote character. An opening quote with no
// closing one gives nullopt.
std::optional<QString> answerField(QStringView piece, QStringView name)
{
    const QString key = u'"' + name.toString() + u'"';
    for (qsizetype at = piece.indexOf(key, 0, Qt::CaseInsensitive); at >= 0;
         at = piece.indexOf(key, at + 1, Qt::CaseInsensitive)) {
        qsizetype p = skipSpaces(piece, at + key.size());
        if (p >= piece.size() || piece[p] != u':')
            continue;
        p = skipSpaces(piece, p + 1);
        if (p >= piece.size() || piece[p] != u'"')
            continue;
        const qsizetype end = piece.indexOf(u'"', p + 1);
        if (end < 0)
            return std::nullopt;
        return unquoted(piece.mid(p + 1, end - p - 1).toString());
    }
    return std::nullopt;
}

DrawsAnswer parseDrawsAnswer(const QString& text)
{
    // Only the first "[" and the first "]" after it count, so the draws must form one flat list.
    const qsizetype open = text.indexOf(u'[');
    if (open < 0)
        throw Error(fmt(tr("Ответ сервера не содержит списка тиражей:\r\r%s"), HttpClient::answerExcerpt(text)));
    const qsizetype close = text.indexOf(u']', open + 1);
    if (close < 0)
        throw Error(fmt(tr("Не удалось найти пару идентификаторов \"%1:s\" - \"%2:s\" в тексте\r\r[%0:s]!"),
                        HttpClient::answerExcerpt(text), QStringLiteral("["), QStringLiteral("]")));
    const QStringView list = QStringView(text).mid(open + 1, close - open - 1);
    DrawsAnswer answer;
    for (qsizetype start = list.indexOf(u'{'); start >= 0;) {
        const qsizetype next = list.indexOf(u'{', start + 1);
        // A piece runs from just after one "{" to just before the next, or to the end of the list
        // for the last one.
        const QStringView piece = list.mid(start + 1, next < 0 ? -1 : next - start - 1);
        if (std::optional<TDraw> draw = readPiece(piece))
            answer.draws.push_back(*draw);
        else
            ++answer.skipped;
        start = next;
    }
    return answer;
}

}  // namespace zircon
