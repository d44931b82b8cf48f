/*
 * Fills an Installation from one request's fields, each text bounded in length by FieldReader. The
 * program's own identifiers are read as sent, while the user's name and e-mail have the client's
 * backslash escaping undone.
 */
#include "server/Installation.h"

#include "core/Tr.h"

namespace zircon::server {

namespace {
using Esc = FieldReader::Escaping;
using Rep = FieldReader::Reply;
}  // namespace

Installation Installation::read(const FieldReader& f)
{
    Installation i;
    i.appid = f.text("appid", Esc::None, Rep::Plain, 64);
    i.appver = f.text("appver", Esc::None, Rep::Plain, 32);
    i.hwdid = f.text("hwdid", Esc::None, Rep::Plain, 128);
    i.name = f.text("cl_name", Esc::Backslash, Rep::Plain, 64);
    i.mail = f.text("cl_mail", Esc::Backslash, Rep::Plain, 254);
    // lcid is read only when it was sent, so its absence leaves the default 0.
    if (f.has("cl_lcid"))
        i.lcid = f.integer("cl_lcid", 0, 0x7fffffff);
    return i;
}

void Installation::requireIdentifier() const
{
    if (hwdid.empty())
        throw RequestError(tr(ZT("Не указан идентификатор установки программы (hwdid).")).toStdString());
}

}  // namespace zircon::server
