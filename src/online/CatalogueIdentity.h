#pragma once
// Who asks the catalogue: this program (its identifier, version and GUID)
// and this installation (an identifier made once and kept in the settings,
// the user's name and e-mail). The server binds what an installation
// publishes to it, so the identifier must stay the same for one installation.
#include <QString>

namespace zircon {

class IniStore;

// The program among the maker's programs. The requests carry no separate
// GUID, so the catalogue answers "<app_guid>" with the identifier a script
// was published under: the identifier is the program's GUID.
inline constexpr const char* kCatalogueAppId = "Zircon_5x69";

struct CatalogueIdentity {
    QString appId = QString::fromLatin1(kCatalogueAppId);
    QString appVersion = QStringLiteral(ZIRCON_VERSION);
    QString appGuid = QString::fromLatin1(kCatalogueAppId);
    QString hwdid;     // the installation: 32 random hexadecimal digits
    QString userName;  // asked once, kept
    QString userMail;  // asked once, kept; names the user's own scripts

    bool hasUser() const { return !userName.trimmed().isEmpty() && !userMail.trimmed().isEmpty(); }

    // Reads the identity of the settings file ("[CATALOGUE]"), making and
    // storing the installation identifier the first time.
    static CatalogueIdentity load(IniStore& settings);
    // Keeps the user's name and e-mail.
    void storeUser(IniStore& settings) const;
};

}  // namespace zircon
