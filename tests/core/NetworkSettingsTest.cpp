/*
 * Checks that the service addresses fall back to their defaults when their keys are missing or
 * blank, and lose trailing slashes when loaded. It also checks that caFilePath resolves the
 * certificate file against a data directory, and that the settings survive a store, serialise and
 * parse round trip.
 */
#include <gtest/gtest.h>

#include "core/IniFile.h"
#include "core/NetworkSettings.h"

using namespace zircon;

TEST(NetworkSettings, AddressesDefaultAndLoseTheirTrailingSlash)
{
    NetworkSettings s;
    s.load(IniFile());
    EXPECT_EQ(s.drawsService, QString::fromLatin1(kDefaultDrawsService));
    EXPECT_EQ(s.proxyListService, QString::fromLatin1(kDefaultProxyListService));
    EXPECT_TRUE(s.caFile.isEmpty());
    EXPECT_TRUE(s.updateService.isEmpty()) << "no update host until the user names one";
    // With no CA file set, the resolved path is empty rather than the data directory itself.
    EXPECT_TRUE(s.caFilePath(QStringLiteral("/data")).isEmpty());

    // Both trailing slashes are stripped from the draws service, and a value made only of spaces
    // counts as empty.
    s.load(IniFile::parse("[NETWORK]\r\nDrawsService=https://127.0.0.1:8443//\r\nProxyListService=  \r\n"
                          "CAFile=certs/test.pem\r\nUpdateService=https://updates.example.org/\r\n"));
    EXPECT_EQ(s.updateService, QStringLiteral("https://updates.example.org"));
    EXPECT_EQ(s.drawsService, QStringLiteral("https://127.0.0.1:8443"));
    EXPECT_EQ(s.proxyListService, QString::fromLatin1(kDefaultProxyListService)) << "an empty key keeps the default";
    // A relative CA path is joined to the given directory; an absolute one is returned unchanged.
    EXPECT_EQ(s.caFilePath(QStringLiteral("/data")), QStringLiteral("/data/certs/test.pem"));
    s.caFile = QStringLiteral("/etc/zircon/ca.pem");
    EXPECT_EQ(s.caFilePath(QStringLiteral("/data")), QStringLiteral("/etc/zircon/ca.pem"));

    IniFile ini;
    s.store(ini);
    NetworkSettings back;
    // Serialising and parsing again tests the written text, not only the IniFile held in memory.
    back.load(IniFile::parse(ini.serialize()));
    EXPECT_EQ(back.drawsService, s.drawsService);
    EXPECT_EQ(back.proxyListService, s.proxyListService);
    EXPECT_EQ(back.caFile, s.caFile);
    EXPECT_EQ(back.updateService, s.updateService);
}
