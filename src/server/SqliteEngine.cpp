/*
 * Implements SqlEngine on one SqliteDb. The constructor sets up the journal, synchronisation and
 * foreign keys once per connection. query and execute both prepare through prepared, which binds
 * each value by its $N name, and then step the statement. query copies each row through columnText
 * into an SqlRow of texts. Statements live in a unique_ptr, so they are finalised even when fail
 * throws part way.
 */
#include "server/SqliteEngine.h"

#include <sqlite3.h>

#include <charconv>
#include <memory>
#include <type_traits>

namespace zircon::server {

namespace {

// The handle here always belongs to an opened SqliteDb, so the null case of SqliteDb's own fail is
// not needed.
[[noreturn]] void fail(sqlite3* db, const char* what)
{
    throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(db), sqlite3_extended_errcode(db),
                      sqlite3_system_errno(db));
}

struct Finalize {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Prepares and binds: parameter $N takes params[N - 1], wherever and however
// often the statement names it.
Statement prepared(sqlite3* db, std::string_view sql, const SqlParams& params)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        fail(db, "prepare");
    // Ownership is taken before binding, so a throwing bind still finalises the statement.
    Statement st(raw);
    for (size_t i = 0; i < params.size(); ++i) {
        std::string name = "$";
        name += std::to_string(i + 1);
        // Looking a parameter up by name lets "$2" appear several times under one index; index 0
        // means the SQL never names $N, so that value is skipped, e.g. "SELECT $2" with two values
        // binds only params[1].
        const int index = sqlite3_bind_parameter_index(raw, name.c_str());
        if (index == 0)
            continue;
        const int rc = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    return sqlite3_bind_null(raw, index);
                else if constexpr (std::is_same_v<T, std::int64_t>)
                    return sqlite3_bind_int64(raw, index, v);
                else if constexpr (std::is_same_v<T, std::string>)
                    return sqlite3_bind_text64(raw, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                else
                    return sqlite3_bind_blob64(raw, index, v.bytes.data(), v.bytes.size(), SQLITE_TRANSIENT);
            },
            params[i]);
        if (rc != SQLITE_OK)
            fail(db, "bind");
    }
    return st;
}

std::optional<std::string> columnText(sqlite3_stmt* st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_FLOAT: {
        // The shortest text that reads back as the same double, as
        // PostgreSQL writes its float8.
        char buffer[32];
        // Shortest round-trip text, e.g. 0.1 gives "0.1"; 32 characters hold any double.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, sqlite3_column_double(st, column));
        return std::string(buffer, end);
    }
    default: {
        // Integers come back as their decimal text, because reading an integer as a blob converts
        // it to text first.
        const void* data = sqlite3_column_blob(st, column);
        const int size = sqlite3_column_bytes(st, column);
        return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
    }
    }
}

}  // namespace

SqliteEngine::SqliteEngine(const std::string& path) : m_db(path)
{
    // WAL lets readers go on while one writer commits.
    m_db.exec("PRAGMA journal_mode=WAL");
    m_db.exec("PRAGMA synchronous=FULL");
    // SQLite leaves foreign keys off per connection unless told otherwise.
    m_db.exec("PRAGMA foreign_keys=ON");
}

std::vector<SqlRow> SqliteEngine::query(std::string_view sql, const SqlParams& params)
{
    Statement st = prepared(m_db.handle(), sql, params);
    std::vector<SqlRow> rows;
    for (;;) {
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE)
            return rows;
        if (rc != SQLITE_ROW)
            fail(m_db.handle(), "step");
        std::vector<std::optional<std::string>> values;
        const int columns = sqlite3_column_count(st.get());
        values.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            values.push_back(columnText(st.get(), c));
        rows.emplace_back(std::move(values));
    }
}

std::int64_t SqliteEngine::execute(std::string_view sql, const SqlParams& params)
{
    Statement st = prepared(m_db.handle(), sql, params);
    int rc;
    // Rows returned by a statement such as one with RETURNING are stepped through and dropped.
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(m_db.handle(), "step");
    // Counts the rows of this statement, the last one finished on the connection.
    return sqlite3_changes(m_db.handle());
}

}  // namespace zircon::server
