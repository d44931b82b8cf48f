#include "server/CatalogueStore.h"

#include "server/OwnerKey.h"

#include <array>

namespace zircon::server {

namespace {

// Each step brings the schema from its index to the next version; steps are
// only ever appended, never edited, so any older file can be brought up.
const std::array<const char*, 3> kMigrations = {
    // 1: scripts, the ratings of installations, download counts.
    R"sql(
    CREATE TABLE scripts (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        title TEXT NOT NULL,
        title_key TEXT NOT NULL UNIQUE,
        descr TEXT NOT NULL,
        script TEXT NOT NULL,
        author_name TEXT NOT NULL,
        author_mail TEXT NOT NULL,
        owner_key TEXT NOT NULL,
        lcid INTEGER NOT NULL,
        app_name TEXT NOT NULL,
        app_ver TEXT NOT NULL,
        universal INTEGER NOT NULL,
        public INTEGER NOT NULL,
        created INTEGER NOT NULL,
        downloads INTEGER NOT NULL DEFAULT 0,
        last_download INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE ratings (
        script_id INTEGER NOT NULL REFERENCES scripts(id) ON DELETE CASCADE,
        installation_key TEXT NOT NULL,
        rate INTEGER NOT NULL CHECK (rate BETWEEN -1 AND 5 AND rate <> 0),
        notes TEXT NOT NULL,
        author_name TEXT NOT NULL,
        app_name TEXT NOT NULL,
        app_ver TEXT NOT NULL,
        created INTEGER NOT NULL,
        PRIMARY KEY (script_id, installation_key));
    )sql",
    // 2: systems and their combination lists.
    R"sql(
    CREATE TABLE systems (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        nums INTEGER NOT NULL,
        clen INTEGER NOT NULL,
        olap INTEGER NOT NULL,
        title TEXT NOT NULL,
        descr TEXT NOT NULL,
        csize INTEGER NOT NULL,
        clist TEXT NOT NULL,
        url TEXT NOT NULL,
        author_name TEXT NOT NULL,
        author_mail TEXT NOT NULL,
        owner_key TEXT NOT NULL,
        app_name TEXT NOT NULL,
        app_ver TEXT NOT NULL,
        lcid INTEGER NOT NULL,
        created INTEGER NOT NULL,
        downloads INTEGER NOT NULL DEFAULT 0,
        last_download INTEGER NOT NULL DEFAULT 0);
    )sql",
    // 3: settings of the database itself (the salt of the owner keys).
    R"sql(
    CREATE TABLE meta (name TEXT PRIMARY KEY, value BLOB NOT NULL);
    )sql",
};

constexpr const char* kScriptColumns =
    "id, title, title_key, descr, author_name, author_mail, owner_key, lcid, app_name, app_ver, universal, public, "
    "created, downloads, last_download";

StoredScript readScript(const SqliteStatement& st)
{
    StoredScript s;
    s.id = st.integer(0);
    s.title = st.text(1);
    s.titleKey = st.text(2);
    s.descr = st.text(3);
    s.authorName = st.text(4);
    s.authorMail = st.text(5);
    s.ownerKey = st.text(6);
    s.lcid = st.integer(7);
    s.appName = st.text(8);
    s.appVer = st.text(9);
    s.universal = st.integer(10) != 0;
    s.isPublic = st.integer(11) != 0;
    s.created = st.integer(12);
    s.downloads = st.integer(13);
    s.lastDownload = st.integer(14);
    return s;
}

constexpr const char* kSystemColumns =
    "id, nums, clen, olap, title, descr, csize, url, author_name, author_mail, owner_key, app_name, app_ver, lcid, "
    "created, downloads, last_download";

StoredSystem readSystem(const SqliteStatement& st)
{
    StoredSystem s;
    s.id = st.integer(0);
    s.nums = st.integer(1);
    s.clen = st.integer(2);
    s.olap = st.integer(3);
    s.title = st.text(4);
    s.descr = st.text(5);
    s.csize = st.integer(6);
    s.url = st.text(7);
    s.authorName = st.text(8);
    s.authorMail = st.text(9);
    s.ownerKey = st.text(10);
    s.appName = st.text(11);
    s.appVer = st.text(12);
    s.lcid = st.integer(13);
    s.created = st.integer(14);
    s.downloads = st.integer(15);
    s.lastDownload = st.integer(16);
    return s;
}

}  // namespace

CatalogueStore::CatalogueStore(const std::string& path) : m_db(path)
{
    m_db.exec("PRAGMA journal_mode=WAL");
    m_db.exec("PRAGMA synchronous=FULL");
    m_db.exec("PRAGMA foreign_keys=ON");
    migrate();
}

std::int64_t CatalogueStore::currentSchemaVersion()
{
    return static_cast<std::int64_t>(kMigrations.size());
}

std::int64_t CatalogueStore::schemaVersion()
{
    return m_db.queryInteger("SELECT version FROM schema_version").value_or(0);
}

