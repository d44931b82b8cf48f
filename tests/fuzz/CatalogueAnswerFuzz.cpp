// The catalogue service's answers, as the script and systems libraries read
// them: an answer is read into rows or refused with a message (a row's
// error, an element opened and never closed). Every value read, written
// again as the server writes its answers, reads back the same; a value read
// as the row's error comes back as the refusal's message; a date read is
// one the answers' date form writes back to its text; a text sent as Base64
// reads back the same through the server's Base64.
#include <QDateTime>

#include <string>

#include "core/Error.h"
#include "fuzz/FuzzCheck.h"
#include "online/CatalogueReply.h"
#include "server/ReplyText.h"

using namespace zircon;

namespace {

// The elements the libraries read.
const char* const kTags[] = {"id",        "title",   "descr",      "created", "last_download", "key_cl_name",
                             "rate",      "script",  "rating_avg", "nums",    "olap",          "author",
                             "id_scripts", "publics", "error"};

std::vector<CatalogueRow> readOrRefuse(const QByteArray& answer, QString* refusal)
{
    try {
        return readCatalogueAnswer(answer);
    } catch (const Error& e) {
        FUZZ_CHECK(!e.text().isEmpty());
        if (refusal)
            *refusal = e.text();
        return {};
    }
}

QByteArray oneElement(const std::string& tag, const QString& value, bool base64)
{
    server::ReplyText reply;
    reply.beginRow();
    const QByteArray utf8 = value.toUtf8();
    if (base64)
        reply.addBase64(tag, std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    else
        reply.add(tag, std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    reply.endRow();
    const std::string text = reply.finish();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void checkValue(const CatalogueRow& row, const char* name)
{
    const std::string tag(name);
    const QString element = QString::fromLatin1(name);
    QString value;
    try {
        value = row.value(element);
    } catch (const Error& e) {
        FUZZ_CHECK(!e.text().isEmpty());
        return;
    }
    const QString base64 = row.base64Text(element);
    // The server never sends "<" or ">" inside a value: its fields refuse them.
    if (!value.contains(u'<') && !value.contains(u'>')) {
        QString refusal;
        const std::vector<CatalogueRow> rows = readOrRefuse(oneElement(tag, value, false), &refusal);
        if (tag == "error" && !value.isEmpty()) {
            FUZZ_CHECK(rows.empty() && refusal == value);
        } else {
            FUZZ_CHECK(rows.size() == 1 && rows[0].value(element) == value);
        }
    }
    if (tag != "error") {
        const std::vector<CatalogueRow> rows = readOrRefuse(oneElement(tag, base64, true), nullptr);
        FUZZ_CHECK(rows.size() == 1 && rows[0].base64Text(element) == base64);
    }
    const QDateTime date = row.dateValue(element);
    if (date.isValid())
        FUZZ_CHECK(catalogueDateText(date) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray answer = fuzz::bytesOf(data, size);
    QString refusal;
    const std::vector<CatalogueRow> rows = readOrRefuse(answer, &refusal);
    FUZZ_CHECK(refusal.isEmpty() || rows.empty());
    for (const CatalogueRow& row : rows) {
        FUZZ_CHECK(row.value(QStringLiteral("error")).isEmpty());
        for (const char* tag : kTags)
            checkValue(row, tag);
    }
    return 0;
}
