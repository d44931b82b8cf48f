// The catalogue program reads its renewed certificate on SIGHUP without
// dropping a connection, and keeps the old one when the new files are bad.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <thread>

#include "server/CatalogueProcess.h"
#include "server/RawTlsClient.h"
#include "support/TestCertificates.h"

namespace zircon::test {
namespace {

constexpr long kRenewedSerial = 77;

class CertificateReloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFile::copy(testPki().certFile, cert()));
        ASSERT_TRUE(QFile::copy(testPki().keyFile, key()));
    }
    QString cert() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString key() const { return m_dir.filePath(QStringLiteral("key.pem")); }
    QStringList options() const
    {
        return {QStringLiteral("--db"), m_dir.filePath(QStringLiteral("catalogue.db")), QStringLiteral("--cert"),
                cert(), QStringLiteral("--key"), key()};
    }
    // A renewed pair: a new key and a certificate of another serial number.
    void renew() const
    {
        using namespace pki_detail;
        const Key caKey = makeKey();
        const Cert ca = makeCert(caKey.get(), "Renewing test CA", 1, nullptr, nullptr);
        const Key newKey = makeKey();
        const Cert renewed = makeCert(newKey.get(), "127.0.0.1", kRenewedSerial, ca.get(), caKey.get());
        QFile::remove(cert());
        QFile::remove(key());
        writeCert(cert(), renewed.get());
        writeKey(key(), newKey.get());
    }
    static long servedSerial(int port)
    {
        RawTlsClient client("127.0.0.1", port);
        return client.handshake() ? client.peerSerial() : -1;
    }
    // Polls, since the signal is taken on the server's own time.
    static bool servesSerial(int port, long serial)
    {
        for (int i = 0; i < 200; ++i) {
            if (servedSerial(port) == serial)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    QTemporaryDir m_dir;
};

TEST_F(CertificateReloadTest, HangupServesTheRenewedCertificateAndOpenConnectionsGoOn)
{
    CatalogueProcess process(options());
    ASSERT_GT(process.port, 0) << process.errors().toStdString();
    EXPECT_EQ(servedSerial(process.port), 2);

    RawTlsClient open("127.0.0.1", process.port);
    ASSERT_TRUE(open.handshake());
    renew();
    ASSERT_EQ(::kill(static_cast<pid_t>(process.pid()), SIGHUP), 0);
    EXPECT_TRUE(servesSerial(process.port, kRenewedSerial));

    // The connection opened before the renewal is still answered.
    ASSERT_TRUE(open.send("GET /files/autoupdates/none HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_EQ(open.receiveAnswer().rfind("HTTP/1.1 ", 0), 0u);
    EXPECT_TRUE(process.stop());
}

TEST_F(CertificateReloadTest, UnusableNewFilesLeaveTheOldCertificateServing)
{
    CatalogueProcess process(options());
    ASSERT_GT(process.port, 0) << process.errors().toStdString();
    {
        QFile broken(cert());
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("-----BEGIN CERTIFICATE-----\nnot a certificate\n-----END CERTIFICATE-----\n");
    }
    ASSERT_EQ(::kill(static_cast<pid_t>(process.pid()), SIGHUP), 0);
    // The server goes on with the old pair (the signal is taken on the
    // server's own time: the old pair is asked for a while).
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(servedSerial(process.port), 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // A good pair afterwards is still taken.
    renew();
    ASSERT_EQ(::kill(static_cast<pid_t>(process.pid()), SIGHUP), 0);
    EXPECT_TRUE(servesSerial(process.port, kRenewedSerial));
    EXPECT_TRUE(process.stop());
    // The complaint went to the log.
    const QString errors = process.errors();
    EXPECT_TRUE(errors.contains(QStringLiteral("the old ones stay: the certificate is not PEM"))) << errors.toStdString();
}

}  // namespace
}  // namespace zircon::test
