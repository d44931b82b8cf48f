/*
 * Serves the three system requests. getList lists the systems matching a combination length and
 * number range, showing the author's mail only to the owning installation. getData returns one
 * system's list and counts a download. putData reads the fields, checks ownership through the
 * salted owner key, and then inserts, updates or deletes. normalisedList rewrites a submitted list
 * into checked, canonical lines before it is stored. existing turns an unknown id into a
 * RequestError, so each request refuses a missing system the same way.
 */
#include "server/SystemCatalogue.h"

#include "core/Format.h"
#include "core/Tr.h"
#include "server/EntryRequests.h"
#include "server/Installation.h"
#include "server/OwnerKey.h"
#include "server/ReplyText.h"
#include "server/ScriptCatalogue.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace zircon::server {

namespace {

using Esc = FieldReader::Escaping;
using Rep = FieldReader::Reply;

// The largest signed 32-bit value, used as the upper bound of system ids read from requests.
constexpr std::int64_t kMaxId = 0x7fffffff;

QString fromUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The message is translated and thrown as a RequestError, so it reaches the client as the answer.
[[noreturn]] void refuse(const char* message)
{
    throw RequestError(tr(message).toStdString());
}

}  // namespace

StoredSystem SystemCatalogue::existing(std::int64_t id)
{
    auto s = m_store.system(id);
    if (!s)
        throw RequestError(fmt(tr(ZT("Система #%d не найдена в каталоге.")), id).toStdString());
    return *s;
}

std::string SystemCatalogue::normalisedList(const std::string& text, std::int64_t clen, std::int64_t nums,
                                            std::int64_t csize)
{
    // The separators the program accepts between the numbers of a line.
    static const QRegularExpression separators(QStringLiteral("[ *+,\\-./:;=\\\\_|~\\t]+"));
    // trimmed() later drops a CR, so lines ending in CR LF and lines ending in LF read alike;
    // trailing blank lines are removed, so a final newline does not count as a combination.
    QStringList lines = fromUtf8(text).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.size() != csize)
        throw RequestError(fmt(tr(ZT("Количество комбинаций в списке ( %d ) отличается от указанного ( %d ).")),
                               static_cast<std::int64_t>(lines.size()), csize)
                               .toStdString());
    QStringList out;
    out.reserve(lines.size());
    // Each combination as the set it stakes, with the line that first gave it:
    // a repeated line would be played as a second identical stake.
    std::map<std::vector<int>, qsizetype> seen;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Runs of separators count as one and empty words are skipped, so "1, 2,,3" gives three
        // words.
        const QStringList words = lines[i].trimmed().split(separators, Qt::SkipEmptyParts);
        // A wrong count still runs the loop, but it leaves ok false and the line is refused.
        bool ok = words.size() == clen;
        QStringList numbers;
        std::vector<int> set;
        for (const QString& w : words) {
            bool isNumber = false;
            const int n = w.trimmed().toInt(&isNumber);
            ok = ok && isNumber && n >= 1 && n <= nums;
            // Each number keeps its place in the line and is padded to two digits, e.g. "5"
            // becomes "05"; the sorted set is used only for the checks.
            numbers << QString::number(n).rightJustified(2, QLatin1Char('0'));
            set.push_back(n);
        }
        std::sort(set.begin(), set.end());
        // A number twice in one line leaves fewer than clen numbers to stake.
        ok = ok && std::adjacent_find(set.begin(), set.end()) == set.end();
        if (!ok)
            throw RequestError(fmt(tr(ZT("Строка %d списка комбинаций недопустима: %s")),
                                   static_cast<std::int64_t>(i + 1), lines[i].trimmed())
                                   .toStdString());
        const auto [at, fresh] = seen.emplace(std::move(set), i);
        if (!fresh)
            throw RequestError(fmt(tr(ZT("Строка %d списка комбинаций повторяет строку %d: %s")),
                                   static_cast<std::int64_t>(i + 1), static_cast<std::int64_t>(at->second + 1),
                                   lines[i].trimmed())
                                   .toStdString());
        out << numbers.join(QLatin1Char(' '));
    }
    // Lines are joined by CR LF, with none after the last line.
    return out.join(QStringLiteral("\r\n")).toStdString();
}

