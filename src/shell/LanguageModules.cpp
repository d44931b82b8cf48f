#include "shell/LanguageModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

#include <algorithm>

#include "core/CommandLine.h"
#include "core/Format.h"
#include "core/Languages.h"
#include "core/Tr.h"

namespace zircon {

namespace {

// The one module the application has installed; owned by the application.
QPointer<LanguageModule> g_module;

void removeModule()
{
    if (g_module) {
        QCoreApplication::removeTranslator(g_module);
        delete g_module;
    }
}

void makeCurrent(int lcid)
{
    setCurrentLanguage(lcid);
    QLocale::setDefault(currentLocale());
}

}  // namespace

QString languageModulePath(const QString& programPath, int lcid)
{
    const QString abbreviation = languageAbbreviation(lcid);
    if (abbreviation.isEmpty())
        return {};
    const QFileInfo program(programPath);
    return program.dir().filePath(program.completeBaseName() + u'_' + abbreviation + QStringLiteral(".lng"));
}

std::vector<int> availableLanguages(const QString& programPath)
{
    std::vector<int> languages;
    for (const LanguageInfo& l : knownLanguages())
        if (l.lcid == kBaseLanguage || QFileInfo(languageModulePath(programPath, l.lcid)).isFile())
            languages.push_back(l.lcid);
    std::sort(languages.begin(), languages.end());
    return languages;
}

bool LanguageModule::loadFile(const QString& path, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    m_data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return false;
    }
    if (!load(reinterpret_cast<const uchar*>(m_data.constData()), static_cast<int>(m_data.size()))) {
        *reason = zircon::tr("Файл не является языковым модулем.");
        return false;
    }
    return true;
}

QString LanguageModule::translate(const char* /*context*/, const char* sourceText, const char* disambiguation,
                                  int n) const
{
    return QTranslator::translate("Zircon", sourceText, disambiguation, n);
}

bool LanguageModule::isEmpty() const
{
    return m_data.isEmpty() || QTranslator::isEmpty();
}

LanguageSwitch switchLanguage(const QString& programPath, int lcid, bool reportMissing)
{
    LanguageSwitch result{currentLanguage(), {}};
    if (lcid == currentLanguage())
        return result;
    removeModule();
    makeCurrent(kBaseLanguage);
    result.language = kBaseLanguage;
    if (lcid == kBaseLanguage)
        return result;
    const QString path = languageModulePath(programPath, lcid);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (reportMissing)
            result.error = fmt(tr("Языковый модуль \"%s\" не найден!"),
                               path.isEmpty() ? QString::number(lcid) : QFileInfo(path).fileName());
        return result;
    }
    auto* module = new LanguageModule(QCoreApplication::instance());
    QString reason;
    if (!module->loadFile(path, &reason)) {
        delete module;
        result.error = fmt(tr("Не удалось загрузить языковый модуль \"%s\"!\r\r%s"), QFileInfo(path).fileName(), reason);
        return result;
    }
    QCoreApplication::installTranslator(module);
    g_module = module;
    makeCurrent(lcid);
    result.language = lcid;
    return result;
}

int startLanguage(const QStringList& args, int storedLanguage)
{
    return hasSwitch(args, kSwitchNoLanguage) ? kBaseLanguage : storedLanguage;
}

}  // namespace zircon
