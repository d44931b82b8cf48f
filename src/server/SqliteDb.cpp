/*
 * Wraps the SQLite C interface. SqliteDb opens one connection in its constructor and closes it in
 * its destructor. SqliteStatement is prepared on that connection's handle, bound with parameters
 * numbered from 1, and stepped row by row while its columns are read. Each failing SQLite call
 * goes through fail, which throws SqliteError carrying the extended result code and the system
 * errno, so that callers can tell unique-key clashes and full disks apart.
 */
#include "server/SqliteDb.h"

#include <sqlite3.h>

#include <cerrno>

namespace zircon::server {

namespace {

[[noreturn]] void fail(sqlite3* db, const char* what)
{
    // With no handle there is nothing to ask for a message, so the error is reported as out of
    // memory.
    if (!db)
        throw SqliteError(std::string(what) + ": out of memory", SQLITE_NOMEM);
    throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(db), sqlite3_extended_errcode(db),
                      sqlite3_system_errno(db));
}

}  // namespace

// The low byte of an extended code is its primary code; only the UNIQUE and PRIMARY KEY kinds of
// SQLITE_CONSTRAINT become UniqueViolation, while NOT NULL or foreign-key failures stay Other.
SqliteError::SqliteError(const std::string& message, int code, int systemErrno)
    : DatabaseError(message, (code & 0xff) == SQLITE_CONSTRAINT && (code == SQLITE_CONSTRAINT_UNIQUE ||
                                                                     code == SQLITE_CONSTRAINT_PRIMARYKEY)
                                 ? Kind::UniqueViolation
                                 : Kind::Other),
      m_code(code),
      m_errno(systemErrno)
{
}

bool SqliteError::outOfSpace() const
{
    if ((m_code & 0xff) == SQLITE_FULL)
        return true;
    // A write that hit the quota or the largest file size allowed reads as
    // an I/O error; the system's own error tells it from a broken disk.
    return (m_code & 0xff) == SQLITE_IOERR && (m_errno == ENOSPC || m_errno == EDQUOT || m_errno == EFBIG);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : m_db(db)
{
    // The length is passed, so the SQL need not end in a NUL; only the first statement of the text
    // is compiled.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail(db, "prepare");
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end as soon as bind returns.
    if (sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, std::string_view bytes)
{
    if (sqlite3_bind_blob64(m_stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index)
{
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // fail never returns, so no value is needed after it.
    fail(m_db, "step");
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

std::string SqliteStatement::text(int column) const
{
    // Raw bytes are taken without any text conversion, so NULs inside survive; NULL and empty
    // values give a null pointer and become an empty string.
    const void* data = sqlite3_column_blob(m_stmt, column);
    const int size = sqlite3_column_bytes(m_stmt, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

SqliteDb::SqliteDb(const std::string& path)
{
    // FULLMUTEX serialises every use of the connection, so it may be called from several threads.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        // A failed open may still leave a handle that must be closed; closing a null handle does
        // nothing.
        sqlite3_close(m_db);
        throw SqliteError("open " + path + ": " + message);
    }
    // A locked database is retried for up to 5000 ms before the call fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
}

SqliteDb::~SqliteDb()
{
    sqlite3_close(m_db);
}

void SqliteDb::exec(std::string_view sql)
{
    char* error = nullptr;
    // sqlite3_exec needs NUL-terminated text and runs every statement in it.
    const std::string text(sql);
    if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "error";
        // SQLite allocated the message, so it is freed before the throw.
        sqlite3_free(error);
        throw SqliteError(message, sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db));
    }
}

std::int64_t SqliteDb::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteDb::changes() const
{
    return sqlite3_changes(m_db);
}

std::optional<std::int64_t> SqliteDb::queryInteger(std::string_view sql)
{
    // Only the first row is read; the statement is finalised when st goes out of scope.
    SqliteStatement st(m_db, sql);
    if (!st.step())
        return std::nullopt;
    return st.integer(0);
}

}  // namespace zircon::server
