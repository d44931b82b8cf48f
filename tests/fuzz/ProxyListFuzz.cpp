// The proxy-list service's page: every entry taken is "host:port" with a port
// of 1..65535, each entry once.
#include <QSet>

#include "core/ProxyList.h"
#include "fuzz/FuzzCheck.h"

using namespace zircon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList entries = parseProxyListPage(fuzz::textOf(data, size));
    QSet<QString> seen;
    for (const QString& entry : entries) {
        const qsizetype colon = entry.lastIndexOf(u':');
        FUZZ_CHECK(colon > 0);
        bool ok = false;
        const int port = entry.mid(colon + 1).toInt(&ok);
        FUZZ_CHECK(ok && port >= 1 && port <= 65535);
        FUZZ_CHECK(!seen.contains(entry));
        seen.insert(entry);
    }
    return 0;
}
