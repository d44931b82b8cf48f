/*
 * Appends named elements, row by row, to one body string, and finish wraps that body in
 * "<result>". Integers are written as decimals and reals with three decimals (4.5 as "4.500").
 * Times are written as UTC text and long texts as Base64. Plain texts are quoted only when the
 * program's reading would otherwise change them.
 */
#include "server/ReplyText.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace zircon::server {

namespace {

bool isBlank(char c)
{
    // Every byte up to and including a space counts as blank, control characters too; the bytes of
    // non-ASCII UTF-8 characters are above 127 and never count.
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

void ReplyText::beginRow()
{
    m_body += "<row>";
}

void ReplyText::endRow()
{
    m_body += "</row>";
}

void ReplyText::element(std::string_view name, std::string_view raw)
{
    m_body += '<';
    m_body += name;
    m_body += '>';
    m_body += raw;
    m_body += "</";
    m_body += name;
    m_body += '>';
}

void ReplyText::add(std::string_view name, std::string_view text)
{
    // Example: ` a"b` becomes `" a""b"`, while `a"b` goes as it is, since only a leading quote
    // forces quoting. An empty text goes unquoted.
    const bool quote = !text.empty() && (isBlank(text.front()) || isBlank(text.back()) || text.front() == '"');
    if (!quote) {
        element(name, text);
        return;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    element(name, quoted);
}

void ReplyText::add(std::string_view name, std::int64_t value)
{
    element(name, std::to_string(value));
}

void ReplyText::addReal(std::string_view name, double value)
{
    element(name, QByteArray::number(value, 'f', 3).toStdString());
}

void ReplyText::addBase64(std::string_view name, std::string_view utf8)
{
    element(name, QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size())).toBase64().toStdString());
}

void ReplyText::addTime(std::string_view name, std::int64_t unixSeconds)
{
    element(name, formatTime(unixSeconds));
}

std::string ReplyText::formatTime(std::int64_t unixSeconds)
{
    if (unixSeconds <= 0)
        return {};
    return QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

std::string ReplyText::error(std::string_view message)
{
    ReplyText reply;
    reply.beginRow();
    // An empty message is sent as "?", so the program always finds a non-empty error.
    reply.add("error", message.empty() ? std::string_view("?") : message);
    reply.endRow();
    return reply.finish();
}

}  // namespace zircon::server
