/*
 * Reverses the program's backslash escaping in one pass: ordinary bytes are copied, and each
 * two-character escape becomes one byte.
 */
#include "server/FieldEscape.h"

namespace zircon::server {

std::optional<std::string> unescapeField(std::string_view escaped)
{
    std::string out;
    out.reserve(escaped.size());
    for (size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end has nothing to escape, so the whole field is refused.
        if (++i >= escaped.size())
            return std::nullopt;
        const char e = escaped[i];
        switch (e) {
        case '0': case '1': case '2': case '3': case '4': case '5': case '6':
            // Each digit maps to its own byte, so "\3" becomes byte 3. "\7" falls to the default
            // and is refused, because byte 7 is written as "\a".
            out += static_cast<char>(e - '0');
            break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'v': out += '\v'; break;
        case 'f': out += '\f'; break;
        case 'r': out += '\r'; break;
        case 'e': out += '\x1b'; break;
        case '"': case '\'': case '?': case '\\':
            out += e;
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace zircon::server
