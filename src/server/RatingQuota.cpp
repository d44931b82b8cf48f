/*
 * Counts ratings per client address for the current UTC day and clears every count when a call
 * falls in a new day. A limit of 0 counts nothing and always allows.
 */
#include "server/RatingQuota.h"

namespace zircon::server {

bool RatingQuota::take(const std::string& address, std::int64_t now)
{
    if (m_perDay == 0)
        return true;
    const std::int64_t day = now >= 0 ? now / 86400 : (now + 1) / 86400 - 1;
    if (day != m_day) {
        m_counts.clear();
        m_day = day;
    }
    unsigned& count = m_counts[address];
    if (count >= m_perDay)
        return false;
    ++count;
    return true;
}

}  // namespace zircon::server
