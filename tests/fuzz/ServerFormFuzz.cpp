// A form post as the catalogue server reads it: the form encoding, the
// backslash escaping of the text fields and the bounded readers of the
// fields. A form read once reads the same after it is encoded again; an
// unescaped text escaped as the program escapes comes back the same; and a
// reader either refuses the field with a message for the program or gives a
// value within its bounds.
#include "fuzz/FuzzCheck.h"
#include "online/CatalogueReply.h"
#include "server/FieldEscape.h"
#include "server/FieldReader.h"
#include "server/FormFields.h"

#include <QStringDecoder>

#include <string>

using namespace zircon;
using namespace zircon::server;

namespace {

std::string percentEncoded(const std::string& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

// Whether the bytes are UTF-8 that reads back as itself through QString, the
// way the program's escaping takes a text: what the decoder lets through but
// does not read back (as the fuzzer found) cannot round-trip.
bool isUtf8(const std::string& bytes)
{
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QString::fromUtf8(raw).toUtf8() == raw;
}

void checkReaders(const FieldReader& reader, const std::string& name)
{
    try {
        const std::int64_t n = reader.integer(name, -5, 5);
        FUZZ_CHECK(n >= -5 && n <= 5);
    } catch (const RequestError& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }
    for (const auto reply : {FieldReader::Reply::Plain, FieldReader::Reply::Base64}) {
        try {
            const std::string text = reader.text(name, FieldReader::Escaping::Backslash, reply, 64);
            FUZZ_CHECK(isUtf8(text));
            FUZZ_CHECK(text.find('\0') == std::string::npos);
            FUZZ_CHECK(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size() <= 64);
            if (reply == FieldReader::Reply::Plain)
                FUZZ_CHECK(text.find_first_of("<>") == std::string::npos);
        } catch (const RequestError& e) {
            FUZZ_CHECK(*e.what() != '\0');
        }
    }
    try {
        const std::string list = reader.base64EscapedText(name, 1000);
        FUZZ_CHECK(isUtf8(list));
        FUZZ_CHECK(list.find('\0') == std::string::npos);
    } catch (const RequestError& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    const auto form = FormFields::parse(body);
    if (!form)
        return 0;

    // Round trip of the form encoding.
    std::string again;
    for (const auto& [name, value] : form->fields()) {
        if (!again.empty())
            again += '&';
        again += percentEncoded(name) + '=' + percentEncoded(value);
    }
    const auto reread = FormFields::parse(again);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(reread->fields() == form->fields());

    const FieldReader reader(*form);
    for (const auto& [name, value] : form->fields()) {
        // The program's escaping undone by the server's, byte for byte.
        const auto plain = unescapeField(value);
        if (plain && isUtf8(*plain)) {
            const QByteArray escaped =
                escapeCatalogueText(QString::fromUtf8(plain->data(), static_cast<qsizetype>(plain->size())));
            const auto back = unescapeField(std::string_view(escaped.constData(), static_cast<size_t>(escaped.size())));
            FUZZ_CHECK(back.has_value() && *back == *plain);
        }
        checkReaders(reader, name);
    }
    return 0;
}
