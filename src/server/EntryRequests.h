#pragma once
// What the script and the system requests share: a download counted when
// there is room for it, the publisher's identity stamped on a saved entry,
// the save as an insert or a replacement, and the one-row answer with the id.
#include "server/Installation.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zircon::server {

// Runs `count`; a full disk costs the count, not the download (logged).
void countDownloadWhenRoom(const std::function<void()>& count, const char* kind, std::int64_t id);

// The owner key of what `who` publishes; empty when the program sent no
// installation identifier (such a program owns nothing).
std::string ownerOf(std::string_view salt, const Installation& who);

// The answer of a save or a delete: one row with the id under `element`.
std::string idAnswer(const char* element, std::int64_t id);

// Stamps who saved the entry and when (a new created time makes the programs
// holding the old one fetch it again), then inserts it (id <= 0) or replaces
// entry `id`; the entry's id afterwards.
template <class Entry, class Insert, class Update>
std::int64_t saveEntry(Entry& e, std::int64_t id, const Installation& who, std::int64_t now, Insert insert,
                       Update update)
{
    e.authorName = QString::fromUtf8(who.name.data(), static_cast<qsizetype>(who.name.size())).trimmed().toStdString();
    e.authorMail = who.mail;
    e.lcid = who.lcid;
    e.appName = who.appid;
    e.appVer = who.appver;
    e.created = now;
    if (id <= 0)
        return insert(e);
    e.id = id;
    update(e);
    return id;
}

}  // namespace zircon::server
