#pragma once
// Where the catalogue requests go. Every request of the script and systems
// catalogues may carry the installation identifier and the e-mail, which
// together are the user's credential, so the address must be https://; plain
// http:// is taken only for this machine itself (127.0.0.1, localhost,
// [::1]), where a local TLS proxy may stand in front of the server.
#include <QString>

namespace zircon {

// Whether the credential may be sent to this address.
bool catalogueAddressSafe(const QString& baseUrl);

// The address of `path` on the catalogue host `baseUrl` (without a trailing
// "/"); throws Error with a message for the user when no host is set or the
// host is not safe.
QString catalogueRequestUrl(const QString& baseUrl, const char* path);

}  // namespace zircon
