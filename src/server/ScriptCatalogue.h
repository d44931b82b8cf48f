#pragma once
// The script catalogue's requests: list, download, rate, title check,
// publish/replace/delete and the ratings of a script. Each takes the fields
// of one request and gives the whole answer text; a refused request throws
// RequestError.
#include "server/CatalogueStore.h"
#include "server/FieldReader.h"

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
    ScriptCatalogue(CatalogueStore& store, std::string salt, Clock clock)
        : m_store(store), m_salt(std::move(salt)), m_clock(std::move(clock))
    {
    }

    std::string getList(const FieldReader& f);
    std::string getData(const FieldReader& f);
    std::string setRate(const FieldReader& f);
    std::string checkTitle(const FieldReader& f);
    std::string putScript(const FieldReader& f);
    std::string getRates(const FieldReader& f);

    // The key under which titles are unique: trimmed and case folded.
    static std::string titleKey(const std::string& title);

private:
    StoredScript existing(std::int64_t id);
    CatalogueStore& m_store;
    std::string m_salt;
    Clock m_clock;
};

}  // namespace zircon::server
