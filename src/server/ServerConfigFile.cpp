/*
 * Turns a configuration file into command-line arguments. A "name = value" line gives "--name"
 * followed by the value, and a bare "name" line gives "--name" alone. Errors name the file and the
 * line number. arguments reads the whole file and passes the text to argumentsOf.
 */
#include "server/ServerConfigFile.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace zircon::server {

namespace {

std::string trimmed(const std::string& s)
{
    // Only spaces, tabs and carriage returns are trimmed; trimming the carriage return lets CRLF
    // files read the same as LF files.
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

bool isOptionName(const std::string& name)
{
    // Names may use only lowercase letters, digits and hyphens, and may not start with a hyphen,
    // so every produced "--name" has the same shape.
    if (name.empty() || name.front() == '-')
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

}  // namespace

std::vector<std::string> ServerConfigFile::arguments(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the configuration file: " + path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("cannot read the configuration file: " + path);
    return argumentsOf(text, path);
}

std::vector<std::string> ServerConfigFile::argumentsOf(const std::string& text, const std::string& path)
{
    std::vector<std::string> args;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Every line is counted, including blank and comment lines, so error messages cite the
        // file's own line numbers.
        ++number;
        // Everything from the first "#" is a comment, so a value cannot contain "#". For example,
        // "port = 8080  # main" gives "--port" and "8080".
        const std::string content = trimmed(line.substr(0, line.find('#')));
        if (content.empty())
            continue;
        const auto eq = content.find('=');
        const std::string name = trimmed(content.substr(0, eq));
        const auto fail = [&](const std::string& why) {
            return std::runtime_error(path + ":" + std::to_string(number) + ": " + why);
        };
        if (!isOptionName(name))
            throw fail("not an option name: " + name);
        if (name == "config")
            throw fail("a configuration file does not name another");
        args.push_back("--" + name);
        if (eq != std::string::npos) {
            const std::string value = trimmed(content.substr(eq + 1));
            if (value.empty())
                throw fail("no value after \"=\" for " + name);
            args.push_back(value);
        }
    }
    return args;
}

}  // namespace zircon::server
