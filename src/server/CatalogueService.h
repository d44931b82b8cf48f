#pragma once
// Everything the catalogue answers to a form post, without the network: the
// path and the body in, the answer text out. The server's threads share one
// service; requests run one at a time, which keeps every read-check-write of
// a request whole (a title checked free is still free when it is stored).
// Instances over one database each run their own requests one at a time; what
// two of them might both check and write is settled by the database (a unique
// title, counts added in one statement).
#include "server/CatalogueStore.h"
#include "server/ScriptCatalogue.h"
#include "server/SystemCatalogue.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace zircon::server {

class CatalogueService {
public:
    using Clock = std::function<std::int64_t()>;
    // `salt` empty: the salt kept in the database. `clock` empty: the system
    // clock. `ratingsPerAddressPerDay` 0: no limit.
    CatalogueService(const DatabaseLocation& database, std::string salt = {}, Clock clock = {},
                     unsigned ratingsPerAddressPerDay = 0);
    CatalogueService(const std::string& sqlitePath, std::string salt = {}, Clock clock = {},
                     unsigned ratingsPerAddressPerDay = 0)
        : CatalogueService(DatabaseLocation{sqlitePath, {}}, std::move(salt), std::move(clock),
                           ratingsPerAddressPerDay)
    {
    }

    // Nothing for a path the catalogue does not serve. `client` is the
    // client's address as the per-address limits count it (PeerAddress.h).
    std::optional<std::string> answer(std::string_view path, std::string_view body, const std::string& client = {});

    static bool serves(std::string_view path);

private:
    std::mutex m_mutex;
    CatalogueStore m_store;
    ScriptCatalogue m_scripts;
    SystemCatalogue m_systems;
};

}  // namespace zircon::server
