/*
 * Turns a socket address into the text key that the per-client limits count against, folding IPv6
 * clients into their /64 network.
 */
#include "server/PeerAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace zircon::server {

std::string clientKey(const sockaddr* address)
{
    if (!address)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text) ? std::string(text) : std::string();
    }
    if (address->sa_family != AF_INET6)
        return {};
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    // An IPv4 client seen on a dual-stack socket keeps its IPv4 key, because the last four bytes
    // of ::ffff:a.b.c.d are the IPv4 address.
    if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) {
        in_addr v4;
        std::memcpy(&v4, v6->sin6_addr.s6_addr + 12, sizeof v4);
        return inet_ntop(AF_INET, &v4, text, sizeof text) ? std::string(text) : std::string();
    }
    in6_addr network = v6->sin6_addr;
    // Zeroing the low 64 bits leaves only the network: 2001:db8:1:2:aa:bb:cc:dd becomes
    // "2001:db8:1:2::/64".
    std::memset(network.s6_addr + 8, 0, 8);
    return inet_ntop(AF_INET6, &network, text, sizeof text) ? std::string(text) + "/64" : std::string();
}

}  // namespace zircon::server
