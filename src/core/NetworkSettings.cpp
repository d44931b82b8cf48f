/*
 * Loads and stores the NETWORK section of the settings file. Service addresses are trimmed and
 * stripped of trailing slashes on read, and empty ones fall back to the built-in defaults. store
 * writes the fields back as they stand, and the CA file is resolved against a data directory only
 * when caFilePath is asked.
 */
#include "core/NetworkSettings.h"

#include <QDir>

#include "core/IniFile.h"

namespace zircon {

namespace {

QString serviceAddress(const IniFile& ini, QStringView key, const QString& def)
{
    QString value = ini.readString(kNetworkSection, key).trimmed();
    while (value.endsWith(u'/'))
        value.chop(1);
    return value.isEmpty() ? def : value;
}

}  // namespace

void NetworkSettings::load(const IniFile& ini)
{
    drawsService = serviceAddress(ini, networkkeys::kDrawsService, QString::fromLatin1(kDefaultDrawsService));
    proxyListService =
        serviceAddress(ini, networkkeys::kProxyListService, QString::fromLatin1(kDefaultProxyListService));
    catalogueService =
        serviceAddress(ini, networkkeys::kCatalogueService, QString::fromLatin1(kDefaultCatalogueService));
    updateService = serviceAddress(ini, networkkeys::kUpdateService, QString::fromLatin1(kDefaultUpdateService));
    // The CA file has no default: a missing key leaves it empty.
    caFile = ini.readString(kNetworkSection, networkkeys::kCaFile).trimmed();
}

void NetworkSettings::store(IniFile& ini) const
{
    ini.writeString(kNetworkSection, networkkeys::kDrawsService, drawsService);
    ini.writeString(kNetworkSection, networkkeys::kProxyListService, proxyListService);
    ini.writeString(kNetworkSection, networkkeys::kCatalogueService, catalogueService);
    ini.writeString(kNetworkSection, networkkeys::kUpdateService, updateService);
    ini.writeString(kNetworkSection, networkkeys::kCaFile, caFile);
}

QString NetworkSettings::caFilePath(const QString& dataDir) const
{
    if (caFile.isEmpty())
        return {};
    // A relative name is taken from dataDir and an absolute one kept: "certs/ca.pem" with "/data"
    // gives "/data/certs/ca.pem".
    return QDir::cleanPath(QDir(dataDir).absoluteFilePath(caFile));
}

}  // namespace zircon
