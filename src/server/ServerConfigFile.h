#pragma once
// zircon-catalogue's optional configuration file: the options of its command
// line, one a line, without the leading "--" ("port = 8443", "plain-http"),
// with "#" comments and blank lines. The lines become arguments placed before
// the command line's own, so an option given on the command line wins.
#include <string>
#include <vector>

namespace zircon::server {

class ServerConfigFile {
public:
    // The arguments the file stands for, in its order ("--port", "8443",
    // "--plain-http"). Throws std::runtime_error naming the file and line for
    // a file that cannot be read, an option name that is not a word, a
    // "config" line (files do not nest) or a "=" without a value.
    static std::vector<std::string> arguments(const std::string& path);
    // The same for the text of a file; `path` only names it in errors.
    static std::vector<std::string> argumentsOf(const std::string& text, const std::string& path);
};

}  // namespace zircon::server
