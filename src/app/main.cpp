// The GUI program Zircon_5x69: chooses the data directory and the interface
// language, then hands over to the main window.
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>
#include <cstring>

#include "core/CommandLine.h"
#include "core/DataDir.h"
#include "core/Error.h"
#include "core/IniStore.h"
#include "core/InstalledData.h"
#include "core/Languages.h"
#include "core/Lottery.h"
#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "shell/LanguageModules.h"
#include "ui/main/QtHost.h"
#include "ui/main/QtTranslations.h"
#include "ui/main/TFormMain.h"

namespace {

// An empty data directory of an installed program gets the installation's
// sample archive when the user agrees, so there is something to look at
// before the first download. Batch runs and restarts never ask.
void offerSampleArchive(const QStringList& args, const QString& dataDir)
{
    using namespace zircon;
    for (QStringView batch : {kSwitchLoadOnly, kSwitchFullRecreate, kSwitchFullRefresh, kSwitchRestart})
        if (hasSwitch(args, batch))
            return;
    const QString archive = DataPaths(dataDir).archive;
    const QString sample = sampleArchivePath(QCoreApplication::applicationDirPath());
    if (sample.isEmpty() || QFileInfo::exists(archive))
        return;
    const auto answer = QMessageBox::question(
        nullptr, QtHost::messageCaption(MessageKind::Question),
        QtHost::messageBoxText(zircon::tr("Архив тиражей пока пуст.\r\rЗагрузить в него пример архива, поставляемый "
                                          "с программой? Новые тиражи можно будет скачать позже.")));
    if (answer != QMessageBox::Yes)
        return;
    try {
        seedSampleArchive(archive, sample);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QtHost::messageCaption(MessageKind::Error),
                              QtHost::messageBoxText(errorText(e)));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered before the toolkit starts, so it works without a display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", zircon::kProgramName, ZIRCON_VERSION);
            return 0;
        }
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

    offerSampleArchive(args, options.dataDir);

    zircon::TFormMain window(options);
    // The creation sequence may already have ended the program (the restart
    // wait timed out).
    if (window.programEnded())
        return 0;
    window.show();
    return app.exec();
}
