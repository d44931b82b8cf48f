#pragma once
// The folder of update files served under "/files/autoupdates/": the update
// description, its "UpdDescr" texts and the packages. A request names a file
// inside the folder and nothing else: "..", ".", empty or absolute parts,
// backslashes, and links leading out of the folder are refused.
#include <optional>
#include <string>
#include <string_view>

namespace zircon::server {

class UpdateFiles {
public:
    explicit UpdateFiles(std::string folder);

    // The file's full path for the part of the address after the prefix
    // (already percent-decoded), or nothing when it may not be served or is
    // not a regular file.
    std::optional<std::string> resolve(std::string_view relative) const;

    static constexpr std::string_view kPrefix = "/files/autoupdates/";

private:
    std::string m_root;  // canonical, empty when the folder does not exist
};

}  // namespace zircon::server
