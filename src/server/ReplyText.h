#pragma once
// Builds an answer as the program reads it: one "<result>" element holding
// "<row>" elements, each holding named elements. Plain texts are written so
// that the program's reading gives them back exactly: a value with blanks at
// an end or a leading double quote goes inside double quotes with its own
// quotes doubled. Texts that could close an element early never get here
// (the request fields that feed them refuse "<" and ">").
#include <cstdint>
#include <string>
#include <string_view>

namespace zircon::server {

class ReplyText {
public:
    void beginRow();
    void endRow();
    void add(std::string_view name, std::string_view text);
    void add(std::string_view name, std::int64_t value);
    void addReal(std::string_view name, double value);
    // Base64 of the UTF-8 bytes, for the titles, descriptions and lists.
    void addBase64(std::string_view name, std::string_view utf8);
    // "yyyy-mm-dd hh:mm:ss" in universal time; empty for 0 (never).
    void addTime(std::string_view name, std::int64_t unixSeconds);

    std::string finish() const { return "<result>" + m_body + "</result>"; }

    // A whole answer of one row whose "<error>" holds the message (UTF-8).
    static std::string error(std::string_view message);

    static std::string formatTime(std::int64_t unixSeconds);

private:
    void element(std::string_view name, std::string_view raw);
    std::string m_body;
};

}  // namespace zircon::server
