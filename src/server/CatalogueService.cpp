/*
 * Answers the catalogue's form posts by path: the path is checked against the nine it serves, the
 * body is parsed as a form, and the request goes to the script or system catalogue while the
 * service mutex is held. Every exception is caught and turned into an error reply text.
 * RequestError messages go to the client as they are. Any other failure is logged to stderr, and
 * the client gets a fixed text; out-of-space and duplicate-title database errors get texts of
 * their own.
 */
#include "server/CatalogueService.h"

#include "core/Tr.h"
#include "server/FieldReader.h"
#include "server/FormFields.h"
#include "server/ReplyText.h"

#include <chrono>
#include <cstdio>

namespace zircon::server {

namespace {

// Whole seconds since the system clock's epoch; the clock used when the caller passes none.
std::int64_t systemNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// m_store is declared before m_scripts and m_systems, so it is built first and m_store.salt() is
// readable here. An empty salt argument means the stored salt is read once for each catalogue.
CatalogueService::CatalogueService(const DatabaseLocation& database, std::string salt, Clock clock,
                                   unsigned ratingsPerAddressPerDay)
    : m_store(database),
      m_scripts(m_store, salt.empty() ? m_store.salt() : salt, clock ? clock : Clock(systemNow),
                ratingsPerAddressPerDay),
      m_systems(m_store, salt.empty() ? m_store.salt() : salt, clock ? clock : Clock(systemNow))
{
}

bool CatalogueService::serves(std::string_view path)
{
    for (const char* p : {"/scripts/scr_getlist.php", "/scripts/scr_getdata.php", "/scripts/scr_setrate.php",
                          "/scripts/scr_chktitle.php", "/scripts/scr_putscript.php", "/scripts/scr_getrates.php",
                          "/scripts/sys_getlist.php", "/scripts/sys_getdata.php", "/scripts/sys_putdata.php"}) {
        if (path == p)
            return true;
    }
    return false;
}

std::optional<std::string> CatalogueService::answer(std::string_view path, std::string_view body,
                                                    const std::string& client)
{
    // Unknown paths return before parsing, so the caller can answer them some other way.
    if (!serves(path))
        return std::nullopt;
    const auto form = FormFields::parse(body);
    // A body that is not a form is answered without taking the lock.
    if (!form)
        return ReplyText::error(tr(ZT("Запрос не читается как форма.")).toStdString());
    const FieldReader f(*form);
    std::lock_guard lock(m_mutex);
    try {
        if (path == "/scripts/scr_getlist.php")
            return m_scripts.getList(f);
        if (path == "/scripts/scr_getdata.php")
            return m_scripts.getData(f);
        if (path == "/scripts/scr_setrate.php")
            return m_scripts.setRate(f, client);
        if (path == "/scripts/scr_chktitle.php")
            return m_scripts.checkTitle(f);
        if (path == "/scripts/scr_putscript.php")
            return m_scripts.putScript(f);
        if (path == "/scripts/scr_getrates.php")
            return m_scripts.getRates(f);
        if (path == "/scripts/sys_getlist.php")
            return m_systems.getList(f);
        if (path == "/scripts/sys_getdata.php")
            return m_systems.getData(f);
        // serves() limited the path to nine; the only one left is sys_putdata.
        return m_systems.putData(f);
    } catch (const RequestError& e) {
        return ReplyText::error(e.what());
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "zircon-catalogue: %.*s: %s\n", static_cast<int>(path.size()), path.data(), e.what());
        // The program shows the error: a full disk is the operator's to mend,
        // and the user should know that trying again later may work.
        if (e.outOfSpace())
            return ReplyText::error(tr(ZT("На сервере каталога закончилось место.")).toStdString());
        // Another instance stored the same title between this one's check
        // and its save: the answer the check would have given.
        if (e.uniqueViolation() && path == "/scripts/scr_putscript.php")
            return ReplyText::error(
                tr(ZT("Сценарий с таким названием уже существует!\rВыберите другое название.")).toStdString());
        return ReplyText::error(tr(ZT("Внутренняя ошибка сервера каталога.")).toStdString());
    } catch (const std::exception& e) {
        // The program shows the error; the details stay in the server's log.
        std::fprintf(stderr, "zircon-catalogue: %.*s: %s\n", static_cast<int>(path.size()), path.data(), e.what());
        return ReplyText::error(tr(ZT("Внутренняя ошибка сервера каталога.")).toStdString());
    }
}

}  // namespace zircon::server
