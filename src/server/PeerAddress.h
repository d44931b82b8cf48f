#pragma once
// Who a request comes from, as far as the server's per-client limits go.
#include <string>

struct sockaddr;

namespace zircon::server {

// The client's address as text: an IPv4 address (also when it arrives mapped
// into IPv6), or for IPv6 the /64 network it belongs to, the block one
// subscriber is given, so that a client cannot escape a limit by picking
// another address of its own block. Empty when there is no address.
std::string clientKey(const sockaddr* address);

}  // namespace zircon::server
