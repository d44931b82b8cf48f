#pragma once
// The fields of one form post (application/x-www-form-urlencoded), in the
// order they came, with the percent-encoding undone. The backslash escaping
// the client puts on its text fields is a second layer, undone by FieldReader.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zircon::server {

class FormFields {
public:
    // Nothing when the body is not a well-formed form (a broken "%xx").
    static std::optional<FormFields> parse(std::string_view body);

    // The first field of that name; null when it is absent.
    const std::string* find(std::string_view name) const;
    // Every field, in the order sent.
    const std::vector<std::pair<std::string, std::string>>& fields() const { return m_fields; }

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

}  // namespace zircon::server
