#pragma once
// The catalogue in one SQLite file: the default, enough for a club. The
// journal is a WAL with full synchronisation, so a committed save is on disk.
#include "server/SqlEngine.h"
#include "server/SqliteDb.h"

namespace zircon::server {

class SqliteEngine : public SqlEngine {
public:
    // Opens, creating when missing; throws SqliteError.
    explicit SqliteEngine(const std::string& path);

    SqlFlavour flavour() const override { return SqlFlavour::Sqlite; }
    void script(std::string_view sql) override { m_db.exec(sql); }
    std::vector<SqlRow> query(std::string_view sql, const SqlParams& params) override;
    std::int64_t execute(std::string_view sql, const SqlParams& params) override;
    void begin() override { m_db.exec("BEGIN IMMEDIATE"); }
    void commit() override { m_db.exec("COMMIT"); }
    void rollback() override { m_db.exec("ROLLBACK"); }

private:
    SqliteDb m_db;
};

}  // namespace zircon::server
