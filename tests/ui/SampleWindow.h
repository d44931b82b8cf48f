#pragma once
// The main window on a data directory of its own holding the sample archive,
// started offline; message boxes are answered "no" to questions and recorded.
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <memory>
#include <vector>

#include "support/OfflineStart.h"
#include "support/TempDir.h"
#include "ui/main/QtHost.h"
#include "ui/main/TFormMain.h"

namespace zircon::test {

struct SampleWindow {
    TempDir dir;
    std::vector<QString> shown;  // the texts of the message boxes, in order
    std::unique_ptr<TFormMain> window;

    SampleWindow()
    {
        keepStartOffline(dir);
        const QString ldr = dir.copyArchive();
        TFormMain::StartOptions options;
        options.dataDir = dir.path();
        window = std::make_unique<TFormMain>(options);
        window->host().setAnswerer([this](MessageKind, const QString& text, bool) {
            shown.push_back(text);
            return false;
        });
        window->setProgramEnder([] {});
        window->runStartupNow();
        QCoreApplication::processEvents();
    }
    TFormMain& operator*() { return *window; }
    TFormMain* operator->() { return window.get(); }
};

}  // namespace zircon::test
