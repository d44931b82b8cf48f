/*
 * Reads and writes the catalogue identity in the settings' [CATALOGUE] section, replacing the
 * installation identifier whenever the stored one is not 32 lowercase hexadecimal digits.
 */
#include "online/CatalogueIdentity.h"

#include <QRandomGenerator>

#include "core/IniStore.h"

namespace zircon {
namespace {

constexpr QStringView kSection = u"CATALOGUE";
constexpr QStringView kHwdid = u"Hwdid";
constexpr QStringView kUserName = u"UserName";
constexpr QStringView kUserMail = u"UserMail";

bool wellFormed(const QString& id)
{
    if (id.size() != 32)
        return false;
    for (QChar c : id)
        if (!c.isDigit() && !(c >= u'a' && c <= u'f'))
            return false;
    return true;
}

}  // namespace

CatalogueIdentity CatalogueIdentity::load(IniStore& settings)
{
    CatalogueIdentity id;
    // Lowercased before the check, so an uppercase stored identifier passes and is used lowercased
    // without being rewritten.
    id.hwdid = settings.readString(kSection, kHwdid).trimmed().toLower();
    id.userName = settings.readString(kSection, kUserName).trimmed();
    id.userMail = settings.readString(kSection, kUserMail).trimmed();
    if (!wellFormed(id.hwdid)) {
        QString made;
        for (int i = 0; i < 4; ++i)
            made += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        id.hwdid = made;
        // Written back only when a new identifier was made, so later loads keep it.
        settings.writeString(kSection, kHwdid, made);
    }
    return id;
}

void CatalogueIdentity::storeUser(IniStore& settings) const
{
    settings.writeString(kSection, kUserName, userName.trimmed());
    settings.writeString(kSection, kUserMail, userMail.trimmed());
}

}  // namespace zircon