void CatalogueStore::migrate()
{
    {
        SqliteTransaction tx(m_db);
        m_db.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        if (!m_db.queryInteger("SELECT count(*) FROM schema_version").value_or(0))
            m_db.exec("INSERT INTO schema_version (version) VALUES (0)");
        tx.commit();
    }
    const std::int64_t version = schemaVersion();
    if (version > currentSchemaVersion())
        throw SqliteError("the database was written by a newer zircon-catalogue (schema version " +
                          std::to_string(version) + ")");
    for (std::int64_t v = version; v < currentSchemaVersion(); ++v) {
        SqliteTransaction tx(m_db);
        m_db.exec(kMigrations[static_cast<size_t>(v)]);
        m_db.prepare("UPDATE schema_version SET version = ?").bind(1, v + 1).run();
        tx.commit();
    }
    if (salt().empty()) {
        SqliteTransaction tx(m_db);
        m_db.prepare("INSERT INTO meta (name, value) VALUES ('owner_salt', ?)").bindBlob(1, randomBytes(32)).run();
        tx.commit();
    }
}

std::string CatalogueStore::salt()
{
    SqliteStatement st = m_db.prepare("SELECT value FROM meta WHERE name = 'owner_salt'");
    return st.step() ? st.text(0) : std::string();
}

std::vector<ScriptListing> CatalogueStore::listScripts(std::string_view installationKey)
{
    SqliteStatement st = m_db.prepare(
        std::string("SELECT ") + kScriptColumns +
        ", (SELECT avg(rate) FROM ratings r WHERE r.script_id = s.id AND r.rate > 0),"
        " (SELECT count(*) FROM ratings r WHERE r.script_id = s.id AND r.rate > 0),"
        " (SELECT rate FROM ratings r WHERE r.script_id = s.id AND r.installation_key = ?1)"
        " FROM scripts s ORDER BY id");
    st.bind(1, installationKey);
    std::vector<ScriptListing> out;
    while (st.step()) {
        ScriptListing l;
        l.script = readScript(st);
        l.ratingAvg = st.isNull(15) ? 0.0 : st.real(15);
        l.ratingCnt = st.integer(16);
        l.ratingYou = st.isNull(17) ? 0 : st.integer(17);
        out.push_back(std::move(l));
    }
    return out;
}

std::optional<StoredScript> CatalogueStore::script(std::int64_t id)
{
    SqliteStatement st = m_db.prepare(std::string("SELECT ") + kScriptColumns + ", script FROM scripts WHERE id = ?");
    st.bind(1, id);
    if (!st.step())
        return std::nullopt;
    StoredScript s = readScript(st);
    s.script = st.text(15);
    return s;
}

std::optional<std::int64_t> CatalogueStore::scriptWithTitle(std::string_view titleKey)
{
    SqliteStatement st = m_db.prepare("SELECT id FROM scripts WHERE title_key = ?");
    st.bind(1, titleKey);
    if (!st.step())
        return std::nullopt;
    return st.integer(0);
}

namespace {

void bindScript(SqliteStatement& st, const StoredScript& s)
{
    st.bind(1, s.title).bind(2, s.titleKey).bind(3, s.descr).bind(4, s.script).bind(5, s.authorName);
    st.bind(6, s.authorMail).bind(7, s.ownerKey).bind(8, s.lcid).bind(9, s.appName).bind(10, s.appVer);
    st.bind(11, std::int64_t(s.universal)).bind(12, std::int64_t(s.isPublic)).bind(13, s.created);
}

}  // namespace

