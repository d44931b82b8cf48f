/*
 * Turns SqlRow's text columns into numbers and gives engines a shortcut for one-integer queries,
 * where NULL or no row means no value.
 */
#include "server/SqlEngine.h"

#include <charconv>
#include <cstdlib>

namespace zircon::server {

std::int64_t SqlRow::integer(size_t column) const
{
    const auto& v = m_values.at(column);
    if (!v)
        return 0;
    std::int64_t n = 0;
    // The whole text must be a decimal, so "12x", an empty text or a value beyond 64 bits throws
    // DatabaseError rather than giving a partial number.
    const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
    if (ec != std::errc() || end != v->data() + v->size())
        throw DatabaseError("not an integer in column " + std::to_string(column) + ": " + *v);
    return n;
}

double SqlRow::real(size_t column) const
{
    const auto& v = m_values.at(column);
    return v ? std::strtod(v->c_str(), nullptr) : 0.0;
}

std::optional<std::int64_t> SqlEngine::queryInteger(std::string_view sql, const SqlParams& params)
{
    const auto rows = query(sql, params);
    // A non-NULL text that is not an integer still throws from integer().
    if (rows.empty() || rows[0].size() == 0 || rows[0].isNull(0))
        return std::nullopt;
    return rows[0].integer(0);
}

}  // namespace zircon::server
