#pragma once
// The systems catalogue's client: the wheels users share, listed,
// downloaded, saved and deleted by form posts to the catalogue host, read
// as the script catalogue's answers are. A downloaded system is untrusted:
// it is kept only when every line holds five distinct indexes of 1..N, no
// two lines the same, and the line count is the one the list announced. A save must be answered
// with the system's number (above 0), a delete with exactly 0.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "online/CatalogueIdentity.h"
#include "systems/SystemRecord.h"

namespace zircon {

class CatalogueRow;
class HttpClient;
struct HttpField;

class SystemsCatalogue {
public:
    SystemsCatalogue(HttpClient& client, QString baseUrl, CatalogueIdentity identity, int language);

    const CatalogueIdentity& identity() const { return m_identity; }
    // Whether a host is named at all; without one every request fails.
    bool configured() const { return !m_baseUrl.isEmpty(); }

    // "/scripts/sys_getlist.php". `answered` tells whether the answer had a
    // result part at all (without one the window shows its placeholder).
    std::vector<SystemRecord> list(bool* answered = nullptr);
    // "/scripts/sys_getdata.php": the list's lines, validated against the
    // record's nums and csize.
    QStringList download(const SystemRecord& record);
    // "/scripts/sys_putdata.php" with del_mode=0: the system's number, above 0.
    int save(const SystemRecord& record);
    // "/scripts/sys_putdata.php" with del_mode=1: fails unless the answer says 0.
    void remove(const SystemRecord& record);

    SystemRecord recordOf(const CatalogueRow& row) const;

private:
    QByteArray postRaw(const char* path, const std::vector<HttpField>& fields);
    std::vector<HttpField> putFields(int delMode, const SystemRecord& record) const;
    int putAnswer(const std::vector<HttpField>& fields);

    HttpClient& m_client;
    QString m_baseUrl;
    CatalogueIdentity m_identity;
    int m_language;
};

}  // namespace zircon