std::int64_t CatalogueStore::insertScript(const StoredScript& s)
{
    SqliteTransaction tx(m_db);
    SqliteStatement st = m_db.prepare(
        "INSERT INTO scripts (title, title_key, descr, script, author_name, author_mail, owner_key, lcid, app_name,"
        " app_ver, universal, public, created) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    bindScript(st, s);
    st.run();
    const std::int64_t id = m_db.lastInsertId();
    tx.commit();
    return id;
}

void CatalogueStore::updateScript(const StoredScript& s)
{
    SqliteTransaction tx(m_db);
    SqliteStatement st = m_db.prepare(
        "UPDATE scripts SET title = ?1, title_key = ?2, descr = ?3, script = ?4, author_name = ?5, author_mail = ?6,"
        " owner_key = ?7, lcid = ?8, app_name = ?9, app_ver = ?10, universal = ?11, public = ?12, created = ?13"
        " WHERE id = ?14");
    bindScript(st, s);
    st.bind(14, s.id);
    st.run();
    tx.commit();
}

void CatalogueStore::deleteScript(std::int64_t id)
{
    SqliteTransaction tx(m_db);
    m_db.prepare("DELETE FROM ratings WHERE script_id = ?").bind(1, id).run();
    m_db.prepare("DELETE FROM scripts WHERE id = ?").bind(1, id).run();
    tx.commit();
}

bool CatalogueStore::countScriptDownload(std::int64_t id, std::int64_t now)
{
    SqliteTransaction tx(m_db);
    m_db.prepare("UPDATE scripts SET downloads = downloads + 1, last_download = ?1 WHERE id = ?2")
        .bind(1, now)
        .bind(2, id)
        .run();
    const bool counted = m_db.changes() != 0;
    tx.commit();
    return counted;
}

void CatalogueStore::setRating(std::int64_t scriptId, std::string_view installationKey, std::int64_t rate,
                               const StoredRating& rating)
{
    SqliteTransaction tx(m_db);
    if (rate == 0) {
        m_db.prepare("DELETE FROM ratings WHERE script_id = ?1 AND installation_key = ?2")
            .bind(1, scriptId)
            .bind(2, installationKey)
            .run();
    } else {
        m_db.prepare(
                "INSERT OR REPLACE INTO ratings (script_id, installation_key, rate, notes, author_name, app_name,"
                " app_ver, created) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
            .bind(1, scriptId)
            .bind(2, installationKey)
            .bind(3, rate)
            .bind(4, rating.notes)
            .bind(5, rating.authorName)
            .bind(6, rating.appName)
            .bind(7, rating.appVer)
            .bind(8, rating.created)
            .run();
    }
    tx.commit();
}

std::vector<StoredRating> CatalogueStore::ratings(std::int64_t scriptId)
{
    SqliteStatement st = m_db.prepare(
        "SELECT author_name, rate, notes, created, app_name, app_ver FROM ratings"
        " WHERE script_id = ? AND rate > 0 ORDER BY created, rowid");
    st.bind(1, scriptId);
    std::vector<StoredRating> out;
    while (st.step())
        out.push_back({st.text(0), st.integer(1), st.text(2), st.integer(3), st.text(4), st.text(5)});
    return out;
}

std::vector<StoredSystem> CatalogueStore::listSystems(std::int64_t clen, std::int64_t maxNums)
{
    SqliteStatement st =
        m_db.prepare(std::string("SELECT ") + kSystemColumns + " FROM systems WHERE clen = ?1 AND nums <= ?2 ORDER BY id");
    st.bind(1, clen).bind(2, maxNums);
    std::vector<StoredSystem> out;
    while (st.step())
        out.push_back(readSystem(st));
    return out;
}

std::optional<StoredSystem> CatalogueStore::system(std::int64_t id)
{
    SqliteStatement st = m_db.prepare(std::string("SELECT ") + kSystemColumns + ", clist FROM systems WHERE id = ?");
    st.bind(1, id);
    if (!st.step())
        return std::nullopt;
    StoredSystem s = readSystem(st);
    s.clist = st.text(17);
    return s;
}

namespace {

void bindSystem(SqliteStatement& st, const StoredSystem& s)
{
    st.bind(1, s.nums).bind(2, s.clen).bind(3, s.olap).bind(4, s.title).bind(5, s.descr).bind(6, s.csize);
    st.bind(7, s.clist).bind(8, s.url).bind(9, s.authorName).bind(10, s.authorMail).bind(11, s.ownerKey);
    st.bind(12, s.appName).bind(13, s.appVer).bind(14, s.lcid).bind(15, s.created);
}

}  // namespace

std::int64_t CatalogueStore::insertSystem(const StoredSystem& s)
{
    SqliteTransaction tx(m_db);
    SqliteStatement st = m_db.prepare(
        "INSERT INTO systems (nums, clen, olap, title, descr, csize, clist, url, author_name, author_mail, owner_key,"
        " app_name, app_ver, lcid, created) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
    bindSystem(st, s);
    st.run();
    const std::int64_t id = m_db.lastInsertId();
    tx.commit();
    return id;
}

void CatalogueStore::updateSystem(const StoredSystem& s)
{
    SqliteTransaction tx(m_db);
    SqliteStatement st = m_db.prepare(
        "UPDATE systems SET nums = ?1, clen = ?2, olap = ?3, title = ?4, descr = ?5, csize = ?6, clist = ?7, url = ?8,"
        " author_name = ?9, author_mail = ?10, owner_key = ?11, app_name = ?12, app_ver = ?13, lcid = ?14,"
        " created = ?15 WHERE id = ?16");
    bindSystem(st, s);
    st.bind(16, s.id);
    st.run();
    tx.commit();
}

void CatalogueStore::deleteSystem(std::int64_t id)
{
    SqliteTransaction tx(m_db);
    m_db.prepare("DELETE FROM systems WHERE id = ?").bind(1, id).run();
    tx.commit();
}

bool CatalogueStore::countSystemDownload(std::int64_t id, std::int64_t now)
{
    SqliteTransaction tx(m_db);
    m_db.prepare("UPDATE systems SET downloads = downloads + 1, last_download = ?1 WHERE id = ?2")
        .bind(1, now)
        .bind(2, id)
        .run();
    const bool counted = m_db.changes() != 0;
    tx.commit();
    return counted;
}

}  // namespace zircon::server
