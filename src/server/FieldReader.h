#pragma once
// Reads the fields of one request with their bounds. Every failure is a
// RequestError whose message (UTF-8) goes back to the program in the
// "<error>" element, so the user sees why the catalogue refused.
#include "server/FormFields.h"

#include <QtGlobal>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zircon::server {

class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FieldReader {
public:
    explicit FieldReader(const FormFields& form) : m_form(form) {}

    bool has(std::string_view name) const { return m_form.find(name) != nullptr; }
    // A decimal integer within lo..hi; a missing field is an error.
    std::int64_t integer(std::string_view name, std::int64_t lo, std::int64_t hi) const;
    // "1" or "0" (a missing field reads as 0).
    bool flag(std::string_view name) const;

    enum class Escaping { None, Backslash };
    // Where the text goes back: inside Base64, or as the element's own text,
    // which must not hold "<" or ">".
    enum class Reply { Base64, Plain };
    // Valid UTF-8 without NUL, at most maxChars characters; a missing field
    // reads as empty.
    std::string text(std::string_view name, Escaping escaping, Reply reply, qsizetype maxChars) const;
    // The field as sent: Base64 of bytes that are escaped text (the systems'
    // combination lists).
    std::string base64EscapedText(std::string_view name, qsizetype maxChars) const;

    static void checkText(std::string_view name, const std::string& text, Reply reply, qsizetype maxChars);

private:
    const FormFields& m_form;
};

}  // namespace zircon::server
