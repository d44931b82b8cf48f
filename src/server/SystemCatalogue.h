#pragma once
// The systems catalogue's requests: list, download and save/delete of one
// system with its combination list. Ownership follows the same rule as the
// scripts: only the installation that published a system changes it.
#include "server/CatalogueStore.h"
#include "server/FieldReader.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zircon::server {

inline constexpr qsizetype kSystemTitleChars = 128;
inline constexpr qsizetype kSystemListChars = 4 * 1024 * 1024;
inline constexpr qsizetype kUrlChars = 1000;
inline constexpr std::int64_t kMaxSystemCombinations = 200000;

class SystemCatalogue {
public:
    using Clock = std::function<std::int64_t()>;
    SystemCatalogue(CatalogueStore& store, std::string salt, Clock clock)
        : m_store(store), m_salt(std::move(salt)), m_clock(std::move(clock))
    {
    }

    std::string getList(const FieldReader& f);
    std::string getData(const FieldReader& f);
    std::string putData(const FieldReader& f);

    // The combination list as lines of `clen` two-digit numbers 1..nums
    // separated by blanks, joined by CR LF; a line that is not such a
    // combination, or a count other than csize, is refused.
    static std::string normalisedList(const std::string& text, std::int64_t clen, std::int64_t nums,
                                      std::int64_t csize);

private:
    StoredSystem existing(std::int64_t id);
    CatalogueStore& m_store;
    std::string m_salt;
    Clock m_clock;
};

}  // namespace zircon::server