std::string SystemCatalogue::getList(const FieldReader& f)
{
    // The bounds go to FieldReader, which refuses values outside them.
    const std::int64_t clen = f.integer("comblen", 1, 10);
    const std::int64_t maxNums = f.integer("maxnums", 1, 99);
    const Installation who = Installation::read(f);
    // As with the scripts: the e-mail goes back only to the installation
    // that published the system under it, so the program knows its own.
    const std::string owner = ownerOf(m_salt, who);
    ReplyText reply;
    for (const StoredSystem& s : m_store.listSystems(clen, maxNums)) {
        reply.beginRow();
        reply.add("id", s.id);
        reply.add("nums", s.nums);
        reply.add("olap", s.olap);
        reply.add("csize", s.csize);
        reply.addBase64("title", s.title);
        reply.addBase64("descr", s.descr);
        reply.add("author", s.authorName);
        // The check that owner is not empty keeps an empty key from ever matching a stored one, so
        // without an owner key no mail is shown.
        reply.add("cl_mail", !owner.empty() && s.ownerKey == owner ? s.authorMail : std::string());
        reply.add("url", s.url);
        reply.addTime("created", s.created);
        reply.add("downloads", s.downloads);
        reply.addTime("last_download", s.lastDownload);
        reply.endRow();
    }
    return reply.finish();
}

std::string SystemCatalogue::getData(const FieldReader& f)
{
    const std::int64_t id = f.integer("sys_id", 1, kMaxId);
    // An unknown id throws here, before any download is counted.
    const StoredSystem s = existing(id);
    countDownloadWhenRoom([&] { m_store.countSystemDownload(id, m_clock()); }, "system", id);
    ReplyText reply;
    reply.beginRow();
    reply.add("id", id);
    reply.addBase64("clist", s.clist);
    reply.endRow();
    return reply.finish();
}

std::string SystemCatalogue::putData(const FieldReader& f)
{
    // A delete reads only the id and the installation; the other fields of s stay empty.
    const bool remove = f.integer("del_mode", 0, 1) == 1;
    // Ids of -1 and 0 are accepted here, and only a positive id is checked against an existing
    // entry.
    const std::int64_t id = f.integer("sys_id", -1, kMaxId);
    StoredSystem s;
    if (!remove) {
        s.nums = f.integer("nums", 6, 99);
        s.clen = f.integer("clen", 1, 10);
        s.olap = f.integer("olap", 0, 4);
        s.csize = f.integer("csize", 1, kMaxSystemCombinations);
        s.title = f.text("title", Esc::Backslash, Rep::Base64, kSystemTitleChars);
        s.descr = f.text("descr", Esc::Backslash, Rep::Base64, kDescrChars);
        s.clist = f.base64EscapedText("clist", kSystemListChars);
        s.url = f.text("url", Esc::None, Rep::Plain, kUrlChars);
    }
    const Installation who = Installation::read(f);
    who.requireIdentifier();
    // Ownership is a key made from the salt, the hardware id and the mail, so the same
    // installation gets the same key on each request.
    s.ownerKey = ownerKey(m_salt, who.hwdid, who.mail);

    if (id > 0) {
        const StoredSystem old = existing(id);
        // A different key means another installation, and any change to the system is refused.
        if (old.ownerKey != s.ownerKey)
            refuse(ZT("Система принадлежит другой установке программы."));
    } else if (remove) {
        // A delete with an id of 0 or below still goes through existing, which throws unless the
        // store knows that id.
        existing(id);
    }
    std::int64_t answerId = 0;
    if (remove) {
        m_store.deleteSystem(id);
    } else {
        if (fromUtf8(s.title).trimmed().isEmpty())
            refuse(ZT("Название системы должно быть указано обязательно!"));
        // The numbers used must be fewer than the pool, e.g. clen 6 with nums 6 is refused.
        if (s.clen >= s.nums)
            refuse(ZT("Указано недопустмое количество используемых чисел!"));
        if (fromUtf8(who.name).trimmed().isEmpty())
            refuse(ZT("Имя автора должно быть указано обязательно!"));
        if (fromUtf8(s.descr).trimmed().isEmpty())
            refuse(ZT("Описание системы должно быть указано обязательно!"));
        if (fromUtf8(s.clist).trimmed().isEmpty())
            refuse(ZT("Содержимое системы должно быть указано обязательно!"));
        // The list is checked against clen, nums and csize and stored in its canonical form.
        s.clist = normalisedList(s.clist, s.clen, s.nums, s.csize);
        // saveEntry gets the entry, the requested id, the installation, the time and the store's
        // insert and update calls.
        answerId = saveEntry(
            s, id, who, m_clock(), [&](const StoredSystem& e) { return m_store.insertSystem(e); },
            [&](const StoredSystem& e) { m_store.updateSystem(e); });
    }
    // After a delete, answerId stays 0.
    return idAnswer("id_systems", answerId);
}

}  // namespace zircon::server
