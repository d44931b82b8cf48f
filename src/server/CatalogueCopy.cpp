#include "server/CatalogueCopy.h"

#include "server/OwnerKey.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace zircon::server {

namespace {

struct CopiedTable {
    const char* name;
    const char* columns;
    // The order rows are written in: ratings in the order they were given,
    // so the target orders ratings of one second as the source did.
    const char* sourceOrder;
    const char* identity;  // the column whose numbering continues in the target, if any
};

const CopiedTable kTables[] = {
    {"meta", "name, value", "name", nullptr},
    {"scripts",
     "id, title, title_key, descr, script, author_name, author_mail, owner_key, lcid, app_name, app_ver, universal,"
     " public, created, downloads, last_download",
     "id", "id"},
    {"ratings", "script_id, installation_key, rate, notes, author_name, app_name, app_ver, created", "rowid", nullptr},
    {"systems",
     "id, nums, clen, olap, title, descr, csize, clist, url, author_name, author_mail, owner_key, app_name, app_ver,"
     " lcid, created, downloads, last_download",
     "id", "id"},
};

size_t columnCount(const char* columns)
{
    return static_cast<size_t>(std::count(columns, columns + std::char_traits<char>::length(columns), ',')) + 1;
}

std::vector<SqlRow> rowsOf(SqlEngine& db, const CopiedTable& t, const char* order)
{
    return db.query(std::string("SELECT ") + t.columns + " FROM " + t.name + (order ? std::string(" ORDER BY ") + order : ""));
}

// The rows' content whatever their order and engine: each row's values,
// length-prefixed (NULL apart), the rows sorted.
std::string digestOf(const std::vector<SqlRow>& rows)
{
    std::vector<std::string> encoded;
    encoded.reserve(rows.size());
    for (const SqlRow& row : rows) {
        std::string e;
        for (const auto& v : row.values())
            e += v ? std::to_string(v->size()) + ':' + *v : std::string("N");
        encoded.push_back(std::move(e));
    }
    std::sort(encoded.begin(), encoded.end());
    return partsDigest(encoded);
}

SqlParams paramsOf(const SqlRow& row, bool bytesLast)
{
    SqlParams out;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row.isNull(i))
            out.emplace_back(std::monostate{});
        else if (bytesLast && i + 1 == row.size())
            out.emplace_back(SqlBytes{row.text(i)});
        else
            out.emplace_back(row.text(i));
    }
    return out;
}

std::string placeholders(size_t count)
{
    std::string out;
    for (size_t i = 1; i <= count; ++i)
    {
        out += i > 1 ? ", $" : "$";
        out += std::to_string(i);
    }
    return out;
}

}  // namespace

std::string CopyReport::text() const
{
    std::string out;
    for (const Table& t : tables) {
        out += t.name + ": " + std::to_string(t.rows) + " rows, " + std::to_string(t.copied) +
               " copied now, digest " + t.digest + "\n";
    }
    return out + "verified: every table has the same rows in both catalogues\n";
}

CopyReport copyCatalogue(CatalogueStore& from, CatalogueStore& to)
{
    SqlEngine& source = from.engine();
    SqlEngine& target = to.engine();
    if (from.schemaVersion() != to.schemaVersion())
        throw std::runtime_error("the two catalogues have different schema versions");
    CopyReport report;
    SqlTransaction tx(target);
    for (const CopiedTable& t : kTables) {
        CopyReport::Table done;
        done.name = t.name;
        const auto rows = rowsOf(source, t, t.sourceOrder);
        const bool meta = std::string_view(t.name) == "meta";
        // The target's own salt, made when its schema was, gives way to the
        // source's: without it no owner would know their scripts.
        const std::string insert = std::string("INSERT INTO ") + t.name + " (" + t.columns + ") VALUES (" +
                                   placeholders(columnCount(t.columns)) + ") ON CONFLICT " +
                                   (meta ? "(name) DO UPDATE SET value = EXCLUDED.value WHERE meta.value <> EXCLUDED.value"
                                         : "DO NOTHING");
        for (const SqlRow& row : rows)
            done.copied += target.execute(insert, paramsOf(row, meta));
        const auto copied = rowsOf(target, t, nullptr);
        done.rows = static_cast<std::int64_t>(rows.size());
        if (copied.size() != rows.size())
            throw std::runtime_error(std::string(t.name) + ": " + std::to_string(rows.size()) + " rows in the source, " +
                                     std::to_string(copied.size()) + " in the target");
        done.digest = digestOf(rows);
        if (digestOf(copied) != done.digest)
            throw std::runtime_error(std::string(t.name) + ": the rows differ between the source and the target");
        report.tables.push_back(std::move(done));
    }
    // Numbers once given stay given: the next id follows the largest the
    // source ever gave, deleted entries included. Set once all verified, as
    // a sequence does not roll back.
    for (const CopiedTable& t : kTables) {
        if (!t.identity)
            continue;
        const std::int64_t last = std::max(
            {source.queryInteger(std::string("SELECT max(") + t.identity + ") FROM " + t.name).value_or(0),
             source.queryInteger("SELECT seq FROM sqlite_sequence WHERE name = $1", {std::string(t.name)}).value_or(0),
             target.queryInteger(std::string("SELECT max(") + t.identity + ") FROM " + t.name).value_or(0)});
        if (last > 0) {
            target.query(std::string("SELECT setval(pg_get_serial_sequence('") + t.name + "', '" + t.identity +
                             "'), $1)",
                         {last});
        }
    }
    tx.commit();
    return report;
}

CopyReport copyCatalogue(const std::string& sqlitePath, const std::string& pgConninfo)
{
    // Opening a missing file would make an empty catalogue and copy that.
    if (!std::filesystem::is_regular_file(sqlitePath))
        throw std::runtime_error("no catalogue file: " + sqlitePath);
    CatalogueStore from(DatabaseLocation{sqlitePath, {}});
    CatalogueStore to(DatabaseLocation{{}, pgConninfo});
    return copyCatalogue(from, to);
}

}  // namespace zircon::server
