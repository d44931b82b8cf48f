#pragma once
// The catalogue's database: scripts with their ratings and download counts,
// systems with their combination lists, the salt of the owner keys and the
// day's rating counts of client addresses, so that any number of server
// instances over one database serve one catalogue. One SQLite file (the
// default) or a PostgreSQL database (SqlEngine). The schema is created and
// brought up to date by the program itself (ordered steps per engine, the
// version in `schema_version`); every write is one transaction, so an answer
// that reports a save means the save is committed.
#include "server/SqlEngine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zircon::server {

struct StoredScript {
    std::int64_t id = 0;
    std::string title;       // UTF-8, as published
    std::string titleKey;    // the title trimmed and case folded: unique
    std::string descr;
    std::string script;      // the script's lines joined by CR LF (empty in listings)
    std::string authorName;
    std::string authorMail;
    std::string ownerKey;    // see OwnerKey.h
    std::int64_t lcid = 0;   // the script's language
    std::string appName;     // appid of the publishing program
    std::string appVer;
    bool universal = false;
    bool isPublic = true;
    std::int64_t created = 0;       // unix seconds, universal time
    std::int64_t downloads = 0;
    std::int64_t lastDownload = 0;  // 0: never
};

struct ScriptListing {
    StoredScript script;
    double ratingAvg = 0;  // over the ratings 1..5
    std::int64_t ratingCnt = 0;
    std::int64_t ratingYou = 0;  // the asking installation's: -1 hidden, 0 none, 1..5
};

struct StoredRating {
    std::string authorName;
    std::int64_t rate = 0;
    std::string notes;
    std::int64_t created = 0;
    std::string appName;
    std::string appVer;
};

struct StoredSystem {
    std::int64_t id = 0;
    std::int64_t nums = 0;   // the count of numbers it is played with
    std::int64_t clen = 5;   // numbers per combination
    std::int64_t olap = 0;   // block size
    std::string title;
    std::string descr;
    std::int64_t csize = 0;  // combinations in clist
    std::string clist;       // lines joined by CR LF (empty in listings)
    std::string url;
    std::string authorName;
    std::string authorMail;
    std::string ownerKey;
    std::string appName;
    std::string appVer;
    std::int64_t lcid = 0;
    std::int64_t created = 0;
    std::int64_t downloads = 0;
    std::int64_t lastDownload = 0;
};

// Where the catalogue lives: a PostgreSQL connection string when given,
// else the SQLite file.
struct DatabaseLocation {
    std::string sqlitePath;
    std::string pgConninfo;
};

std::unique_ptr<SqlEngine> openDatabase(const DatabaseLocation& where);

class CatalogueStore {
public:
    // Opens (creating when missing) and migrates; throws DatabaseError when
    // the database cannot be used or was written by a newer schema.
    explicit CatalogueStore(const std::string& sqlitePath);
    explicit CatalogueStore(const DatabaseLocation& where);
    explicit CatalogueStore(std::unique_ptr<SqlEngine> engine);

    std::int64_t schemaVersion();
    static std::int64_t currentSchemaVersion();
    // The salt of the owner keys, made once when the database was created.
    std::string salt();
    // Another catalogue's salt, for a copy of that catalogue.
    void replaceSalt(const std::string& salt);

    // Scripts, oldest first, without their texts.
    std::vector<ScriptListing> listScripts(std::string_view installationKey);
    std::optional<StoredScript> script(std::int64_t id);
    // The script holding that title key, if any.
    std::optional<std::int64_t> scriptWithTitle(std::string_view titleKey);
    std::int64_t insertScript(const StoredScript& s);
    // Replaces everything the publisher sends; ratings and downloads stay.
    void updateScript(const StoredScript& s);
    void deleteScript(std::int64_t id);
    // Counts one more download; false for an unknown id.
    bool countScriptDownload(std::int64_t id, std::int64_t now);

    // Rate 0 removes the installation's rating, -1 hides, 1..5 rates.
    void setRating(std::int64_t scriptId, std::string_view installationKey, std::int64_t rate,
                   const StoredRating& rating);
    // The ratings 1..5 of a script, oldest first (hiding is nobody else's business).
    std::vector<StoredRating> ratings(std::int64_t scriptId);

    // Systems of that combination length and at most maxNums numbers, oldest first, without lists.
    std::vector<StoredSystem> listSystems(std::int64_t clen, std::int64_t maxNums);
    std::optional<StoredSystem> system(std::int64_t id);
    std::int64_t insertSystem(const StoredSystem& s);
    void updateSystem(const StoredSystem& s);
    void deleteSystem(std::int64_t id);
    bool countSystemDownload(std::int64_t id, std::int64_t now);

    // Counts one rating from that client address on that day (days since
    // 1970, universal time); false, counting nothing, once the address has
    // given `perDay` that day. Earlier days are forgotten.
    bool takeRatingQuota(const std::string& address, std::int64_t day, std::int64_t perDay);

    SqlEngine& engine() { return *m_db; }

private:
    void migrate();
    std::unique_ptr<SqlEngine> m_db;
};

}  // namespace zircon::server
