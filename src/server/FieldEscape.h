#pragma once
// The program escapes the bytes of its text fields with backslashes before
// the form encoding: 0..6 as "\0".."\6"; 7..13 and 27 as "\a" "\b" "\t" "\n"
// "\v" "\f" "\r" "\e"; the double quote, the apostrophe, the question mark
// and the backslash with a backslash before them.
#include <optional>
#include <string>
#include <string_view>

namespace zircon::server {

// The original bytes; nothing when a backslash is followed by a character
// the program never writes after one, or ends the text.
std::optional<std::string> unescapeField(std::string_view escaped);

}  // namespace zircon::server
