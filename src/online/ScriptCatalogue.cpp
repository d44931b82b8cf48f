/*
 * Builds the form posts of the online script pane and turns their answers into plain values. Each
 * request method assembles its fields, most of them followed by the installation's identity from
 * identityFields, and sends them through post to one path under the base URL. list and entryOf
 * turn the rows into CatalogueEntry values judged against this installation. download, rate,
 * titleFree, save and remove each accept only one answer shape and throw Error for anything else.
 * Between calls the object keeps nothing but its client, base URL, identity and language.
 */
#include "online/ScriptCatalogue.h"

#include "core/Error.h"
#include "core/Format.h"
#include "core/HttpClient.h"
#include "core/TextCodec.h"
#include "core/Tr.h"
#include "online/CatalogueAddress.h"
#include "online/CatalogueForm.h"
#include "online/CatalogueReply.h"
#include "scripts/ScriptLine.h"

namespace zircon {
namespace {

// The longest title and author the catalogue keeps, and the longest
// description and other text taken from an answer: the fields of an answer
// are bounded, whatever the server sends.
constexpr qsizetype kMaxTitle = 64;
constexpr qsizetype kMaxText = 8000;
constexpr qsizetype kMaxWord = 256;

}  // namespace

QStringList catalogueFilterCaptions()
{
    // The eight captions follow the filter positions. list receives position - 1, so the first
    // caption sends fltid -1 and the default third one sends 1.
    return {zircon::tr("Скрытые"),
            zircon::tr("Все, включая скрытые"),
            zircon::tr("Все, кроме скрытых (по умолчанию)"),
            zircon::tr("Только мои"),
            zircon::tr("Только публичные"),
            zircon::tr("С моими оценками"),
            zircon::tr("Без моих оценок"),
            zircon::tr("Новые (24 часа с момента публикации)")};
}

bool holdsScriptLine(const QStringList& lines)
{
    // The first line whose options field begins with FULL, EXCL or CURR, in any case, decides.
    // Separator lines are never examined, so a text made only of separators holds no step line.
    for (const QString& line : lines) {
        if (isSeparatorLine(line))
            continue;
        const QString options = scriptLineField(line, kFieldOptions);
        for (const char* start : {"FULL", "EXCL", "CURR"})
            if (options.startsWith(QLatin1String(start), Qt::CaseInsensitive))
                return true;
    }
    return false;
}

ScriptCatalogue::ScriptCatalogue(HttpClient& client, QString baseUrl, CatalogueIdentity identity, int language)
    : m_client(client), m_baseUrl(std::move(baseUrl)), m_identity(std::move(identity)), m_language(language)
{
    while (m_baseUrl.endsWith(u'/'))
        m_baseUrl.chop(1);
}

std::vector<CatalogueRow> ScriptCatalogue::post(const char* path, const std::vector<HttpField>& fields)
{
    return readCatalogueAnswer(m_client.post(catalogueRequestUrl(m_baseUrl, path), fields));
}

std::vector<HttpField> ScriptCatalogue::identityFields(const QString& name, int language) const
{
    // The name and mail go as escapedField, the application identifiers as textField and the
    // language as a number. The caller picks the name and language, so a publish can send the
    // dialog's author instead of the installation's user.
    return {textField("appid", m_identity.appId),   textField("appver", m_identity.appVersion),
            textField("hwdid", m_identity.hwdid),   escapedField("cl_name", name),
            escapedField("cl_mail", m_identity.userMail), formField("cl_lcid", language)};
}

CatalogueEntry ScriptCatalogue::entryOf(const CatalogueRow& row) const
{
    CatalogueEntry e;
    // Missing numbers read as 0 and missing texts as empty, so a row with no id yields an entry
    // with id 0.
    e.id = row.intOr0(QStringLiteral("id"));
    e.authorName = row.value(QStringLiteral("key_cl_name")).left(kMaxTitle);
    e.authorMail = row.value(QStringLiteral("key_cl_mail")).left(kMaxWord);
    // A row without a language takes the interface language given to the constructor.
    e.language = row.intValue(QStringLiteral("key_cl_lcid")).value_or(m_language);
    e.program = row.value(QStringLiteral("app_name")).left(kMaxWord);
    e.programVersion = row.value(QStringLiteral("app_ver")).left(kMaxWord);
    e.appGuid = row.value(QStringLiteral("app_guid")).left(kMaxWord);
    e.universal = row.intOr0(QStringLiteral("uniapps")) > 0;
    e.isPublic = row.intOr0(QStringLiteral("publics")) > 0;
    e.created = row.dateValue(QStringLiteral("created"));
    e.ratingAverage = row.realOr(QStringLiteral("rating_avg"), 0);
    e.ratingCount = row.intOr0(QStringLiteral("rating_cnt"));
    e.ownRating = row.intOr0(QStringLiteral("rating_you"));
    e.downloads = row.intOr0(QStringLiteral("downloads"));
    e.lastDownload = row.dateValue(QStringLiteral("last_download"));
    // The limits apply after Base64 decoding and count characters, not bytes.
    e.title = row.base64Text(QStringLiteral("title")).left(kMaxTitle);
    e.description = row.base64Text(QStringLiteral("descr")).left(kMaxText);
    // An empty user mail never makes an entry mine, even when the author mail is empty too.
    e.mine = !m_identity.userMail.isEmpty() && e.authorMail.compare(m_identity.userMail, Qt::CaseInsensitive) == 0;
    // A non-universal script whose app_guid differs from this installation's is listed but not
    // compatible, so editable() is false even for its author.
    e.compatible = e.universal || e.appGuid.compare(m_identity.appGuid, Qt::CaseInsensitive) == 0;
    return e;
}

std::vector<CatalogueEntry> ScriptCatalogue::list(int fltid, std::vector<CatalogueEntry>* rowsRead)
{
    std::vector<HttpField> fields{formField("fltid", fltid)};
    for (HttpField& f : identityFields(m_identity.userName, m_language))
        fields.push_back(std::move(f));
    std::vector<CatalogueEntry> entries;
    const std::vector<CatalogueRow> rows = post("/scripts/scr_getlist.php", fields);
    // readCatalogueAnswer has already checked every row for errors, so what can still throw here
    // is entryOf, through value on an unclosed element. rowsRead is refreshed after each entry, so
    // after such a throw it holds every entry before the failing row. A failed post leaves it
    // untouched.
    for (const CatalogueRow& row : rows) {
        entries.push_back(entryOf(row));
        if (rowsRead)
            *rowsRead = entries;
    }
    return entries;
}

QStringList ScriptCatalogue::download(int id)
{
    // The installation's identity follows the id, so that the catalogue can
    // hand a private script to the installation that published it and to no
    // one else (a catalogue that reads the id alone ignores it).
    std::vector<HttpField> fields{formField("scr_id", id)};
    for (HttpField& f : identityFields(m_identity.userName, m_language))
        fields.push_back(std::move(f));
    const std::vector<CatalogueRow> rows = post("/scripts/scr_getdata.php", fields);
    // Rows are skipped until the first "<script>" row with a non-empty decoded text. That row
    // alone decides, and no later row is tried.
    for (const CatalogueRow& row : rows) {
        if (!row.startsWith(QStringLiteral("script")))
            continue;
        const QString text = row.base64Text(QStringLiteral("script"));
        if (text.isEmpty())
            continue;
        // The text must hold a step line before it is returned, so a decoded page of some other
        // text is refused.
        const QStringList lines = splitTextLines(text);
        if (!holdsScriptLine(lines))
            throw Error(zircon::tr("Полученный текст не содержит ни одной строки сценария."));
        return lines;
    }
    throw Error(zircon::tr("Сервер не прислал текст сценария."));
}

void ScriptCatalogue::rate(int id, int value, const QString& notes)
{
    std::vector<HttpField> fields{formField("scr_id", id), formField("rate_value", value), escapedField("rate_notes", notes)};
    for (HttpField& f : identityFields(m_identity.userName, m_language))
        fields.push_back(std::move(f));
    const std::vector<CatalogueRow> rows = post("/scripts/scr_setrate.php", fields);
    // The code is read from the last row. An empty answer, a row without a numeric res_code and
    // any negative code all fail.
    const std::optional<int> code =
        rows.empty() ? std::nullopt : rows.back().intValue(QStringLiteral("res_code"));
    if (!code)
        throw Error(zircon::tr("Сервер не прислал код возврата."));
    if (*code < 0)
        throw Error(fmt(zircon::tr("Код возврата: %d"), *code));
}

bool ScriptCatalogue::titleFree(int id, const QString& title)
{
    // Only the id and the title are sent, without the identity fields.
    const std::vector<CatalogueRow> rows =
        post("/scripts/scr_chktitle.php", {formField("scr_id", id), escapedField("scr_title", title)});
    const std::optional<int> code = rows.empty() ? std::nullopt : rows.front().intValue(QStringLiteral("ret_code"));
    if (!code)
        throw Error(zircon::tr("Сервер не прислал код проверки названия."));
    // Any non-zero code, positive or negative, means the title is taken.
    return *code == 0;
}

std::vector<HttpField> ScriptCatalogue::putFields(int delMode, const ScriptProperties& p) const
{
    // A new script sends scr_id -1. The title is trimmed; the description is sent exactly as
    // edited.
    return {formField("del_mode", delMode), formField("scr_id", p.id), formField("scr_uniapps", p.universal ? 1 : 0),
            formField("scr_publics", p.isPublic ? 1 : 0), escapedField("scr_title", p.title.trimmed()),
            escapedField("scr_descr", p.description)};
}

int ScriptCatalogue::save(const ScriptProperties& properties, const QStringList& lines)
{
    std::vector<HttpField> fields = putFields(0, properties);
    // Lines are joined with CR LF, with no line ending after the last one.
    fields.push_back(escapedField("scr_script", lines.join(QStringLiteral("\r\n"))));
    // The identity carries the dialog's trimmed author name and its language, not the
    // installation's.
    for (HttpField& f : identityFields(properties.authorName.trimmed(), properties.language))
        fields.push_back(std::move(f));
    const std::vector<CatalogueRow> rows = post("/scripts/scr_putscript.php", fields);
    const std::optional<int> id = rows.empty() ? std::nullopt : rows.front().intValue(QStringLiteral("id_scripts"));
    // A missing id, an id of 0 or below, and an empty answer all fail. The message quotes the
    // start of whatever the first row's id_scripts held.
    if (!id || *id <= 0)
        throw Error(fmt(zircon::tr("Сервер не присвоил сценарию номер (ответ: %s)."),
                        HttpClient::answerExcerpt(rows.empty() ? QString()
                                                               : rows.front().value(QStringLiteral("id_scripts")))));
    return *id;
}

void ScriptCatalogue::remove(const ScriptProperties& properties)
{
    // This uses the same path as save, with del_mode 1 and no script text. Success needs
    // id_scripts of exactly 0, so a positive id counts as a refusal here.
    std::vector<HttpField> fields = putFields(1, properties);
    for (HttpField& f : identityFields(properties.authorName.trimmed(), properties.language))
        fields.push_back(std::move(f));
    const std::vector<CatalogueRow> rows = post("/scripts/scr_putscript.php", fields);
    const std::optional<int> id = rows.empty() ? std::nullopt : rows.front().intValue(QStringLiteral("id_scripts"));
    if (!id || *id != 0)
        throw Error(zircon::tr("Сервер не подтвердил удаление сценария."));
}

std::vector<CatalogueRating> ScriptCatalogue::ratings(int id)
{
    std::vector<CatalogueRating> out;
    // As for a download: the ratings of a private script are its owner's.
    std::vector<HttpField> fields{formField("scr_id", id)};
    for (HttpField& f : identityFields(m_identity.userName, m_language))
        fields.push_back(std::move(f));
    // Each row becomes a rating of six raw texts. Missing elements are empty and no length limit
    // applies.
    for (const CatalogueRow& row : post("/scripts/scr_getrates.php", fields))
        out.push_back({row.value(QStringLiteral("key_cl_name")), row.value(QStringLiteral("rate")),
                       row.value(QStringLiteral("created")), row.value(QStringLiteral("app_name")),
                       row.value(QStringLiteral("app_ver")), row.value(QStringLiteral("notes"))});
    return out;
}

}  // namespace zircon
