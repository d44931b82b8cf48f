#pragma once
// The catalogue in PostgreSQL, for several server instances over one
// database (which may itself be replicated). One connection per instance;
// the instance's requests take it one at a time. A connection lost between
// requests (the database restarted, a fail-over) is made again before the
// next statement that does not continue a transaction.
#include "server/SqlEngine.h"

#include <string>

struct pg_conn;

namespace zircon::server {

class PgEngine : public SqlEngine {
public:
    // `conninfo`: libpq's connection string ("host=/run/pg dbname=catalogue",
    // "postgresql://..."); throws DatabaseError when it cannot connect.
    explicit PgEngine(const std::string& conninfo);
    ~PgEngine() override;
    PgEngine(const PgEngine&) = delete;
    PgEngine& operator=(const PgEngine&) = delete;

    SqlFlavour flavour() const override { return SqlFlavour::Postgres; }
    void script(std::string_view sql) override;
    std::vector<SqlRow> query(std::string_view sql, const SqlParams& params) override;
    std::int64_t execute(std::string_view sql, const SqlParams& params) override;
    void begin() override;
    void commit() override;
    void rollback() override;

private:
    void reconnectWhenLost();
    pg_conn* m_conn = nullptr;
    bool m_inTransaction = false;
};

}  // namespace zircon::server
