/*
 * Parses a form-encoded body into name/value pairs kept in order, decoding '+' and percent
 * escapes. One bad escape refuses the whole body. find scans the pairs in order and returns the
 * first one with that name.
 */
#include "server/FormFields.h"

namespace zircon::server {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decodePart(std::string_view part)
{
    std::string out;
    out.reserve(part.size());
    for (size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Two hex digits must follow the '%'. For "%41", i is 0 and i+2 is 2, which is less
            // than the size 3; a trailing "%4" is refused.
            if (i + 2 >= part.size())
                return std::nullopt;
            const int hi = hexValue(part[i + 1]);
            const int lo = hexValue(part[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            // Example: "%3d" gives 3*16+13 = 61, which is '='.
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<FormFields> FormFields::parse(std::string_view body)
{
    FormFields form;
    size_t pos = 0;
    // Using <= lets the last segment be read even when no '&' ends it. An empty body makes one
    // pass with an empty pair, which is skipped.
    while (pos <= body.size()) {
        size_t end = body.find('&', pos);
        if (end == std::string_view::npos)
            end = body.size();
        const std::string_view pair = body.substr(pos, end - pos);
        // Empty segments, as in "a=1&&b=2" or after a trailing '&', add no field.
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            auto name = decodePart(pair.substr(0, eq));
            // A name without '=' gets an empty value, so "flag" becomes ("flag", "").
            auto value = decodePart(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
            if (!name || !value)
                return std::nullopt;
            // Duplicate names are all kept, but find only ever returns the first.
            form.m_fields.emplace_back(std::move(*name), std::move(*value));
        }
        pos = end + 1;
    }
    return form;
}

const std::string* FormFields::find(std::string_view name) const
{
    for (const auto& [key, value] : m_fields) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

}  // namespace zircon::server
