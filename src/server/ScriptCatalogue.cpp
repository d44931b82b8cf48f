/*
 * Serves the script catalogue requests over CatalogueStore. Each request reads and bounds its
 * fields through FieldReader and identifies the sender with Installation. Script lookups go
 * through visible, which makes a private script look absent to anyone but its owner. Ownership is
 * compared by salted owner key, while ratings and hidden marks follow the installation key.
 * Answers are built with ReplyText, and times come from the injected clock.
 */
#include "server/ScriptCatalogue.h"

#include "core/Format.h"
#include "core/Tr.h"
#include "server/EntryRequests.h"
#include "server/Installation.h"
#include "server/OwnerKey.h"
#include "server/ReplyText.h"

#include <QString>

#include <cstdio>

namespace zircon::server {

namespace {

using Esc = FieldReader::Escaping;
using Rep = FieldReader::Reply;

constexpr std::int64_t kMaxId = 0x7fffffff;
constexpr std::int64_t kNewWindowSeconds = 24 * 3600;

QString fromUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool hasNonBlankLine(const std::string& text)
{
    return !fromUtf8(text).trimmed().isEmpty();
}

// The catalogue's filters, by the number the program sends.
enum Filter : std::int64_t {
    Hidden = -1,
    All = 0,
    AllButHidden = 1,
    Mine = 2,
    PublicOnly = 3,
    RatedByMe = 4,
    NotRatedByMe = 5,
    New = 6,
};

// Days since 1970 in universal time, also for times before it.
std::int64_t dayOf(std::int64_t unixSeconds)
{
    // Floor division keeps days whole across 1970: -1 gives day -1, where plain division would
    // give 0, and 86399 gives day 0.
    return unixSeconds >= 0 ? unixSeconds / 86400 : (unixSeconds + 1) / 86400 - 1;
}

bool passes(std::int64_t filter, const ScriptListing& l, bool mine, std::int64_t now)
{
    switch (filter) {
    // ratingYou is the sender's own mark on the script, as these cases read it: -1 means hidden, 0
    // means not rated, and anything above 0 is a rating.
    case Hidden: return l.ratingYou == -1;
    case All: return true;
    case AllButHidden: return l.ratingYou != -1;
    case Mine: return mine;
    case PublicOnly: return l.script.isPublic && l.ratingYou != -1;
    case RatedByMe: return l.ratingYou > 0;
    case NotRatedByMe: return l.ratingYou == 0;
    // New means created within the last 24 hours by the clock and not hidden by the sender.
    case New: return l.ratingYou != -1 && now - l.script.created < kNewWindowSeconds;
    // Any other number lets nothing through.
    default: return false;
    }
}

}  // namespace

std::string ScriptCatalogue::titleKey(const std::string& title)
{
    // " My Script" and "my script" share one key.
    return fromUtf8(title).trimmed().toCaseFolded().toStdString();
}

namespace {

[[noreturn]] void notFound(std::int64_t id)
{
    throw RequestError(fmt(tr(ZT("Сценарий #%d не найден в каталоге.")), id).toStdString());
}

}  // namespace

StoredScript ScriptCatalogue::existing(std::int64_t id)
{
    auto s = m_store.script(id);
    if (!s)
        notFound(id);
    return *s;
}

StoredScript ScriptCatalogue::visible(std::int64_t id, const Installation& who)
{
    StoredScript s = existing(id);
    if (!s.isPublic) {
        const std::string owner = ownerOf(m_salt, who);
        // An empty owner, meaning no identifier was sent, never matches. The refusal reads as "not
        // found", so the answer does not reveal that a private id exists.
        if (owner.empty() || s.ownerKey != owner)
            notFound(id);
    }
    return s;
}

std::string ScriptCatalogue::getList(const FieldReader& f)
{
    const std::int64_t filter = f.integer("fltid", Hidden, New);
    const Installation who = Installation::read(f);
    // An empty hwdid gives an empty installation key rather than a hash of the salt alone.
    const std::string installation = who.hwdid.empty() ? std::string() : installationKey(m_salt, who.hwdid);
    // Mine is what this installation published under this e-mail: an
    // e-mail alone proves nothing, anyone can type it.
    const std::string owner = ownerOf(m_salt, who);
    const std::int64_t now = m_clock();
    ReplyText reply;
    for (const ScriptListing& l : m_store.listScripts(installation)) {
        const StoredScript& s = l.script;
        const bool mine = !owner.empty() && s.ownerKey == owner;
        // A private script is nobody's business but its author's.
        if (!s.isPublic && !mine)
            continue;
        if (!passes(filter, l, mine, now))
            continue;
        reply.beginRow();
        reply.add("id", s.id);
        reply.add("key_cl_name", s.authorName);
        // The program marks an entry as its own when this e-mail is its
        // user's; others' addresses are theirs to keep.
        reply.add("key_cl_mail", mine ? s.authorMail : std::string());
        reply.add("key_cl_lcid", s.lcid);
        reply.add("app_name", s.appName);
        reply.add("app_ver", s.appVer);
        reply.add("app_guid", s.appName);
        reply.add("uniapps", std::int64_t(s.universal));
        reply.add("publics", std::int64_t(s.isPublic));
        reply.addTime("created", s.created);
        reply.addReal("rating_avg", l.ratingAvg);
        reply.add("rating_cnt", l.ratingCnt);
        reply.add("rating_you", l.ratingYou);
        reply.add("downloads", s.downloads);
        reply.addTime("last_download", s.lastDownload);
        reply.addBase64("title", s.title);
        reply.addBase64("descr", s.descr);
        reply.endRow();
    }
    return reply.finish();
}

std::string ScriptCatalogue::getData(const FieldReader& f)
{
    const std::int64_t id = f.integer("scr_id", 1, kMaxId);
    const StoredScript s = visible(id, Installation::read(f));
    // visible runs first, so a refused or private script is never counted as downloaded.
    countDownloadWhenRoom([&] { m_store.countScriptDownload(id, m_clock()); }, "script", id);
    ReplyText reply;
    // The program takes a row only when it starts with "<script>".
    reply.beginRow();
    reply.addBase64("script", s.script);
    reply.add("id", id);
    reply.endRow();
    return reply.finish();
}

std::string ScriptCatalogue::setRate(const FieldReader& f, const std::string& client)
{
    const std::int64_t id = f.integer("scr_id", 1, kMaxId);
    // Only values above 0 are ratings and go through the daily limit below. The Hidden filter
    // reads -1 as hidden.
    const std::int64_t rate = f.integer("rate_value", -1, 5);
    StoredRating rating;
    rating.notes = f.text("rate_notes", Esc::Backslash, Rep::Plain, kNotesChars);
    const Installation who = Installation::read(f);
    // The identifier is required before installationKey is taken, so every stored rating is keyed
    // by a non-empty identifier.
    who.requireIdentifier();
    // Rating someone else's private script fails as "not found", the same as reading it.
    visible(id, who);
    // Removing or hiding changes no average; only ratings count.
    if (rate > 0 && m_ratingsPerDay > 0 && !m_store.takeRatingQuota(client, dayOf(m_clock()), m_ratingsPerDay))
        throw RequestError(tr(ZT("С Вашего адреса сегодня уже отправлено слишком много оценок. Попробуйте завтра."))
                               .toStdString());
    rating.rate = rate;
    rating.authorName = who.name;
    rating.appName = who.appid;
    rating.appVer = who.appver;
    rating.created = m_clock();
    m_store.setRating(id, installationKey(m_salt, who.hwdid), rate, rating);
    ReplyText reply;
    reply.beginRow();
    reply.add("res_code", std::int64_t(0));
    reply.endRow();
    return reply.finish();
}

std::string ScriptCatalogue::checkTitle(const FieldReader& f)
{
    // An id of -1 or 0 lets a script that is not yet stored ask about its title.
    const std::int64_t id = f.integer("scr_id", -1, kMaxId);
    const std::string title = f.text("scr_title", Esc::Backslash, Rep::Base64, kTitleChars);
    const std::string key = titleKey(title);
    if (key.empty())
        throw RequestError(tr(ZT("Название сценария должно быть указано обязательно!")).toStdString());
    const auto holder = m_store.scriptWithTitle(key);
    ReplyText reply;
    reply.beginRow();
    // ret_code is 1 only when another script holds the key. If id 5 asks about the title it
    // already holds, the answer is 0.
    reply.add("ret_code", std::int64_t(holder && *holder != id ? 1 : 0));
    reply.endRow();
    return reply.finish();
}

std::string ScriptCatalogue::putScript(const FieldReader& f)
{
    // When del_mode is 1 the script text is not read, but the title and description still are.
    const bool remove = f.integer("del_mode", 0, 1) == 1;
    const std::int64_t id = f.integer("scr_id", -1, kMaxId);
    StoredScript s;
    s.universal = f.flag("scr_uniapps");
    s.isPublic = f.flag("scr_publics");
    s.title = f.text("scr_title", Esc::Backslash, Rep::Base64, kTitleChars);
    s.descr = f.text("scr_descr", Esc::Backslash, Rep::Base64, kDescrChars);
    if (!remove)
        s.script = f.text("scr_script", Esc::Backslash, Rep::Base64, kScriptChars);
    const Installation who = Installation::read(f);
    who.requireIdentifier();
    s.ownerKey = ownerOf(m_salt, who);

    std::int64_t answerId = 0;
    // Replacing or deleting a stored script requires it to be visible and to carry the sender's
    // owner key. Another installation, or the same one under another e-mail, cannot change it.
    if (id > 0) {
        const StoredScript old = visible(id, who);
        if (old.ownerKey != s.ownerKey)
            throw RequestError(tr(ZT("Сценарий принадлежит другой установке программы.")).toStdString());
    } else if (remove) {
        // A delete with no positive id still goes through existing, which throws for an id that is
        // not in the catalogue.
        existing(id);
    }
    if (remove) {
        m_store.deleteScript(id);
    } else {
        s.titleKey = titleKey(s.title);
        if (s.titleKey.empty())
            throw RequestError(tr(ZT("Название сценария должно быть указано обязательно!")).toStdString());
        if (fromUtf8(who.name).trimmed().isEmpty())
            throw RequestError(tr(ZT("Имя автора должно быть указано обязательно!")).toStdString());
        // An empty script would wipe the working script of whoever downloads it.
        if (!hasNonBlankLine(s.script))
            throw RequestError(tr(ZT("Сценарий не содержит ни одной строки.")).toStdString());
        // Titles are unique across the catalogue by key. The script's own title does not count
        // against it, so a replacement may keep its title.
        const auto holder = m_store.scriptWithTitle(s.titleKey);
        if (holder && *holder != id)
            throw RequestError(tr(ZT("Сценарий с таким названием уже существует!\rВыберите другое название."))
                                   .toStdString());
        // saveEntry is given both the insert call and the update call; for a delete, answerId
        // stays 0.
        answerId = saveEntry(
            s, id, who, m_clock(), [&](const StoredScript& e) { return m_store.insertScript(e); },
            [&](const StoredScript& e) { m_store.updateScript(e); });
    }
    return idAnswer("id_scripts", answerId);
}

std::string ScriptCatalogue::getRates(const FieldReader& f)
{
    const std::int64_t id = f.integer("scr_id", 1, kMaxId);
    // visible runs first, so the ratings of a private script are shown to its owner only.
    visible(id, Installation::read(f));
    ReplyText reply;
    for (const StoredRating& r : m_store.ratings(id)) {
        reply.beginRow();
        reply.add("key_cl_name", r.authorName);
        reply.add("rate", r.rate);
        reply.addTime("created", r.created);
        reply.add("app_name", r.appName);
        reply.add("app_ver", r.appVer);
        reply.add("notes", r.notes);
        reply.endRow();
    }
    return reply.finish();
}

}  // namespace zircon::server
