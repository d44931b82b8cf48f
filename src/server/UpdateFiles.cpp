/*
 * The constructor resolves the folder to a canonical directory once. resolve first checks the
 * requested name as text, then resolves it through the file system, then checks that the result
 * still lies under that folder and is a regular file.
 */
#include "server/UpdateFiles.h"

#include <filesystem>
#include <system_error>

namespace zircon::server {

namespace fs = std::filesystem;

UpdateFiles::UpdateFiles(std::string folder)
{
    std::error_code ec;
    const fs::path root = fs::canonical(fs::path(folder), ec);
    // When the folder is missing or is not a directory, m_root stays empty and resolve refuses
    // every name.
    if (!ec && fs::is_directory(root, ec))
        m_root = root.string();
}

std::optional<std::string> UpdateFiles::resolve(std::string_view relative) const
{
    if (m_root.empty() || relative.empty() || relative.size() > 1024)
        return std::nullopt;
    if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos)
        return std::nullopt;
    // Every part must be a plain name.
    size_t pos = 0;
    // Using "<=" lets a trailing "/" produce an empty last part, and a leading "/" an empty first
    // one, so "a/", "/a" and "a//b" are all refused.
    while (pos <= relative.size()) {
        size_t end = relative.find('/', pos);
        if (end == std::string_view::npos)
            end = relative.size();
        const std::string_view part = relative.substr(pos, end - pos);
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        pos = end + 1;
    }
    std::error_code ec;
    // canonical follows links and fails for a missing file, which is refused the same way.
    const fs::path full = fs::canonical(fs::path(m_root) / fs::path(std::string(relative)), ec);
    if (ec)
        return std::nullopt;
    // A link may point anywhere; what it resolves to must still lie inside.
    const std::string path = full.string();
    // The '/' after the prefix keeps "/srv/upd2/x" from passing as being inside "/srv/upd".
    if (path.size() <= m_root.size() || path.compare(0, m_root.size(), m_root) != 0 || path[m_root.size()] != '/')
        return std::nullopt;
    if (!fs::is_regular_file(full, ec))
        return std::nullopt;
    return path;
}

}  // namespace zircon::server
