/*
 * Builds the catalogue's form posts from the identity, the language and a record's fields, sends
 * them through the shared HttpClient under the trimmed base address, and turns the answer's rows
 * into SystemRecords, lines or a number. list and download only read rows. save and remove share
 * putFields and putAnswer; they differ in del_mode and in the answer each accepts: a number above
 * 0 for a save, exactly 0 for a delete.
 */
#include "online/SystemsCatalogue.h"

#include "core/Error.h"
#include "core/Format.h"
#include "core/HttpClient.h"
#include "core/TextCodec.h"
#include "core/Tr.h"
#include "online/CatalogueAddress.h"
#include "online/CatalogueForm.h"
#include "online/CatalogueReply.h"
#include "systems/SystemLines.h"

namespace zircon {

SystemsCatalogue::SystemsCatalogue(HttpClient& client, QString baseUrl, CatalogueIdentity identity, int language)
    : m_client(client), m_baseUrl(std::move(baseUrl)), m_identity(std::move(identity)), m_language(language)
{
    while (m_baseUrl.endsWith(u'/'))
        m_baseUrl.chop(1);
}

QByteArray SystemsCatalogue::postRaw(const char* path, const std::vector<HttpField>& fields)
{
    return m_client.post(catalogueRequestUrl(m_baseUrl, path), fields);
}

SystemRecord SystemsCatalogue::recordOf(const CatalogueRow& row) const
{
    SystemRecord r;
    // Each numeric column reads as 0 when missing or unreadable, so a damaged row still yields a
    // record rather than failing the whole list.
    r.id = row.intOr0(QStringLiteral("id"));
    r.nums = row.intOr0(QStringLiteral("nums"));
    // The answer's "olap" column is the record's block, the same name putFields sends it back
    // under.
    r.block = row.intOr0(QStringLiteral("olap"));
    r.csize = row.intOr0(QStringLiteral("csize"));
    r.title = row.base64Text(QStringLiteral("title"));
    r.description = row.base64Text(QStringLiteral("descr"));
    r.author = row.value(QStringLiteral("author"));
    r.authorMail = row.value(QStringLiteral("cl_mail"));
    r.url = row.value(QStringLiteral("url"));
    r.created = row.dateValue(QStringLiteral("created"));
    r.downloads = row.intOr0(QStringLiteral("downloads"));
    r.lastDownload = row.dateValue(QStringLiteral("last_download"));
    return r;
}

std::vector<SystemRecord> SystemsCatalogue::list(bool* answered)
{
    const std::vector<HttpField> fields{formField("comblen", kSystemLength),
                                        formField("maxnums", kSystemMaxNumbers),
                                        textField("appid", m_identity.appId),
                                        textField("appver", m_identity.appVersion),
                                        textField("hwdid", m_identity.hwdid),
                                        escapedField("cl_name", m_identity.userName),
                                        escapedField("cl_mail", m_identity.userMail),
                                        formField("cl_lcid", m_language)};
    const QByteArray answer = postRaw("/scripts/sys_getlist.php", fields);
    // The result tag is looked for in lower case, so any case matches. An answer that has a result
    // part but no rows gives answered true and an empty list.
    if (answered)
        *answered = answer.toLower().contains("<result>");
    std::vector<SystemRecord> records;
    for (const CatalogueRow& row : readCatalogueAnswer(answer))
        records.push_back(recordOf(row));
    return records;
}

QStringList SystemsCatalogue::download(const SystemRecord& record)
{
    const std::vector<CatalogueRow> rows =
        readCatalogueAnswer(postRaw("/scripts/sys_getdata.php", {formField("sys_id", record.id)}));
    // The first row whose decoded "clist" is not blank is taken; blank rows are skipped, and if no
    // row is left the download throws.
    for (const CatalogueRow& row : rows) {
        const QString text = row.base64Text(QStringLiteral("clist"));
        if (text.trimmed().isEmpty())
            continue;
        return validatedSystemLines(splitTextLines(text), record.nums, record.csize);
    }
    throw Error(tr("Сервер не прислал список комбинаций системы."));
}

std::vector<HttpField> SystemsCatalogue::putFields(int delMode, const SystemRecord& r) const
{
    // Only a save sends the combinations, joined with CR LF, escaped and then base64-encoded; a
    // delete sends an empty clist.
    const QByteArray clist =
        delMode == 0 ? escapeCatalogueText(r.combinations.join(QStringLiteral("\r\n"))).toBase64() : QByteArray();
    return {formField("del_mode", delMode),
            formField("sys_id", r.id),
            formField("nums", r.nums),
            formField("clen", kSystemLength),
            formField("olap", r.block),
            escapedField("title", r.title.trimmed()),
            escapedField("descr", r.description),
            formField("csize", r.csize),
            formField("clist", clist),
            textField("url", r.url.trimmed()),
            textField("appid", m_identity.appId),
            textField("appver", m_identity.appVersion),
            textField("hwdid", m_identity.hwdid),
            escapedField("cl_name", r.author.trimmed()),
            escapedField("cl_mail", r.authorMail.trimmed()),
            formField("cl_lcid", m_language)};
}

int SystemsCatalogue::putAnswer(const std::vector<HttpField>& fields)
{
    // The first row with a readable id of 0 or more is the answer.
    for (const CatalogueRow& row : readCatalogueAnswer(postRaw("/scripts/sys_putdata.php", fields))) {
        // Rows whose id is missing or unreadable give no value and are passed over.
        const std::optional<int> id = row.intValue(QStringLiteral("id_systems"));
        if (id && *id >= 0)
            return *id;
    }
    // -1 means no row answered. Both callers treat it as a failure: save because it is not above
    // 0, remove because it is not 0.
    return -1;
}

int SystemsCatalogue::save(const SystemRecord& record)
{
    const int id = putAnswer(putFields(0, record));
    // The catalogue numbers systems from 1: an answer of 0 saved nothing.
    if (id <= 0)
        throw Error(fmt(tr("Сервер не присвоил системе номер (ответ: %d)."), id));
    return id;
}

void SystemsCatalogue::remove(const SystemRecord& record)
{
    // A delete succeeds only on exactly 0; a positive number or the -1 of an empty answer is
    // refused.
    if (putAnswer(putFields(1, record)) != 0)
        throw Error(tr("Сервер не подтвердил удаление системы."));
}

}  // namespace zircon
