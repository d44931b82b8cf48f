/*
 * Helpers that the script and system requests share: a download count that survives a full disk,
 * the publisher's owner key and the one-row answer holding an id.
 */
#include "server/EntryRequests.h"

#include "server/DatabaseError.h"
#include "server/OwnerKey.h"
#include "server/ReplyText.h"

#include <cstdio>

namespace zircon::server {

void countDownloadWhenRoom(const std::function<void()>& count, const char* kind, std::int64_t id)
{
    try {
        count();
    } catch (const DatabaseError& e) {
        // Only a full disk is swallowed. Any other database failure goes on to the caller
        // unchanged.
        if (!e.outOfSpace())
            throw;
        std::fprintf(stderr, "zircon-catalogue: download of %s %lld not counted: %s\n", kind,
                     static_cast<long long>(id), e.what());
    }
}

std::string ownerOf(std::string_view salt, const Installation& who)
{
    // With no hwdid the key is empty, so no owner key is derived from the mail alone.
    return who.hwdid.empty() ? std::string() : ownerKey(salt, who.hwdid, who.mail);
}

std::string idAnswer(const char* element, std::int64_t id)
{
    ReplyText reply;
    reply.beginRow();
    reply.add(element, id);
    reply.endRow();
    return reply.finish();
}

}  // namespace zircon::server
