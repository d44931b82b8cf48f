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

namespace zircon {

class CatalogueRow;
class HttpClient;
struct HttpField;

inline constexpr int kSystemLength = 5;      // the combination length of every system
inline constexpr int kSystemMinNumbers = 6;
inline constexpr int kSystemMaxNumbers = 69;
inline constexpr int kSystemMaxBlock = 4;

struct SystemRecord {
    int id = 0;      // 0 while being added, -1 for the placeholder row
    int nums = 0;    // N
    int block = 0;   // "<olap>"
    int csize = 0;
    QString title;
    QString author;
    QString authorMail;
    QString description;
    QDateTime created;       // UTC; unset when the answer had none
    int downloads = 0;
    QDateTime lastDownload;  // UTC
    QString url;
    QStringList combinations;  // only while editing or downloading

    // The author's e-mail is the user's, ignoring case.
    bool ownedBy(const QString& userMail) const
    {
        return !userMail.trimmed().isEmpty() && authorMail.trimmed().compare(userMail.trimmed(), Qt::CaseInsensitive) == 0;
    }
};

// What the system dialog makes of its combination list when the editor
// loses focus: each line of five numbers rewritten as two-digit numbers
// separated by single blanks, every other line removed; N the largest index
// used (an index below 1 is kept for the check on OK to name), the count the
// number of lines.
struct NormalisedSystem {
    QStringList lines;
    int nums = 0;
    int csize = 0;
};
NormalisedSystem normaliseSystemList(const QString& text);

// The dialog's checks on OK, in order; the first failing one.
enum class SystemField { None, Title, Nums, Block, Author, Description, List };
struct SystemCheck {
    SystemField field = SystemField::None;
    QString message;
};
SystemCheck checkSystem(const SystemRecord& record);

// The lines of a received or edited list, normalised: each five distinct
// indexes of 1..nums, no two lines the same five, exactly `csize` of them
// (blank lines passed over); throws Error naming the first fault, a line by
// its number and text.
QStringList validatedSystemLines(const QStringList& lines, int nums, int csize);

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
