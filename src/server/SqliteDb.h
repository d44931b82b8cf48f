#pragma once
// A thin owner of one SQLite connection and its prepared statements. Errors
// become exceptions carrying SQLite's own message, so a failed write rolls its
// transaction back instead of going unnoticed.
#include "server/DatabaseError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zircon::server {

class SqliteError : public DatabaseError {
public:
    // `code`: SQLite's extended result code; `systemErrno`: the error of the
    // system call that failed, when one did (0 otherwise).
    explicit SqliteError(const std::string& message, int code = 0, int systemErrno = 0);
    int code() const { return m_code; }
    bool outOfSpace() const override;

private:
    int m_code;
    int m_errno;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1, as SQLite numbers them.
    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bindBlob(int index, std::string_view bytes);
    SqliteStatement& bindNull(int index);

    // True while a row is there to read; false once the statement is done.
    bool step();
    void run() { while (step()) {} }

    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

class SqliteDb {
public:
    explicit SqliteDb(const std::string& path);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    void exec(std::string_view sql);
    SqliteStatement prepare(std::string_view sql) { return SqliteStatement(m_db, sql); }
    std::int64_t lastInsertId() const;
    int changes() const;

    // The first column of the first row, or nothing when no row came back.
    std::optional<std::int64_t> queryInteger(std::string_view sql);
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Commits when commit() was called, rolls back otherwise (also on an
// exception), so a write is either whole or absent.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDb& db) : m_db(db) { m_db.exec("BEGIN IMMEDIATE"); }
    ~SqliteTransaction()
    {
        if (!m_done) {
            try {
                m_db.exec("ROLLBACK");
            } catch (...) {
            }
        }
    }
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void commit()
    {
        m_db.exec("COMMIT");
        m_done = true;
    }

private:
    SqliteDb& m_db;
    bool m_done = false;
};

}  // namespace zircon::server
