// The GUI program Zircon_5x69: chooses the data directory and the interface
// language, then hands over to the main window.
#include <QApplication>
#include <QLocale>
#include <QMessageBox>

#include "core/CommandLine.h"
#include "core/DataDir.h"
#include "core/Error.h"
#include "core/IniStore.h"
#include "core/Languages.h"
#include "core/Lottery.h"
#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "shell/LanguageModules.h"
#include "ui/QtHost.h"
#include "ui/QtTranslations.h"
#include "ui/TFormMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(zircon::kProgramName));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZIRCON_VERSION));
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();

    zircon::TFormMain::StartOptions options;
    options.arguments = args;
    try {
        options.dataDir = zircon::prepareDataDir(args);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, zircon::QtHost::messageCaption(zircon::MessageKind::Error),
                              zircon::QtHost::messageBoxText(zircon::errorText(e)));
        return 1;
    }
    // The language is switched before any window is built, so that every
    // caption is made in it; a stored language without its module leaves
    // the built-in texts, silently.
    const zircon::IniStore formState(zircon::DataPaths(options.dataDir).frm);
    // A first start speaks the desktop's language when its module is here,
    // else the program's own Russian.
    const bool languageStored =
        !formState.readString(zircon::kMainFormSection, zircon::mainform::kLanguage).isEmpty();
    const int stored = languageStored ? zircon::MainFormKeys::read(formState).language
                                      : zircon::firstStartLanguage(QCoreApplication::applicationFilePath(), QLocale::system());
    const int requested = zircon::startLanguage(args, stored);
    const zircon::LanguageSwitch language =
        zircon::switchLanguage(QCoreApplication::applicationFilePath(), requested, false);
    options.language = language.language;
    options.languageError = language.error;
    // Qt's own buttons and dialogs speak the interface language too.
    zircon::installQtTranslations(QLocale(zircon::languageLocale(language.language)).name().section(u'_', 0, 0));

    zircon::TFormMain window(options);
    // The creation sequence may already have ended the program (the restart
    // wait timed out).
    if (window.programEnded())
        return 0;
    window.show();
    return app.exec();
}
