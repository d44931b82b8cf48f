/*
 * Runs SqlEngine statements over one libpq connection. Every statement passes through checked,
 * which turns a failed result into a DatabaseError with the server's message and a kind taken from
 * its SQLSTATE. Parameters go through run, and query decodes the text-format rows. begin, commit
 * and rollback keep m_inTransaction, which reconnectWhenLost reads to decide whether a lost
 * connection may be reset.
 */
#include "server/PgEngine.h"

#include <libpq-fe.h>

#include <QByteArray>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

namespace zircon::server {

namespace {

// The type OID of bytea; columns of this type come back in hex and are decoded to raw bytes.
constexpr Oid kByteaOid = 17;

struct ClearResult {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

DatabaseError::Kind kindOf(const char* sqlstate)
{
    if (!sqlstate)
        return DatabaseError::Kind::Other;
    // 53100 disk_full; 53200 out_of_memory is not the operator's disk.
    if (std::strcmp(sqlstate, "53100") == 0)
        return DatabaseError::Kind::OutOfSpace;
    // 23505 is unique_violation, which lets callers tell a duplicate key apart from other
    // failures.
    if (std::strcmp(sqlstate, "23505") == 0)
        return DatabaseError::Kind::UniqueViolation;
    return DatabaseError::Kind::Other;
}

// The result when the statement succeeded; a DatabaseError with the
// server's message otherwise.
Result checked(pg_conn* conn, PGresult* raw, const char* what)
{
    // The result is owned first so it is cleared on every path, including the throwing one. A null
    // result counts as a fatal error, and its message is then taken from the connection.
    Result r(raw);
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return r;
    const char* message = r ? PQresultErrorMessage(r.get()) : PQerrorMessage(conn);
    std::string text = std::string(what) + ": " + (message && *message ? message : PQerrorMessage(conn));
    // libpq messages end in a newline; it is trimmed so the thrown text ends with the message
    // itself.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    throw DatabaseError(text, kindOf(r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr));
}

// bytea in text form is "\\x" and two hex digits a byte.
std::string byteaBytes(const char* text, int size)
{
    if (size < 2 || text[0] != '\\' || text[1] != 'x')
        throw DatabaseError("bytea not in hex form");
    return QByteArray::fromHex(QByteArray(text + 2, size - 2)).toStdString();
}

// Runs a statement with $N parameters: numbers and texts sent as text, bytes
// in binary.
Result run(pg_conn* conn, std::string_view sql, const SqlParams& params)
{
    // texts holds the decimal form of integer parameters, so their pointers stay valid until
    // PQexecParams returns. String and byte parameters point into params, which outlives the call.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    std::vector<int> lengths(params.size(), 0);
    std::vector<int> formats(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int64_t>) {
                    texts[i] = std::to_string(v);
                    values[i] = texts[i].c_str();
                } else if constexpr (std::is_same_v<T, std::string>) {
                    values[i] = v.c_str();
                } else if constexpr (std::is_same_v<T, SqlBytes>) {
                    values[i] = v.bytes.data();
                    lengths[i] = static_cast<int>(v.bytes.size());
                    // Format 1 sends the bytes as they are, with their length, so zero bytes
                    // survive; text parameters need no length and end at their terminating zero.
                    formats[i] = 1;
                }
            },
            params[i]);
    }
    const std::string text(sql);
    // Result format 0 asks for every column as text, which is why query has to decode bytea
    // itself.
    return checked(conn,
                   PQexecParams(conn, text.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                                lengths.data(), formats.data(), 0),
                   "postgresql");
}

}  // namespace

PgEngine::PgEngine(const std::string& conninfo)
{
    m_conn = PQconnectdb(conninfo.c_str());
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        const std::string message = m_conn ? PQerrorMessage(m_conn) : "out of memory";
        PQfinish(m_conn);
        m_conn = nullptr;
        throw DatabaseError("cannot connect to PostgreSQL: " + message);
    }
    // The schema steps' "already exists" notices are no news to the log.
    PQsetNoticeProcessor(m_conn, [](void*, const char*) {}, nullptr);
    // The client encoding is fixed to UTF-8, so the texts sent and received are UTF-8 bytes.
    checked(m_conn, PQexec(m_conn, "SET client_encoding = 'UTF8'"), "postgresql");
}

PgEngine::~PgEngine()
{
    PQfinish(m_conn);
}

void PgEngine::reconnectWhenLost()
{
    // A reset is tried only outside a transaction, because a new connection would not carry the
    // open transaction and later statements would run outside it. Inside a transaction, the
    // failing statement throws instead.
    if (!m_inTransaction && PQstatus(m_conn) != CONNECTION_OK) {
        PQreset(m_conn);
        if (PQstatus(m_conn) == CONNECTION_OK)
            PQexec(m_conn, "SET client_encoding = 'UTF8'");
    }
}

void PgEngine::script(std::string_view sql)
{
    reconnectWhenLost();
    const std::string text(sql);
    checked(m_conn, PQexec(m_conn, text.c_str()), "postgresql");
}

std::vector<SqlRow> PgEngine::query(std::string_view sql, const SqlParams& params)
{
    reconnectWhenLost();
    const Result r = run(m_conn, sql, params);
    const int rows = PQntuples(r.get());
    const int columns = PQnfields(r.get());
    std::vector<SqlRow> out;
    out.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        std::vector<std::optional<std::string>> values;
        values.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            // A NULL becomes an empty optional, which stays distinct from an empty string.
            if (PQgetisnull(r.get(), i, c)) {
                values.emplace_back();
                continue;
            }
            const char* text = PQgetvalue(r.get(), i, c);
            const int size = PQgetlength(r.get(), i, c);
            if (PQftype(r.get(), c) == kByteaOid)
                values.emplace_back(byteaBytes(text, size));
            else
                values.emplace_back(std::string(text, static_cast<size_t>(size)));
        }
        out.emplace_back(std::move(values));
    }
    return out;
}

std::int64_t PgEngine::execute(std::string_view sql, const SqlParams& params)
{
    reconnectWhenLost();
    const Result r = run(m_conn, sql, params);
    const char* changed = PQcmdTuples(r.get());
    // PQcmdTuples gives the number of rows touched as text, "3" after "UPDATE 3", and an empty
    // string for commands that report no count; that case is taken as 0.
    return changed && *changed ? std::strtoll(changed, nullptr, 10) : 0;
}

void PgEngine::begin()
{
    reconnectWhenLost();
    checked(m_conn, PQexec(m_conn, "BEGIN"), "postgresql");
    m_inTransaction = true;
}

void PgEngine::commit()
{
    // The flag is cleared before COMMIT runs. If COMMIT throws, the engine is no longer treated as
    // inside a transaction, and the next statement may reconnect.
    m_inTransaction = false;
    checked(m_conn, PQexec(m_conn, "COMMIT"), "postgresql");
}

void PgEngine::rollback()
{
    m_inTransaction = false;
    checked(m_conn, PQexec(m_conn, "ROLLBACK"), "postgresql");
}

}  // namespace zircon::server
