#pragma once
// The script catalogue's requests: list, download, rate, title check,
// publish/replace/delete and the ratings of a script. Each takes the fields
// of one request and gives the whole answer text; a refused request throws
// RequestError.
#include "server/CatalogueStore.h"
#include "server/FieldReader.h"
#include "server/Installation.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zircon::server {

// Bounds of the stored texts, in characters.
inline constexpr qsizetype kTitleChars = 64;
inline constexpr qsizetype kDescrChars = 8000;
inline constexpr qsizetype kScriptChars = 2 * 1024 * 1024;
inline constexpr qsizetype kNotesChars = 2000;

class ScriptCatalogue {
public:
    using Clock = std::function<std::int64_t()>;  // unix seconds, universal time
    // `ratingsPerAddressPerDay` 0: no limit.
    ScriptCatalogue(CatalogueStore& store, std::string salt, Clock clock, unsigned ratingsPerAddressPerDay = 0)
        : m_store(store), m_salt(std::move(salt)), m_clock(std::move(clock)), m_ratingsPerDay(ratingsPerAddressPerDay)
    {
    }

    std::string getList(const FieldReader& f);
    std::string getData(const FieldReader& f);
    // `client`: the address the rating came from, for the daily limit.
    std::string setRate(const FieldReader& f, const std::string& client = {});
    std::string checkTitle(const FieldReader& f);
    std::string putScript(const FieldReader& f);
    std::string getRates(const FieldReader& f);

    // The key under which titles are unique: trimmed and case folded.
    static std::string titleKey(const std::string& title);

private:
    StoredScript existing(std::int64_t id);
    // The script when that installation may see it: a private script exists
    // for its owner only, and everyone else is told it does not exist.
    StoredScript visible(std::int64_t id, const Installation& who);
    CatalogueStore& m_store;
    std::string m_salt;
    Clock m_clock;
    // Ratings one client address may give in a day (universal time), 0 no
    // limit. Ratings are tied to installation identifiers, which a program
    // can invent at will; the address is what an attacker cannot multiply as
    // cheaply. The day's counts are kept in the database, shared by all
    // instances.
    unsigned m_ratingsPerDay;
};

}  // namespace zircon::server
