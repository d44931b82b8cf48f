#pragma once
// The script catalogue's client: the requests of the online pane, each a
// form post to one path of the catalogue host, and the reading of their
// answers. Every answer is untrusted: it is size-capped, its fields are read
// as text and numbers only, and what it says is checked before anything
// local changes (an empty script, a missing code or a zero id is a failure,
// never a success).
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

#include "online/CatalogueIdentity.h"

namespace zircon {

class CatalogueRow;
class HttpClient;
struct HttpField;

// One listed script.
struct CatalogueEntry {
    int id = 0;
    QString authorName;
    QString authorMail;
    int language = 0;        // locale identifier
    QString program;         // "<app_name>"
    QString programVersion;  // "<app_ver>"
    QString appGuid;         // "<app_guid>"
    bool universal = false;
    bool isPublic = false;
    QDateTime created;       // UTC; unset when the answer had none
    double ratingAverage = 0;
    int ratingCount = 0;
    int ownRating = 0;       // -1 hidden, 0 none, 1..5
    int downloads = 0;
    QDateTime lastDownload;  // UTC
    QString title;
    QString description;
    bool mine = false;        // the author e-mail is the user's, ignoring case
    bool compatible = false;  // universal, or published from this program
    bool editable() const { return mine && compatible; }
};

// What the publish dialog edits.
struct ScriptProperties {
    int id = -1;  // -1: a new script
    QString authorName;
    int language = 0;
    bool universal = false;
    bool isPublic = true;
    QString title;
    QString description;
};

// One user's rating of a script, the texts as received.
struct CatalogueRating {
    QString name;
    QString rate;
    QString date;
    QString program;
    QString version;
    QString notes;
};

// The filter list "Фильтр сценариев": position 0..7, sent as fltid = position - 1.
inline constexpr int kCatalogueFilterCount = 8;
QStringList catalogueFilterCaptions();

class ScriptCatalogue {
public:
    // `baseUrl` is the host's address ("https://host[:port]"); `language`
    // the interface language sent as cl_lcid.
    ScriptCatalogue(HttpClient& client, QString baseUrl, CatalogueIdentity identity, int language);

    const CatalogueIdentity& identity() const { return m_identity; }

    // "/scripts/scr_getlist.php". `rowsRead` gets the entries read before a
    // failure.
    std::vector<CatalogueEntry> list(int fltid, std::vector<CatalogueEntry>* rowsRead = nullptr);
    // "/scripts/scr_getdata.php": the script's lines. An answer whose text is
    // empty or holds no step line is refused.
    QStringList download(int id);
    // "/scripts/scr_setrate.php": -1 hides, 0 removes, 1..5 rates. The
    // answer must carry a code of 0 or more.
    void rate(int id, int value, const QString& notes);
    // "/scripts/scr_chktitle.php": whether the title is free for this id.
    bool titleFree(int id, const QString& title);
    // "/scripts/scr_putscript.php" with del_mode=0: the script's id, above 0.
    int save(const ScriptProperties& properties, const QStringList& lines);
    // "/scripts/scr_putscript.php" with del_mode=1: fails unless the answer
    // says 0.
    void remove(const ScriptProperties& properties);
    // "/scripts/scr_getrates.php".
    std::vector<CatalogueRating> ratings(int id);

    // The entry of one answer row, judged against this installation.
    CatalogueEntry entryOf(const CatalogueRow& row) const;

private:
    std::vector<CatalogueRow> post(const char* path, const std::vector<HttpField>& fields);
    std::vector<HttpField> identityFields(const QString& name, int language) const;
    std::vector<HttpField> putFields(int delMode, const ScriptProperties& properties) const;

    HttpClient& m_client;
    QString m_baseUrl;
    CatalogueIdentity m_identity;
    int m_language;
};

// Whether a downloaded text holds at least one step line.
bool holdsScriptLine(const QStringList& lines);

}  // namespace zircon
