#pragma once
// Who may change a published script or system: the installation that
// published it. The database keeps only a salted SHA-256 of the installation
// identifier with the e-mail (ignoring case), never the identifier itself, so
// a copy of the database does not let anyone act as that installation.
#include <string>
#include <string_view>
#include <vector>

namespace zircon::server {

// Owner of what an installation publishes under an e-mail (hex digits).
std::string ownerKey(std::string_view salt, std::string_view hwdid, std::string_view mail);
// The installation alone: its ratings and hidden scripts follow it whatever
// e-mail it sends.
std::string installationKey(std::string_view salt, std::string_view hwdid);

// The e-mail as the program compares it: case folded, UTF-8.
std::string foldedMail(std::string_view mail);

// SHA-256 (hex digits) over the parts, each preceded by its length, so that
// no two different lists of parts hash the same bytes.
std::string partsDigest(const std::vector<std::string>& parts);

// `count` random bytes from OpenSSL's generator.
std::string randomBytes(int count);

}  // namespace zircon::server
