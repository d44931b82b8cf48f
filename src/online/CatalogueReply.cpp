/*
 * Reads the catalogue service's tagged text answers and shapes the text and dates sent back to it.
 * readCatalogueAnswer caps the size, cuts out the "<result>" span and splits it at each "</row>"
 * into CatalogueRow objects. Each row keeps only its raw text and searches it again on every call,
 * so value finds the first matching element anywhere in the row, and every typed reader is built
 * on value.
 */
#include "online/CatalogueReply.h"

#include <QTimeZone>

#include "core/Error.h"
#include "core/Format.h"
#include "core/HttpClient.h"
#include "core/Tr.h"

namespace zircon {
namespace {

QString openTag(const QString& tag)
{
    return u'<' + tag + u'>';
}

QString closeTag(const QString& tag)
{
    return QStringLiteral("</") + tag + u'>';
}

// Quotes are removed only when both ends carry one after trimming: the text "a""b" in quotes
// becomes a"b, while a lone quote character stays as it is.
QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) {
        value = value.mid(1, value.size() - 2);
        value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return value;
}

}  // namespace

bool CatalogueRow::startsWith(const QString& tag) const
{
    return m_text.trimmed().startsWith(openTag(tag), Qt::CaseInsensitive);
}

QString CatalogueRow::value(const QString& tag) const
{
    const QString open = openTag(tag);
    // The search ignores case and takes the first occurrence, so a tag inside another element's
    // value is found there too. For "<id> 12 </id>", start is 0, from is 4, end is 8, and the
    // value is "12" after trimming.
    const qsizetype start = m_text.indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    const QString close = closeTag(tag);
    const qsizetype from = start + open.size();
    const qsizetype end = m_text.indexOf(close, from, Qt::CaseInsensitive);
    if (end < 0)
        throw Error(fmt(zircon::tr("Не удалось найти пару идентификаторов \"%1:s\" - \"%2:s\" в тексте\r\r[%0:s]!"),
                        HttpClient::answerExcerpt(m_text), open, close));
    return unquoted(m_text.mid(from, end - from));
}

std::optional<int> CatalogueRow::intValue(const QString& tag) const
{
    bool ok = false;
    // value itself may throw on an unclosed element; only a missing or non-numeric value reaches
    // the nullopt branch.
    const int v = value(tag).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

double CatalogueRow::realOr(const QString& tag, double fallback) const
{
    bool ok = false;
    const double v = value(tag).toDouble(&ok);
    return ok ? v : fallback;
}

QString CatalogueRow::base64Text(const QString& tag) const
{
    return QString::fromUtf8(QByteArray::fromBase64(value(tag).toLatin1()));
}

QDateTime CatalogueRow::dateValue(const QString& tag) const
{
    const QString text = value(tag);
    // 19 is the length of "yyyy-MM-dd HH:mm:ss", so any other length is unset before parsing. A
    // value of all zero digits has that length but no valid month, so it fails isValid.
    if (text.size() != 19)
        return {};
    QDateTime parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid())
        return {};
    // The text is parsed as local wall time and then relabelled UTC, which keeps the same clock
    // fields instead of converting them.
    parsed.setTimeZone(QTimeZone::utc());
    return parsed;
}

std::vector<CatalogueRow> readCatalogueAnswer(const QByteArray& answer)
{
    if (answer.size() > kMaxCatalogueAnswer)
        throw Error(fmt(zircon::tr("Ответ сервера слишком велик (%d байт)."), answer.size()));
    const QString text = QString::fromUtf8(answer);
    const QString resultOpen = openTag(QStringLiteral("result"));
    const qsizetype start = text.indexOf(resultOpen, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    // The closing tag is searched from the opening one onwards, so a stray "</result>" before it
    // is ignored. Text outside the span is never read.
    const qsizetype end = text.indexOf(closeTag(QStringLiteral("result")), start, Qt::CaseInsensitive);
    if (end < 0)
        return {};
    QString rest = text.mid(start + resultOpen.size(), end - start - resultOpen.size());
    const QString rowOpen = openTag(QStringLiteral("row"));
    const QString rowClose = closeTag(QStringLiteral("row"));
    std::vector<CatalogueRow> rows;
    for (;;) {
        // Each pass cuts off everything up to and including the next "</row>"; text after the last
        // one is dropped.
        const qsizetype close = rest.indexOf(rowClose, 0, Qt::CaseInsensitive);
        if (close < 0)
            break;
        const QString piece = rest.left(close);
        rest.remove(0, close + rowClose.size());
        const qsizetype open = piece.indexOf(rowOpen, 0, Qt::CaseInsensitive);
        // Anything before "<row>" in a piece is discarded, and a piece with no "<row>" at all is
        // taken whole as the row.
        CatalogueRow row(open < 0 ? piece : piece.mid(open + rowOpen.size()));
        // One row's error aborts the whole answer, including the rows already collected.
        const QString error = row.value(QStringLiteral("error"));
        if (!error.isEmpty())
            throw Error(HttpClient::answerExcerpt(error));
        rows.push_back(std::move(row));
    }
    return rows;
}

QByteArray escapeCatalogueText(const QString& text)
{
    // The index b - 7 maps byte 9 to 't', so a tab becomes the two bytes backslash and 't'.
    static const char kLetters[] = "abtnvfr";  // bytes 7..13
    QByteArray out;
    // Escaping works on UTF-8 bytes. Every byte of a multi-byte character is 128 or above, so it
    // passes through unchanged.
    for (char c : text.toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 6) {
            out += '\\';
            out += char('0' + b);
        } else if (b <= 13) {
            out += '\\';
            out += kLetters[b - 7];
        } else if (b == 27) {
            out += "\\e";
        } else if (c == '"' || c == '\'' || c == '?' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

QString catalogueDateText(const QDateTime& utc)
{
    // An invalid date gives an empty string. A valid one is converted to UTC first, so a local
    // time is written shifted.
    return utc.isValid() ? utc.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

}  // namespace zircon
