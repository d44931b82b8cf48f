/*
 * Reads one request's fields and checks them, throwing a RequestError with a translated message
 * that names the field. integer and flag parse decimals within bounds. text and base64EscapedText
 * first decode the field (unescaping it, or Base64 and then unescaping) and then run the shared
 * checkText. checkText demands valid UTF-8 without NUL, enforces a length limit, and refuses angle
 * brackets in plain replies.
 */
#include "server/FieldReader.h"

#include "core/Format.h"
#include "core/Tr.h"
#include "server/FieldEscape.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <charconv>

namespace zircon::server {

namespace {

[[noreturn]] void refuse(const char* pattern, std::string_view name)
{
    throw RequestError(fmt(tr(pattern), QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())))
                           .toStdString());
}

}  // namespace

std::int64_t FieldReader::integer(std::string_view name, std::int64_t lo, std::int64_t hi) const
{
    const std::string* raw = m_form.find(name);
    if (!raw)
        refuse(ZT("Поле \"%s\" не указано."), name);
    std::int64_t value = 0;
    const char* begin = raw->data();
    const char* end = begin + raw->size();
    // from_chars accepts a leading minus but no plus sign or spaces. Requiring ptr == end refuses
    // trailing bytes, so "12x" fails. With lo 1 and hi 5, "7" is refused.
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (raw->empty() || ec != std::errc() || ptr != end || value < lo || value > hi)
        refuse(ZT("Недопустимое значение поля \"%s\"."), name);
    return value;
}

bool FieldReader::flag(std::string_view name) const
{
    if (!m_form.find(name))
        return false;
    // A present flag must read exactly 0 or 1. "2" or "yes" is refused instead of being read as
    // false.
    return integer(name, 0, 1) == 1;
}

void FieldReader::checkText(std::string_view name, const std::string& text, Reply reply, qsizetype maxChars)
{
    // The decoder flags invalid sequences, but NUL is valid UTF-8, so NUL is searched for
    // separately on the next line.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (decoder.hasError() || text.find('\0') != std::string::npos)
        refuse(ZT("Недопустимое значение поля \"%s\"."), name);
    // The limit counts QString units, which are UTF-16. A character outside the Basic Multilingual
    // Plane therefore counts as two, so maxChars 3 refuses "abcd" and also "a" followed by two
    // emoji.
    if (decoded.size() > maxChars)
        throw RequestError(fmt(tr(ZT("Поле \"%s\" длиннее %d символов.")),
                               QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
                               static_cast<std::int64_t>(maxChars))
                               .toStdString());
    // Brackets only matter when the text is sent back as element text; Base64 replies carry them
    // encoded.
    if (reply == Reply::Plain && text.find_first_of("<>") != std::string::npos)
        refuse(ZT("Поле \"%s\" не может содержать символы \"<\" и \">\"."), name);
}

std::string FieldReader::text(std::string_view name, Escaping escaping, Reply reply, qsizetype maxChars) const
{
    const std::string* raw = m_form.find(name);
    if (!raw)
        return {};
    std::string value = *raw;
    if (escaping == Escaping::Backslash) {
        // Unescaping runs before checkText, so the checks see the real bytes. "\0" passes
        // unescaping as byte 0 and is then refused as a NUL.
        auto plain = unescapeField(value);
        if (!plain)
            refuse(ZT("Недопустимое значение поля \"%s\"."), name);
        value = std::move(*plain);
    }
    checkText(name, value, reply, maxChars);
    return value;
}

std::string FieldReader::base64EscapedText(std::string_view name, qsizetype maxChars) const
{
    const std::string* raw = m_form.find(name);
    if (!raw)
        return {};
    // With AbortOnBase64DecodingErrors, any invalid Base64 makes the result fail, instead of stray
    // characters being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(*raw),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        refuse(ZT("Недопустимое значение поля \"%s\"."), name);
    auto plain = unescapeField(std::string_view((*decoded).constData(), static_cast<size_t>((*decoded).size())));
    if (!plain)
        refuse(ZT("Недопустимое значение поля \"%s\"."), name);
    // The check uses Reply::Base64, so angle brackets are allowed in these lists.
    checkText(name, *plain, Reply::Base64, maxChars);
    return *plain;
}

}  // namespace zircon::server
