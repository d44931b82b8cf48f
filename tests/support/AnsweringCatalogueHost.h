#pragma once
// A catalogue host for the clients' tests that answers each of its paths with
// the text a test puts in `answers` (answers the real server never gives: a
// broken row, an id of 0, a hostile list) and keeps the fields of the last
// request in `fields`.
#include <QString>

#include <initializer_list>
#include <map>
#include <mutex>
#include <string>

#include "core/HttpClient.h"
#include "online/CatalogueIdentity.h"
#include "support/TestCertificates.h"
#include "support/TestHttpServer.h"

namespace zircon::test {

class AnsweringCatalogueHost {
public:
    explicit AnsweringCatalogueHost(std::initializer_list<const char*> paths)
    {
        for (const char* path : paths)
            server.http().Post(path, [this](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex);
                fields.clear();
                for (const auto& [k, v] : req.params)
                    fields[k] = v;
                res.set_content(answers[req.path], "text/html");
            });
        server.start();
        client.options().caFile = testPki().caFile;
    }

    // The client of catalogue `C` (scripts or systems) for one installation,
    // speaking Russian.
    template <class C>
    C catalogue()
    {
        CatalogueIdentity id;
        id.hwdid = QStringLiteral("0123456789abcdef0123456789abcdef");
        id.userName = QStringLiteral("Иван");
        id.userMail = QStringLiteral("ivan@example.com");
        return C(client, server.url(), id, 1049);
    }

    HttpClient client;
    std::mutex mutex;
    std::map<std::string, std::string> answers;
    std::map<std::string, std::string> fields;
    // Last, so that it stops before what its handlers read and write goes.
    TestHttpServer server;
};

}  // namespace zircon::test
