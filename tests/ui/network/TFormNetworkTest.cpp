#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/IniFile.h"
#include "core/NetworkSettings.h"
#include "ui/network/TFormNetwork.h"

namespace zircon {
namespace {

// The dialog shows the stored addresses and gives back what was typed,
// trimmed; an emptied address of a service with a default takes it again.
TEST(TFormNetwork, ShowsTheAddressesAndGivesBackTheEdits)
{
    NetworkSettings stored;
    stored.catalogueService = QStringLiteral("https://club.example:8443");
    stored.caFile = QStringLiteral("club-ca.pem");
    TFormNetwork dialog(stored, QStringLiteral("/data"));
    EXPECT_EQ(dialog.catalogueEdit()->text(), stored.catalogueService);
    EXPECT_EQ(dialog.caFileEdit()->text(), stored.caFile);
    EXPECT_EQ(dialog.drawsEdit()->text(), QString::fromLatin1(kDefaultDrawsService));

    dialog.catalogueEdit()->setText(QStringLiteral("  https://127.0.0.1:9443 "));
    dialog.updateEdit()->setText(QStringLiteral("https://updates.example"));
    dialog.drawsEdit()->clear();
    dialog.caFileEdit()->clear();
    const NetworkSettings edited = dialog.result();
    EXPECT_EQ(edited.catalogueService, QStringLiteral("https://127.0.0.1:9443"));
    EXPECT_EQ(edited.updateService, QStringLiteral("https://updates.example"));
    EXPECT_EQ(edited.drawsService, QString::fromLatin1(kDefaultDrawsService));
    EXPECT_TRUE(edited.caFile.isEmpty());

    // Stored and read back as the services read them.
    IniFile ini;
    edited.store(ini);
    NetworkSettings read;
    read.load(ini);
    EXPECT_EQ(read.catalogueService, edited.catalogueService);
    EXPECT_EQ(read.updateService, edited.updateService);
}

}  // namespace
}  // namespace zircon
