// zircon-cli: the headless program over the same core as the window.
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/CliRunner.h"

#ifdef ZIRCON_CLI_CHARTS
#include <QApplication>
#endif

namespace {

// A picture of a chart is drawn by the window's chart widget, which needs a
// widget application; the offscreen platform keeps the CLI headless (no
// display is needed or touched). Every other command runs on Qt Core alone.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
#ifdef ZIRCON_CLI_CHARTS
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--chart") == 0 || std::strncmp(argv[i], "--chart=", 8) == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // The platform's notes (no runtime folder, size hints it cannot
            // pass on) are no concern of a user who asked for a picture; the
            // CLI says its own errors itself.
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
                if (type == QtCriticalMsg || type == QtFatalMsg)
                    fprintf(stderr, "%s\n", qPrintable(text));
            });
            return std::make_unique<QApplication>(argc, argv);
        }
#endif
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zircon_5x69"));
    return zircon::runCli(QCoreApplication::arguments());
}
