#pragma once
// The move of a catalogue from its SQLite file into PostgreSQL: every table
// copied in one transaction of the target, then each table's row count and a
// digest of all its rows compared between the two; any difference rolls the
// whole copy back. Rows already there with the same content are left alone,
// so a second run changes nothing, and a target that holds other content
// (another catalogue, or the copy changed since) is refused untouched.
#include "server/CatalogueStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zircon::server {

struct CopyReport {
    struct Table {
        std::string name;
        std::int64_t rows = 0;    // in the source, and so in the target
        std::int64_t copied = 0;  // written by this run (0 when already there)
        std::string digest;       // SHA-256 of the rows, the same on both sides
    };
    std::vector<Table> tables;
    std::string text() const;
};

// Throws (DatabaseError, std::runtime_error) when the copy cannot be made or
// does not verify; the target is then as it was.
CopyReport copyCatalogue(CatalogueStore& from, CatalogueStore& to);
CopyReport copyCatalogue(const std::string& sqlitePath, const std::string& pgConninfo);

}  // namespace zircon::server
