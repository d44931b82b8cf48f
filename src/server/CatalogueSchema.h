#pragma once
// The catalogue's tables as each engine spells them. Each step brings the
// schema from its index to the next version; steps are only ever appended,
// never edited, so any older database can be brought up. Both engines have
// the same steps, so a version means the same tables in either.
#include "server/SqlEngine.h"

#include <string>
#include <vector>

namespace zircon::server {

const std::vector<std::string>& schemaSteps(SqlFlavour flavour);

// Where the engines part ways in the statements themselves.
struct SqlDialect {
    // A rating replaced whole, placed last in the order of ratings.
    const char* putRating;
    // The column that orders ratings of the same second by their saving.
    const char* ratingSequence;
    // Taken first by every step of the schema, so that instances starting
    // together over one database bring it up once (SQLite's write lock
    // already does that).
    const char* schemaLock;
};

const SqlDialect& dialectOf(SqlFlavour flavour);

}  // namespace zircon::server
