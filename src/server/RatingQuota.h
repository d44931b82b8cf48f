#pragma once
// How many ratings one client address may give in a day (universal time).
// Ratings are tied to installation identifiers, which a program can invent
// at will; the address is what an attacker cannot multiply as cheaply. The
// counts live in memory and start afresh each day.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace zircon::server {

class RatingQuota {
public:
    // 0: no limit.
    explicit RatingQuota(unsigned perDay) : m_perDay(perDay) {}

    // Counts one rating from that address at that time (unix seconds);
    // false, counting nothing, when the address has used its day's share.
    bool take(const std::string& address, std::int64_t now);

private:
    unsigned m_perDay;
    std::int64_t m_day = -1;
    std::unordered_map<std::string, unsigned> m_counts;
};

}  // namespace zircon::server
