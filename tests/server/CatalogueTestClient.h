#pragma once
// The program's side of the catalogue, as the tests need it: the backslash
// escaping of text fields, the form encoding, an HTTPS client that trusts
// only the test authority, and the reading of "<result>"/"<row>" answers.
// Written from the protocol, not from the server's code, so each checks the
// other.
#include <QByteArray>
#include <QString>

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/TestCertificates.h"

namespace zircon::test {

using Fields = std::vector<std::pair<std::string, std::string>>;
using Row = std::map<std::string, std::string>;

// The program's escaping of a text field's bytes.
inline std::string escapeField(const std::string& bytes)
{
    std::string out;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 6) {
            out += '\\';
            out += static_cast<char>('0' + c);
        } else if (c >= 7 && c <= 13) {
            out += '\\';
            out += "abtnvfr"[c - 7];
        } else if (c == 27) {
            out += "\\e";
        } else if (c == '"' || c == '\'' || c == '?' || c == '\\') {
            out += '\\';
            out += ch;
        } else {
            out += ch;
        }
    }
    return out;
}

inline std::string formEncode(const Fields& fields)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty())
            body += '&';
        body += name;
        body += '=';
        for (const char ch : value) {
            const auto c = static_cast<unsigned char>(ch);
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                body += ch;
            } else {
                body += '%';
                body += hex[c >> 4];
                body += hex[c & 15];
            }
        }
    }
    return body;
}

// The rows of an answer, each element's value trimmed and unquoted as the
// program reads it. Nothing when the answer has no "<result>".
inline std::vector<Row> readRows(const std::string& answer)
{
    std::vector<Row> rows;
    const size_t begin = answer.find("<result>");
    const size_t end = answer.find("</result>", begin);
    if (begin == std::string::npos || end == std::string::npos)
        return rows;
    std::string rest = answer.substr(begin + 8, end - begin - 8);
    size_t close;
    while ((close = rest.find("</row>")) != std::string::npos) {
        std::string row = rest.substr(0, close);
        rest.erase(0, close + 6);
        const size_t open = row.find("<row>");
        if (open == std::string::npos)
            continue;
        row.erase(0, open + 5);
        Row r;
        size_t pos = 0;
        while ((pos = row.find('<', pos)) != std::string::npos) {
            const size_t gt = row.find('>', pos);
            if (gt == std::string::npos)
                break;
            const std::string name = row.substr(pos + 1, gt - pos - 1);
            const size_t valueEnd = row.find("</" + name + ">", gt);
            if (valueEnd == std::string::npos)
                break;
            std::string value = QString::fromStdString(row.substr(gt + 1, valueEnd - gt - 1)).trimmed().toStdString();
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                std::string unquoted;
                for (size_t i = 1; i + 1 < value.size(); ++i) {
                    unquoted += value[i];
                    if (value[i] == '"' && value[i + 1] == '"')
                        ++i;
                }
                value = unquoted;
            }
            r[name] = value;
            pos = valueEnd + name.size() + 3;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

inline std::string fromBase64(const std::string& b64)
{
    return QByteArray::fromBase64(QByteArray::fromStdString(b64)).toStdString();
}

// An HTTPS client of the catalogue that verifies the server against the
// test authority.
class CatalogueTestClient {
public:
    explicit CatalogueTestClient(int port) : m_client("127.0.0.1", port)
    {
        m_client.set_ca_cert_path(testPki().caFile.toStdString().c_str());
        m_client.enable_server_certificate_verification(true);
        m_client.set_read_timeout(std::chrono::seconds(30));
    }

    // The answer text of a form post; empty with the status noted when the
    // request failed at the HTTP level.
    std::string post(const std::string& path, const Fields& fields)
    {
        return postRaw(path, formEncode(fields));
    }
    std::string postRaw(const std::string& path, const std::string& body)
    {
        auto res = m_client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
        lastStatus = res ? res->status : -1;
        return res && res->status == 200 ? res->body : std::string();
    }
    std::vector<Row> rows(const std::string& path, const Fields& fields) { return readRows(post(path, fields)); }

    httplib::Result get(const std::string& path) { return m_client.Get(path.c_str()); }

    int lastStatus = 0;

private:
    httplib::SSLClient m_client;
};

// One installation of the program, with the identity it sends.
struct Installation {
    std::string hwdid;
    std::string name;
    std::string mail;

    Fields identity(int lcid = 1049) const
    {
        return {{"appid", "Zircon_5x69"}, {"appver", "1.0.0"},          {"hwdid", hwdid},
                {"cl_name", escapeField(name)}, {"cl_mail", escapeField(mail)}, {"cl_lcid", std::to_string(lcid)}};
    }
};

inline Fields operator+(Fields a, const Fields& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace zircon::test
