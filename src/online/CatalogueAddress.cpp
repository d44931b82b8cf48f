/*
 * Decides whether a catalogue base address may receive requests and builds each request address
 * from it, turning a missing or rejected address into an Error with a message for the user.
 */
#include "online/CatalogueAddress.h"

#include <QUrl>

#include "core/Error.h"
#include "core/Format.h"
#include "core/HttpClient.h"
#include "core/Tr.h"

namespace zircon {

bool catalogueAddressSafe(const QString& baseUrl)
{
    // StrictMode makes a malformed address invalid, which is rejected.
    const QUrl url(baseUrl.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    // The host as QUrl reads it: user information ("127.0.0.1@host") and
    // longer names ("localhost.example") are other hosts.
    const QString host = url.host().toLower();
    return host == u"127.0.0.1" || host == u"localhost" || host == u"::1";
}

QString catalogueRequestUrl(const QString& baseUrl, const char* path)
{
    if (baseUrl.isEmpty())
        throw Error(tr("Адрес online-каталога не указан (параметр CatalogueService раздела [NETWORK] файла "
                       "настроек)."));
    if (!catalogueAddressSafe(baseUrl))
        throw Error(fmt(tr("Адрес online-каталога \"%s\" отклонён: каталогу передаются идентификатор установки и "
                           "адрес электронной почты, поэтому допускается только защищённое соединение https:// "
                           "(http:// — только для 127.0.0.1, localhost и [::1])."),
                        HttpClient::answerExcerpt(baseUrl)));
    // No separator is added, so `path` must supply its own leading "/".
    return baseUrl + QLatin1String(path);
}

}  // namespace zircon
