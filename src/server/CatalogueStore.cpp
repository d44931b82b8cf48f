/*
 * Stores scripts, systems, ratings and per-address rating quotas in SQLite, or in PostgreSQL when
 * a conninfo string is given, through one SqlEngine. The statements for saving, listing,
 * downloading and counting are built from the EntryTable descriptions, so scripts and systems
 * share that code; the order of each table's fields must match savedValues and
 * readScript/readSystem. The constructor migrates the schema before any other call. Writes run in
 * a transaction each, and counters change in single statements so that instances sharing the
 * database do not lose updates.
 */
#include "server/CatalogueStore.h"

#include "server/CatalogueSchema.h"
#include "server/OwnerKey.h"
#include "server/PgEngine.h"
#include "server/SqliteEngine.h"

namespace zircon::server {

namespace {

// A table of published entries. Scripts and systems are saved, listed,
// downloaded and deleted alike: `fields` are what a save writes, in the
// order the entry's values come; the body (the script, the combination
// list) is written by a save too but read only by a download. A listing row
// is id, the fields, downloads and last_download, then what the query adds.
struct EntryTable {
    const char* name;
    std::vector<const char*> fields;
    const char* body;

    std::string listedColumns() const
    {
        // For kScripts: "id, title, …, created, downloads, last_download", which is 15 columns.
        std::string out = "id";
        for (const char* f : fields)
            out += std::string(", ") + f;
        return out + ", downloads, last_download";
    }
    // The columns a save writes, each as $N in order.
    std::string savedColumns() const
    {
        std::string out;
        for (const char* f : fields)
            out += std::string(f) + ", ";
        // The body comes last, so its placeholder is $savedCount(): $13 for scripts, $15 for
        // systems.
        return out + body;
    }
    size_t savedCount() const { return fields.size() + 1; }
    // Where the row's own columns end and the query's additions begin.
    size_t listedCount() const { return fields.size() + 3; }
};

const EntryTable kScripts = {"scripts",
                             {"title", "title_key", "descr", "author_name", "author_mail", "owner_key", "lcid",
                              "app_name", "app_ver", "universal", "public", "created"},
                             "script"};

const EntryTable kSystems = {"systems",
                             {"nums", "clen", "olap", "title", "descr", "csize", "url", "author_name", "author_mail",
                              "owner_key", "app_name", "app_ver", "lcid", "created"},
                             "clist"};

// The values of a saved script, in the order of kScripts' fields and body.
SqlParams savedValues(const StoredScript& s)
{
    // The booleans are stored as integers 0/1. The 13 values line up with kScripts' 12 fields plus
    // the script body.
    return {s.title,     s.titleKey,  s.descr,      s.authorName,  s.authorMail,       s.ownerKey, s.lcid,
            s.appName,   s.appVer,    std::int64_t(s.universal),   std::int64_t(s.isPublic), s.created,
            s.script};
}

SqlParams savedValues(const StoredSystem& s)
{
    return {s.nums,       s.clen,       s.olap,     s.title,   s.descr,  s.csize, s.url,    s.authorName,
            s.authorMail, s.ownerKey,   s.appName,  s.appVer,  s.lcid,   s.created, s.clist};
}

// Reads a listing row into the entry, field by field as the table lists them.
class ListedRow {
public:
    explicit ListedRow(const SqlRow& row) : m_row(row) {}
    // Each read takes the next column, so the order of the >> chain must be the column order of
    // listedColumns(). The row is held by reference, which is why it is used as a temporary within
    // one statement.
    ListedRow& operator>>(std::string& out)
    {
        out = m_row.text(m_at++);
        return *this;
    }
    ListedRow& operator>>(std::int64_t& out)
    {
        out = m_row.integer(m_at++);
        return *this;
    }
    ListedRow& operator>>(bool& out)
    {
        // Any nonzero integer reads as true.
        out = m_row.integer(m_at++) != 0;
        return *this;
    }

private:
    const SqlRow& m_row;
    size_t m_at = 0;
};

StoredScript readScript(const SqlRow& row)
{
    StoredScript s;
    // id, 12 fields, downloads and lastDownload: 15 reads, matching listedCount().
    ListedRow(row) >> s.id >> s.title >> s.titleKey >> s.descr >> s.authorName >> s.authorMail >> s.ownerKey >>
        s.lcid >> s.appName >> s.appVer >> s.universal >> s.isPublic >> s.created >> s.downloads >> s.lastDownload;
    return s;
}

StoredSystem readSystem(const SqlRow& row)
{
    StoredSystem s;
    // id, 14 fields, downloads and lastDownload: 17 reads, matching listedCount().
    ListedRow(row) >> s.id >> s.nums >> s.clen >> s.olap >> s.title >> s.descr >> s.csize >> s.url >>
        s.authorName >> s.authorMail >> s.ownerKey >> s.appName >> s.appVer >> s.lcid >> s.created >> s.downloads >>
        s.lastDownload;
    return s;
}

// placeholders(1, 3) gives "$1, $2, $3". With count 0 it gives an empty string.
std::string placeholders(size_t from, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
    {
        out += i ? ", $" : "$";
        out += std::to_string(from + i);
    }
    return out;
}

// The entry with its body, when it exists.
std::optional<SqlRow> entryWithBody(SqlEngine& db, const EntryTable& t, std::int64_t id)
{
    // The body column follows the listed ones, so it is read at index listedCount().
    auto rows = db.query("SELECT " + t.listedColumns() + ", " + t.body + " FROM " + t.name + " WHERE id = $1", {id});
    if (rows.empty())
        return std::nullopt;
    // Only the first row is taken.
    return std::move(rows[0]);
}

std::int64_t insertEntry(SqlEngine& db, const EntryTable& t, const SqlParams& values)
{
    SqlTransaction tx(db);
    // RETURNING gives the new row's id; with no row returned, the result is 0.
    const auto id = db.queryInteger("INSERT INTO " + std::string(t.name) + " (" + t.savedColumns() + ") VALUES (" +
                                        placeholders(1, t.savedCount()) + ") RETURNING id",
                                    values);
    tx.commit();
    return id.value_or(0);
}

void updateEntry(SqlEngine& db, const EntryTable& t, std::int64_t id, SqlParams values)
{
    std::string sets;
    for (size_t i = 0; i < t.fields.size(); ++i)
        sets += std::string(t.fields[i]) + " = $" + std::to_string(i + 1) + ", ";
    // Fields take $1..$N and the body $N+1. For scripts that is the body at $13, and the appended
    // id becomes $14, the final size of values.
    sets += std::string(t.body) + " = $" + std::to_string(t.savedCount());
    // values is taken by copy so the id can be added as the last parameter.
    values.emplace_back(id);
    SqlTransaction tx(db);
    db.execute("UPDATE " + std::string(t.name) + " SET " + sets + " WHERE id = $" + std::to_string(values.size()),
               values);
    tx.commit();
}

bool countDownload(SqlEngine& db, const EntryTable& t, std::int64_t id, std::int64_t now)
{
    SqlTransaction tx(db);
    // One statement that adds to what is stored, never a read then a write,
    // so downloads counted by several instances at once all count.
    const bool counted = db.execute("UPDATE " + std::string(t.name) +
                                        " SET downloads = downloads + 1, last_download = $1 WHERE id = $2",
                                    {now, id}) != 0;
    tx.commit();
    // False when no row has that id.
    return counted;
}

}  // namespace

std::unique_ptr<SqlEngine> openDatabase(const DatabaseLocation& where)
{
    // A non-empty PostgreSQL conninfo takes precedence over the SQLite path.
    if (!where.pgConninfo.empty())
        return std::make_unique<PgEngine>(where.pgConninfo);
    return std::make_unique<SqliteEngine>(where.sqlitePath);
}

CatalogueStore::CatalogueStore(const std::string& sqlitePath) : CatalogueStore(DatabaseLocation{sqlitePath, {}}) {}

CatalogueStore::CatalogueStore(const DatabaseLocation& where) : CatalogueStore(openDatabase(where)) {}

CatalogueStore::CatalogueStore(std::unique_ptr<SqlEngine> engine) : m_db(std::move(engine))
{
    migrate();
}

std::int64_t CatalogueStore::currentSchemaVersion()
{
    // The version is counted from the SQLite step list. migrate() indexes the engine's own flavour
    // list up to this number, so both lists need this many steps.
    return static_cast<std::int64_t>(schemaSteps(SqlFlavour::Sqlite).size());
}

std::int64_t CatalogueStore::schemaVersion()
{
    // 0 when schema_version holds no row.
    return m_db->queryInteger("SELECT version FROM schema_version").value_or(0);
}

void CatalogueStore::migrate()
{
    const SqlDialect& dialect = dialectOf(m_db->flavour());
    const auto& steps = schemaSteps(m_db->flavour());
    // Each step in a transaction of its own that reads the version again
    // under the lock: an instance that started alongside may have done it.
    for (;;) {
        SqlTransaction tx(*m_db);
        // The lock statement runs only when the dialect gives one.
        if (*dialect.schemaLock)
            m_db->query(dialect.schemaLock);
        m_db->script("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        // The single version row is created at 0 on a fresh database.
        if (!m_db->queryInteger("SELECT count(*) FROM schema_version").value_or(0))
            m_db->execute("INSERT INTO schema_version (version) VALUES (0)");
        const std::int64_t version = schemaVersion();
        if (version > currentSchemaVersion())
            throw DatabaseError("the database was written by a newer zircon-catalogue (schema version " +
                                std::to_string(version) + ")");
        // The loop ends only here. A fresh database with three steps takes four passes: steps 0, 1
        // and 2, then this one.
        if (version == currentSchemaVersion()) {
            // The salt is made once; a second instance's insert of its own
            // changes nothing.
            m_db->execute("INSERT INTO meta (name, value) VALUES ('owner_salt', $1) ON CONFLICT (name) DO NOTHING",
                          {SqlBytes{randomBytes(32)}});
            tx.commit();
            return;
        }
        // Version v runs steps[v] and then records v + 1, in the same transaction.
        m_db->script(steps[static_cast<size_t>(version)]);
        m_db->execute("UPDATE schema_version SET version = $1", {version + 1});
        tx.commit();
    }
}

std::string CatalogueStore::salt()
{
    const auto rows = m_db->query("SELECT value FROM meta WHERE name = 'owner_salt'");
    // An empty string when no salt row exists.
    return rows.empty() ? std::string() : rows[0].text(0);
}

void CatalogueStore::replaceSalt(const std::string& salt)
{
    // Only an existing row is changed; with none, nothing is stored.
    m_db->execute("UPDATE meta SET value = $1 WHERE name = 'owner_salt'", {SqlBytes{salt}});
}

std::vector<ScriptListing> CatalogueStore::listScripts(std::string_view installationKey)
{
    // The three subqueries add the mean and count of positive ratings, and this installation's own
    // rating, after the listed columns.
    const auto rows = m_db->query(
        "SELECT " + kScripts.listedColumns() +
            ", (SELECT CAST(avg(rate) AS DOUBLE PRECISION) FROM ratings r WHERE r.script_id = s.id AND r.rate > 0),"
            " (SELECT count(*) FROM ratings r WHERE r.script_id = s.id AND r.rate > 0),"
            " (SELECT rate FROM ratings r WHERE r.script_id = s.id AND r.installation_key = $1)"
            " FROM scripts s ORDER BY id",
        {std::string(installationKey)});
    // The first added column sits right after the row's own columns.
    const size_t extra = kScripts.listedCount();
    std::vector<ScriptListing> out;
    out.reserve(rows.size());
    for (const SqlRow& row : rows) {
        ScriptListing l;
        l.script = readScript(row);
        l.ratingAvg = row.real(extra);
        l.ratingCnt = row.integer(extra + 1);
        l.ratingYou = row.integer(extra + 2);
        out.push_back(std::move(l));
    }
    return out;
}

std::optional<StoredScript> CatalogueStore::script(std::int64_t id)
{
    const auto row = entryWithBody(*m_db, kScripts, id);
    if (!row)
        return std::nullopt;
    StoredScript s = readScript(*row);
    s.script = row->text(kScripts.listedCount());
    return s;
}

std::optional<std::int64_t> CatalogueStore::scriptWithTitle(std::string_view titleKey)
{
    // Looks up by title_key, not by title.
    return m_db->queryInteger("SELECT id FROM scripts WHERE title_key = $1", {std::string(titleKey)});
}

std::int64_t CatalogueStore::insertScript(const StoredScript& s)
{
    return insertEntry(*m_db, kScripts, savedValues(s));
}

void CatalogueStore::updateScript(const StoredScript& s)
{
    updateEntry(*m_db, kScripts, s.id, savedValues(s));
}

void CatalogueStore::deleteScript(std::int64_t id)
{
    SqlTransaction tx(*m_db);
    // Ratings are deleted before their script, in the same transaction, so none are left pointing
    // at a removed id.
    m_db->execute("DELETE FROM ratings WHERE script_id = $1", {id});
    m_db->execute("DELETE FROM scripts WHERE id = $1", {id});
    tx.commit();
}

bool CatalogueStore::countScriptDownload(std::int64_t id, std::int64_t now)
{
    return countDownload(*m_db, kScripts, id, now);
}

void CatalogueStore::setRating(std::int64_t scriptId, std::string_view installationKey, std::int64_t rate,
                               const StoredRating& rating)
{
    SqlTransaction tx(*m_db);
    // Rate 0 removes this installation's rating. Any other rate is written with the dialect's
    // putRating statement, whose parameters come in this order.
    if (rate == 0) {
        m_db->execute("DELETE FROM ratings WHERE script_id = $1 AND installation_key = $2",
                      {scriptId, std::string(installationKey)});
    } else {
        m_db->execute(dialectOf(m_db->flavour()).putRating,
                      {scriptId, std::string(installationKey), rate, rating.notes, rating.authorName, rating.appName,
                       rating.appVer, rating.created});
    }
    tx.commit();
}

std::vector<StoredRating> CatalogueStore::ratings(std::int64_t scriptId)
{
    const auto rows =
        m_db->query(std::string("SELECT author_name, rate, notes, created, app_name, app_ver FROM ratings"
                                " WHERE script_id = $1 AND rate > 0 ORDER BY created, ") +
                        dialectOf(m_db->flavour()).ratingSequence,
                    {scriptId});
    std::vector<StoredRating> out;
    for (const SqlRow& r : rows)
        out.push_back({r.text(0), r.integer(1), r.text(2), r.integer(3), r.text(4), r.text(5)});
    return out;
}

std::vector<StoredSystem> CatalogueStore::listSystems(std::int64_t clen, std::int64_t maxNums)
{
    const auto rows = m_db->query(
        "SELECT " + kSystems.listedColumns() + " FROM systems WHERE clen = $1 AND nums <= $2 ORDER BY id",
        {clen, maxNums});
    std::vector<StoredSystem> out;
    out.reserve(rows.size());
    for (const SqlRow& row : rows)
        out.push_back(readSystem(row));
    return out;
}

std::optional<StoredSystem> CatalogueStore::system(std::int64_t id)
{
    const auto row = entryWithBody(*m_db, kSystems, id);
    if (!row)
        return std::nullopt;
    StoredSystem s = readSystem(*row);
    s.clist = row->text(kSystems.listedCount());
    return s;
}

std::int64_t CatalogueStore::insertSystem(const StoredSystem& s)
{
    return insertEntry(*m_db, kSystems, savedValues(s));
}

void CatalogueStore::updateSystem(const StoredSystem& s)
{
    updateEntry(*m_db, kSystems, s.id, savedValues(s));
}

void CatalogueStore::deleteSystem(std::int64_t id)
{
    SqlTransaction tx(*m_db);
    m_db->execute("DELETE FROM systems WHERE id = $1", {id});
    tx.commit();
}

bool CatalogueStore::countSystemDownload(std::int64_t id, std::int64_t now)
{
    return countDownload(*m_db, kSystems, id, now);
}

bool CatalogueStore::takeRatingQuota(const std::string& address, std::int64_t day, std::int64_t perDay)
{
    SqlTransaction tx(*m_db);
    // Rows from earlier days are removed first, so the table holds only the current day and later.
    m_db->execute("DELETE FROM rating_quota WHERE day < $1", {day});
    // One statement that counts and checks at once: two instances taking the
    // last rating of the day cannot both have it.
    const bool taken = !m_db->query("INSERT INTO rating_quota (address, day, count) VALUES ($1, $2, 1)"
                                    " ON CONFLICT (address, day) DO UPDATE SET count = rating_quota.count + 1"
                                    " WHERE rating_quota.count < $3 RETURNING count",
                                    {address, day, perDay})
                            .empty();
    tx.commit();
    return taken;
}

}  // namespace zircon::server
