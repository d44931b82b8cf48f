#pragma once
// The interface language: the built-in Russian texts, or a language module
// beside the program ("<program>_<ABR>.lng", a compiled Qt catalogue) that
// replaces every window text and message by its Russian source text.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <vector>

namespace zircon {

// "<program path without its extension>_<abbreviation>.lng"; "" for a
// language the program does not know.
QString languageModulePath(const QString& programPath, int lcid);

// The base language and every known language whose module is there, in
// ascending order of locale identifier.
std::vector<int> availableLanguages(const QString& programPath);

// A loaded module. Texts are looked up by their source text alone: the
// catalogue holds one context, whatever class or function asked.
class LanguageModule : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Reads the whole file; false with the reason when it cannot be read or
    // is not a compiled catalogue.
    bool loadFile(const QString& path, QString* reason);
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override;

private:
    QByteArray m_data;  // the catalogue reads its texts from here while it lives
};

struct LanguageSwitch {
    int language;   // the language now current
    QString error;  // what to report; "" when nothing is to be said
};

// Makes `lcid` the application's language: installs its module (removing the
// one before), sets the default locale, and falls back to the base language
// on any failure. A missing module is an error only when `reportMissing`; a
// module that is there but cannot be loaded is always reported.
LanguageSwitch switchLanguage(const QString& programPath, int lcid, bool reportMissing);

// The language to start in: the base one with the switch "no-language",
// otherwise the stored one.
int startLanguage(const QStringList& args, int storedLanguage);

}  // namespace zircon
