#pragma once
// What the catalogue asks of a database engine: statements with numbered
// parameters ($1, $2, ... in both engines), rows of text back, and
// transactions. SQLite and PostgreSQL agree on most of the catalogue's SQL
// (RETURNING, ON CONFLICT ... DO UPDATE, CAST ... AS DOUBLE PRECISION); where
// they differ (identity columns, the order of insertion) the store asks the
// engine's flavour.
#include "server/DatabaseError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zircon::server {

// Bytes that are not text (the salt of the owner keys).
struct SqlBytes {
    std::string bytes;
};

using SqlValue = std::variant<std::monostate, std::int64_t, std::string, SqlBytes>;
using SqlParams = std::vector<SqlValue>;

// One row of an answer: each column as text (numbers in decimal, bytes as
// they are), nothing for NULL.
class SqlRow {
public:
    explicit SqlRow(std::vector<std::optional<std::string>> values) : m_values(std::move(values)) {}
    bool isNull(size_t column) const { return !m_values.at(column).has_value(); }
    std::string text(size_t column) const { return m_values.at(column).value_or(std::string()); }
    std::int64_t integer(size_t column) const;
    double real(size_t column) const;
    size_t size() const { return m_values.size(); }
    const std::vector<std::optional<std::string>>& values() const { return m_values; }

private:
    std::vector<std::optional<std::string>> m_values;
};

enum class SqlFlavour { Sqlite, Postgres };

class SqlEngine {
public:
    virtual ~SqlEngine() = default;
    virtual SqlFlavour flavour() const = 0;

    // Several statements without parameters (a schema step).
    virtual void script(std::string_view sql) = 0;
    virtual std::vector<SqlRow> query(std::string_view sql, const SqlParams& params = {}) = 0;
    // A statement without rows back; the number of rows it changed.
    virtual std::int64_t execute(std::string_view sql, const SqlParams& params = {}) = 0;

    // A transaction that writes: SQLite takes its write lock at once, so a
    // read-check-write inside cannot interleave with another writer's.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // The first column of the first row, if any.
    std::optional<std::int64_t> queryInteger(std::string_view sql, const SqlParams& params = {});
};

// Commits when commit() was called, rolls back otherwise (also on an
// exception), so a write is either whole or absent.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlEngine& db) : m_db(db) { m_db.begin(); }
    ~SqlTransaction()
    {
        if (!m_done) {
            try {
                m_db.rollback();
            } catch (...) {
            }
        }
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    void commit()
    {
        m_db.commit();
        m_done = true;
    }

private:
    SqlEngine& m_db;
    bool m_done = false;
};

}  // namespace zircon::server
